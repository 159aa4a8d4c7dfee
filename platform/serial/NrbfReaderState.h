#pragma once
// Inside the binary object reader (NrbfReader.cpp): the records as read, before references are
// resolved, and the Reader that reads a stream in two phases. Record parsing
// (NrbfRecordParsing.cpp) reads every record into nodes by id, checking sizes, counts and the
// budget; reference resolving (NrbfReferences.cpp) then builds the value tree from the root,
// following ids and checking types, cycles and depth. Only this folder's sources include it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include "platform/serial/NrbfReader.h"
#include "platform/serial/NrbfRecordType.h"

namespace breakroom::platform::serial::nrbf {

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

std::string Describe(const Where& w);

std::string RecordName(std::uint8_t type);

std::string_view NodeName(const Node& node);

// Which records may stand where a value of the declared member type is expected.
bool RecordFits(BinaryType slot, RecordType record, bool inArray);

// Which objects a reference from a value of the declared member type may name.
bool NodeFits(const RawType& slot, const Node& node);

inline const RawType kAnyElement{BinaryType::Object, PrimitiveType::Null, {}, 0};
inline const RawType kStringElement{BinaryType::String, PrimitiveType::Null, {}, 0};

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

    bool Fail(std::size_t offset, std::string message);

    std::size_t Left() const { return _bytes.size() - _pos; }

    bool Need(std::size_t n, std::string_view what);

    std::uint64_t TakeUnsigned(std::size_t n);

    bool Byte(std::uint8_t& out, std::string_view what);

    bool Int32(std::int32_t& out, std::string_view what);

    // A count that must not be negative.
    bool Count(std::int32_t& out, std::string_view what);

    bool String(std::string& out, std::string_view what);

    bool Primitive(PrimitiveType type, serial::Primitive& out);

    // Values and items are counted before they are stored, so that no stream can make the
    // reader allocate far beyond its own size.
    bool Spend(std::size_t n, std::size_t at);

    bool Define(std::int32_t id, std::size_t at);

    // ---- records ----

    bool ReadStream();

    bool Library(std::size_t start);

    // A record that defines an object with an id; `out` becomes a value naming that id.
    bool Object(std::uint8_t type, std::size_t start, std::size_t depth, RawValue& out);

    bool Class(std::uint8_t type, std::int32_t id, std::size_t start, std::size_t depth,
               RawClass& out);

    bool Values(const Layout& layout, std::size_t start, std::size_t depth,
                std::vector<RawValue>& out);

    // A value written as a record: null, a reference, a boxed primitive or an inline object.
    // In an array (`nullRun` given) a run of nulls sets *nullRun to its length.
    bool ValueRecord(BinaryType slot, const Where& where, std::size_t depth, RawValue& out,
                     std::size_t* nullRun);

    bool PrimitiveArrayBody(PrimitiveArrayPtr& out);

    bool ObjectArrayBody(std::int32_t id, std::size_t depth, RawObjectArray& out);

    // ---- references into a tree ----

    bool ResolveRoot(ClassObjectPtr& out);

    bool Resolve(const RawValue& raw, const RawType& slot, const Where& where, std::size_t depth,
                 Value& out);

    static std::string DescribeType(const RawType& t);

    bool LibraryName(std::int32_t id, std::size_t at, std::string_view user, std::string& out);

    bool Build(const RawClass& raw, std::size_t offset, std::size_t depth, ClassObject& out);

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

}  // namespace breakroom::platform::serial::nrbf
