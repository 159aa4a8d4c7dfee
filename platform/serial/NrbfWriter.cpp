/*
 * Turns an object graph into stream bytes using a work queue and a single id counter. Writer::Run
 * numbers the root, then takes objects and arrays off the queue one at a time; a value that refers
 * to another node writes only its id and queues the node on first meeting, so cycles and deep
 * graphs need no recursion. Class records check their members first, then either spell out a
 * layout or point at an earlier one. A failure is recorded, not thrown: the record under way may
 * go on appending bytes, but Run then returns the error instead of them.
 */
#include "platform/serial/NrbfWriter.h"

#include <cstring>
#include <deque>
#include <limits>
#include <string>
#include <unordered_map>

#include <fmt/format.h>

#include "platform/serial/NrbfRecordType.h"
#include "platform/serial/Utf8.h"

namespace breakroom::platform::serial {
namespace {

// Where a value is written from, for messages.
struct Origin {
    // Set together with member for a class member; when null, arrayId and index say where the
    // value sits instead. Both pointers borrow from the caller's tree, which must stay alive and
    // unmoved until the run ends.
    const ClassObject* owner = nullptr;
    const Member* member = nullptr;
    std::int32_t arrayId = 0;
    std::size_t index = 0;
};

std::string Describe(const Origin& o) {
    if (o.owner != nullptr) {
        return fmt::format("member '{}' of class '{}'", o.member->name, o.owner->className);
    }
    return fmt::format("item {} of array {}", o.index, o.arrayId);
}

// Holds the state of a single run. Run moves the output away and never resets ids or layouts, so a
// second stream needs a fresh Writer.
class Writer {
public:
    Result<std::vector<std::uint8_t>> Run(const ClassObject& root) {
        Record(RecordType::SerializedStreamHeader);
        Int32(1);   // root id: the root is the first object to get an id
        Int32(-1);  // header id
        Int32(1);   // major version
        Int32(0);   // minor version
        // The header has already promised root id 1, so the root must draw from the counter before
        // any library, string or other object. Registering its address lets a value with the same
        // identity refer back to 1 instead of queuing the root again.
        _ids.emplace(&root, _nextId++);
        _queue.push_back({1, &root, nullptr, nullptr, {}});
        while (!_queue.empty() && !_error) {
            // Copied out because pop_front destroys the element, and because writing it may append
            // further entries to the queue.
            const Pending next = _queue.front();
            _queue.pop_front();
            if (next.object != nullptr) {
                WriteClass(next.id, *next.object);
            } else if (next.primitives != nullptr) {
                WritePrimitiveArray(next.id, *next.primitives, next.origin);
            } else {
                WriteObjectArray(next.id, *next.objects, next.origin);
            }
        }
        if (_error) {
            return *_error;
        }
        Record(RecordType::MessageEnd);
        return std::move(_out);
    }

private:
    struct Pending {
        // At least one of the three pointers must be non-null: Run tests object, then primitives,
        // and otherwise dereferences objects without a test.
        std::int32_t id;
        const ClassObject* object;
        const PrimitiveArray* primitives;
        const ObjectArray* objects;
        Origin origin;  // where it was first met, for messages
    };

    void Fail(std::string message) {
        // The first failure wins. Code that carries on after it may fail again as a consequence,
        // and that later message must not hide the cause.
        if (!_error) {
            _error = Error{std::move(message), std::nullopt};
        }
    }

    void Byte(std::uint8_t b) { _out.push_back(b); }
    void Record(RecordType type) { Byte(static_cast<std::uint8_t>(type)); }
    void Raw(const void* data, std::size_t size) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        _out.insert(_out.end(), p, p + size);
    }
    // Little-endian, whatever the host.
    void Unsigned(std::uint64_t value, std::size_t bytes) {
        for (std::size_t i = 0; i < bytes; ++i) {
            Byte(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    }
    // Going through uint32_t keeps the two's complement bits, so the header id -1 comes out as FF
    // FF FF FF.
    void Int32(std::int32_t value) { Unsigned(static_cast<std::uint32_t>(value), 4); }

    // `what` names the string for an error message; it is only called when there is one.
    template <typename Describe>
    void String(std::string_view text, Describe&& what) {
        // Compared as a full size_t, before the length is narrowed to 32 bits below. On either
        // failure nothing is written for this string.
        if (text.size() > kMaxStringLength) {
            Fail(fmt::format("{} is {} bytes long, more than a string can hold", what(),
                             text.size()));
            return;
        }
        if (auto bad = FindInvalidUtf8(text)) {
            Fail(fmt::format("{} is not valid UTF-8 (byte {})", what(), *bad));
            return;
        }
        // The length goes out in groups of seven bits, lowest first, with the top bit set while
        // more follow. A length of 300 (0x12C) gives group 0x2C with 2 left over, so the bytes are
        // AC 02. The loop tests at the end so that an empty string still writes its single 0 byte.
        auto length = static_cast<std::uint32_t>(text.size());
        do {
            std::uint8_t group = length & 0x7F;
            length >>= 7;
            Byte(length != 0 ? (group | 0x80) : group);
        } while (length != 0);
        Raw(text.data(), text.size());
    }

    void PrimitiveValue(const Primitive& value) {
        std::visit(
            [this](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, bool>) {
                    Byte(v ? 1 : 0);
                } else if constexpr (std::is_same_v<T, TimeSpan>) {
                    Unsigned(static_cast<std::uint64_t>(v.ticks), 8);
                } else if constexpr (std::is_same_v<T, DateTime>) {
                    Unsigned(static_cast<std::uint64_t>(v.raw), 8);
                } else if constexpr (std::is_same_v<T, float>) {
                    std::uint32_t bits;
                    // Copying the bits into an integer lets Unsigned fix the byte order without
                    // changing the value: 1.0f is 0x3F800000 and is written 00 00 80 3F.
                    std::memcpy(&bits, &v, 4);
                    Unsigned(bits, 4);
                } else if constexpr (std::is_same_v<T, double>) {
                    std::uint64_t bits;
                    std::memcpy(&bits, &v, 8);
                    Unsigned(bits, 8);
                } else {
                    // Integers of other widths end here. Widening a signed value extends its sign,
                    // but only the low sizeof(T) bytes are written, so a 16-bit -2 becomes FE FF.
                    Unsigned(static_cast<std::uint64_t>(v), sizeof(T));
                }
            },
            value);
    }

    template <typename Describe>
    std::int32_t Count(std::size_t n, Describe&& what) {
        // Counts are signed 32-bit in the stream. The 0 returned on failure is only a placeholder
        // so the caller can finish its expression; the recorded error keeps the bytes from being
        // returned.
        if (n > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
            Fail(fmt::format("{} has {} entries, more than the format can count", what(), n));
            return 0;
        }
        return static_cast<std::int32_t>(n);
    }

    // The id of an object or array, queued for writing when it is first met.
    std::int32_t IdFor(const Value& value, const Origin& origin) {
        const void* node = value.Identity();
        // The emplace doubles as the lookup: a known node keeps its old id and the counter stays
        // put. A new node is registered before its record is written, which is what ends a cycle:
        // a reference back to it finds the id and queues nothing. The record itself follows later,
        // so references often point forward in the stream.
        auto [it, added] = _ids.emplace(node, _nextId);
        if (added) {
            ++_nextId;
            _queue.push_back({it->second, value.AsObject(), value.AsPrimitiveArray(),
                              value.AsObjectArray(), origin});
        }
        return it->second;
    }

    std::int32_t LibraryId(const std::string& name) {
        // The 0 for an unknown name can't be a real id, since the counter starts at 1. WriteClass
        // calls EnsureLibrary for each name it later looks up here.
        auto it = _libraries.find(name);
        return it != _libraries.end() ? it->second : 0;
    }

    void EnsureLibrary(const std::string& name) {
        if (_libraries.contains(name)) {
            return;
        }
        // Drawn from the same counter as object ids. With a root in a library, the root is 1 and
        // its library 2, even though the library record comes first in the stream.
        const std::int32_t id = _nextId++;
        _libraries.emplace(name, id);
        Record(RecordType::BinaryLibrary);
        Int32(id);
        String(name, [&] { return fmt::format("library name '{}'", name); });
    }

    // Whether a member's value fits its declared type; fails with a message when not.
    bool CheckMember(const ClassObject& owner, const Member& m) {
        const MemberType& t = m.type;
        const Value& v = m.value;
        const Value::Kind kind = v.GetKind();
        bool fits = false;
        switch (t.binaryType) {
            case BinaryType::Primitive:
                // Null does not fit here: a primitive member is written as bare bytes, which leave
                // no room for a null marker. The type must match exactly, with no conversion
                // between number types.
                fits =
                    kind == Value::Kind::Primitive && TypeOf(*v.AsPrimitive()) == t.primitiveType;
                break;
            case BinaryType::String:
                fits = kind == Value::Kind::Null || kind == Value::Kind::String;
                break;
            case BinaryType::Object:
                // Any kind of value is accepted, because WriteValueRecord puts a record type in
                // front that tells the reader what follows.
                fits = true;
                break;
            case BinaryType::SystemClass:
            case BinaryType::Class:
                fits = kind == Value::Kind::Null || kind == Value::Kind::Object;
                // Refused even when the value is null, because the class record has to write the
                // type's name, and for Class its library id, whatever the member holds.
                if (t.className.empty()) {
                    Fail(fmt::format("member '{}' of class '{}': {} type without a class name",
                                     m.name, owner.className, ToString(t.binaryType)));
                    return false;
                }
                if (t.binaryType == BinaryType::Class && t.libraryName.empty()) {
                    Fail(fmt::format("member '{}' of class '{}': Class type '{}' without a library",
                                     m.name, owner.className, t.className));
                    return false;
                }
                break;
            case BinaryType::ObjectArray:
            case BinaryType::StringArray:
                // The array's stringsOnly flag must agree with the declaration both ways: a
                // strings-only array does not fit an ObjectArray member, nor a general one a
                // StringArray member.
                fits = kind == Value::Kind::Null || (kind == Value::Kind::ObjectArray &&
                                                     v.AsObjectArray()->stringsOnly ==
                                                         (t.binaryType == BinaryType::StringArray));
                break;
            case BinaryType::PrimitiveArray:
                fits = kind == Value::Kind::Null || (kind == Value::Kind::PrimitiveArray &&
                                                     v.AsPrimitiveArray()->type == t.primitiveType);
                break;
        }
        if (!fits) {
            Fail(fmt::format("member '{}' of class '{}' is declared {} but holds {}", m.name,
                             owner.className, Describe(t), Describe(v)));
            return false;
        }
        // A size of 0 marks a primitive type this writer has no encoding for. It is tested apart
        // from the fit, since value and declaration can agree on such a type.
        if ((t.binaryType == BinaryType::Primitive || t.binaryType == BinaryType::PrimitiveArray) &&
            PrimitiveSize(t.primitiveType) == 0) {
            Fail(fmt::format("member '{}' of class '{}': primitive type {} cannot be written",
                             m.name, owner.className, ToString(t.primitiveType)));
            return false;
        }
        return true;
    }

    static std::string LayoutKey(const ClassObject& c) {
        // Separators that cannot occur in valid UTF-8 keep distinct layouts distinct.
        constexpr char kField = '\xFE';
        constexpr char kMember = '\xFF';
        // Covers what the full class record states about the layout, including member order,
        // because a reused layout supplies the names and types for values written purely by
        // position. The same members in another order therefore make a new key.
        std::string key = c.className;
        key += kField;
        key += c.libraryName;
        for (const Member& m : c.members) {
            key += kMember;
            key += m.name;
            key += kField;
            key += static_cast<char>(m.type.binaryType);
            key += static_cast<char>(m.type.primitiveType);
            key += m.type.className;
            key += kField;
            key += m.type.libraryName;
        }
        return key;
    }

    void WriteClass(std::int32_t id, const ClassObject& c) {
        if (c.className.empty()) {
            Fail(fmt::format("object {} has no class name", id));
            return;
        }
        // Runs before the layout lookup because values differ even where layouts match.
        // WriteValues relies on it when it dereferences primitives unchecked.
        for (const Member& m : c.members) {
            if (!CheckMember(c, m)) {
                return;
            }
        }
        const std::string key = LayoutKey(c);
        // The short form carries this object's id and then the id of the first object written with
        // the layout. If objects 1 and 3 share one, the second record holds 3, then 1, then the
        // values. The queue writes records in order, so the full one is already in the stream.
        if (auto it = _layouts.find(key); it != _layouts.end()) {
            Record(RecordType::ClassWithId);
            Int32(id);
            Int32(it->second);
            WriteValues(c);
            return;
        }
        _layouts.emplace(key, id);

        // Every library the record names must be written before it.
        if (!c.libraryName.empty()) {
            EnsureLibrary(c.libraryName);
        }
        for (const Member& m : c.members) {
            if (m.type.binaryType == BinaryType::Class) {
                EnsureLibrary(m.type.libraryName);
            }
        }

        // An empty library name selects the system form of the record, which has no library id at
        // its end.
        const bool system = c.libraryName.empty();
        Record(system ? RecordType::SystemClassWithMembersAndTypes
                      : RecordType::ClassWithMembersAndTypes);
        Int32(id);
        String(c.className, [&] { return fmt::format("class name '{}'", c.className); });
        Int32(Count(c.members.size(), [&] { return fmt::format("class '{}'", c.className); }));
        for (const Member& m : c.members) {
            String(m.name, [&] {
                return fmt::format("member name '{}' of class '{}'", m.name, c.className);
            });
        }
        // Names, type bytes and extra type details form three separate runs, each in member order.
        // The reader pairs them by position, so these loops can't be merged.
        for (const Member& m : c.members) {
            Byte(static_cast<std::uint8_t>(m.type.binaryType));
        }
        for (const Member& m : c.members) {
            switch (m.type.binaryType) {
                case BinaryType::Primitive:
                case BinaryType::PrimitiveArray:
                    Byte(static_cast<std::uint8_t>(m.type.primitiveType));
                    break;
                case BinaryType::SystemClass:
                    String(m.type.className,
                           [&] { return fmt::format("type of member '{}'", m.name); });
                    break;
                case BinaryType::Class:
                    String(m.type.className,
                           [&] { return fmt::format("type of member '{}'", m.name); });
                    Int32(LibraryId(m.type.libraryName));
                    break;
                // The remaining kinds are fully described by their type byte and add nothing to
                // this run.
                default:
                    break;
            }
        }
        if (!system) {
            Int32(LibraryId(c.libraryName));
        }
        WriteValues(c);
    }

    void WriteValues(const ClassObject& c) {
        for (const Member& m : c.members) {
            if (m.type.binaryType == BinaryType::Primitive) {
                // Written without a record type, since the class layout already gives the
                // primitive type. Other members need a record of their own to tell null, string
                // and reference apart.
                PrimitiveValue(*m.value.AsPrimitive());
            } else {
                WriteValueRecord(m.value, Origin{&c, &m, 0, 0});
            }
        }
    }

    // A non-primitive member value or an array element.
    void WriteValueRecord(const Value& v, const Origin& origin) {
        switch (v.GetKind()) {
            case Value::Kind::Null:
                Record(RecordType::ObjectNull);
                break;
            case Value::Kind::Primitive: {
                const PrimitiveType type = TypeOf(*v.AsPrimitive());
                Record(RecordType::MemberPrimitiveTyped);
                Byte(static_cast<std::uint8_t>(type));
                PrimitiveValue(*v.AsPrimitive());
                break;
            }
            case Value::Kind::String:
                Record(RecordType::BinaryObjectString);
                // Each string takes a new id, even for repeated text, and is written out again in
                // place. The id is not kept in _ids, but it must still be drawn so that no later
                // object receives the same number.
                Int32(_nextId++);
                String(*v.AsString(),
                       [&] { return fmt::format("string in {}", Describe(origin)); });
                break;
            case Value::Kind::Object:
            case Value::Kind::PrimitiveArray:
            case Value::Kind::ObjectArray:
                Record(RecordType::MemberReference);
                Int32(IdFor(v, origin));
                break;
        }
    }

    void WritePrimitiveArray(std::int32_t id, const PrimitiveArray& a, const Origin& origin) {
        if (PrimitiveSize(a.type) == 0) {
            Fail(fmt::format("array {} in {}: primitive type {} cannot be written", id,
                             Describe(origin), ToString(a.type)));
            return;
        }
        // Items carry no type of their own, so one of another type could shift every byte after
        // it. All are checked before the record starts.
        for (std::size_t i = 0; i < a.items.size(); ++i) {
            if (TypeOf(a.items[i]) != a.type) {
                Fail(fmt::format("array {} of {} in {}: item {} is a {}", id, ToString(a.type),
                                 Describe(origin), i, ToString(TypeOf(a.items[i]))));
                return;
            }
        }
        Record(RecordType::ArraySinglePrimitive);
        Int32(id);
        Int32(Count(a.items.size(), [&] { return fmt::format("array {}", id); }));
        Byte(static_cast<std::uint8_t>(a.type));
        for (const Primitive& p : a.items) {
            PrimitiveValue(p);
        }
    }

    void WriteObjectArray(std::int32_t id, const ObjectArray& a, const Origin& origin) {
        if (a.stringsOnly) {
            for (std::size_t i = 0; i < a.items.size(); ++i) {
                const Value::Kind k = a.items[i].GetKind();
                if (k != Value::Kind::Null && k != Value::Kind::String) {
                    Fail(fmt::format("string array {} in {}: item {} is {}", id, Describe(origin),
                                     i, Describe(a.items[i])));
                    return;
                }
            }
        }
        Record(a.stringsOnly ? RecordType::ArraySingleString : RecordType::ArraySingleObject);
        Int32(id);
        Int32(Count(a.items.size(), [&] { return fmt::format("array {}", id); }));
        // Each pass handles one item or a whole run of nulls, so i advances inside the body. For
        // x, null, null, null, y the second pass starts at 1, counts 3 nulls, writes them as one
        // record and moves on to 4.
        for (std::size_t i = 0; i < a.items.size();) {
            std::size_t nulls = 0;
            while (i + nulls < a.items.size() && a.items[i + nulls].IsNull()) {
                ++nulls;
            }
            if (nulls == 0) {
                WriteValueRecord(a.items[i], Origin{nullptr, nullptr, id, i});
                ++i;
                continue;
            }
            if (nulls == 1) {
                Record(RecordType::ObjectNull);
            } else if (nulls < 256) {
                Record(RecordType::ObjectNullMultiple256);
                Byte(static_cast<std::uint8_t>(nulls));
            } else {
                Record(RecordType::ObjectNullMultiple);
                Int32(static_cast<std::int32_t>(nulls));  // fits: the array's count did
            }
            i += nulls;
        }
    }

    std::vector<std::uint8_t> _out;
    std::optional<Error> _error;
    std::int32_t _nextId = 1;
    // Keyed by address, so two equal but separate nodes get separate ids and records.
    std::unordered_map<const void*, std::int32_t> _ids;
    std::deque<Pending> _queue;
    std::unordered_map<std::string, std::int32_t> _libraries;
    // Maps a LayoutKey to the id of the first object written with that layout.
    std::unordered_map<std::string, std::int32_t> _layouts;
};

}  // namespace

Result<std::vector<std::uint8_t>> WriteNrbf(const ClassObject& root) {
    return Writer().Run(root);
}

}  // namespace breakroom::platform::serial
