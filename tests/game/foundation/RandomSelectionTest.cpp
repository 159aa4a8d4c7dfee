#include "game/foundation/RandomSelection.h"

#include <gtest/gtest.h>

#include <set>

namespace breakroom::game {
namespace {

using platform::engine::Random;

TEST(RandomSelection, ShuffleIsAPermutationAndOneElementDrawsNothing) {
    Random r(3), untouched(3);
    std::vector<int> one{7};
    Shuffle(one, r);
    EXPECT_EQ(one, std::vector<int>{7});
    EXPECT_EQ(r.NextU32(), untouched.NextU32()) << "no number drawn for a single element";

    std::vector<int> items{1, 2, 3, 4, 5, 6, 7, 8};
    Shuffle(items, r);
    EXPECT_EQ(std::multiset<int>(items.begin(), items.end()),
              (std::multiset<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(RandomSelection, WeightedIndexFollowsTheWeights) {
    Random r(11);
    std::vector<float> weights{0, 1, 3};
    int counts[3] = {0, 0, 0};
    for (int i = 0; i < 40000; ++i) {
        std::int32_t k = GetRandomWeightedIndex(weights, r);
        ASSERT_GE(k, 1);
        ++counts[k];
    }
    EXPECT_EQ(counts[0], 0);
    EXPECT_NEAR(static_cast<double>(counts[2]) / counts[1], 3.0, 0.15);
    EXPECT_EQ(GetRandomWeightedIndex(std::vector<float>{0, 0}, r), -1);
    EXPECT_EQ(GetRandomWeightedIndex(std::vector<float>{}, r), -1);
    EXPECT_EQ(GetRandomWeightedIndex(std::vector<std::int32_t>{0, 5}, r), 1);
}

TEST(RandomSelection, SubsetsAndDuplicates) {
    Random r(5);
    std::vector<int> items{1, 2, 3, 4, 5};
    auto three = PickRandom(items, 3, r);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(std::set<int>(three.begin(), three.end()).size(), 3u) << "no repetition";
    EXPECT_EQ(PickRandom(items, 9, r).size(), 5u);
    EXPECT_TRUE(PickRandomWithDuplicates(std::vector<int>{}, 4, r).empty());
    EXPECT_EQ(PickRandomWithDuplicates(items, 12, r).size(), 12u);
    std::map<std::string, int> map{{"a", 1}, {"b", 2}};
    EXPECT_TRUE(map.count(PickRandom(map, r)));
}

}  // namespace
}  // namespace breakroom::game
