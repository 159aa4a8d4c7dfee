// The binary object reader's second phase: the value tree built from the root record,
// following references by id, with member types, cycles and depth checked.

#include "platform/serial/NrbfReaderState.h"

#include <algorithm>
#include <cstring>

#include <fmt/format.h>

#include "platform/serial/Utf8.h"

namespace breakroom::platform::serial::nrbf {

// A missing or non-class root is refused before any value is built. Offset 1 in the first failure
// is where the root id sits in the stream, right behind the header's record-type byte.
bool Reader::ResolveRoot(ClassObjectPtr& out) {
    auto it = _nodes.find(_rootId);
    if (it == _nodes.end()) {
        return Fail(1, fmt::format("the header names root object {}, which the stream never "
                                   "defines",
                                   _rootId));
    }
    if (!std::holds_alternative<RawClass>(it->second.data)) {
        return Fail(it->second.offset, fmt::format("expected the root object {} to be a "
                                                   "class object, found {}",
                                                   _rootId, NodeName(it->second)));
    }
    // The root is wrapped in a made-up reference at depth 0, so it takes the same path as any
    // other object. It has no declared type, hence kAnyElement.
    RawValue raw;
    raw.kind = RawValue::Kind::Id;
    raw.id = _rootId;
    raw.offset = it->second.offset;
    Value root;
    Where where;
    where.root = true;
    if (!Resolve(raw, kAnyElement, where, 0, root)) {
        return false;
    }
    // Not null here: the node was checked to be a RawClass, and Resolve turns those into object
    // values.
    out = root.ObjectPtr();
    return true;
}

// Builds the value for one slot, recursing for array elements and, through Build, for class
// members. Nulls and inline primitives finish at once; only references go through the lookup, fit,
// cache, depth and cycle checks, in that order. After a false return the out value is not to be
// used.
bool Reader::Resolve(const RawValue& raw, const RawType& slot, const Where& where,
                     std::size_t depth, Value& out) {
    switch (raw.kind) {
        case RawValue::Kind::Null:
            out = Value();
            return true;
        case RawValue::Kind::Primitive:
            out = Value::Of(raw.primitive);
            return true;
        case RawValue::Kind::Id:
            break;
    }
    auto it = _nodes.find(raw.id);
    if (it == _nodes.end()) {
        return Fail(raw.offset, fmt::format("{} refers to object id {}, which the stream never "
                                            "defines",
                                            Describe(where), raw.id));
    }
    const Node& node = it->second;
    // Must come before the cache lookup: one object can be reached through slots with different
    // declared types, and each reference has to fit its own.
    if (!NodeFits(slot, node)) {
        return Fail(raw.offset,
                    fmt::format("{} is declared {} but refers to {} (object {})", Describe(where),
                                DescribeType(slot), NodeName(node), raw.id));
    }
    // A second reference to a finished object or array gets the same shared pointer, which keeps
    // it one node for Value::Identity.
    if (auto done = _resolved.find(raw.id); done != _resolved.end()) {
        out = done->second;
        return true;
    }
    // With maxDepth 2, the root at depth 0 and an object inside it at depth 1 pass, while a not
    // yet resolved string or object inside that one arrives at depth 2 and fails.
    if (depth >= _limits.maxDepth) {
        return Fail(raw.offset, fmt::format("references nest deeper than {}", _limits.maxDepth));
    }
    // _active holds the ids still being built further up the call stack. If object 1 refers to 2
    // and 2 back to 1, the second insert of 1 fails here. Two members sharing object 3 do not trip
    // it, since 3 has by then moved to _resolved.
    if (!_active.insert(raw.id).second) {
        return Fail(raw.offset, fmt::format("{} refers back to object {}, which contains it: "
                                            "a reference cycle cannot be read as a tree",
                                            Describe(where), raw.id));
    }
    if (const auto* c = std::get_if<RawClass>(&node.data)) {
        auto object = std::make_shared<ClassObject>();
        if (!Build(*c, node.offset, depth, *object)) {
            return false;
        }
        out = Value::Object(std::move(object));
    } else if (const auto* s = std::get_if<RawString>(&node.data)) {
        out = Value::String(s->text);
    } else if (const auto* p = std::get_if<PrimitiveArrayPtr>(&node.data)) {
        // Shares the array held by the node; its elements are not copied.
        out = Value::Array(*p);
    } else {
        // Takes whatever the branches above did not. std::get throws if that is no RawObjectArray,
        // so a new node kind needs its own branch.
        const auto& raws = std::get<RawObjectArray>(node.data);
        auto array = std::make_shared<serial::ObjectArray>();
        array->stringsOnly = raws.strings;
        // Sized once up front: each recursive call writes through a reference to its element,
        // which a growing vector would invalidate.
        array->items.resize(raws.items.size());
        const RawType& element = raws.strings ? kStringElement : kAnyElement;
        for (std::size_t i = 0; i < raws.items.size(); ++i) {
            if (!Resolve(raws.items[i], element, Where{nullptr, 0, raw.id, i}, depth + 1,
                         array->items[i])) {
                return false;
            }
        }
        out = Value::Array(ObjectArrayPtr(std::move(array)));
    }
    // Only a finished node is cached; caching it sooner would let a cycle pass as a half-built
    // object.
    _active.erase(raw.id);
    _resolved.emplace(raw.id, out);
    return true;
}

// Goes through MemberType so that the wording matches the public Describe, such as "Primitive
// Int32".
std::string Reader::DescribeType(const RawType& t) {
    MemberType shown{t.binaryType, t.primitiveType, t.className, {}};
    return serial::Describe(shown);
}

bool Reader::LibraryName(std::int32_t id, std::size_t at, std::string_view user, std::string& out) {
    auto it = _libraries.find(id);
    if (it == _libraries.end()) {
        return Fail(
            at, fmt::format("{} names library id {}, which the stream never defines", user, id));
    }
    out = it->second;
    return true;
}

// Fills one object from its layout. Names and values are indexed by position in types, so all
// three must run in parallel.
bool Reader::Build(const RawClass& raw, std::size_t offset, std::size_t depth, ClassObject& out) {
    const Layout& layout = *raw.layout;
    out.className = layout.className;
    // A system class skips the lookup, so its library id is not consulted and libraryName stays
    // empty.
    if (!layout.system &&
        !LibraryName(layout.libraryId, offset, fmt::format("class '{}'", layout.className),
                     out.libraryName)) {
        return false;
    }
    out.members.resize(layout.types.size());
    for (std::size_t i = 0; i < out.members.size(); ++i) {
        const RawType& t = layout.types[i];
        Member& m = out.members[i];
        m.name = layout.names[i];
        m.type = MemberType{t.binaryType, t.primitiveType, t.className, {}};
        const Where where{&layout, i, 0, 0};
        // Checked before the value, so an undefined library fails the read even when the member is
        // null.
        if (t.binaryType == BinaryType::Class &&
            !LibraryName(t.libraryId, offset, Describe(where), m.type.libraryName)) {
            return false;
        }
        if (!Resolve(raw.values[i], t, where, depth + 1, m.value)) {
            return false;
        }
    }
    return true;
}

}  // namespace breakroom::platform::serial::nrbf
