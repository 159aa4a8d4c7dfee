/*
 * Checks the random helpers with fixed seeds, so each run sees the same numbers. Shuffling and
 * weighted picks are judged by counts over many draws, each with a tolerance, while the rules at
 * the edges are checked with exact values. GetWeightedIndexAt takes the random number as an
 * argument, which lets a table test the boundaries that GetRandomWeightedIndex would seldom reach.
 */
#include "game/foundation/RandomSelection.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace breakroom::game {
namespace {

using platform::engine::Random;

TEST(RandomSelection, ShuffleIsAPermutationAndOneElementDrawsNothing) {
    Random r(3), untouched(3);
    std::vector<int> one{7};
    Shuffle(one, r);
    EXPECT_EQ(one, std::vector<int>{7});
    // Both generators started from seed 3, so their next numbers agree only if the shuffle left r
    // where it was.
    EXPECT_EQ(r.NextU32(), untouched.NextU32()) << "no number drawn for a single element";

    std::vector<int> items{1, 2, 3, 4, 5, 6, 7, 8};
    Shuffle(items, r);
    // Multisets ignore order but keep repeats, so a lost or doubled element shows up whatever
    // order the shuffle gave.
    EXPECT_EQ(std::multiset<int>(items.begin(), items.end()),
              (std::multiset<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

// Over many seeds a uniform shuffle of three reaches each of the six orders about equally
// often. A shuffle that does nothing reaches one order, and one that only makes derangements
// (every element moved, as Sattolo's variant does) reaches two and never leaves an element in
// its place.
TEST(RandomSelection, ShuffleReachesEveryOrderEvenly) {
    std::map<std::vector<int>, int> seen;
    int stayed[3] = {0, 0, 0};
    constexpr int kRuns = 6000;
    for (int seed = 1; seed <= kRuns; ++seed) {
        Random r(static_cast<std::uint64_t>(seed));
        std::vector<int> items{0, 1, 2};
        Shuffle(items, r);
        ++seen[items];
        for (int i = 0; i < 3; ++i)
            stayed[i] += items[static_cast<std::size_t>(i)] == i;
    }
    ASSERT_EQ(seen.size(), 6u);
    // Each order is expected 6000 / 6 = 1000 times, give or take 200.
    for (const auto& [order, count] : seen)
        EXPECT_NEAR(count, kRuns / 6, kRuns / 30) << order[0] << order[1] << order[2];
    for (int i = 0; i < 3; ++i) {
        // Two of the six orders leave a given element in place, so about 2000 of 6000 runs should,
        // give or take 400.
        EXPECT_NEAR(stayed[i], kRuns / 3, kRuns / 15)
            << "element " << i << " stays a third of the time";
        EXPECT_LT(stayed[i], kRuns) << "element " << i << " leaves its place in some run";
    }
}

TEST(RandomSelection, WeightedIndexFollowsTheWeights) {
    Random r(11);
    std::vector<float> weights{0, 1, 3};
    int counts[3] = {0, 0, 0};
    for (int i = 0; i < 40000; ++i) {
        std::int32_t k = GetRandomWeightedIndex(weights, r);
        // An assertion, not an expectation: with -1 the next line would write outside counts.
        ASSERT_GE(k, 1);
        ++counts[k];
    }
    EXPECT_EQ(counts[0], 0);
    EXPECT_NEAR(static_cast<double>(counts[2]) / counts[1], 3.0, 0.15);
    EXPECT_EQ(GetRandomWeightedIndex(std::vector<float>{0, 0}, r), -1);
    EXPECT_EQ(GetRandomWeightedIndex(std::vector<float>{}, r), -1);
    EXPECT_EQ(GetRandomWeightedIndex(std::vector<std::int32_t>{0, 5}, r), 1);
}

TEST(RandomSelection, WeightedIndexAtTheTopOfTheRange) {
    struct Case {
        std::vector<float> weights;
        float r;
        std::int32_t index;
    };
    // A share includes its upper end. With {0, 1, 3}, index 1 ends at 1 / 4, so 0.25 still picks 1
    // and 0.2500001 picks 2. Zero and negative weights are passed over, and -1 means that no
    // weight is positive.
    const Case cases[] = {
        {{0.1f, 0.1f, 0.1f, 0}, 1.0f, 2},  // the shares add up to 0.99999994: the last positive
        {{0.1f, 0.1f, 0.1f}, 0.0f, 0},
        {{0, 1, 3}, 0.25f, 1},
        {{0, 1, 3}, 0.2500001f, 2},
        {{2, -1, 0}, 1.0f, 0},
        {{0, 0}, 1.0f, -1},
        {{}, 0.5f, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetWeightedIndexAt(c.weights, c.r), c.index) << c.r;
}

TEST(RandomSelection, SubsetsAndDuplicates) {
    Random r(5);
    std::vector<int> items{1, 2, 3, 4, 5};
    auto three = PickRandom(items, 3, r);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(std::set<int>(three.begin(), three.end()).size(), 3u) << "no repetition";
    // Asking for 9 of 5 gives all 5, since a pick without repetition can't exceed its source.
    EXPECT_EQ(PickRandom(items, 9, r).size(), 5u);
    EXPECT_TRUE(PickRandomWithDuplicates(std::vector<int>{}, 4, r).empty());
    EXPECT_EQ(PickRandomWithDuplicates(items, 12, r).size(), 12u);
    std::map<std::string, int> map{{"a", 1}, {"b", 2}};
    // For a map the helper returns a key, not a pair.
    EXPECT_TRUE(map.count(PickRandom(map, r)));
}

}  // namespace
}  // namespace breakroom::game
