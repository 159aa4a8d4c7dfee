// The saved player record: the fresh record must come out byte for byte as the format's own
// serializer writes it, and every other valid layout of the same record must read back to the
// same values.

#include <gtest/gtest.h>

#include <optional>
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

// Checks the player record in both directions. `ToRecord` turns plain `PlayerFields` into the
// class object given to `WriteNrbf`, and `ReadFields` goes back from bytes through `ReadNrbf` to
// the fields, matching members by name. The fresh record is compared with a hand-written byte
// listing, while `StreamBuilder` puts together other layouts that must read to the same values and
// streams that must be refused. Those streams link their records by object id, so an id given to a
// record has to agree with the references to it.
constexpr std::string_view kLibrary =
    "Breakroom, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// The record's fields as the game holds them.
struct PlayerFields {
    std::int32_t score = 0;
    std::int32_t highScore = 0;
    // The fresh value shows up in `FreshListing` as the bytes `00 00 20 41`, which is 10.0f in
    // little-endian order, so a new default here changes that listing too.
    float cash = 10;
    std::vector<std::int32_t> unlockedSkinItems;
    std::int32_t selectedSkinID = 0;
    bool soundSetting = true;
    bool adsRemoved = false;

    // Compares member by member, the float exactly. That suits these tests because cash is stored
    // as the same four bytes it is read from, with no rounding on the way.
    bool operator==(const PlayerFields&) const = default;
};

// The record as the game hands it to the writer: members in declaration order.
ClassObject ToRecord(const PlayerFields& f) {
    // The order of this list is the order of names, types and values in the stream. Swapping two
    // members would still read back by name but would break the byte-exact test.
    return {"PlayerData",
            std::string(kLibrary),
            {
                Member::Int32("score", f.score),
                Member::Int32("highScore", f.highScore),
                Member::Single("cash", f.cash),
                Int32ListMember("unlockedSkinItems", f.unlockedSkinItems),
                Member::Int32("selectedSkinID", f.selectedSkinID),
                Member::Boolean("soundSetting", f.soundSetting),
                Member::Boolean("adsRemoved", f.adsRemoved),
            }};
}

// The record's fields from a stream, matched by name, as the game reads them.
Result<PlayerFields> ReadFields(const std::vector<std::uint8_t>& bytes) {
    auto root = ReadNrbf(bytes);
    if (!root) {
        return root.GetError();
    }
    // The reference points into the tree that `root` holds, so `root` has to stay alive until the
    // last field is taken.
    const ClassObject& r = **root;
    if (r.className != "PlayerData") {
        return Error{"expected a PlayerData record, found class '" + r.className + "'", {}};
    }
    std::optional<Error> error;
    // Takes any result type with its matching field. Later calls still run after a failure, but
    // only the first error is kept, so the report names the earliest bad member in the order of
    // the calls below.
    auto take = [&error](auto result, auto& field) {
        if (result) {
            field = *result;
        } else if (!error) {
            error = result.GetError();
        }
    };
    PlayerFields f;
    take(r.Get<std::int32_t>("score"), f.score);
    take(r.Get<std::int32_t>("highScore"), f.highScore);
    take(r.Get<float>("cash"), f.cash);
    take(GetInt32List(r, "unlockedSkinItems"), f.unlockedSkinItems);
    take(r.Get<std::int32_t>("selectedSkinID"), f.selectedSkinID);
    take(r.Get<bool>("soundSetting"), f.soundSetting);
    take(r.Get<bool>("adsRemoved"), f.adsRemoved);
    // Fields taken before or after a failure are dropped here; a caller gets either the complete
    // record or one error.
    if (error) {
        return *error;
    }
    return f;
}

// Has to stand above `kRootDecls`, which copies it: variables at namespace scope in one file are
// initialized in the order of their definitions.
const std::string kList(kInt32ListClassName);

// Cases below change entries by position, index 2 for `cash` and index 3 for `unlockedSkinItems`,
// and `FreshRootValues` writes its values in this same order. A reordering has to be carried into
// all of them.
const std::vector<Decl> kRootDecls = {
    PrimitiveDecl("score", PrimitiveType::Int32),
    PrimitiveDecl("highScore", PrimitiveType::Int32),
    PrimitiveDecl("cash", PrimitiveType::Single),
    {"unlockedSkinItems", BinaryType::SystemClass, PrimitiveType::Null, kList},
    PrimitiveDecl("selectedSkinID", PrimitiveType::Int32),
    PrimitiveDecl("soundSetting", PrimitiveType::Boolean),
    PrimitiveDecl("adsRemoved", PrimitiveType::Boolean),
};

const std::vector<Decl> kListDecls = {
    {"_items", BinaryType::PrimitiveArray, PrimitiveType::Int32},
    PrimitiveDecl("_size", PrimitiveType::Int32),
    PrimitiveDecl("_version", PrimitiveType::Int32),
};

// The fresh root's values in declaration order, the list's value given.
StreamBuilder FreshRootValues(const StreamBuilder& list) {
    StreamBuilder s;
    // Primitive members are bare values without a record of their own, so nothing but the order
    // ties them to their names. The fourth slot takes whatever the caller passes: a reference, a
    // whole inline list record or a null.
    s.Int32(0).Int32(0).Single(10).Append(list).Int32(0).Byte(1).Byte(0);
    return s;
}

// Wraps a lone reference in a builder so that it can be passed to `FreshRootValues` as the list's
// value.
StreamBuilder RefTo(std::int32_t id) {
    StreamBuilder s;
    s.Ref(id);
    return s;
}

// The fresh record's stream, transcribed from the format notes' listing.
std::vector<std::uint8_t> FreshListing() {
    StreamBuilder s;
    // Record type 0, then the root id 1, a header id of -1 and format version 1.0, each a
    // little-endian Int32.
    s.Hex("00  01000000 FFFFFFFF 01000000 00000000");
    s.Hex("0C  02000000").String(kLibrary);
    // The object id 1 is the root id that the header announced; the count 7 must match the names
    // that follow.
    s.Hex("05  01000000").String("PlayerData").Hex("07000000");
    s.String("score").String("highScore").String("cash").String("unlockedSkinItems");
    s.String("selectedSkinID").String("soundSetting").String("adsRemoved");
    // One type byte for each member. They are all primitive (0) except the fourth, which is a
    // system class (3).
    s.Hex("00 00 00 03 00 00 00");
    // The details of those types, again in member order: a primitive type code for each primitive,
    // and the class name for the list.
    s.Hex("08 08 0B").String(kList).Hex("08 01 01");
    // The library id, which ties the class to the library record with id 2 above.
    s.Hex("02000000");
    // The seven values: score 0, highScore 0, cash 10.0f, a reference (`09`) to object 3,
    // selectedSkinID 0, then the booleans 1 and 0.
    s.Hex("00000000 00000000 00002041 09 03000000 00000000 01 00");
    // Object 3, the list the root referred to. Its record type 4 is for system classes, so no
    // library id follows the member types as it did for the root.
    s.Hex("04  03000000").String(kList).Hex("03000000");
    s.String("_items").String("_size").String("_version");
    s.Hex("07 00 00  08 08 08");
    // `_items` refers on to object 4, and `_size` and `_version` are both 0.
    s.Hex("09 04000000 00000000 00000000");
    // Array 4 with length 0 and element type 8 (Int32). An empty list still gets an array record
    // of its own.
    s.Hex("0F  04000000 00000000 08");
    s.Hex("0B");
    return s.bytes;
}

TEST(NrbfPlayerData, FreshRecordIsByteExact) {
    auto bytes = WriteNrbf(ToRecord(PlayerFields{}));
    ASSERT_TRUE(bytes) << bytes.GetError().message;
    EXPECT_EQ(*bytes, FreshListing());
}

TEST(NrbfPlayerData, FreshRecordRoundTrips) {
    const std::vector<std::uint8_t> listing = FreshListing();
    auto root = ReadNrbf(listing);
    ASSERT_TRUE(root) << root.GetError().message;
    // Compares the trees first; writing the tree again then shows that nothing the bytes depend
    // on, such as the member order, was lost in reading.
    EXPECT_EQ(**root, ToRecord(PlayerFields{}));
    auto again = WriteNrbf(**root);
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, listing);
}

TEST(NrbfPlayerData, ChangedRecordRoundTrips) {
    // Every field differs from its default, so a member that was skipped would show. The list
    // holds a negative and a repeated number, and 0.1f has no exact binary form, so its bits must
    // survive as they are.
    const PlayerFields changed{.score = -42,
                               .highScore = 2147483647,
                               .cash = 0.1f,
                               .unlockedSkinItems = {5, 0, -7, 5},
                               .selectedSkinID = 3,
                               .soundSetting = false,
                               .adsRemoved = true};
    auto bytes = WriteNrbf(ToRecord(changed));
    ASSERT_TRUE(bytes);
    auto read = ReadFields(*bytes);
    ASSERT_TRUE(read) << read.GetError().message;
    EXPECT_EQ(*read, changed);
}

struct Layout {
    const char* name;
    std::vector<std::uint8_t> bytes;
    PlayerFields expected;
};

std::vector<Layout> OtherLayouts() {
    std::vector<Layout> layouts;
    const PlayerFields fresh;

    {
        // Members of both classes in reverse order.
        std::vector<Decl> root(kRootDecls.rbegin(), kRootDecls.rend());
        // `_version` and `_size` now come before `_items`, which is why the list's values below
        // are written as 0, 0 and then the reference to array 4.
        std::vector<Decl> list(kListDecls.rbegin(), kListDecls.rend());
        StreamBuilder s;
        s.Header().Library(2, kLibrary).Class(1, "PlayerData", root, 2);
        s.Byte(0).Byte(1).Int32(0).Ref(3).Single(10).Int32(0).Int32(0);
        s.Class(3, kList, list, std::nullopt).Int32(0).Int32(0).Ref(4);
        s.Int32Array(4, {}).End();
        layouts.push_back({"members in another order", s.bytes, fresh});
    }
    {
        // The array and the list come before the objects that refer to them.
        StreamBuilder s;
        // Array 4 is complete before list 3 refers to it, and the root comes last. The root is
        // found by the id in the header, not by its place in the stream.
        s.Header().Library(2, kLibrary).Int32Array(4, {});
        s.Class(3, kList, kListDecls, std::nullopt).Ref(4).Int32(0).Int32(0);
        s.Class(1, "PlayerData", kRootDecls, 2).Append(FreshRootValues(RefTo(3))).End();
        layouts.push_back({"backward references", s.bytes, fresh});
    }
    {
        StreamBuilder list;
        // The array record stands where the reference to it would be, inside the first member of
        // the list, and the two remaining values follow it.
        list.Class(3, kList, kListDecls, std::nullopt).Int32Array(4, {}).Int32(0).Int32(0);
        StreamBuilder s;
        s.Header().Library(2, kLibrary).Class(1, "PlayerData", kRootDecls, 2);
        s.Append(FreshRootValues(list)).End();
        layouts.push_back({"list and array inline", s.bytes, fresh});
    }
    {
        // An earlier record and an earlier list, not part of the root, lend their layouts.
        StreamBuilder s;
        s.Header().Library(2, kLibrary);
        s.Class(10, "PlayerData", kRootDecls, 2);
        // These values differ from the fresh ones, and list 20 holds a 9, so taking values instead
        // of just the layout from an earlier object would be noticed.
        s.Int32(5).Int32(6).Single(7).Null().Int32(8).Byte(0).Byte(1);
        s.Class(20, kList, kListDecls, std::nullopt).Ref(21).Int32(1).Int32(1);
        s.Int32Array(21, {9});
        // Object 1 borrows the names and types of object 10, so only its values follow. Object 3
        // does the same with list 20.
        s.ClassWithId(1, 10).Append(FreshRootValues(RefTo(3)));
        s.ClassWithId(3, 20).Ref(4).Int32(0).Int32(0);
        s.Int32Array(4, {}).End();
        layouts.push_back({"ClassWithId reusing earlier layouts", s.bytes, fresh});
    }
    {
        // An absent list gives the same empty vector as a list of size 0, so the expected fields
        // are still the fresh ones.
        StreamBuilder null;
        null.Null();
        StreamBuilder s;
        s.Header().Library(2, kLibrary).Class(1, "PlayerData", kRootDecls, 2);
        s.Append(FreshRootValues(null)).End();
        layouts.push_back({"absent list as ObjectNull", s.bytes, fresh});
    }
    {
        // Spare capacity beyond _size, other ids, another library identity and a list class
        // named by another runtime.
        const std::string otherList =
            "System.Collections.Generic.List`1[[System.Int32, System.Private.CoreLib, "
            "Version=8.0.0.0, Culture=neutral, PublicKeyToken=7cec85d7bea7798e]]";
        std::vector<Decl> root = kRootDecls;
        // The member's declared class name has to change together with the name in the list's own
        // record below.
        root[3].className = otherList;
        StreamBuilder s;
        // The root id is 7 here rather than 1, and the root's class record has to use that id.
        // `ReadFields` does not look at the library name.
        s.Header(7).Library(9, "Someone.Else.Game");
        s.Class(7, "PlayerData", root, 9).Append(FreshRootValues(RefTo(30)));
        // `_size` is 2 while array 40 has four entries, so the two zeros are left out. The
        // `_version` of 17 has no effect on the result.
        s.Class(30, otherList, kListDecls, std::nullopt).Ref(40).Int32(2).Int32(17);
        s.Int32Array(40, {11, 12, 0, 0}).End();
        PlayerFields expected;
        expected.unlockedSkinItems = {11, 12};
        layouts.push_back({"spare capacity and other names", s.bytes, expected});
    }
    return layouts;
}

TEST(NrbfPlayerData, OtherValidLayoutsReadTheSameValues) {
    for (const Layout& layout : OtherLayouts()) {
        SCOPED_TRACE(layout.name);
        auto read = ReadFields(layout.bytes);
        ASSERT_TRUE(read) << read.GetError().message;
        EXPECT_EQ(*read, layout.expected);
    }
}

struct Refused {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* message;  // a part of the error's message
};

std::vector<Refused> RefusedFiles() {
    std::vector<Refused> cases;
    // Supplies objects 3 and 4, so that the cases which append it have all their references
    // resolved and fail for their own reason alone.
    StreamBuilder standardList;
    standardList.Class(3, kList, kListDecls, std::nullopt).Ref(4).Int32(0).Int32(0);
    standardList.Int32Array(4, {});

    {
        StreamBuilder s;
        s.Header().Library(2, kLibrary).Class(1, "SettingsData", kRootDecls, 2);
        s.Append(FreshRootValues(RefTo(3))).Append(standardList).End();
        cases.push_back({"another class", s.bytes, "found class 'SettingsData'"});
    }
    {
        std::vector<Decl> root = kRootDecls;
        // The value is written as an Int32 below to match, so the stream itself stays well formed
        // and the refusal comes from asking for `cash` as a float.
        root[2].primitive = PrimitiveType::Int32;
        StreamBuilder s;
        s.Header().Library(2, kLibrary).Class(1, "PlayerData", root, 2);
        s.Int32(0).Int32(0).Int32(10).Ref(3).Int32(0).Byte(1).Byte(0);
        s.Append(standardList).End();
        cases.push_back({"cash of another type", s.bytes,
                         "member 'cash' of class 'PlayerData' holds a value of type Int32, "
                         "expected Single"});
    }
    {
        std::vector<Decl> root = kRootDecls;
        root.pop_back();
        StreamBuilder s;
        s.Header().Library(2, kLibrary).Class(1, "PlayerData", root, 2);
        // One byte fewer than usual, because the dropped `adsRemoved` must not leave a value
        // behind.
        s.Int32(0).Int32(0).Single(10).Ref(3).Int32(0).Byte(1);
        s.Append(standardList).End();
        cases.push_back({"a missing member", s.bytes, "has no member 'adsRemoved'"});
    }
    {
        StreamBuilder s;
        s.Header().Library(2, kLibrary).Class(1, "PlayerData", kRootDecls, 2);
        // Object 3 does exist here, but as a string, which the declared type of the member does
        // not allow.
        s.Append(FreshRootValues(RefTo(3))).Str(3, "not a list").End();
        cases.push_back({"list member refers to a string", s.bytes,
                         "member 'unlockedSkinItems' of class 'PlayerData' is declared "
                         "SystemClass"});
    }
    {
        StreamBuilder s;
        s.Header().Library(2, kLibrary).Class(1, "PlayerData", kRootDecls, 2);
        s.Append(FreshRootValues(RefTo(3))).End();
        cases.push_back({"a reference to an id that never comes", s.bytes,
                         "refers to object id 3, which the stream never defines"});
    }
    {
        StreamBuilder s;
        s.Header().Library(2, kLibrary).Class(1, "PlayerData", kRootDecls, 2);
        s.Append(FreshRootValues(RefTo(3)));
        s.Class(3, kList, kListDecls, std::nullopt).Ref(4).Int32(0).Int32(0);
        // Written by hand because the claimed length must disagree with the data: 1000 values of 4
        // bytes need 4000, and the only byte after the header of the array is MessageEnd.
        s.Record(RecordType::ArraySinglePrimitive).Int32(4).Int32(1000).Byte(8).End();
        cases.push_back({"an array longer than the file", s.bytes,
                         "array of 1000 Int32 values needs 4000 bytes, but only 1 are left"});
    }
    {
        StreamBuilder s;
        s.Header().Library(2, kLibrary).Class(1, "PlayerData", kRootDecls, 2);
        s.Append(FreshRootValues(RefTo(3)));
        // The records are all well formed; `_size` 2 against an array of one entry is found only
        // when the list is turned into numbers.
        s.Class(3, kList, kListDecls, std::nullopt).Ref(4).Int32(2).Int32(0);
        s.Int32Array(4, {1}).End();
        cases.push_back({"a list size beyond its array", s.bytes, "_size 2 is outside its array"});
    }
    {
        std::vector<std::uint8_t> truncated = FreshListing();
        // Takes off the closing `0B` record and nothing else, so all the objects are still
        // complete.
        truncated.pop_back();
        cases.push_back({"truncated before MessageEnd", truncated, "without MessageEnd"});
    }
    return cases;
}

TEST(NrbfPlayerData, FilesWithoutAPlayerRecordAreRefused) {
    for (const Refused& c : RefusedFiles()) {
        SCOPED_TRACE(c.name);
        auto read = ReadFields(c.bytes);
        ASSERT_FALSE(read);
        EXPECT_NE(read.GetError().message.find(c.message), std::string::npos)
            << read.GetError().message;
    }
}

}  // namespace
}  // namespace breakroom::platform::serial
