/*
 * Checks the data a host reads to draw a world: the points of a line, the lists of enabled
 * renderers and lights, and the ambient light. The registry and the settings are services of a
 * world, so each test makes its own. The registry follows components as they are enabled,
 * disabled, hidden with their object or destroyed, with no call from the test to refresh it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/RenderSettings.h"

namespace breakroom::platform::render {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::Vec3;
using engine::World;
using engine::WorldDesc;

TEST(LineRendererTest, PointsAreSetWithinTheCountAndRefusedOutsideIt) {
    World world{WorldDesc{.consoleLog = false}};
    auto& line = world.CreateObject("Arc").AddComponent<LineRenderer>();
    LogCapture log(world.log);
    EXPECT_EQ(line.positionCount(), 0);

    line.SetPositionCount(3);
    line.SetPosition(0, {1, 2, 3});
    line.SetPosition(2, {4, 5, 6});
    EXPECT_EQ(line.GetPosition(0), (Vec3{1, 2, 3}));
    // Points added by raising the count start at zero until they are set.
    EXPECT_EQ(line.GetPosition(1), (Vec3{}));
    EXPECT_TRUE(log.Lines().empty());

    // With a count of 3 the valid positions are 0 to 2. A write outside them is logged and
    // dropped, and a read outside them gives a zero vector.
    line.SetPosition(3, {9, 9, 9});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "position 3 is outside 0..2"));
    EXPECT_EQ(line.GetPosition(-1), (Vec3{}));
    line.SetPositionCount(-2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "position count -2 is negative"));
    // The refused count leaves the line as it was.
    EXPECT_EQ(line.positionCount(), 3);

    line.SetPositionCount(2);  // shrinking keeps the first points
    EXPECT_EQ(line.GetPosition(0), (Vec3{1, 2, 3}));
    const Vec3 points[] = {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 0, 0}};
    // Takes the count from the list as well, here from 2 to 4.
    line.SetPositions(points);
    EXPECT_EQ(line.positionCount(), 4);
    EXPECT_EQ(line.GetPositions()[2], (Vec3{2, 1, 0}));
}

TEST(RenderRegistryTest, ListsWhatIsEnabledOnActiveObjects) {
    World world{WorldDesc{.consoleLog = false}};
    RenderRegistry& registry = world.Service<RenderRegistry>();
    auto& a = world.CreateObject("A").AddComponent<MeshRenderer>();
    auto& b = world.CreateObject("B").AddComponent<LineRenderer>();
    auto& c = world.CreateObject("C").AddComponent<MeshRenderer>();
    auto& sun = world.CreateObject("Sun").AddComponent<Light>();
    // Looks for membership only, because the order of the list changes when a renderer leaves. The
    // list is fetched anew on each call, so it shows the current state.
    auto has = [&](Renderer* r) {
        auto list = registry.renderers();
        return std::find(list.begin(), list.end(), r) != list.end();
    };
    EXPECT_EQ(registry.renderers().size(), 3u);
    EXPECT_EQ(registry.lights().size(), 1u);

    a.SetEnabled(false);  // the first leaves; the last takes its place
    EXPECT_EQ(registry.renderers().size(), 2u);
    EXPECT_FALSE(has(&a));
    EXPECT_TRUE(has(&b) && has(&c));
    // Here the component stays enabled and its object is switched off, which takes it off the list
    // just the same.
    c.gameObject().SetActive(false);
    EXPECT_FALSE(has(&c));
    a.SetEnabled(true);
    c.gameObject().SetActive(true);
    EXPECT_EQ(registry.renderers().size(), 3u);
    world.DestroyImmediate(b.gameObject());
    EXPECT_EQ(registry.renderers().size(), 2u);
    EXPECT_TRUE(has(&a) && has(&c));

    sun.SetEnabled(false);
    EXPECT_TRUE(registry.lights().empty());
}

TEST(RenderSettingsTest, AmbientLightIsTheWorldsOwn) {
    World first{WorldDesc{.consoleLog = false}};
    first.Service<RenderSettings>().ambientLight = engine::Color::Red();
    World second{WorldDesc{.consoleLog = false}};
    EXPECT_EQ(second.Service<RenderSettings>().ambientLight,
              (engine::Color{0.212f, 0.227f, 0.259f, 1}));
    EXPECT_EQ(first.Service<RenderSettings>().ambientLight, engine::Color::Red());
}

}  // namespace
}  // namespace breakroom::platform::render
