/*
 * Appends bytes to one public vector, and each method returns the builder, so a test spells a
 * stream as a chain in the order the reader meets it. A byte, a little-endian integer and a
 * length-prefixed text are the base that the record methods are built from. Nothing is checked:
 * ids, references and nesting are whatever the caller passes. A well-formed stream therefore needs
 * the header first, member values right after their class record, and the end record last.
 */
#pragma once
// Builds streams of the binary object format byte by byte for tests, so that layouts the
// writer never produces (other member orders, forward references, inline objects, reused
// layouts, damaged records) can be fed to the reader.

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serial/NrbfRecordType.h"
#include "platform/serial/NrbfValue.h"

namespace breakroom::platform::serial::testing {

// A member declaration of a class record.
struct Decl {
    std::string name;
    // Decides which of the fields below Class() writes; the others are ignored, and a type not
    // named in them writes no extra information.
    BinaryType type = BinaryType::Primitive;
    PrimitiveType primitive = PrimitiveType::Null;  // Primitive and PrimitiveArray
    std::string className = {};                     // SystemClass and Class
    std::int32_t libraryId = 0;                     // Class
};

class StreamBuilder {
public:
    std::vector<std::uint8_t> bytes;
    // An offset remembered by Mark(), for tests that expect an error at a known place.
    std::size_t mark = 0;

    // Remembers the offset of the next byte to be appended, so it is called just before the bytes
    // expected to fail. A second call replaces the first offset.
    StreamBuilder& Mark() {
        mark = bytes.size();
        return *this;
    }

    StreamBuilder& Byte(std::uint8_t b) {
        bytes.push_back(b);
        return *this;
    }
    StreamBuilder& Record(RecordType type) { return Byte(static_cast<std::uint8_t>(type)); }
    StreamBuilder& Int32(std::int32_t v) {
        for (int i = 0; i < 4; ++i) {
            // Lowest byte first: 258 becomes 02 01 00 00. Shifting the unsigned value keeps
            // negative numbers plain bit patterns, so -1 becomes FF FF FF FF.
            Byte(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
        }
        return *this;
    }
    StreamBuilder& Single(float f) {
        std::uint32_t bits;
        // Copies the bit pattern instead of converting the value: 1.0f is written as 00 00 80 3F.
        std::memcpy(&bits, &f, 4);
        return Int32(static_cast<std::int32_t>(bits));
    }
    // A length-prefixed string.
    StreamBuilder& String(std::string_view text) {
        // The length counts bytes, not characters, in groups of seven bits, lowest first, with the
        // high bit set while more follow: 300 becomes AC 02. The loop runs at least once, so an
        // empty text still writes a zero length.
        auto n = static_cast<std::uint32_t>(text.size());
        do {
            Byte(static_cast<std::uint8_t>((n & 0x7F) | (n > 0x7F ? 0x80 : 0)));
            n >>= 7;
        } while (n != 0);
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    // Hex digits; blanks between them are ignored, as in a byte listing.
    StreamBuilder& Hex(std::string_view hex) {
        // Holds the first digit of a pair, or -1 between pairs. Digits must come in pairs, as a
        // single one at the end adds no byte.
        int pending = -1;
        for (char c : hex) {
            int v = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                           : -1;
            if (v < 0) {
                // Other characters are skipped without dropping a waiting digit, so "4 F" still
                // gives the byte 4F.
                continue;
            }
            if (pending < 0) {
                pending = v;
            } else {
                Byte(static_cast<std::uint8_t>(pending * 16 + v));
                pending = -1;
            }
        }
        return *this;
    }
    // Copies the other builder's bytes as they are: ids are not renumbered and its mark is not
    // taken over.
    StreamBuilder& Append(const StreamBuilder& other) {
        bytes.insert(bytes.end(), other.bytes.begin(), other.bytes.end());
        return *this;
    }

    StreamBuilder& Header(std::int32_t rootId = 1) {
        // Seventeen bytes: the record type and four integers, of which a test can choose the root
        // object's id.
        return Record(RecordType::SerializedStreamHeader).Int32(rootId).Int32(-1).Int32(1).Int32(0);
    }
    StreamBuilder& End() { return Record(RecordType::MessageEnd); }
    StreamBuilder& Library(std::int32_t id, std::string_view name) {
        return Record(RecordType::BinaryLibrary).Int32(id).String(name);
    }
    // A class record up to its member values; a system class without `libraryId`.
    StreamBuilder& Class(std::int32_t id, std::string_view name, const std::vector<Decl>& members,
                         std::optional<std::int32_t> libraryId) {
        // Whether a library id is given picks the record type here and decides below if the id is
        // written. The two must agree, or the reader would be four bytes off from there on.
        Record(libraryId ? RecordType::ClassWithMembersAndTypes
                         : RecordType::SystemClassWithMembersAndTypes);
        Int32(id).String(name).Int32(static_cast<std::int32_t>(members.size()));
        // Three passes, because the format groups the names of all members, then their types, then
        // the extra type information, instead of keeping each member's data together.
        for (const Decl& m : members) {
            String(m.name);
        }
        for (const Decl& m : members) {
            Byte(static_cast<std::uint8_t>(m.type));
        }
        for (const Decl& m : members) {
            switch (m.type) {
                case BinaryType::Primitive:
                case BinaryType::PrimitiveArray:
                    Byte(static_cast<std::uint8_t>(m.primitive));
                    break;
                case BinaryType::SystemClass:
                    String(m.className);
                    break;
                case BinaryType::Class:
                    String(m.className).Int32(m.libraryId);
                    break;
                default:
                    break;
            }
        }
        if (libraryId) {
            Int32(*libraryId);
        }
        return *this;
    }
    // Starts another object with the layout of the class record whose object id is `metadataId`.
    // Names and types are not repeated, so the member values follow directly.
    StreamBuilder& ClassWithId(std::int32_t id, std::int32_t metadataId) {
        return Record(RecordType::ClassWithId).Int32(id).Int32(metadataId);
    }
    StreamBuilder& Ref(std::int32_t id) { return Record(RecordType::MemberReference).Int32(id); }
    StreamBuilder& Null() { return Record(RecordType::ObjectNull); }
    // The string gets an object id of its own, so Ref() can point to it from elsewhere in the
    // stream.
    StreamBuilder& Str(std::int32_t id, std::string_view text) {
        return Record(RecordType::BinaryObjectString).Int32(id).String(text);
    }
    StreamBuilder& Int32Array(std::int32_t id, const std::vector<std::int32_t>& items) {
        Record(RecordType::ArraySinglePrimitive).Int32(id);
        // The length comes before the element type, and the items follow without a record type of
        // their own: an array of one item takes 14 bytes.
        Int32(static_cast<std::int32_t>(items.size()))
            .Byte(static_cast<std::uint8_t>(PrimitiveType::Int32));
        for (std::int32_t v : items) {
            Int32(v);
        }
        return *this;
    }
};

inline Decl PrimitiveDecl(std::string name, PrimitiveType type) {
    return {std::move(name), BinaryType::Primitive, type};
}

}  // namespace breakroom::platform::serial::testing
