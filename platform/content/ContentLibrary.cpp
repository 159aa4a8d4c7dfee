/*
 * Loads scene, template and data asset files into checked documents and installs them in the
 * world. A file is first staged, which reads its structure and claims its name; CheckStaged then
 * refuses staged documents that fail and moves the rest to the accepted list, and Install turns
 * accepted documents into templates, data assets and scenes. Names of refused files are kept
 * apart, so that files naming them get a fitting message. Staging a whole folder before checking
 * it lets its files name each other in any order.
 */
#include "platform/content/ContentLibrary.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <unordered_map>

#include <fmt/format.h>

#include "platform/content/DocumentReader.h"
#include "platform/content/JsonFile.h"
#include "platform/content/JsonTemplate.h"
#include "platform/content/NearestName.h"

namespace breakroom::platform::content {

namespace fs = std::filesystem;

ContentLibrary::ContentLibrary(engine::World& world) : _world(world) {}

bool ContentLibrary::LoadFolder(const fs::path& folder, ContentReport& report) {
    const std::size_t before = report.ErrorCount();
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        report.Add({.file = folder.string(), .message = "there is no content folder here"});
        return false;
    }
    const std::pair<const char*, FileKind> kinds[] = {
        {"templates", FileKind::Template},
        {"assets", FileKind::DataAsset},
        {"scenes", FileKind::Scene},
    };
    for (const auto& [sub, kind] : kinds) {
        fs::path dir = folder / sub;
        if (!fs::is_directory(dir, ec))
            continue;
        std::vector<fs::path> files;
        for (auto it = fs::recursive_directory_iterator(dir, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (it->is_regular_file(ec) && it->path().extension() == ".json")
                files.push_back(it->path());
        }
        // Directory iteration has no set order. When two files claim one name the later is
        // refused, so without the sort a different file could lose on each run.
        std::sort(files.begin(), files.end());
        for (const fs::path& path : files) {
            std::string file = path.lexically_relative(folder).generic_string();
            // A file that can't be parsed has no name to read, so its stem stands in for it in the
            // refused list.
            if (auto json = ReadJsonFile(path, file, report))
                Stage(kind, std::move(file), std::move(*json), report);
            else
                _refused.emplace_back(kind, path.stem().string());
        }
    }
    CheckStaged(report);
    // Read and structure errors come in before those of the checks; sorting from `before` brings
    // them into file order without moving errors the caller already had.
    report.GroupByFile(before);
    return report.ErrorCount() == before;
}

bool ContentLibrary::AddFile(FileKind kind, const fs::path& path, std::string file,
                             ContentReport& report) {
    auto json = ReadJsonFile(path, file, report);
    if (!json)
        return false;
    return AddJson(kind, std::move(file), std::move(*json), report);
}

// Checks the one file at once against what is already accepted, so a template must be added before
// the files that instance it.
bool ContentLibrary::AddJson(FileKind kind, std::string file, Json json, ContentReport& report) {
    const std::size_t before = report.ErrorCount();
    Stage(kind, std::move(file), std::move(json), report);
    CheckStaged(report);
    // CheckStaged's own result would miss a document that Stage refused, since that never reaches
    // the staged list; the error count covers both.
    return report.ErrorCount() == before;
}

void ContentLibrary::Stage(FileKind kind, std::string file, Json json, ContentReport& report) {
    // The name the file gives itself, so that files naming a refused one hear why.
    std::string name = fs::path(file).stem().string();
    if (json.is_object()) {
        if (auto it = json.find("name"); it != json.end() && it->is_string())
            name = it->get<std::string>();
    }
    ContentReport errors;
    auto doc = ReadDocumentStructure(_world, kind, file, std::move(json), errors);
    if (doc) {
        // Names are unique per kind of file; the later file is the one refused.
        const Document* taken = Find(kind, doc->name);
        if (taken) {
            errors.Add({.file = file,
                        .pointer = "/name",
                        .message = fmt::format("the {} name \"{}\" is taken by {}", ToString(kind),
                                               doc->name, taken->file)});
            doc = nullptr;
        }
    }
    if (!doc) {
        report.Append(errors);
        // For a duplicate, this name is also held by the earlier good document; HasTemplate and
        // AssetKind ask Find first, so it still resolves to that one.
        _refused.emplace_back(kind, std::move(name));
        return;
    }
    _staged.push_back({std::move(doc), false, {}});
}

// Sees staged documents as well as accepted ones, so files checked together can name each other. A
// failed one is skipped, so its name stops resolving from that moment.
const Document* ContentLibrary::Find(FileKind kind, std::string_view name) const {
    for (const Entry& e : _accepted) {
        if (e.doc->kind == kind && e.doc->name == name)
            return e.doc.get();
    }
    for (const Staged& s : _staged) {
        if (!s.failed && s.doc->kind == kind && s.doc->name == name)
            return s.doc.get();
    }
    return nullptr;
}

std::vector<std::string> ContentLibrary::NamesOf(FileKind kind) const {
    std::vector<std::string> names;
    for (const Entry& e : _accepted) {
        if (e.doc->kind == kind)
            names.push_back(e.doc->name);
    }
    for (const Staged& s : _staged) {
        if (!s.failed && s.doc->kind == kind)
            names.push_back(s.doc->name);
    }
    return names;
}

namespace {

bool Refused(const std::vector<std::pair<FileKind, std::string>>& refused, FileKind kind,
             std::string_view name) {
    return std::any_of(refused.begin(), refused.end(),
                       [&](const auto& r) { return r.first == kind && r.second == name; });
}

}  // namespace

// `why` is written only when the answer is false. A refused name is told apart from an unknown
// one, which gets a suggestion of near names instead.
bool ContentLibrary::HasTemplate(std::string_view name, std::string& why) const {
    if (Find(FileKind::Template, name))
        return true;
    if (Refused(_refused, FileKind::Template, name)) {
        why = fmt::format("the template \"{}\" was refused (see the errors of its file)", name);
    } else {
        auto names = NamesOf(FileKind::Template);
        why = fmt::format("no template named \"{}\"{}", name, DidYouMean(name, names));
    }
    return false;
}

const KindEntry* ContentLibrary::AssetKind(std::string_view name, std::string& why) const {
    if (const Document* d = Find(FileKind::DataAsset, name))
        return d->assetKind;
    if (Refused(_refused, FileKind::DataAsset, name)) {
        why = fmt::format("the data asset \"{}\" was refused (see the errors of its file)", name);
    } else {
        auto names = NamesOf(FileKind::DataAsset);
        why = fmt::format("no data asset named \"{}\"{}", name, DidYouMean(name, names));
    }
    return nullptr;
}

bool ContentLibrary::LinkInstances(Document& doc, ContentReport& errors) const {
    bool ok = true;
    for (std::size_t i = 0; i < doc.objects.size(); ++i) {
        DocObject& o = doc.objects[i];
        if (!o.IsInstance())
            continue;
        // Later rounds run this again, and a template linked before may have been refused since;
        // clearing keeps that old link from surviving.
        o.instanceOf = nullptr;
        std::string why;
        const Document* tmpl =
            HasTemplate(o.templateName, why) ? Find(FileKind::Template, o.templateName) : nullptr;
        if (!tmpl) {
            errors.Add({.file = doc.file,
                        .pointer = doc.PointerOf(static_cast<int>(i)) + "/template",
                        .message = why});
            ok = false;
            continue;
        }
        // Documents are shared once accepted or staged; link to that same copy.
        for (const Entry& e : _accepted) {
            if (e.doc.get() == tmpl)
                o.instanceOf = e.doc;
        }
        // CheckStaged later moves this pointer to the accepted list without copying the document,
        // so the link stays good.
        for (const Staged& s : _staged) {
            if (s.doc.get() == tmpl)
                o.instanceOf = s.doc;
        }
        const DocObject& root = tmpl->objects[static_cast<std::size_t>(tmpl->roots.front())];
        if (root.ui && o.position) {
            errors.Add({.file = doc.file,
                        .pointer = doc.PointerOf(static_cast<int>(i)) + "/position",
                        .message = fmt::format("the template \"{}\" is an interface object, "
                                               "placed by its rect; leave out \"position\"",
                                               o.templateName)});
            ok = false;
        }
    }
    return ok;
}

// Walks only staged templates: an accepted one had its instances resolved when it was accepted, so
// it can't be part of a new loop. If A instances B and B instances A, the visit from A meets A
// again and refuses it with "A" -> "B" -> "A"; B is refused later by CheckStaged, for naming a
// refused template.
void ContentLibrary::RefuseTemplateCycles() {
    // Depth-first over the staged templates' instances: a template met again while it is
    // being visited contains itself.
    enum class Mark { None, Visiting, Done };
    std::unordered_map<const Document*, Mark> marks;
    std::vector<const Document*> stack;
    std::function<void(Staged&)> visit = [&](Staged& s) {
        Mark& m = marks[s.doc.get()];
        if (m == Mark::Done)
            return;
        if (m == Mark::Visiting) {
            std::string chain;
            bool in = false;
            for (const Document* d : stack) {
                in = in || d == s.doc.get();
                // Leaves out what led to the loop: with C, A and B on the stack and A met again,
                // the chain starts at A.
                if (in)
                    chain += "\"" + d->name + "\" -> ";
            }
            chain += "\"" + s.doc->name + "\"";
            // Several instances can close a loop on the same template; its error is added once.
            if (!s.failed) {
                s.failed = true;
                _refused.emplace_back(s.doc->kind, s.doc->name);
                s.errors.Add({.file = s.doc->file,
                              .pointer = "/root",
                              .message = "the template contains itself: " + chain});
            }
            return;
        }
        m = Mark::Visiting;
        stack.push_back(s.doc.get());
        for (const DocObject& o : s.doc->objects) {
            if (!o.IsInstance())
                continue;
            for (Staged& t : _staged) {
                if (t.doc->kind == FileKind::Template && t.doc->name == o.templateName)
                    visit(t);
            }
        }
        stack.pop_back();
        marks[s.doc.get()] = Mark::Done;
    };
    for (Staged& s : _staged) {
        if (s.doc->kind == FileKind::Template)
            visit(s);
    }
}

namespace {

// What building a document makes, with its instances expanded, and the chains of templates
// that give the largest count and the deepest instancing (for messages).
struct BuildSize {
    std::uint64_t objects = 0;
    int instanceDepth = 0;
    int nesting = 0;
    std::vector<const Document*> largest, deepest;
};

std::string DescribeChain(const std::vector<const Document*>& chain) {
    // A chain of thousands is cut to its ends.
    std::string text;
    for (std::size_t i = 0; i < chain.size(); ++i) {
        // A chain of 10 prints the first four names, "... (4 more)" and the last two; the jump to
        // size - 2 skips indexes 4 to 7.
        if (chain.size() > 8 && i == 4) {
            text += fmt::format(" -> ... ({} more)", chain.size() - 6);
            i = chain.size() - 2;
        }
        text += (i == 0 ? "\"" : " -> \"") + chain[i]->name + "\"";
    }
    return text;
}

}  // namespace

// Measures each document once and keeps the result in `sizes`. A scene of two plain objects and
// two instances of a three-object template makes 1 + 1 + 3 + 3 = 8 objects: an instance counts as
// its template's objects, with none of its own.
void ContentLibrary::RefuseOversizedBuilds() {
    std::unordered_map<const Document*, BuildSize> sizes;
    std::unordered_map<const Document*, bool> visiting;
    std::function<const BuildSize&(const Document&)> measure =
        [&](const Document& doc) -> const BuildSize& {
        if (auto found = sizes.find(&doc); found != sizes.end())
            return found->second;
        static const BuildSize kNone;
        // A template met again while it is measured contains itself; that is refused
        // elsewhere, so it counts as nothing here.
        if (visiting[&doc])
            return kNone;
        visiting[&doc] = true;
        BuildSize size;
        std::uint64_t largestInstance = 0;
        std::vector<int> depth(doc.objects.size(), 1);
        for (std::size_t i = 0; i < doc.objects.size(); ++i) {
            const DocObject& o = doc.objects[i];
            // Reads the parent's depth, so parents must come before their children in the list.
            if (o.parent >= 0)
                depth[i] = depth[static_cast<std::size_t>(o.parent)] + 1;
            const Document* tmpl =
                o.IsInstance() ? Find(FileKind::Template, o.templateName) : nullptr;
            // Plain objects count as one, and so do instances whose template isn't found;
            // LinkInstances refuses the latter.
            if (!tmpl) {
                // The cap, one past the limit, keeps the sum from overflowing: 64 levels of
                // templates that each instance the next twice would reach 2^64.
                size.objects = std::min(size.objects + 1, kMaxObjectsPerBuild + 1);
                size.nesting = std::max(size.nesting, depth[i]);
                continue;
            }
            const BuildSize& inner = measure(*tmpl);
            size.objects = std::min(size.objects + inner.objects, kMaxObjectsPerBuild + 1);
            if (inner.objects > largestInstance) {
                largestInstance = inner.objects;
                size.largest = inner.largest;
                size.largest.insert(size.largest.begin(), tmpl);
            }
            if (inner.instanceDepth + 1 > size.instanceDepth) {
                size.instanceDepth = inner.instanceDepth + 1;
                size.deepest = inner.deepest;
                size.deepest.insert(size.deepest.begin(), tmpl);
            }
            // The template's root takes the instance's own level: at depth 3, a template nesting 4
            // deep gives 3 - 1 + 4 = 6.
            size.nesting = std::max(size.nesting, depth[i] - 1 + inner.nesting);
        }
        visiting[&doc] = false;
        // unordered_map keeps references to its values valid as it grows, so callers may hold the
        // returned one.
        return sizes[&doc] = std::move(size);
    };
    for (Staged& s : _staged) {
        if (s.failed || s.doc->kind == FileKind::DataAsset)
            continue;
        // Once a template fails here Find stops giving it, so a document first measured after that
        // counts its instance as one object; CheckStaged then refuses that document for naming it.
        const BuildSize& size = measure(*s.doc);
        auto from = [&](const std::vector<const Document*>& chain) {
            std::vector<const Document*> whole{s.doc.get()};
            whole.insert(whole.end(), chain.begin(), chain.end());
            return DescribeChain(whole);
        };
        std::string message;
        // The message names the limit, not the count, because the count stops just past it.
        if (size.objects > kMaxObjectsPerBuild) {
            message = fmt::format(
                "building it makes more than {} objects, the most one build "
                "may make, through {}",
                kMaxObjectsPerBuild, from(size.largest));
        } else if (size.instanceDepth > kMaxInstanceDepth) {
            message = fmt::format(
                "its templates instance each other {} levels deep, more than "
                "the {} allowed: {}",
                size.instanceDepth, kMaxInstanceDepth, from(size.deepest));
        } else if (size.nesting > kMaxBuiltNesting) {
            message = fmt::format(
                "once its templates are built, objects nest {} levels deep, "
                "more than the {} allowed, through {}",
                size.nesting, kMaxBuiltNesting, from(size.deepest));
        }
        if (message.empty())
            continue;
        s.failed = true;
        _refused.emplace_back(s.doc->kind, s.doc->name);
        s.errors.Add({.file = s.doc->file,
                      .pointer = s.doc->kind == FileKind::Template ? "/root" : "/objects",
                      .message = message});
    }
}

bool ContentLibrary::CheckStaged(ContentReport& report) {
    // Cycles go first so that LinkInstances can't link a whole loop of templates, whose shared
    // pointers would keep each other alive.
    RefuseTemplateCycles();
    RefuseOversizedBuilds();
    // A file refused in one round may be named by files checked before it; check again until
    // a round refuses nothing.
    for (bool changed = true; changed;) {
        // Take T, U and S staged in that order, where T instances U, S instances T and U is
        // invalid. Round one refuses U, round two T and then S, round three nothing. Each further
        // round needs a new refusal, so the loop ends.
        changed = false;
        for (Staged& s : _staged) {
            if (s.failed)
                continue;
            // Fresh for each try, so a document keeps only the errors of the round that refused
            // it.
            ContentReport errors;
            bool ok = true;
            if (s.doc->kind != FileKind::DataAsset)
                ok = LinkInstances(*s.doc, errors);
            if (ok)
                ok = ValidateDocument(*s.doc, _world, this, errors);
            if (!ok) {
                s.failed = true;
                s.errors = std::move(errors);
                _refused.emplace_back(s.doc->kind, s.doc->name);
                changed = true;
            }
        }
    }
    bool ok = true;
    for (Staged& s : _staged) {
        if (s.failed) {
            report.Append(s.errors);
            ok = false;
        } else {
            _accepted.push_back({std::move(s.doc), false});
        }
    }
    // The moved-out entries hold null documents, which Find would dereference; they must go before
    // the next lookup.
    _staged.clear();
    return ok;
}

// Templates and unfilled data assets go into the world first, then the assets' fields, then the
// scenes. It may be called again after more files are added: `installed` keeps a document from
// being added twice.
void ContentLibrary::Install() {
    std::vector<std::pair<const Document*, engine::DataAsset*>> assets;
    for (Entry& e : _accepted) {
        if (e.installed)
            continue;
        if (e.doc->kind == FileKind::Template) {
            _world.resources.Add(std::make_unique<JsonTemplate>(e.doc));
            e.installed = true;
        } else if (e.doc->kind == FileKind::DataAsset) {
            assets.emplace_back(e.doc.get(), &_world.resources.Add(MakeDataAsset(*e.doc)));
            e.installed = true;
        }
    }
    // Fields last: data assets may name each other and the templates.
    for (auto& [doc, asset] : assets)
        FillDataAsset(*doc, *asset, _world);
    for (Entry& e : _accepted) {
        if (e.installed || e.doc->kind != FileKind::Scene)
            continue;
        // Both callbacks hold their own share of the document, so the scene can still be built
        // after the library is gone, as it is once LoadContent returns.
        std::shared_ptr<const Document> doc = e.doc;
        _world.scenes().Register(
            doc->name, {.validate = [doc](engine::World& w) { return CheckResourceUses(*doc, w); },
                        .build =
                            [doc](engine::World& w, engine::Scene&) {
                                // An exception becomes a logged error and a false result, so it
                                // doesn't escape into the code that builds the scene.
                                try {
                                    std::vector<engine::SceneObject*> built;
                                    return BuildDocument(doc, w, nullptr, built);
                                } catch (const std::exception& ex) {
                                    w.log.Error("{}: building the scene failed: {}", doc->file,
                                                ex.what());
                                    return false;
                                }
                            }});
        e.installed = true;
    }
}

// Null when the name is unknown or its file was refused. The result shares ownership, so it stays
// valid without the library.
std::shared_ptr<const Document> ContentLibrary::FindScene(std::string_view name) const {
    for (const Entry& e : _accepted) {
        if (e.doc->kind == FileKind::Scene && e.doc->name == name)
            return e.doc;
    }
    return nullptr;
}

std::shared_ptr<const Document> ContentLibrary::FindTemplate(std::string_view name) const {
    for (const Entry& e : _accepted) {
        if (e.doc->kind == FileKind::Template && e.doc->name == name)
            return e.doc;
    }
    return nullptr;
}

std::shared_ptr<const Document> ContentLibrary::FindDataAsset(std::string_view name) const {
    for (const Entry& e : _accepted) {
        if (e.doc->kind == FileKind::DataAsset && e.doc->name == name)
            return e.doc;
    }
    return nullptr;
}

std::vector<std::shared_ptr<const Document>> ContentLibrary::Documents() const {
    std::vector<std::shared_ptr<const Document>> out;
    for (const Entry& e : _accepted)
        out.push_back(e.doc);
    return out;
}

bool LoadContent(engine::World& world, const fs::path& folder, ContentReport* report) {
    ContentLibrary library(world);
    ContentReport local;
    ContentReport& errors = report ? *report : local;
    const std::size_t before = errors.ErrorCount();
    library.LoadFolder(folder, errors);
    // Starts at `before` so that errors the caller's report already held aren't logged again.
    for (std::size_t i = before; i < errors.ErrorCount(); ++i)
        world.log.Error(errors.Errors()[i].ToString());
    // Runs even after errors: the files that passed are installed, and the false result tells that
    // something was refused.
    library.Install();
    return errors.ErrorCount() == before;
}

}  // namespace breakroom::platform::content
