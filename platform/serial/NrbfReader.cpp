#include "platform/serial/NrbfReader.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <fmt/format.h>

#include "platform/serial/NrbfRecordType.h"
#include "platform/serial/Utf8.h"

namespace breakroom::platform::serial {
namespace {

// A member type as the class record states it, before library ids are resolved to names.
struct RawType {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitiveType = PrimitiveType::Null;
    std::string className;
    std::int32_t libraryId = 0;
};

// The layout of a class record, shared by every ClassWithId record that reuses it.
struct Layout {
    std::string className;
    bool system = false;
    std::int32_t libraryId = 0;
    std::vector<std::string> names;
    std::vector<RawType> types;
};
using LayoutPtr = std::shared_ptr<const Layout>;

// A value as read: null, a primitive, or the id of an object (inline or referenced).
struct RawValue {
    enum class Kind : std::uint8_t { Null, Primitive, Id };
    Kind kind = Kind::Null;
    Primitive primitive{};
    std::int32_t id = 0;
    std::size_t offset = 0;
};

struct RawClass {
    LayoutPtr layout;
    std::vector<RawValue> values;
};
struct RawString {
    std::string text;
};
struct RawObjectArray {
    bool strings = false;
    std::vector<RawValue> items;
};
struct Node {
    std::variant<RawClass, RawString, PrimitiveArrayPtr, RawObjectArray> data;
    std::size_t offset = 0;
};

// Where a value sits, for messages: a member of a class layout, or an item of an array.
struct Where {
    const Layout* layout = nullptr;
    std::size_t member = 0;
    std::int32_t arrayId = 0;
    std::size_t index = 0;
    bool root = false;
};

std::string Describe(const Where& w) {
    if (w.root) {
        return "the root object";
    }
    if (w.layout != nullptr) {
        return fmt::format("member '{}' of class '{}'", w.layout->names[w.member],
                           w.layout->className);
    }
    return fmt::format("item {} of array {}", w.index, w.arrayId);
}

std::string RecordName(std::uint8_t type) {
    const std::string_view name = ToString(static_cast<RecordType>(type));
    if (name == "unknown") {
        return fmt::format("unknown record type {}", type);
    }
    return fmt::format("{} record ({})", name, type);
}

std::string_view NodeName(const Node& node) {
    switch (node.data.index()) {
        case 0:
            return "a class object";
        case 1:
            return "a string";
        case 2:
            return "a primitive array";
        default:
            return std::get<RawObjectArray>(node.data).strings ? "a string array"
                                                               : "an object array";
    }
}

// Which records may stand where a value of the declared member type is expected.
bool RecordFits(BinaryType slot, RecordType record, bool inArray) {
    switch (record) {
        case RecordType::MemberReference:
        case RecordType::ObjectNull:
            return true;
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple:
            return inArray;
        case RecordType::MemberPrimitiveTyped:
            return slot == BinaryType::Object;
        case RecordType::BinaryObjectString:
            return slot == BinaryType::Object || slot == BinaryType::String;
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
            return slot == BinaryType::Object || slot == BinaryType::SystemClass ||
                   slot == BinaryType::Class;
        case RecordType::ArraySinglePrimitive:
            return slot == BinaryType::Object || slot == BinaryType::PrimitiveArray;
        case RecordType::ArraySingleObject:
            return slot == BinaryType::Object || slot == BinaryType::ObjectArray;
        case RecordType::ArraySingleString:
            return slot == BinaryType::Object || slot == BinaryType::StringArray;
        default:
            return false;
    }
}

// Which objects a reference from a value of the declared member type may name.
bool NodeFits(const RawType& slot, const Node& node) {
    switch (slot.binaryType) {
        case BinaryType::Object:
            return true;
        case BinaryType::String:
            return std::holds_alternative<RawString>(node.data);
        case BinaryType::SystemClass:
        case BinaryType::Class:
            return std::holds_alternative<RawClass>(node.data);
        case BinaryType::ObjectArray:
        case BinaryType::StringArray: {
            const auto* a = std::get_if<RawObjectArray>(&node.data);
            return a != nullptr && a->strings == (slot.binaryType == BinaryType::StringArray);
        }
        case BinaryType::PrimitiveArray: {
            const auto* a = std::get_if<PrimitiveArrayPtr>(&node.data);
            return a != nullptr && (*a)->type == slot.primitiveType;
        }
        case BinaryType::Primitive:
            return false;
    }
    return false;
}

const RawType kAnyElement{BinaryType::Object, PrimitiveType::Null, {}, 0};
const RawType kStringElement{BinaryType::String, PrimitiveType::Null, {}, 0};

class Reader {
public:
    Reader(std::span<const std::uint8_t> bytes, const ReadLimits& limits)
        : _bytes(bytes), _limits(limits) {}

    Result<ClassObjectPtr> Run() {
        ClassObjectPtr root;
        if (!ReadStream() || !ResolveRoot(root)) {
            return *_error;
        }
        return root;
    }

private:
    // ---- failures and bytes ----

    bool Fail(std::size_t offset, std::string message) {
        if (!_error) {
            _error = Error{fmt::format("offset {}: {}", offset, message), offset};
        }
        return false;
    }

    std::size_t Left() const { return _bytes.size() - _pos; }

    bool Need(std::size_t n, std::string_view what) {
        if (Left() < n) {
            return Fail(_pos, fmt::format("expected {} ({} bytes), but only {} bytes are left",
                                          what, n, Left()));
        }
        return true;
    }

    std::uint64_t TakeUnsigned(std::size_t n) {
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < n; ++i) {
            v |= std::uint64_t{_bytes[_pos + i]} << (8 * i);
        }
        _pos += n;
        return v;
    }

    bool Byte(std::uint8_t& out, std::string_view what) {
        if (!Need(1, what)) {
            return false;
        }
        out = _bytes[_pos++];
        return true;
    }

    bool Int32(std::int32_t& out, std::string_view what) {
        if (!Need(4, what)) {
            return false;
        }
        out = static_cast<std::int32_t>(static_cast<std::uint32_t>(TakeUnsigned(4)));
        return true;
    }

    // A count that must not be negative.
    bool Count(std::int32_t& out, std::string_view what) {
        const std::size_t at = _pos;
        if (!Int32(out, what)) {
            return false;
        }
        if (out < 0) {
            return Fail(at, fmt::format("expected {}, found the negative {}", what, out));
        }
        return true;
    }

    bool String(std::string& out, std::string_view what) {
        const std::size_t at = _pos;
        std::uint32_t length = 0;
        for (int group = 0;; ++group) {
            if (Left() == 0) {
                return Fail(_pos,
                            fmt::format("expected the length of {}, but the stream ends", what));
            }
            const std::uint8_t b = _bytes[_pos++];
            if (group == 4 && b > 0x07) {
                return Fail(at, fmt::format("the length of {} is not a valid 7-bit encoded "
                                            "length (more than 31 bits or 5 bytes)",
                                            what));
            }
            length |= std::uint32_t{b & 0x7Fu} << (7 * group);
            if ((b & 0x80) == 0) {
                break;
            }
        }
        if (length > Left()) {
            return Fail(_pos, fmt::format("expected {} of {} bytes, but only {} bytes are left",
                                          what, length, Left()));
        }
        out.assign(reinterpret_cast<const char*>(_bytes.data() + _pos), length);
        if (auto bad = FindInvalidUtf8(out)) {
            return Fail(_pos + *bad, fmt::format("{} is not valid UTF-8", what));
        }
        _pos += length;
        return true;
    }

    bool Primitive(PrimitiveType type, serial::Primitive& out) {
        const std::size_t size = PrimitiveSize(type);
        if (size == 0) {
            return Fail(_pos, fmt::format("primitive type {} ({}) is not supported here",
                                          ToString(type), static_cast<int>(type)));
        }
        if (Left() < size) {
            return Fail(_pos, fmt::format("expected a value of type {} ({} bytes), but only {} "
                                          "bytes are left",
                                          ToString(type), size, Left()));
        }
        const std::size_t at = _pos;
        const std::uint64_t v = TakeUnsigned(size);
        switch (type) {
            case PrimitiveType::Boolean:
                if (v > 1) {
                    return Fail(at, fmt::format("expected a Boolean (0 or 1), found {}", v));
                }
                out = v == 1;
                break;
            case PrimitiveType::Byte:
                out = static_cast<std::uint8_t>(v);
                break;
            case PrimitiveType::SByte:
                out = static_cast<std::int8_t>(v);
                break;
            case PrimitiveType::Int16:
                out = static_cast<std::int16_t>(v);
                break;
            case PrimitiveType::UInt16:
                out = static_cast<std::uint16_t>(v);
                break;
            case PrimitiveType::Int32:
                out = static_cast<std::int32_t>(v);
                break;
            case PrimitiveType::UInt32:
                out = static_cast<std::uint32_t>(v);
                break;
            case PrimitiveType::Int64:
                out = static_cast<std::int64_t>(v);
                break;
            case PrimitiveType::UInt64:
                out = v;
                break;
            case PrimitiveType::Single: {
                const auto bits = static_cast<std::uint32_t>(v);
                float f;
                std::memcpy(&f, &bits, 4);
                out = f;
                break;
            }
            case PrimitiveType::Double: {
                double d;
                std::memcpy(&d, &v, 8);
                out = d;
                break;
            }
            case PrimitiveType::TimeSpan:
                out = TimeSpan{static_cast<std::int64_t>(v)};
                break;
            case PrimitiveType::DateTime:
                out = DateTime{static_cast<std::int64_t>(v)};
                break;
            default:
                break;  // ruled out by PrimitiveSize
        }
        return true;
    }

    // Values and items are counted before they are stored, so that no stream can make the
    // reader allocate far beyond its own size.
    bool Spend(std::size_t n, std::size_t at) {
        if (n > _limits.maxValues - _spent) {
            return Fail(at, fmt::format("the stream holds more than {} values and items",
                                        _limits.maxValues));
        }
        _spent += n;
        return true;
    }

    bool Define(std::int32_t id, std::size_t at) {
        auto [it, added] = _defined.emplace(id, at);
        if (!added) {
            return Fail(at, fmt::format("object id {} is defined twice (first at offset {})", id,
                                        it->second));
        }
        return true;
    }

    // ---- records ----

    bool ReadStream() {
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
                    RawValue ignored;
                    if (!Object(type, start, 1, ignored)) {
                        return false;
                    }
                    break;
                }
                default:
                    return Fail(start, fmt::format("expected an object, library or MessageEnd "
                                                   "record, found {}",
                                                   RecordName(type)));
            }
        }
    }

    bool Library(std::size_t start) {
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

    // A record that defines an object with an id; `out` becomes a value naming that id.
    bool Object(std::uint8_t type, std::size_t start, std::size_t depth, RawValue& out) {
        if (depth > _limits.maxDepth) {
            return Fail(start, fmt::format("records nest deeper than {}", _limits.maxDepth));
        }
        std::int32_t id;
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
        _nodes.emplace(id, std::move(node));
        return true;
    }

    bool Class(std::uint8_t type, std::int32_t id, std::size_t start, std::size_t depth,
               RawClass& out) {
        if (type == static_cast<std::uint8_t>(RecordType::ClassWithId)) {
            std::int32_t metadataId;
            const std::size_t at = _pos;
            if (!Int32(metadataId, "the metadata id")) {
                return false;
            }
            auto it = _layouts.find(metadataId);
            if (it == _layouts.end()) {
                return Fail(at, fmt::format("ClassWithId reuses the layout of object {}, which no "
                                            "earlier class record defines",
                                            metadataId));
            }
            out.layout = it->second;
            _layouts.emplace(id, out.layout);
            return Values(*out.layout, start, depth, out.values);
        }

        auto layout = std::make_shared<Layout>();
        layout->system =
            type == static_cast<std::uint8_t>(RecordType::SystemClassWithMembersAndTypes);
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
            return Fail(countAt, fmt::format("member count {} cannot fit in the {} bytes left",
                                             count, Left()));
        }
        layout->names.resize(static_cast<std::size_t>(count));
        layout->types.resize(static_cast<std::size_t>(count));
        for (std::string& name : layout->names) {
            if (!String(name, "a member name")) {
                return false;
            }
        }
        for (std::size_t i = 0; i < layout->types.size(); ++i) {
            std::uint8_t b;
            const std::size_t at = _pos;
            if (!Byte(b, "a member type")) {
                return false;
            }
            if (b > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
                return Fail(at, fmt::format("expected the type of member '{}' (0 to 7), found {}",
                                            layout->names[i], b));
            }
            layout->types[i].binaryType = static_cast<BinaryType>(b);
        }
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
                    if (PrimitiveSize(t.primitiveType) == 0) {
                        return Fail(at,
                                    fmt::format("member '{}': primitive type {} ({}) is not "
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
                default:
                    break;
            }
        }
        if (!layout->system && !Int32(layout->libraryId, "the library id")) {
            return false;
        }
        out.layout = layout;
        // Registered before the values, so that an inline object may reuse its parent's layout.
        _layouts.emplace(id, out.layout);
        return Values(*out.layout, start, depth, out.values);
    }

    bool Values(const Layout& layout, std::size_t start, std::size_t depth,
                std::vector<RawValue>& out) {
        if (!Spend(layout.types.size(), start)) {
            return false;
        }
        out.resize(layout.types.size());
        for (std::size_t i = 0; i < out.size(); ++i) {
            const RawType& t = layout.types[i];
            out[i].offset = _pos;
            if (t.binaryType == BinaryType::Primitive) {
                out[i].kind = RawValue::Kind::Primitive;
                if (!Primitive(t.primitiveType, out[i].primitive)) {
                    return false;
                }
            } else if (!ValueRecord(t.binaryType, Where{&layout, i, 0, 0}, depth, out[i],
                                    nullptr)) {
                return false;
            }
        }
        return true;
    }

    // A value written as a record: null, a reference, a boxed primitive or an inline object.
    // In an array (`nullRun` given) a run of nulls sets *nullRun to its length.
    bool ValueRecord(BinaryType slot, const Where& where, std::size_t depth, RawValue& out,
                     std::size_t* nullRun) {
        std::uint8_t type;
        std::size_t start;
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
                return Primitive(static_cast<PrimitiveType>(t), out.primitive);
            }
            default:
                return Object(type, start, depth + 1, out);
        }
    }

    bool PrimitiveArrayBody(PrimitiveArrayPtr& out) {
        std::int32_t length;
        std::uint8_t t;
        const std::size_t lengthAt = _pos;
        if (!Count(length, "the array length") || !Byte(t, "the array's primitive type")) {
            return false;
        }
        const auto type = static_cast<PrimitiveType>(t);
        const std::size_t size = PrimitiveSize(type);
        if (size == 0) {
            return Fail(_pos - 1, fmt::format("array of primitive type {} ({}) is not supported",
                                              ToString(type), t));
        }
        if (static_cast<std::size_t>(length) > Left() / size) {
            return Fail(lengthAt,
                        fmt::format("array of {} {} values needs {} bytes, but only {} are left",
                                    length, ToString(type), std::size_t(length) * size, Left()));
        }
        if (!Spend(static_cast<std::size_t>(length), lengthAt)) {
            return false;
        }
        auto array = std::make_shared<serial::PrimitiveArray>();
        array->type = type;
        array->items.resize(static_cast<std::size_t>(length));
        for (serial::Primitive& item : array->items) {
            if (!Primitive(type, item)) {
                return false;
            }
        }
        out = std::move(array);
        return true;
    }

    bool ObjectArrayBody(std::int32_t id, std::size_t depth, RawObjectArray& out) {
        std::int32_t length;
        const std::size_t lengthAt = _pos;
        if (!Count(length, "the array length") ||
            !Spend(static_cast<std::size_t>(length), lengthAt)) {
            return false;
        }
        const auto n = static_cast<std::size_t>(length);
        // Runs of nulls are the only items shorter than a byte, so reserve by the bytes left.
        out.items.reserve(std::min(n, Left()));
        const BinaryType slot = out.strings ? BinaryType::String : BinaryType::Object;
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
                return Fail(at, fmt::format("a run of {} nulls overruns array {}, which has {} "
                                            "items left",
                                            run, id, n - out.items.size()));
            } else {
                out.items.resize(out.items.size() + run, item);
            }
        }
        return true;
    }

    // ---- references into a tree ----

    bool ResolveRoot(ClassObjectPtr& out) {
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
        out = root.ObjectPtr();
        return true;
    }

    bool Resolve(const RawValue& raw, const RawType& slot, const Where& where, std::size_t depth,
                 Value& out) {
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
        if (!NodeFits(slot, node)) {
            return Fail(raw.offset,
                        fmt::format("{} is declared {} but refers to {} (object {})",
                                    Describe(where), DescribeType(slot), NodeName(node), raw.id));
        }
        if (auto done = _resolved.find(raw.id); done != _resolved.end()) {
            out = done->second;
            return true;
        }
        if (depth >= _limits.maxDepth) {
            return Fail(raw.offset,
                        fmt::format("references nest deeper than {}", _limits.maxDepth));
        }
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
            out = Value::Array(*p);
        } else {
            const auto& raws = std::get<RawObjectArray>(node.data);
            auto array = std::make_shared<serial::ObjectArray>();
            array->stringsOnly = raws.strings;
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
        _active.erase(raw.id);
        _resolved.emplace(raw.id, out);
        return true;
    }

    static std::string DescribeType(const RawType& t) {
        MemberType shown{t.binaryType, t.primitiveType, t.className, {}};
        return serial::Describe(shown);
    }

    bool LibraryName(std::int32_t id, std::size_t at, std::string_view user, std::string& out) {
        auto it = _libraries.find(id);
        if (it == _libraries.end()) {
            return Fail(at, fmt::format("{} names library id {}, which the stream never defines",
                                        user, id));
        }
        out = it->second;
        return true;
    }

    bool Build(const RawClass& raw, std::size_t offset, std::size_t depth, ClassObject& out) {
        const Layout& layout = *raw.layout;
        out.className = layout.className;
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

    std::span<const std::uint8_t> _bytes;
    ReadLimits _limits;
    std::size_t _pos = 0;
    std::size_t _spent = 0;
    std::optional<Error> _error;
    std::int32_t _rootId = 0;
    std::unordered_map<std::int32_t, std::string> _libraries;
    std::unordered_map<std::int32_t, LayoutPtr> _layouts;
    std::unordered_map<std::int32_t, std::size_t> _defined;
    std::unordered_map<std::int32_t, Node> _nodes;
    std::unordered_map<std::int32_t, Value> _resolved;
    std::unordered_set<std::int32_t> _active;
};

}  // namespace

Result<ClassObjectPtr> ReadNrbf(std::span<const std::uint8_t> bytes, const ReadLimits& limits) {
    return Reader(bytes, limits).Run();
}

}  // namespace breakroom::platform::serial
