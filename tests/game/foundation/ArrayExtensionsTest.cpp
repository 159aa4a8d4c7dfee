/*
 * Checks appending to a sequence without changing the source, and walking the indices of an array
 * of any rank. ForEach takes the lengths of the dimensions and hands its callback one index tuple
 * at a time.
 */
#include "game/foundation/ArrayExtensions.h"

#include <cstddef>
#include <vector>

#include <gtest/gtest.h>

namespace breakroom::game {
namespace {

TEST(ArrayExtensionsTest, AddToArrayMakesANewSequence) {
    const std::vector<int> a = {1, 2};
    EXPECT_EQ(ArrayExtensions::AddToArray<int>(a, 3), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(a, (std::vector<int>{1, 2}));
    EXPECT_EQ(ArrayExtensions::AddItem<int>({}, 7), (std::vector<int>{7}));
}

TEST(ArrayExtensionsTest, ForEachVisitsEveryIndexLastFastest) {
    std::vector<std::vector<std::size_t>> seen;
    // A span owns nothing, so the indices are copied out during the call.
    auto record = [&](std::span<const std::size_t> i) { seen.emplace_back(i.begin(), i.end()); };

    const std::size_t twoByThree[] = {2, 3};
    ArrayExtensions::ForEach(twoByThree, record);
    const std::vector<std::vector<std::size_t>> expected = {{0, 0}, {0, 1}, {0, 2},
                                                            {1, 0}, {1, 1}, {1, 2}};
    EXPECT_EQ(seen, expected);

    seen.clear();
    const std::size_t three[] = {3};
    ArrayExtensions::ForEach(three, record);
    EXPECT_EQ(seen, (std::vector<std::vector<std::size_t>>{{0}, {1}, {2}}));

    seen.clear();
    // A single length of 0 leaves 2 * 0 * 4 = 0 tuples; no dimensions at all also give no call.
    const std::size_t empty[] = {2, 0, 4};
    ArrayExtensions::ForEach(empty, record);
    ArrayExtensions::ForEach({}, record);
    EXPECT_TRUE(seen.empty());
}

}  // namespace
}  // namespace breakroom::game
