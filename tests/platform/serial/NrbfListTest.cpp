// The standard list of ints: its items are the first `_size` entries of `_items`.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/serial/NrbfList.h"

namespace breakroom::platform::serial {
namespace {

// Feeds list objects to `ReadInt32List` and `GetInt32List` and checks what comes back. One test
// takes its list from `MakeInt32List`; the others build the class object by hand through the
// `List` helpers, so that `_items` and `_size` can disagree or carry the wrong type. Refusals are
// matched by a part of their message, and a value that holds no list reads as an empty one.
Value List(std::string className, std::vector<Primitive> items, Value sizeValue) {
    auto array =
        std::make_shared<PrimitiveArray>(PrimitiveArray{PrimitiveType::Int32, std::move(items)});
    return Value::Object(std::make_shared<ClassObject>(ClassObject{
        std::move(className),
        "",
        {{"_items", MemberType::PrimitiveArray(PrimitiveType::Int32), Value::Array(array)},
         {"_size", MemberType::Of(PrimitiveType::Int32), std::move(sizeValue)},
         Member::Int32("_version", 3)}}));
}

// The form for a list of the right class with an Int32 size; the entry count is not checked
// against it, so `List({1}, 2)` builds a list that must be refused.
Value List(std::vector<Primitive> items, std::int32_t size) {
    return List(std::string(kInt32ListClassName), std::move(items), Value::Of(size));
}

TEST(NrbfList, MadeListsReadBack) {
    const std::vector<std::int32_t> items = {4, -1, 4};
    auto read = ReadInt32List(MakeInt32List(items));
    ASSERT_TRUE(read) << read.GetError().message;
    EXPECT_EQ(*read, items);
}

TEST(NrbfList, ItemsAreTheEntriesInUse) {
    struct Case {
        const char* name;
        Value list;
        std::vector<std::int32_t> expected;
    };
    // `{1, 2, 3, 0}` with size 3 gives `{1, 2, 3}`: the trailing 0 is spare capacity, not an item.
    // A default `Value` is no error either and yields no items.
    const std::vector<Case> cases = {
        {"spare capacity", List({1, 2, 3, 0}, 3), {1, 2, 3}},
        {"all spare", List({9, 9}, 0), {}},
        {"no list at all", Value(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto read = ReadInt32List(c.list);
        ASSERT_TRUE(read) << read.GetError().message;
        EXPECT_EQ(*read, c.expected);
    }
}

TEST(NrbfList, MalformedListsAreRefused) {
    struct Case {
        const char* name;
        Value list;
        const char* message;
    };
    // The array is a valid Single array and `_size` is 1, so the element type is the one thing
    // wrong in the case that uses it.
    auto floats = std::make_shared<PrimitiveArray>(PrimitiveArray{PrimitiveType::Single, {1.0f}});
    const std::vector<Case> cases = {
        {"size beyond the array", List({1}, 2), "_size 2 is outside its array of 1 entries"},
        {"negative size", List({1}, -1), "_size -1 is outside"},
        {"size of another type", List(std::string(kInt32ListClassName), {1}, Value::Of(1.0f)),
         "member '_size' of class"},
        {"another class",
         List("System.Collections.Generic.List`1[[System.Single, x]]", {}, Value::Of(0)),
         "expected a list of Int32, found an object of class"},
        {"not an object", Value::String("1,2"), "expected a list of Int32, found a string"},
        {"items of another type",
         Value::Object(std::make_shared<ClassObject>(ClassObject{
             std::string(kInt32ListClassName),
             "",
             {{"_items", MemberType::PrimitiveArray(PrimitiveType::Single), Value::Array(floats)},
              Member::Int32("_size", 1)}})),
         "member '_items' of class"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto read = ReadInt32List(c.list);
        ASSERT_FALSE(read);
        EXPECT_NE(read.GetError().message.find(c.message), std::string::npos)
            << read.GetError().message;
    }
}

TEST(NrbfList, MemberErrorsNameTheMember) {
    const ClassObject owner{
        "PlayerData", "L", {{"items", MemberType::String(), Value::String("x")}}};
    // `items` exists but holds a string, so the error must name both member and owner; the next
    // lookup fails earlier, on the name itself.
    auto wrong = GetInt32List(owner, "items");
    ASSERT_FALSE(wrong);
    EXPECT_NE(wrong.GetError().message.find("member 'items' of class 'PlayerData'"),
              std::string::npos);
    auto missing = GetInt32List(owner, "other");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.GetError().message.find("has no member 'other'"), std::string::npos);
}

}  // namespace
}  // namespace breakroom::platform::serial
