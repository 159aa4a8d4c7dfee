/*
 * Takes the documents of a library one by one, gets the live counterpart from the world by name,
 * has the matching writer turn it back into JSON and compares the two trees. The comparison walks
 * both trees together and carries one path through the recursion, so the pointer of a difference
 * can be taken at the spot where it is found. A file gets at most one error, for its first
 * difference or for a counterpart that could not be had. Scenes are really loaded on the way, so
 * the world does not keep the scenes it had.
 */
#include "platform/content/ContentRoundTrip.h"

#include <fmt/format.h>

#include "platform/content/ContentWriter.h"
#include "platform/content/JsonPath.h"

namespace breakroom::platform::content {

namespace {

// Fills out and returns true at the first difference; the calls above pass that true straight up,
// so nothing overwrites it and path still names the spot when report runs. False leaves out
// untouched.
bool Differ(const Json& a, const Json& b, JsonPath& path, JsonDifference& out) {
    auto report = [&](std::string left, std::string right) {
        out = {true, path.ToPointer(), std::move(left), std::move(right)};
        return true;
    };
    if (a.is_object() && b.is_object()) {
        for (auto it = a.begin(); it != a.end(); ++it) {
            PathScope at(path, it.key());
            auto other = b.find(it.key());
            if (other == b.end())
                return report(DescribeJson(*it), "nothing");
            if (Differ(*it, *other, path, out))
                return true;
        }
        for (auto it = b.begin(); it != b.end(); ++it) {
            if (!a.contains(it.key())) {
                PathScope at(path, it.key());
                return report("nothing", DescribeJson(*it));
            }
        }
        return false;
    }
    if (a.is_array() && b.is_array()) {
        for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
            PathScope at(path, i);
            if (Differ(a[i], b[i], path, out))
                return true;
        }
        // The common part is compared first: [1, 2] against [1, 3, 4] is reported at /1 as 2
        // against 3, and only equal beginnings lead to the message about the number of entries.
        if (a.size() != b.size())
            return report(fmt::format("{} entries", a.size()), fmt::format("{} entries", b.size()));
        return false;
    }
    if (SameDocument(a, b))
        return false;
    return report(a.dump(), b.dump());
}

}  // namespace

JsonDifference FirstDifference(const Json& left, const Json& right) {
    JsonDifference out;
    JsonPath path;
    Differ(left, right, path, out);
    return out;
}

bool CheckRoundTrip(engine::World& world, const ContentLibrary& library, ContentReport& report) {
    bool ok = true;
    // Neither a difference nor a failed load ends the loop below; both only turn ok to false, so
    // one call reports on all the documents.
    auto compare = [&](const Document& doc, const Json& written) {
        JsonDifference d = FirstDifference(doc.json, written);
        if (!d.differs)
            return;
        report.Add({.file = doc.file,
                    .pointer = d.pointer,
                    .message = fmt::format("written back differently: the file has {}, the "
                                           "writer gives {}",
                                           d.left, d.right)});
        ok = false;
    };
    for (const auto& doc : library.Documents()) {
        switch (doc->kind) {
            case FileKind::Scene: {
                if (!world.scenes().LoadSceneNow(doc->name)) {
                    report.Add({.file = doc->file, .message = "the scene could not be loaded"});
                    ok = false;
                    break;
                }
                compare(*doc, WriteScene(*world.scenes().GetSceneByName(doc->name), world));
                break;
            }
            case FileKind::Template: {
                auto* tmpl = world.resources.Load<engine::ObjectTemplate>(doc->name);
                engine::SceneObject* root = tmpl ? world.Instantiate(*tmpl) : nullptr;
                if (!root) {
                    report.Add({.file = doc->file, .message = "the template could not be built"});
                    ok = false;
                    break;
                }
                // The writer reads the live instance, so it is destroyed only after this, and
                // before the next document has its turn.
                compare(*doc, WriteTemplate(doc->name, *root, world));
                world.DestroyImmediate(*root);
                break;
            }
            case FileKind::DataAsset: {
                auto* asset = world.resources.Load<engine::DataAsset>(doc->name);
                if (!asset) {
                    report.Add({.file = doc->file, .message = "the data asset is not installed"});
                    ok = false;
                    break;
                }
                compare(*doc, WriteDataAsset(*asset, world));
                break;
            }
        }
    }
    return ok;
}

}  // namespace breakroom::platform::content
