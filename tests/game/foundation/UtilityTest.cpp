/*
 * Tests lookup of types and their members by name, as a replacement for language reflection. The
 * fixture registers small types with accessors written as lambdas, and Utility then finds a type,
 * fetches its instance and calls the accessor. Absent things must give an empty Value or null, not
 * a failure. The registry outlives a single test, so what is registered has to be removed again.
 */
#include "game/foundation/Utility.h"

#include <gtest/gtest.h>

namespace breakroom::game {
namespace {

struct Source {
    // The function-local static gives the same object on each call, as the registered "Instance"
    // accessor needs.
    static Source* Instance() {
        static Source s;
        return &s;
    }
    std::int32_t weekSalary = 250;
};
// Adds nothing of its own: the link to RankingData that the lookups use comes from the registered
// base name.
struct Special : Source {};

// Registers the same three types before each test and removes them afterwards, so that no test
// sees another's entries.
struct Registered : ::testing::Test {
    void SetUp() override {
        TypeRegistration<Source>("RankingData", "Breakroom.RankingData")
            .Static("Instance", [] { return Source::Instance(); })
            .Property("WeekSalary", [](Source& s) { return Value(s.weekSalary); })
            .Method("Double",
                    [](Source& s, std::span<const Value>) { return Value(s.weekSalary * 2); })
            .Creatable()
            .Constant("Max", Value(std::int32_t{9}));
        TypeRegistration<Special>("SpecialData").Base("RankingData");
        TypeRegistration<Special>("Orphan");  // no Instance
    }
    void TearDown() override {
        for (auto n : {"RankingData", "SpecialData", "Orphan"})
            Utility::Unregister(n);
    }
};

TEST_F(Registered, ReadsSingletonMembersAndDefaultsWhatIsMissing) {
    EXPECT_EQ(
        ValueToInt(Utility::GetSingletonPropertyResult("RankingData", "WeekSalary", "Instance")),
        250);
    // The full name works as well as the short one, and the accessor name may be left out.
    EXPECT_EQ(
        ValueToInt(Utility::GetSingletonPropertyResult("Breakroom.RankingData", "WeekSalary")),
        250);
    EXPECT_EQ(ValueToInt(Utility::GetSingletonMethodResult("RankingData", "Double", "Instance")),
              500);
    // Three different gaps: an unknown type, an unknown property on a known type, and a type with
    // no instance to read from. All give the same empty Value, which ValueToInt turns into 0.
    for (auto [type, prop] : {std::pair{"Missing", "WeekSalary"}, std::pair{"RankingData", "Nope"},
                              std::pair{"Orphan", "WeekSalary"}}) {
        Value v = Utility::GetSingletonPropertyResult(type, prop, "Instance");
        EXPECT_TRUE(std::holds_alternative<std::monostate>(v)) << type << "." << prop;
        EXPECT_EQ(ValueToInt(v), 0);
    }
}

TEST_F(Registered, TypesByNameAndBase) {
    EXPECT_TRUE(Utility::TypeExists("RankingData"));
    // A name has to match in full; the beginning of one isn't enough.
    EXPECT_FALSE(Utility::TypeExists("Ranking"));
    EXPECT_TRUE(Utility::MethodExists("RankingData", "Double"));
    EXPECT_FALSE(Utility::MethodExists("Orphan", "Double"));
    EXPECT_NE(Utility::GetInstance("RankingData"), nullptr);
    EXPECT_EQ(Utility::GetInstance("Orphan"), nullptr);
    // The first call leaves out the base itself and gives short names. The second includes it and
    // gives its full name; SpecialData was registered without one, so its short name stands in.
    EXPECT_EQ(Utility::GetTypesNames("RankingData", true, false),
              std::vector<std::string>{"SpecialData"});
    EXPECT_EQ(Utility::GetTypesNames("RankingData", false, true),
              (std::vector<std::string>{"Breakroom.RankingData", "SpecialData"}));
    EXPECT_EQ(Utility::GetAllPublicConstantValues("RankingData").size(), 1u);

    std::vector<TypeInfo> types = Utility::GetTypes("Breakroom.RankingData", false);
    ASSERT_EQ(types.size(), 2u);
    EXPECT_EQ(types[0].name, "RankingData");
    EXPECT_EQ(types[1].name, "SpecialData");
    TypeRegistration<Special>("Later");  // the registry grows: the copies stay readable
    ASSERT_TRUE(types[0].create);
    EXPECT_NE(types[0].create(), nullptr);
    Utility::Unregister("Later");
    EXPECT_TRUE(Utility::GetTypes("Missing", false).empty());
}

}  // namespace
}  // namespace breakroom::game
