// The writer: every kind of value survives a round trip through the reader, shared nodes and
// repeated layouts are written once, and a tree whose values do not fit their declared types is
// refused with the class and member named.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "platform/serial/NrbfReader.h"
#include "platform/serial/NrbfWriter.h"

namespace breakroom::platform::serial {
namespace {

// Writes trees with `WriteNrbf` and checks the result through `ReadNrbf`, by searching the bytes,
// or by the error for trees that do not fit their types. `CountOf` counts a text in the raw
// stream, which shows repeated names that a comparison of trees would hide. `Point` makes a small
// object with a new identity at each call, so a test decides for itself which nodes are shared.
// The refusal cases are roots with a single flaw each, matched by a part of the message.
std::size_t CountOf(const std::vector<std::uint8_t>& bytes, std::string_view text) {
    std::size_t n = 0;
    for (auto it = bytes.begin();
         (it = std::search(it, bytes.end(), text.begin(), text.end())) != bytes.end(); ++it) {
        // The search goes on one byte after the start of the match, so overlapping matches would
        // count as well.
        ++n;
    }
    return n;
}

ClassObjectPtr Point(std::int32_t x) {
    return std::make_shared<ClassObject>(
        ClassObject{"Point", "Geometry", {Member::Int32("x", x), Member::Int32("y", -x)}});
}

TEST(NrbfWriter, EveryKindOfValueRoundTrips) {
    auto primitives = std::make_shared<PrimitiveArray>(PrimitiveArray{
        PrimitiveType::Double, {0.5, -1e300, std::numeric_limits<double>::infinity()}});
    // 200 letters do not fit in a single length byte, which holds up to 127, so the longer form of
    // the length is used too. The null between the strings stands alone.
    auto strings = std::make_shared<ObjectArray>(
        ObjectArray{true, {Value::String("a"), {}, Value::String(std::string(200, 'z'))}});
    // One array mixes an object, a boxed number, a string and a nested array, so its items need
    // different records. `primitives` is also the value of the member `doubles` below and is
    // therefore a shared node.
    std::vector<Value> mixed = {Value::Object(Point(1)), Value::Of(std::int16_t{-3}),
                                Value::String("€"), Value::Array(primitives)};
    mixed.insert(mixed.end(), 300, Value());  // a long run of nulls
    // A value after the nulls shows that the run ends at the right item and the reader goes on
    // correctly from there.
    mixed.push_back(Value::Of(true));
    auto objects = std::make_shared<ObjectArray>(ObjectArray{false, mixed});

    // Numbers are taken at the ends of their ranges where a wrong width or sign would show, such
    // as 4000000000 for uint32, which is negative as an int32. Null appears under both a string
    // and a class type.
    const ClassObject root{
        "Everything",
        "Tests, Version=1.0.0.0",
        {
            Member::Boolean("bool", true),
            Member::Of("byte", std::uint8_t{255}),
            Member::Of("sbyte", std::int8_t{-128}),
            Member::Of("int16", std::int16_t{-32768}),
            Member::Of("uint16", std::uint16_t{65535}),
            Member::Int32("int32", std::numeric_limits<std::int32_t>::min()),
            Member::Of("uint32", std::uint32_t{4000000000u}),
            Member::Of("int64", std::int64_t{-1234567890123456789}),
            Member::Of("uint64", std::uint64_t{18446744073709551615u}),
            Member::Single("single", -0.0f),
            Member::Of("double", 3.141592653589793),
            Member::Of("timeSpan", TimeSpan{-36000000000}),
            Member::Of("dateTime", DateTime{std::int64_t{0x4000000000000000} | 637000000000000000}),
            {"text", MemberType::String(), Value::String("Grüße, 世界")},
            {"noText", MemberType::String(), Value()},
            {"boxed", MemberType::Object(), Value::Of(2.5f)},
            {"anyString", MemberType::Object(), Value::String("x")},
            {"point", MemberType::Class("Point", "Geometry"), Value::Object(Point(4))},
            {"noPoint", MemberType::Class("Point", "Geometry"), Value()},
            {"doubles", MemberType::PrimitiveArray(PrimitiveType::Double),
             Value::Array(primitives)},
            {"strings", MemberType::StringArray(), Value::Array(strings)},
            {"objects", MemberType::ObjectArray(), Value::Array(objects)},
        }};
    auto bytes = WriteNrbf(root);
    ASSERT_TRUE(bytes) << bytes.GetError().message;
    auto read = ReadNrbf(*bytes);
    ASSERT_TRUE(read) << read.GetError().message;
    EXPECT_EQ(**read, root);
    auto again = WriteNrbf(**read);
    ASSERT_TRUE(again);
    // A second write also catches what comparing values may not, such as a lost sign of -0.0f,
    // which equals 0.0f as a number.
    EXPECT_EQ(*again, *bytes);

    // The 300 nulls are one ObjectNullMultiple record, not 300 ObjectNull records.
    const std::vector<std::uint8_t> run = {14, 0x2C, 0x01, 0, 0};
    // The record type 14, then the count as a little-endian Int32: 0x012C is 300.
    EXPECT_NE(std::search(bytes->begin(), bytes->end(), run.begin(), run.end()), bytes->end());
}

TEST(NrbfWriter, SharedNodesAndRepeatedLayoutsAreWrittenOnce) {
    // Kept in a variable because sharing goes by node: a second `Point(1)` would be equal but
    // would be written as another object.
    ClassObjectPtr shared = Point(1);
    const ClassObject root{
        "Pair",
        "Geometry",
        {{"a", MemberType::Class("Point", "Geometry"), Value::Object(shared)},
         {"b", MemberType::Class("Point", "Geometry"), Value::Object(shared)},
         {"c", MemberType::Class("Point", "Geometry"), Value::Object(Point(2))}}};
    auto bytes = WriteNrbf(root);
    ASSERT_TRUE(bytes);
    // One library record, and one class record naming the members; the second Point reuses it.
    EXPECT_EQ(CountOf(*bytes, "Geometry"), 1u);
    EXPECT_EQ(CountOf(*bytes, "Point"), 4u);  // three member types and one class record
    auto read = ReadNrbf(*bytes);
    ASSERT_TRUE(read) << read.GetError().message;
    EXPECT_EQ(**read, root);
    // Members `a` and `b` must lead to one node after reading, while `c` shares only the layout
    // and stays an object of its own.
    EXPECT_EQ((*read)->members[0].value.Identity(), (*read)->members[1].value.Identity());
    EXPECT_NE((*read)->members[0].value.Identity(), (*read)->members[2].value.Identity());
}

struct Misfit {
    const char* name;
    ClassObject root;
    // A part of the error's message, chosen to include the place or the type at fault.
    const char* message;
};

TEST(NrbfWriter, ValuesThatDoNotFitTheirTypesAreRefused) {
    auto floats = std::make_shared<PrimitiveArray>(PrimitiveArray{PrimitiveType::Single, {1.0f}});
    // The array is declared Int32 and fits its member; only the item at index 1 is a float, so the
    // items have to be checked one by one.
    auto mixedInts =
        std::make_shared<PrimitiveArray>(PrimitiveArray{PrimitiveType::Int32, {1, 2.0f}});
    // Empty on purpose: the element type must be refused even when there is no value to write.
    auto decimals = std::make_shared<PrimitiveArray>(PrimitiveArray{PrimitiveType::Decimal, {}});
    auto badStrings = std::make_shared<ObjectArray>(ObjectArray{true, {Value::Of(1)}});
    // The "array 3" in some messages is the object id the writer gives out: the root is 1, its
    // library 2, and the array comes next. The case with a null `Class` value shows that a
    // declared type is checked even if the member holds nothing.
    const std::vector<Misfit> cases = {
        {"float in an Int32 member",
         {"R", "L", {{"n", MemberType::Of(PrimitiveType::Int32), Value::Of(1.0f)}}},
         "member 'n' of class 'R' is declared Primitive Int32 but holds a value of type Single"},
        {"number in a String member",
         {"R", "L", {{"s", MemberType::String(), Value::Of(1)}}},
         "member 's' of class 'R' is declared String but holds a value of type Int32"},
        {"Single array in an Int32 array member",
         {"R",
          "L",
          {{"a", MemberType::PrimitiveArray(PrimitiveType::Int32), Value::Array(floats)}}},
         "declared PrimitiveArray Int32 but holds an array of Single"},
        {"mixed primitive array",
         {"R",
          "L",
          {{"a", MemberType::PrimitiveArray(PrimitiveType::Int32), Value::Array(mixedInts)}}},
         "array 3 of Int32 in member 'a' of class 'R': item 1 is a Single"},
        {"number in a string array",
         {"R", "L", {{"a", MemberType::StringArray(), Value::Array(badStrings)}}},
         "string array 3 in member 'a' of class 'R': item 0 is a value of type Int32"},
        {"Class type without a library",
         {"R", "L", {{"p", MemberType::Class("Point", ""), Value()}}},
         "Class type 'Point' without a library"},
        {"unwritable primitive type",
         {"R",
          "L",
          {{"d", MemberType::PrimitiveArray(PrimitiveType::Decimal), Value::Array(decimals)}}},
         "member 'd' of class 'R': primitive type Decimal cannot be written"},
        {"string not UTF-8",
         {"R", "L", {{"s", MemberType::String(), Value::String("\xC3\x28")}}},
         "string in member 's' of class 'R' is not valid UTF-8"},
        {"member name not UTF-8", {"R", "L", {Member::Int32("\xFF", 1)}}, "is not valid UTF-8"},
        {"no class name", {"", "L", {}}, "object 1 has no class name"},
    };
    for (const Misfit& c : cases) {
        SCOPED_TRACE(c.name);
        // The case name appears through `SCOPED_TRACE` if this fails, since all the cases share
        // the same lines.
        auto bytes = WriteNrbf(c.root);
        ASSERT_FALSE(bytes);
        EXPECT_NE(bytes.GetError().message.find(c.message), std::string::npos)
            << bytes.GetError().message;
    }
}

}  // namespace
}  // namespace breakroom::platform::serial
