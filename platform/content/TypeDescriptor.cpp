/*
 * Reads and writes the described fields of an object as JSON, and shortens C++ type names for
 * messages. ReadFields finds the FieldInfo for a JSON member and lets it read the value, gathering
 * errors in the ReadContext instead of stopping at the first bad member, then runs the type's
 * checks on the object as a whole. WriteFields goes the other way and leaves out values equal to
 * the defaults. Lookups are linear scans that hand out pointers the descriptor still owns.
 */
#include "platform/content/TypeDescriptor.h"

#include <cxxabi.h>
#include <algorithm>
#include <cstdlib>

#include "platform/content/MemberAccess.h"
#include "platform/content/NearestName.h"
#include "platform/content/ReadContext.h"

namespace breakroom::platform::content {

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string full = status == 0 && demangled ? demangled : type.name();
    // The demangler allocates with malloc, so its buffer goes back through free, and not before
    // `full` has copied it. After a failure the pointer is null, which free accepts.
    std::free(demangled);
    // Drop every namespace or class qualification: "a::b::C<d::E>" -> "C<E>".
    std::string out;
    // Where the name being copied starts in `out`; a "::" cuts back to it. In "a::b::C<d::E>" it
    // stays 0 until '<' moves it to 2, so "a" and "b" go, then "d" goes while "C<" stays.
    std::size_t word = 0;
    for (std::size_t i = 0; i < full.size(); ++i) {
        char c = full[i];
        if (c == ':' && i + 1 < full.size() && full[i + 1] == ':') {
            out.resize(word);
            ++i;
            continue;
        }
        out += c;
        if (c == '<' || c == ',' || c == ' ' || c == '(')
            word = out.size();
    }
    return out;
}

MemberValue FieldInfo::GetValue(const void* /*self*/) const {
    return {};
}

bool FieldInfo::SetValue(void* /*self*/, const void* /*value*/) const {
    return false;
}

const FieldInfo* TypeDescriptor::FindField(std::string_view name) const {
    for (const auto& f : _fields) {
        if (f->name() == name)
            return f.get();
    }
    return nullptr;
}

const OperationInfo* TypeDescriptor::FindOperation(std::string_view name) const {
    for (const auto& o : _operations) {
        if (o->name() == name)
            return o.get();
    }
    return nullptr;
}

std::vector<std::string> TypeDescriptor::FieldNames() const {
    std::vector<std::string> names;
    for (const auto& f : _fields)
        names.push_back(f->name());
    return names;
}

std::vector<std::string> TypeDescriptor::OperationNames() const {
    std::vector<std::string> names;
    for (const auto& o : _operations)
        names.push_back(o->name());
    return names;
}

bool TypeDescriptor::ReadFields(void* self, const Json& object, ReadContext& ctx,
                                std::string_view owner,
                                std::initializer_list<std::string_view> skip) const {
    if (!object.is_object()) {
        ctx.Expected("an object of fields", object);
        return false;
    }
    if (!ctx.CheckDepth())
        return false;
    bool ok = true;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& key = it.key();
        // Skipped members are neither read nor reported as unknown, so a caller can keep keys of
        // its own beside the fields.
        if (std::find(skip.begin(), skip.end(), key) != skip.end())
            continue;
        PathScope at(ctx.path(), key);
        const FieldInfo* field = FindField(key);
        if (!field) {
            auto names = FieldNames();
            ctx.Error(fmt::format("{} has no field \"{}\"{}", owner, key, DidYouMean(key, names)));
            ok = false;
            continue;
        }
        if (!field->CanWrite()) {
            ctx.Error(fmt::format("{}'s field \"{}\" is read-only", owner, key));
            ok = false;
            continue;
        }
        // Read stands before `&& ok` so that it still runs after an earlier failure; the other way
        // round, later errors would go unreported.
        ok = field->Read(self, *it, ctx) && ok;
    }
    // The checks compare fields with each other, so they wait until all members were accepted, and
    // they need a real object: a null `self` skips them.
    if (ok && self) {
        for (const auto& check : _checks) {
            std::string why = check(self);
            if (!why.empty()) {
                ctx.Error(std::move(why));
                ok = false;
            }
        }
    }
    return ok;
}

void TypeDescriptor::WriteFields(const void* self, const void* defaults, WriteContext& ctx,
                                 Json& out) const {
    for (const auto& f : _fields) {
        // ReadFields refuses read-only fields, so writing one would give a document that cannot be
        // read back.
        if (!f->CanWrite())
            continue;
        Json value = f->Write(self, ctx);
        // The comparison is between the two JSON forms, so field types need no equality operator.
        // Null `defaults` means that no value is left out.
        if (defaults && SameDocument(value, f->Write(defaults, ctx)))
            continue;
        out[f->name()] = std::move(value);
    }
}

}  // namespace breakroom::platform::content
