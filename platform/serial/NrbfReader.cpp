// The binary object reader: the failures and byte-level reads every phase shares, the
// helpers that name records and check what may stand where, and ReadNrbf.

#include "platform/serial/NrbfReader.h"

#include "platform/serial/NrbfReaderState.h"

#include <algorithm>
#include <cstring>

#include <fmt/format.h>

#include "platform/serial/Utf8.h"

namespace breakroom::platform::serial {
namespace nrbf {

// The root flag is tested first, then the layout; with neither, the value is an array item, so
// Where{nullptr, 0, 7, 2} reads "item 2 of array 7".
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

// The case numbers follow the order of the alternatives in Node::data, so reordering that variant
// means changing them here too.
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

// Nulls and references fit every slot: at this point just an id is known, and what it names is
// judged by NodeFits. A run of nulls fills several places, so it fits in arrays but not in a
// single member.
bool RecordFits(BinaryType slot, RecordType record, bool inArray) {
    switch (record) {
        case RecordType::MemberReference:
        case RecordType::ObjectNull:
            return true;
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple:
            return inArray;
        // A boxed primitive carries its own type and so needs a slot declared as Object. A member
        // declared Primitive has no record at all; Values reads its bytes directly.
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

// Compares the kind of object, not its class name: any class object passes for a Class or
// SystemClass slot.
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
            // The element type must agree as well, so an Int32 array does not fit a slot declared
            // as a Byte array.
            return a != nullptr && (*a)->type == slot.primitiveType;
        }
        case BinaryType::Primitive:
            return false;
    }
    return false;
}

// Keeps the first error and ignores later ones, so the report points at the original cause. It
// returns false so that callers can fail and return in one statement; Run relies on an error being
// set whenever a phase returns false.
bool Reader::Fail(std::size_t offset, std::string message) {
    if (!_error) {
        _error = Error{fmt::format("offset {}: {}", offset, message), offset};
    }
    return false;
}

bool Reader::Need(std::size_t n, std::string_view what) {
    if (Left() < n) {
        return Fail(_pos, fmt::format("expected {} ({} bytes), but only {} bytes are left", what, n,
                                      Left()));
    }
    return true;
}

// Assembles a little-endian number: the bytes 2C 01 give 0x2C + (0x01 << 8) = 300. There is no
// bounds check here, so callers must have made sure that n bytes are left, and n must not exceed
// 8.
std::uint64_t Reader::TakeUnsigned(std::size_t n) {
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < n; ++i) {
        v |= std::uint64_t{_bytes[_pos + i]} << (8 * i);
    }
    _pos += n;
    return v;
}

bool Reader::Byte(std::uint8_t& out, std::string_view what) {
    if (!Need(1, what)) {
        return false;
    }
    out = _bytes[_pos++];
    return true;
}

bool Reader::Int32(std::int32_t& out, std::string_view what) {
    if (!Need(4, what)) {
        return false;
    }
    out = static_cast<std::int32_t>(static_cast<std::uint32_t>(TakeUnsigned(4)));
    return true;
}

bool Reader::Count(std::int32_t& out, std::string_view what) {
    // The position before the read is kept so that the error points at the number itself, not past
    // it.
    const std::size_t at = _pos;
    if (!Int32(out, what)) {
        return false;
    }
    if (out < 0) {
        return Fail(at, fmt::format("expected {}, found the negative {}", what, out));
    }
    return true;
}

// The length comes first, in groups of seven bits with the lowest first, and a set high bit means
// another byte follows: AC 02 is 0x2C + (2 << 7) = 300 bytes of text.
bool Reader::String(std::string& out, std::string_view what) {
    const std::size_t at = _pos;
    std::uint32_t length = 0;
    for (int group = 0;; ++group) {
        if (Left() == 0) {
            return Fail(_pos, fmt::format("expected the length of {}, but the stream ends", what));
        }
        const std::uint8_t b = _bytes[_pos++];
        // The fifth byte is shifted by 28, which leaves room for three bits in a 31-bit length. A
        // value up to 0x07 also has its high bit clear, so the loop ends here at the latest.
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
    // Checked before the text is copied, so a false length cannot cause a large allocation.
    if (length > Left()) {
        return Fail(_pos, fmt::format("expected {} of {} bytes, but only {} bytes are left", what,
                                      length, Left()));
    }
    out.assign(reinterpret_cast<const char*>(_bytes.data() + _pos), length);
    // _pos still marks the start of the text here, so adding the index of the bad byte gives its
    // offset in the stream.
    if (auto bad = FindInvalidUtf8(out)) {
        return Fail(_pos + *bad, fmt::format("{} is not valid UTF-8", what));
    }
    _pos += length;
    return true;
}

bool Reader::Primitive(PrimitiveType type, serial::Primitive& out) {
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
            // The type of the assigned expression selects the alternative held by the variant. The
            // casts in these cases therefore matter: without them the value would be stored as a
            // 64-bit unsigned number. They also restore the sign, so the SByte FF becomes -1.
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
            // Copies the bit pattern, where a cast would convert the number: the bits 3F800000
            // must become 1.0.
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

bool Reader::Spend(std::size_t n, std::size_t at) {
    // Written as a subtraction so that a huge n cannot overflow a sum. _spent never passes the
    // limit, so the difference cannot wrap: with a limit of 10 and 8 spent, 2 more pass and 3
    // fail.
    if (n > _limits.maxValues - _spent) {
        return Fail(
            at, fmt::format("the stream holds more than {} values and items", _limits.maxValues));
    }
    _spent += n;
    return true;
}

bool Reader::Define(std::int32_t id, std::size_t at) {
    // When the id is taken, emplace leaves the old entry alone, so the message can give the offset
    // of the first definition.
    auto [it, added] = _defined.emplace(id, at);
    if (!added) {
        return Fail(
            at, fmt::format("object id {} is defined twice (first at offset {})", id, it->second));
    }
    return true;
}

}  // namespace nrbf

Result<ClassObjectPtr> ReadNrbf(std::span<const std::uint8_t> bytes, const ReadLimits& limits) {
    // Position, budget, id tables and first error all belong to one stream, so each call gets a
    // Reader of its own.
    return nrbf::Reader(bytes, limits).Run();
}

}  // namespace breakroom::platform::serial
