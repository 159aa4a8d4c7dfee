/*
 * Exercises a map that keeps insertion order and can be saved as two parallel lists.
 * OnBeforeSerialize fills keys and values from the map; OnAfterDeserialize rebuilds the map from
 * them and then empties them, or refuses and changes nothing. The later tests use other key and
 * value types: nested maps, and scene objects whose pairs must survive the destruction of the
 * object.
 */
#include "game/foundation/SerializableDictionary.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace breakroom::game {
namespace {

// Copies the pairs in iteration order, so that comparing with a vector checks the order as well as
// the content.
std::vector<std::pair<std::string, int>> Pairs(const StringIntDictionary& d) {
    return {d.begin(), d.end()};
}

TEST(SerializableDictionaryTest, KeepsThePairsInTheOrderFirstAdded) {
    StringIntDictionary d = StringIntDictionary::New();
    EXPECT_TRUE(d.Empty());
    EXPECT_TRUE(d.TryAdd("b", 2));
    EXPECT_TRUE(d.TryAdd("a", 1));
    d["c"] = 3;
    EXPECT_FALSE(d.TryAdd("a", 100));
    d["b"] = 20;  // replaced in place
    EXPECT_EQ(Pairs(d), (std::vector<std::pair<std::string, int>>{{"b", 20}, {"a", 1}, {"c", 3}}));
    ASSERT_NE(d.Find("a"), nullptr);
    EXPECT_EQ(*d.Find("a"), 1);
    EXPECT_EQ(d.Find("z"), nullptr);
    EXPECT_TRUE(d.ContainsKey("c"));
}

TEST(SerializableDictionaryTest, RemoveKeepsTheOthersFindable) {
    StringIntDictionary d;
    // Each value is the character code of its key, so a lookup that lands on a neighbour's entry
    // gives a visibly wrong number.
    for (const char* k : {"a", "b", "c", "d"})
        d[k] = static_cast<int>(k[0]);
    // Taking a key from the middle moves c and d up one place. The lookups that follow prove that
    // each key still leads to its own value, also after another key is added.
    EXPECT_TRUE(d.Remove("b"));
    EXPECT_FALSE(d.Remove("b"));
    EXPECT_EQ(Pairs(d),
              (std::vector<std::pair<std::string, int>>{{"a", 'a'}, {"c", 'c'}, {"d", 'd'}}));
    EXPECT_EQ(*d.Find("d"), 'd');
    d["e"] = 5;
    EXPECT_EQ(*d.Find("c"), 'c');
    EXPECT_EQ(*d.Find("e"), 5);
    d.Clear();
    EXPECT_EQ(d.Size(), 0u);
    EXPECT_EQ(d.Find("a"), nullptr);
}

TEST(SerializableDictionaryTest, SavedFormRoundTrips) {
    StringIntDictionary d;
    d["gold"] = 5;
    d["silver"] = 3;
    d.OnBeforeSerialize();
    EXPECT_EQ(d.keys, (std::vector<std::string>{"gold", "silver"}));
    EXPECT_EQ(d.values, (std::vector<int>{5, 3}));

    StringIntDictionary loaded;
    // Only the two lists are carried over, as a save file would do; the map itself is rebuilt from
    // them.
    loaded.keys = d.keys;
    loaded.values = d.values;
    EXPECT_TRUE(loaded.OnAfterDeserialize());
    EXPECT_EQ(loaded, d);
    // The lists are just a transfer form: a successful load leaves them empty.
    EXPECT_TRUE(loaded.keys.empty());
    EXPECT_TRUE(loaded.values.empty());
}

TEST(SerializableDictionaryTest, LoadingReplacesTheMapAndLaterDuplicatesWin) {
    StringIntDictionary d;
    d["old"] = 1;
    // Pairs are applied in list order. x enters first with 1, y follows with 2, then the second x
    // overwrites the value but keeps the first place, giving x = 3, y = 2. The pair "old" is gone,
    // because loading doesn't merge.
    d.keys = {"x", "y", "x"};
    d.values = {1, 2, 3};
    EXPECT_TRUE(d.OnAfterDeserialize());
    EXPECT_EQ(Pairs(d), (std::vector<std::pair<std::string, int>>{{"x", 3}, {"y", 2}}));
}

TEST(SerializableDictionaryTest, ListsOfDifferentLengthsAreRefusedAndKept) {
    StringIntDictionary d;
    d["kept"] = 1;
    d.keys = {"a", "b"};
    d.values = {1};
    std::string why;
    // The lengths are compared before anything is touched, so a refusal leaves the earlier pair in
    // the map and both lists as they were.
    EXPECT_FALSE(d.OnAfterDeserialize(&why));
    EXPECT_EQ(why, "the saved map has 2 keys but 1 values");
    EXPECT_EQ(Pairs(d), (std::vector<std::pair<std::string, int>>{{"kept", 1}}));
    EXPECT_EQ(d.keys.size(), 2u);
    EXPECT_EQ(d.values.size(), 1u);
}

TEST(SerializableDictionaryTest, LocalizationTableNestsMaps) {
    LocalizationDictionary table;
    // Indexing a missing key creates an empty inner map, so the second index can add to it
    // straight away.
    table["hello"][1033] = "Hello";
    table["hello"][1036] = "Bonjour";
    table["bye"][1033] = "Bye";
    table.OnBeforeSerialize();
    ASSERT_EQ(table.keys, (std::vector<std::string>{"hello", "bye"}));
    EXPECT_EQ(*table.values[0].Find(1036), "Bonjour");
    EXPECT_EQ(table.values[0].Size(), 2u);
}

}  // namespace
}  // namespace breakroom::game

#include "game/foundation/SceneObjectFloatDictionary.h"
#include "platform/engine/World.h"

namespace breakroom::game {
namespace {

TEST(SerializableDictionaryTest, SceneObjectsMapToNumbersAndOutliveTheirObjects) {
    platform::engine::World world{platform::engine::WorldDesc{.consoleLog = false}};
    // The same name twice on purpose: a key built from the name would merge the two into one pair.
    auto& a = world.CreateObject("Same");
    auto& b = world.CreateObject("Same");
    SceneObjectFloatDictionary weights;
    weights[a] = 0.25f;
    weights[b] = 2.0f;
    EXPECT_EQ(weights.Size(), 2u) << "by object, not by name";
    ASSERT_NE(weights.Find(&a), nullptr);
    EXPECT_FLOAT_EQ(*weights.Find(&a), 0.25f);

    // The key must be taken while b exists, since the reference b is no longer usable after the
    // next line. Get() then gives null, but the key still equals the one stored in the map.
    SceneObjectKey gone(b);
    world.DestroyImmediate(b);
    EXPECT_EQ(gone.Get(), nullptr);
    ASSERT_NE(weights.Find(gone), nullptr) << "the pair of a destroyed object stays findable";
    EXPECT_TRUE(weights.Remove(gone));

    weights.OnBeforeSerialize();
    SceneObjectFloatDictionary loaded;
    // Only a's pair is left at this point, so the reloaded map must hold one key that still
    // resolves to the same live object.
    loaded.keys = weights.keys;
    loaded.values = weights.values;
    ASSERT_TRUE(loaded.OnAfterDeserialize());
    EXPECT_TRUE(loaded == weights);
    EXPECT_EQ(loaded.Size(), 1u);
    EXPECT_EQ(loaded.begin()->first.Get(), &a);
}

}  // namespace
}  // namespace breakroom::game
