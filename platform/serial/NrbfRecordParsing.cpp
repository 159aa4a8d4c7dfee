// The binary object reader's first phase: every record of the stream read into nodes by id
// (libraries, class layouts, objects, arrays, strings), with sizes, counts and the byte budget
// checked as they are read.

#include "platform/serial/NrbfReaderState.h"

#include <algorithm>
#include <cstring>

#include <fmt/format.h>

#include "platform/serial/Utf8.h"

namespace breakroom::platform::serial::nrbf {

// Reads the header (a type byte and four ints), then takes top-level records until MessageEnd. The
// root id is just stored here, since its object comes later in the stream; the header id is read
// to get past it.
bool Reader::ReadStream() {
    std::uint8_t type;
    if (!Byte(type, "the SerializedStreamHeader record")) {
        return false;
    }
    if (type != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
        return Fail(0, fmt::format("expected the SerializedStreamHeader record (0), found {}",
                                   RecordName(type)));
    }
    std::int32_t headerId, major, minor;
    if (!Int32(_rootId, "the root id") || !Int32(headerId, "the header id")) {
        return false;
    }
    const std::size_t versionAt = _pos;
    if (!Int32(major, "the major version") || !Int32(minor, "the minor version")) {
        return false;
    }
    if (major != 1 || minor != 0) {
        return Fail(versionAt,
                    fmt::format("expected format version 1.0, found {}.{}", major, minor));
    }
    for (;;) {
        const std::size_t start = _pos;
        // Tested here instead of through Byte so that the message can say that MessageEnd is
        // missing.
        if (Left() == 0) {
            return Fail(_pos,
                        "expected another record or MessageEnd, but the stream ends "
                        "without MessageEnd");
        }
        type = _bytes[_pos++];
        switch (static_cast<RecordType>(type)) {
            case RecordType::MessageEnd:
                if (Left() != 0) {
                    return Fail(_pos, fmt::format("expected the end of the stream after "
                                                  "MessageEnd, found {} more bytes",
                                                  Left()));
                }
                return true;
            case RecordType::BinaryLibrary:
                if (!Library(start)) {
                    return false;
                }
                break;
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::BinaryObjectString:
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: {
                // Nothing at the top level holds the object, so the value naming it is dropped.
                // The object itself stays in _nodes, where references find it by id.
                RawValue ignored;
                if (!Object(type, start, 1, ignored)) {
                    return false;
                }
                break;
            }
            // References, nulls and boxed primitives are values for a member or an item, so they
            // have no place at the top level and end up here with unknown types.
            default:
                return Fail(start, fmt::format("expected an object, library or MessageEnd "
                                               "record, found {}",
                                               RecordName(type)));
        }
    }
}

// Class stores library ids without looking them up, so during this phase a library may also follow
// the class that names it.
bool Reader::Library(std::size_t start) {
    std::int32_t id;
    std::string name;
    if (!Int32(id, "the library id") || !String(name, "the library name")) {
        return false;
    }
    if (!_libraries.emplace(id, std::move(name)).second) {
        return Fail(start, fmt::format("library id {} is defined twice", id));
    }
    return true;
}

// The caller has already consumed the type byte, and `start` is its offset. Inline objects come
// back here through Class or ObjectArrayBody and ValueRecord, so the depth check bounds the
// recursion and with it the use of the stack.
bool Reader::Object(std::uint8_t type, std::size_t start, std::size_t depth, RawValue& out) {
    if (depth > _limits.maxDepth) {
        return Fail(start, fmt::format("records nest deeper than {}", _limits.maxDepth));
    }
    std::int32_t id;
    // The id is claimed before the body is read, so an object nested inside this one cannot take
    // the same id.
    if (!Int32(id, "the object id") || !Define(id, start)) {
        return false;
    }
    out.kind = RawValue::Kind::Id;
    out.id = id;
    out.offset = start;
    Node node;
    node.offset = start;
    switch (static_cast<RecordType>(type)) {
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes: {
            RawClass c;
            if (!Class(type, id, start, depth, c)) {
                return false;
            }
            node.data = std::move(c);
            break;
        }
        case RecordType::BinaryObjectString: {
            RawString s;
            if (!String(s.text, "the string value")) {
                return false;
            }
            node.data = std::move(s);
            break;
        }
        case RecordType::ArraySinglePrimitive: {
            PrimitiveArrayPtr a;
            if (!PrimitiveArrayBody(a)) {
                return false;
            }
            node.data = std::move(a);
            break;
        }
        // Callers let through seven record types, and five are handled above, so this is an array
        // of objects or of strings.
        default: {
            RawObjectArray a;
            a.strings = type == static_cast<std::uint8_t>(RecordType::ArraySingleString);
            if (!ObjectArrayBody(id, depth, a)) {
                return false;
            }
            node.data = std::move(a);
            break;
        }
    }
    // Stored once the body is complete, so inline objects enter _nodes before the object that
    // holds them. Define has already ruled out a duplicate id, so emplace does insert.
    _nodes.emplace(id, std::move(node));
    return true;
}

// A ClassWithId record holds the id of an earlier object and then its values. The other two forms
// spell out the layout: class name, member count, names, type bytes, details of those types and,
// for a class that is not a system class, a library id. The values follow in both cases.
bool Reader::Class(std::uint8_t type, std::int32_t id, std::size_t start, std::size_t depth,
                   RawClass& out) {
    if (type == static_cast<std::uint8_t>(RecordType::ClassWithId)) {
        std::int32_t metadataId;
        const std::size_t at = _pos;
        if (!Int32(metadataId, "the metadata id")) {
            return false;
        }
        auto it = _layouts.find(metadataId);
        // Unlike a reference, this id cannot point forwards: without the layout there is no
        // telling how many values follow or how to read them.
        if (it == _layouts.end()) {
            return Fail(at, fmt::format("ClassWithId reuses the layout of object {}, which no "
                                        "earlier class record defines",
                                        metadataId));
        }
        out.layout = it->second;
        // The shared layout is registered under this id too. If object 5 spells it out and object
        // 8 reuses 5, object 12 may then name either 5 or 8.
        _layouts.emplace(id, out.layout);
        return Values(*out.layout, start, depth, out.values);
    }

    auto layout = std::make_shared<Layout>();
    layout->system = type == static_cast<std::uint8_t>(RecordType::SystemClassWithMembersAndTypes);
    std::int32_t count;
    if (!String(layout->className, "the class name")) {
        return false;
    }
    const std::size_t countAt = _pos;
    if (!Count(count, "the member count")) {
        return false;
    }
    // Each member takes at least a name length byte and a type byte.
    if (static_cast<std::size_t>(count) > Left() / 2) {
        return Fail(countAt,
                    fmt::format("member count {} cannot fit in the {} bytes left", count, Left()));
    }
    layout->names.resize(static_cast<std::size_t>(count));
    layout->types.resize(static_cast<std::size_t>(count));
    for (std::string& name : layout->names) {
        if (!String(name, "a member name")) {
            return false;
        }
    }
    // The stream holds the type bytes of all members in one block and their details in a second
    // one, hence two loops over the same members.
    for (std::size_t i = 0; i < layout->types.size(); ++i) {
        std::uint8_t b;
        const std::size_t at = _pos;
        if (!Byte(b, "a member type")) {
            return false;
        }
        // Checked before the cast, so that the switch below and RecordFits meet only declared
        // member types.
        if (b > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
            return Fail(at, fmt::format("expected the type of member '{}' (0 to 7), found {}",
                                        layout->names[i], b));
        }
        layout->types[i].binaryType = static_cast<BinaryType>(b);
    }
    // For members typed Primitive, String and Class, this block holds one primitive type byte,
    // nothing, and then a class name with a library id.
    for (std::size_t i = 0; i < layout->types.size(); ++i) {
        RawType& t = layout->types[i];
        switch (t.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: {
                std::uint8_t b;
                const std::size_t at = _pos;
                if (!Byte(b, "a primitive type")) {
                    return false;
                }
                t.primitiveType = static_cast<PrimitiveType>(b);
                // Types without a fixed size are refused with the member's name, before any value
                // of that type is read.
                if (PrimitiveSize(t.primitiveType) == 0) {
                    return Fail(at, fmt::format("member '{}': primitive type {} ({}) is not "
                                                "supported",
                                                layout->names[i], ToString(t.primitiveType), b));
                }
                break;
            }
            case BinaryType::SystemClass:
                if (!String(t.className, "a member's class name")) {
                    return false;
                }
                break;
            case BinaryType::Class:
                if (!String(t.className, "a member's class name") ||
                    !Int32(t.libraryId, "a member's library id")) {
                    return false;
                }
                break;
            // Object, String and arrays of either are fully described by their type byte.
            default:
                break;
        }
    }
    // A system class has no library id in the stream, and its field stays 0. Reading one anyway
    // would take the first bytes of the values.
    if (!layout->system && !Int32(layout->libraryId, "the library id")) {
        return false;
    }
    out.layout = layout;
    // Registered before the values, so that an inline object may reuse its parent's layout.
    _layouts.emplace(id, out.layout);
    return Values(*out.layout, start, depth, out.values);
}

bool Reader::Values(const Layout& layout, std::size_t start, std::size_t depth,
                    std::vector<RawValue>& out) {
    // Charged before the resize, since a short record can claim many values: a ClassWithId record
    // reusing a layout of 1000 members has a fixed part of nine bytes but allocates 1000 values at
    // once.
    if (!Spend(layout.types.size(), start)) {
        return false;
    }
    out.resize(layout.types.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        const RawType& t = layout.types[i];
        out[i].offset = _pos;
        // A primitive member is its bare bytes with no record type in front, so its type has to
        // come from the layout. The other members start with a record type byte.
        if (t.binaryType == BinaryType::Primitive) {
            out[i].kind = RawValue::Kind::Primitive;
            if (!Primitive(t.primitiveType, out[i].primitive)) {
                return false;
            }
        } else if (!ValueRecord(t.binaryType, Where{&layout, i, 0, 0}, depth, out[i], nullptr)) {
            return false;
        }
    }
    return true;
}

// Reads one value for a member or an array item. A non-null `nullRun` means an array: it lets
// RecordFits accept runs of nulls, so the two cases that write through the pointer are not reached
// without one.
bool Reader::ValueRecord(BinaryType slot, const Where& where, std::size_t depth, RawValue& out,
                         std::size_t* nullRun) {
    std::uint8_t type;
    std::size_t start;
    // Library records may stand in front of a value, and the loop takes in as many as there are.
    // `start` is set anew each time, so offsets and errors point at the value's own record.
    for (;;) {
        start = _pos;
        if (!Byte(type, "a record type")) {
            return false;
        }
        if (type != static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
            break;
        }
        if (!Library(start)) {
            return false;
        }
    }
    out.offset = start;
    const auto record = static_cast<RecordType>(type);
    if (!RecordFits(slot, record, nullRun != nullptr)) {
        return Fail(start, fmt::format("expected a value for {} (declared {}), found {}",
                                       Describe(where), ToString(slot), RecordName(type)));
    }
    switch (record) {
        case RecordType::MemberReference:
            out.kind = RawValue::Kind::Id;
            // The id is stored unchecked, because its object may come later in the stream.
            return Int32(out.id, "the referenced id");
        case RecordType::ObjectNull:
            out.kind = RawValue::Kind::Null;
            return true;
        case RecordType::ObjectNullMultiple256: {
            std::uint8_t n;
            if (!Byte(n, "the null count")) {
                return false;
            }
            out.kind = RawValue::Kind::Null;
            *nullRun = n;
            // ObjectArrayBody takes a run of 0 to mean a single value, so an empty run would
            // otherwise be stored as one null.
            return n > 0 || Fail(start, "expected a null count above 0, found 0");
        }
        case RecordType::ObjectNullMultiple: {
            std::int32_t n;
            if (!Count(n, "the null count")) {
                return false;
            }
            out.kind = RawValue::Kind::Null;
            *nullRun = static_cast<std::size_t>(n);
            return n > 0 || Fail(start, "expected a null count above 0, found 0");
        }
        case RecordType::MemberPrimitiveTyped: {
            std::uint8_t t;
            if (!Byte(t, "a primitive type")) {
                return false;
            }
            out.kind = RawValue::Kind::Primitive;
            // The type byte comes straight from the stream; Primitive refuses it if it has no
            // fixed size.
            return Primitive(static_cast<PrimitiveType>(t), out.primitive);
        }
        default:
            return Object(type, start, depth + 1, out);
    }
}

bool Reader::PrimitiveArrayBody(PrimitiveArrayPtr& out) {
    std::int32_t length;
    std::uint8_t t;
    const std::size_t lengthAt = _pos;
    if (!Count(length, "the array length") || !Byte(t, "the array's primitive type")) {
        return false;
    }
    const auto type = static_cast<PrimitiveType>(t);
    const std::size_t size = PrimitiveSize(type);
    if (size == 0) {
        // The type byte has just been read, so it lies one before the current position.
        return Fail(_pos - 1, fmt::format("array of primitive type {} ({}) is not supported",
                                          ToString(type), t));
    }
    // Dividing the bytes left avoids a product that could overflow, and the size is known not to
    // be 0. With 11 bytes left, 11 / 4 = 2, so an array of three Int32 values is refused.
    if (static_cast<std::size_t>(length) > Left() / size) {
        return Fail(lengthAt,
                    fmt::format("array of {} {} values needs {} bytes, but only {} are left",
                                length, ToString(type), std::size_t(length) * size, Left()));
    }
    // The bytes are there, but a stored item is a variant that takes more memory than its bytes in
    // the stream, so the budget applies as well.
    if (!Spend(static_cast<std::size_t>(length), lengthAt)) {
        return false;
    }
    auto array = std::make_shared<serial::PrimitiveArray>();
    array->type = type;
    array->items.resize(static_cast<std::size_t>(length));
    for (serial::Primitive& item : array->items) {
        // Type and size have been checked, so the one failure left is a Boolean other than 0 or 1.
        if (!Primitive(type, item)) {
            return false;
        }
    }
    out = std::move(array);
    return true;
}

bool Reader::ObjectArrayBody(std::int32_t id, std::size_t depth, RawObjectArray& out) {
    std::int32_t length;
    const std::size_t lengthAt = _pos;
    // The full length is charged up front, which covers runs of nulls too, so they are not charged
    // again when expanded below.
    if (!Count(length, "the array length") || !Spend(static_cast<std::size_t>(length), lengthAt)) {
        return false;
    }
    const auto n = static_cast<std::size_t>(length);
    // Runs of nulls are the only items shorter than a byte, so reserve by the bytes left.
    out.items.reserve(std::min(n, Left()));
    const BinaryType slot = out.strings ? BinaryType::String : BinaryType::Object;
    // A pass adds at least one item or fails, so the loop ends with exactly n items. For a length
    // of 5, a reference, a run of three nulls and a string fill the array in three passes.
    while (out.items.size() < n) {
        RawValue item;
        std::size_t run = 0;
        const std::size_t at = _pos;
        if (!ValueRecord(slot, Where{nullptr, 0, id, out.items.size()}, depth, item, &run)) {
            return false;
        }
        if (run == 0) {
            out.items.push_back(item);
        } else if (run > n - out.items.size()) {
            // Refused before the resize: with 5 items declared and 3 stored, a run of 3 exceeds
            // the 2 places left. The difference cannot wrap, since the loop condition keeps the
            // stored count below n.
            return Fail(at, fmt::format("a run of {} nulls overruns array {}, which has {} "
                                        "items left",
                                        run, id, n - out.items.size()));
        } else {
            // The added items are copies of the one null value, so they share the offset of the
            // run's record.
            out.items.resize(out.items.size() + run, item);
        }
    }
    return true;
}

}  // namespace breakroom::platform::serial::nrbf
