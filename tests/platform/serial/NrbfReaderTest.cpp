// The reader refuses damaged and hostile streams with an error naming the offset and what was
// expected, and never reads past the buffer or allocates beyond its limits.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/serial/NrbfList.h"
#include "platform/serial/NrbfReader.h"
#include "platform/serial/NrbfWriter.h"
#include "tests/platform/serial/StreamBuilder.h"

namespace breakroom::platform::serial {
namespace {

using testing::Decl;
using testing::PrimitiveDecl;
using testing::StreamBuilder;

// Hands `ReadNrbf` damaged, oversized and unusual streams and checks both the refusals and the
// accepted edge cases. Most streams come from `StreamBuilder`, often starting with `Root`, which
// leaves the values and the end record to its caller. A table of malformed streams pins the exact
// error offset and message, and further tests pass `ReadLimits` to find the borders for depth and
// value count. The truncation and byte damage tests work on one larger stream that `WriteNrbf`
// makes from a tree.
const std::vector<Decl> kOneInt = {PrimitiveDecl("n", PrimitiveType::Int32)};
// A member declared Object accepts many kinds of record, which makes it the place to put nulls,
// strings, arrays and nested objects.
const std::vector<Decl> kOneObject = {{"o", BinaryType::Object}};

// Header, a library and the start of a root class record "R" with the given members.
StreamBuilder Root(const std::vector<Decl>& members) {
    // Library 2 is both defined and used here. The class record begins at offset 26: 17 bytes of
    // header, then 9 for the library record with its type, id, length and three letters.
    StreamBuilder s;
    s.Header().Library(2, "Lib").Class(1, "R", members, 2);
    return s;
}

struct Malformed {
    const char* name;
    std::vector<std::uint8_t> bytes;
    // Counted from the start of the whole stream, as in the error.
    std::size_t offset;
    const char* message;  // a part of the error's message
};

std::vector<Malformed> MalformedStreams() {
    std::vector<Malformed> cases;
    // `delta` counts from the builder's mark to where the error is expected.
    auto add = [&](const char* name, const StreamBuilder& s, std::size_t delta,
                   const char* message) {
        // A builder on which `Mark` was never called has to count from 0, as the first cases rely
        // on. "another version" gives 9: one byte of record type and two Int32 ids stand before
        // the version.
        cases.push_back({name, s.bytes, s.mark + delta, message});
    };
    // Marks the end of the header, so a delta is the position inside the first record after it.
    auto header = [] { return StreamBuilder().Header().Mark(); };
    auto withLibrary = [] { return StreamBuilder().Header().Library(2, "Lib").Mark(); };

    add("empty", StreamBuilder(), 0, "expected the SerializedStreamHeader record");
    add("not a header", StreamBuilder().Byte(0x0B), 0, "found MessageEnd record (11)");
    add("another version", StreamBuilder().Hex("00 01000000 FFFFFFFF 02000000 00000000"), 9,
        "expected format version 1.0, found 2.0");
    add("no MessageEnd", Root(kOneInt).Int32(5).Mark(), 0, "without MessageEnd");
    add("bytes after MessageEnd", Root(kOneInt).Int32(5).End().Mark().Byte(0), 0,
        "found 1 more bytes");
    add("unknown record", header().Byte(42), 0, "unknown record type 42");
    add("unsupported record", header().Byte(7), 0, "found BinaryArray record (7)");
    add("reference at the top level", header().Ref(1), 0, "found MemberReference record");
    // The count sits 7 bytes into the record: type 1, object id 4, and the name "R" with its
    // length 2. It must be refused before it is used as a size.
    add("negative member count", header().Hex("04 01000000 01 52 FFFFFFFF"), 7,
        "expected the member count, found the negative -1");
    // `00010000` is 256 in little-endian order. Nothing follows it, so the count is refused before
    // any member is read.
    add("member count beyond the file", header().Hex("04 01000000 01 52 00010000"), 7,
        "member count 256 cannot fit in the 0 bytes left");
    // The length `10` is 16 but a single byte follows. The offset is that of the text, one past
    // the length at 5.
    add("string beyond the file", header().Hex("04 01000000 10 52"), 6,
        "expected the class name of 16 bytes, but only 1 bytes are left");
    // Five bytes that each announce another one are already too many for a 32-bit length; the
    // error points to where the length starts.
    add("string length of six bytes", header().Hex("04 01000000 FF FF FF FF FF 01"), 5,
        "not a valid 7-bit encoded length");
    // `C3` opens a two-byte sequence, and `28` cannot continue one.
    add("class name not UTF-8", header().Hex("04 01000000 02 C3 28"), 6,
        "the class name is not valid UTF-8");
    // 13 is 7 bytes up to the count, 4 for the count and 2 for the name "n", which leads to the
    // type byte 9.
    add("unknown member type", header().Hex("04 01000000 01 52 01000000 01 6E 09"), 13,
        "expected the type of member 'n' (0 to 7), found 9");
    // One byte further than the member type: the type byte itself is a valid Primitive, and the
    // code for Decimal after it is what gets refused.
    add("unsupported primitive type",
        withLibrary().Class(1, "R", {PrimitiveDecl("n", PrimitiveType::Decimal)}, 2), 14,
        "primitive type Decimal (5) is not supported");
    add("boolean other than 0 or 1",
        Root({PrimitiveDecl("b", PrimitiveType::Boolean)}).Mark().Byte(2).End(), 0,
        "expected a Boolean (0 or 1), found 2");
    add("truncated primitive", Root(kOneInt).Mark().Byte(1), 0,
        "expected a value of type Int32 (4 bytes), but only 1 bytes are left");
    // Offset 26 in the message is the start of the root's class record from `Root`, the first
    // holder of id 1. The error's own offset is that of the second.
    add("object id defined twice", Root(kOneObject).Mark().Str(1, "x").End(), 0,
        "object id 1 is defined twice (first at offset 26)");
    // The object id takes bytes 1 to 4, so the id of the borrowed layout is at 5. Layouts can only
    // be taken from records that came earlier.
    add("ClassWithId without an earlier layout", header().ClassWithId(1, 5), 5,
        "reuses the layout of object 5, which no earlier class record defines");
    // The offset is the start of the class record, although the missing library is certain only
    // once the stream has ended.
    add("class names an unknown library", header().Class(1, "R", kOneInt, 7).Int32(0).End(), 0,
        "class 'R' names library id 7, which the stream never defines");
    // A member holds exactly one value, so even a run of nulls has no place there; runs belong to
    // arrays.
    add("null run as a member value", Root(kOneObject).Mark().Hex("0D 02"), 0,
        "expected a value for member 'o' of class 'R' (declared Object), found "
        "ObjectNullMultiple256");
    add("boxed primitive in a string member",
        Root({{"s", BinaryType::String}}).Mark().Hex("08 08 00000000"), 0,
        "found MemberPrimitiveTyped");
    // The array record takes 9 bytes for its type, id and length of 2, and the run of 3 nulls
    // begins right after.
    add("null run overruns its array",
        Root(kOneObject).Ref(3).Mark().Hex("10 03000000 02000000 0D 03"), 9,
        "a run of 3 nulls overruns array 3, which has 2 items left");
    add("negative array length", Root(kOneObject).Ref(3).Mark().Hex("0F 03000000 FEFFFFFF 08"), 5,
        "expected the array length, found the negative -2");
    // The reference itself resolves, to the root, but the item's target is not a string. The
    // offset is that of the item.
    add("string array holding a class",
        Root({{"a", BinaryType::StringArray}})
            .Ref(3)
            .Mark()
            .Hex("11 03000000 01000000")
            .Ref(1)
            .End(),
        9, "item 0 of array 3 is declared String but refers to a class object");
    // The blame goes to the root id in the header, at offset 1, just after the record type.
    add("root never defined", StreamBuilder().Header(9).Str(1, "x").End(), 1,
        "the header names root object 9, which the stream never defines");
    add("root is a string", header().Str(1, "x").End(), 0,
        "expected the root object 1 to be a class object, found a string");
    // The root's only member refers to the root. Both ids are valid, so only following the
    // references can find the cycle.
    add("a reference cycle", Root(kOneObject).Mark().Ref(1).End(), 0,
        "refers back to object 1, which contains it");
    return cases;
}

TEST(NrbfReader, MalformedStreamsAreRefusedWithOffsetAndExpectation) {
    for (const Malformed& c : MalformedStreams()) {
        SCOPED_TRACE(c.name);
        auto read = ReadNrbf(c.bytes);
        ASSERT_FALSE(read);
        EXPECT_EQ(read.GetError().offset, c.offset) << read.GetError().message;
        EXPECT_NE(read.GetError().message.find(c.message), std::string::npos)
            << read.GetError().message;
        // `rfind` with position 0 can match only at the start, so this asks whether the message
        // begins with the offset.
        EXPECT_EQ(read.GetError().message.rfind("offset " + std::to_string(c.offset) + ": ", 0), 0u)
            << read.GetError().message;
    }
}

TEST(NrbfReader, LibraryBeforeAnInlineObjectAndUnreferencedObjectsAreAccepted) {
    // A library record may stand just before the inline object that first needs it; an
    // object nothing refers to is read and left out of the tree.
    StreamBuilder s = Root({{"c", BinaryType::Class, PrimitiveType::Null, "C", 5}});
    s.Library(5, "Other").Class(3, "C", kOneInt, 5).Int32(7);
    s.Str(8, "unused").End();
    auto read = ReadNrbf(s.bytes);
    ASSERT_TRUE(read) << read.GetError().message;
    const Member* c = (*read)->Find("c");
    ASSERT_NE(c, nullptr);
    // The member's type named library 5 before the library's record had come, yet the finished
    // type carries the library's name.
    EXPECT_EQ(c->type, MemberType::Class("C", "Other"));
    ASSERT_NE(c->value.AsObject(), nullptr);
    EXPECT_EQ(c->value.AsObject()->libraryName, "Other");
    EXPECT_EQ(*c->value.AsObject()->Get<std::int32_t>("n"), 7);
}

TEST(NrbfReader, SharedObjectsStayShared) {
    StreamBuilder s = Root({{"a", BinaryType::Object}, {"b", BinaryType::Object}});
    // Both references come before object 3 is defined, so they have to be joined to one node
    // afterwards.
    s.Ref(3).Ref(3).Class(3, "S", kOneInt, std::nullopt).Int32(1).End();
    auto read = ReadNrbf(s.bytes);
    ASSERT_TRUE(read) << read.GetError().message;
    EXPECT_EQ((*read)->members[0].value.Identity(), (*read)->members[1].value.Identity());
    // Two members without an object could also have equal identities, so the comparison above
    // needs this check.
    EXPECT_NE((*read)->members[0].value.Identity(), nullptr);
}

TEST(NrbfReader, NestingBeyondTheDepthLimitIsRefused) {
    // Each object holds the next one inline.
    auto nested = [](int levels) {
        // `levels` counts the objects: object 1, then 2 to `levels`, each as the value of the one
        // before, with a null in the innermost.
        StreamBuilder s;
        s.Header().Class(1, "N", kOneObject, std::nullopt);
        for (int i = 2; i <= levels; ++i) {
            s.ClassWithId(i, 1);
        }
        s.Null().End();
        return s.bytes;
    };
    // With a limit of 8, eight nested objects pass and nine do not, which fixes the border on both
    // sides.
    const ReadLimits limits{.maxDepth = 8};
    EXPECT_TRUE(ReadNrbf(nested(8), limits));
    auto deep = ReadNrbf(nested(9), limits);
    ASSERT_FALSE(deep);
    EXPECT_NE(deep.GetError().message.find("records nest deeper than 8"), std::string::npos);

    // The same chain by reference: each object refers to the next, written after it.
    StreamBuilder s;
    // The records here stand one after another and not inside each other, so the record depth
    // stays low. It is the path along the references, nine objects long, that must be refused.
    s.Header().Class(1, "N", kOneObject, std::nullopt).Ref(2);
    for (int i = 2; i <= 9; ++i) {
        s.ClassWithId(i, 1);
        i < 9 ? s.Ref(i + 1) : s.Null();
    }
    s.End();
    auto chain = ReadNrbf(s.bytes, limits);
    ASSERT_FALSE(chain);
    EXPECT_NE(chain.GetError().message.find("references nest deeper than 8"), std::string::npos);
}

TEST(NrbfReader, RunsOfNullsCannotInflateBeyondTheValueLimit) {
    // Nine bytes claiming two billion nulls.
    StreamBuilder s = Root(kOneObject).Ref(3);
    s.Hex("10 03000000 FFFFFF7F 0E FFFFFF7F").End();
    // The claimed length and run are both 2147483647, so the limit has to be applied to the claim
    // before room is made for the items.
    auto read = ReadNrbf(s.bytes, ReadLimits{.maxValues = 1000});
    ASSERT_FALSE(read);
    EXPECT_NE(read.GetError().message.find("more than 1000 values"), std::string::npos);

    StreamBuilder small = Root(kOneObject).Ref(3);
    // The length is 1000 (`E8030000`), filled by a run of 999 (`E7030000`) and a single null. With
    // the root's own member that makes 1001 values, so a limit of 1000 refuses and 1001 accepts.
    small.Hex("10 03000000 E8030000 0E E7030000 0A").End();
    EXPECT_FALSE(ReadNrbf(small.bytes, ReadLimits{.maxValues = 1000}));
    EXPECT_TRUE(ReadNrbf(small.bytes, ReadLimits{.maxValues = 1001}));
}

// A stream that uses most kinds of record, for the damage tests below.
std::vector<std::uint8_t> RichStream() {
    auto inner = std::make_shared<ClassObject>(
        ClassObject{"Inner",
                    "Other",
                    {Member::Int32("x", 1), {"s", MemberType::String(), Value::String("é")}}});
    // A copy with equal contents but its own identity. `inner` itself is used twice below, so the
    // stream has a shared object as well as a second object of the same class.
    auto twin = std::make_shared<ClassObject>(*inner);
    auto strings = std::make_shared<ObjectArray>(ObjectArray{true, {Value::String("a"), {}, {}}});
    auto objects = std::make_shared<ObjectArray>(ObjectArray{
        false,
        {Value::Object(inner), {}, Value::Of(2.5), Value::Object(twin), Value::String("b")}});
    ClassObject root{"Root",
                     "Lib",
                     {Member::Int32("n", 7),
                      Member::Boolean("b", true),
                      {"inner", MemberType::Class("Inner", "Other"), Value::Object(inner)},
                      {"strings", MemberType::StringArray(), Value::Array(strings)},
                      {"objects", MemberType::ObjectArray(), Value::Array(objects)},
                      Int32ListMember("list", std::vector<std::int32_t>{1, 2, 3})}};
    auto bytes = WriteNrbf(root);
    // A failed write gives an empty stream rather than an error.
    return bytes ? *bytes : std::vector<std::uint8_t>{};
}

TEST(NrbfReader, EveryTruncationIsRefused) {
    const std::vector<std::uint8_t> full = RichStream();
    // Without this check an empty stream would pass, since the loop below would not run at all.
    ASSERT_TRUE(ReadNrbf(full));
    // Stops one short of the full size, as the uncut stream is the one that must be accepted.
    for (std::size_t n = 0; n < full.size(); ++n) {
        const std::vector<std::uint8_t> cut(full.begin(), full.begin() + n);
        auto read = ReadNrbf(cut);
        ASSERT_FALSE(read) << "prefix of " << n << " bytes was read";
        ASSERT_TRUE(read.GetError().offset.has_value());
        // The offset may equal the length of the prefix, when the reader wanted more at its very
        // end, but may not go beyond it.
        EXPECT_LE(*read.GetError().offset, n);
    }
}

TEST(NrbfReader, ByteFlipsAreReadOrRefusedWithoutHarm) {
    const std::vector<std::uint8_t> full = RichStream();
    // A fixed seed, and the standard lays down the sequence of `mt19937`, so a failing round can
    // be repeated.
    std::mt19937 random(20240613);
    std::size_t refused = 0;
    for (int round = 0; round < 3000; ++round) {
        std::vector<std::uint8_t> damaged = full;
        // One to three places are damaged: round 0 changes one, round 1 two, round 2 three, and so
        // on.
        const int flips = 1 + round % 3;
        for (int f = 0; f < flips; ++f) {
            const std::size_t at = random() % damaged.size();
            // Even rounds put a random byte in place, which may hit any value; odd rounds turn a
            // single bit, which keeps the byte close to a valid one.
            damaged[at] = round % 2 == 0
                              ? static_cast<std::uint8_t>(random())
                              : damaged[at] ^ static_cast<std::uint8_t>(1u << (random() % 8));
        }
        auto read = ReadNrbf(damaged);
        if (!read) {
            ++refused;
            EXPECT_FALSE(read.GetError().message.empty());
        } else {
            // Damage inside a number or a text can leave a valid stream, so success is allowed as
            // long as there is a root.
            EXPECT_NE(*read, nullptr);
        }
    }
    // Shows that the damage does reach the reader's checks; if every round were accepted, the loop
    // above would prove little.
    EXPECT_GT(refused, 0u);
}

}  // namespace
}  // namespace breakroom::platform::serial
