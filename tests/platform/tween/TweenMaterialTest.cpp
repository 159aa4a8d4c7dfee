// The material forms against the renderer's own Material.

#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "platform/render/Material.h"
#include "platform/render/ShaderProperty.h"
#include "platform/tween/TweenShortcuts.h"

namespace breakroom::platform::tween {
namespace {

using engine::Color;
using engine::World;
using engine::WorldDesc;
using render::Material;
using render::ShaderProperty;

constexpr float kFrame = 0.125f;

class TweenMaterialTest : public ::testing::Test {
protected:
    World world{WorldDesc{.consoleLog = false}};
    TweenRunner& tweens = world.Service<TweenRunner>().Init();
    Material shared;
    void Frames(int n) { world.StepFrames(n, kFrame); }
};

// A hit flash: a copy of the material pulses its emission from white back to its own value,
// each pulse restarting from white; when the whole flash completes the copy is thrown away.
TEST_F(TweenMaterialTest, FlashPulsesOnACopyAndEndsOnItsOwnValue) {
    const int emission = ShaderProperty::ToID("_EmissionColor");
    shared.SetColor(emission, Color{0.1f, 0.2f, 0.3f, 1});
    Material& copy = Material::CreateCopy(world, shared);
    const Color own = copy.GetColor(emission);
    copy.SetColor(emission, Color::White());
    Tween flash;
    bool playingInItsCompletion = true;
    flash = MaterialColor(tweens, copy, emission, own, 0.25f)
                .SetLoops(2)
                .SetEase(Ease::InOutCirc)
                .OnComplete([&] {
                    playingInItsCompletion = flash.IsPlaying();
                    Material::Destroy(world, copy);
                });
    Frames(1);
    const Color mid = copy.GetColor(emission);
    EXPECT_NEAR(mid.r, 1 + (own.r - 1) * 0.5f, 1e-5f);  // InOutCirc is 0.5 half way
    Frames(1);
    EXPECT_EQ(copy.GetColor(emission), Color::White());  // the second pulse starts again
    Frames(1);
    EXPECT_EQ(copy.GetColor(emission), mid);
    Frames(1);
    EXPECT_FALSE(flash.IsActive());
    EXPECT_FALSE(playingInItsCompletion);
    EXPECT_EQ(shared.GetColor(emission), own);
}

TEST_F(TweenMaterialTest, DestroyedCopyEndsItsTweensSilently) {
    Material& copy = Material::CreateCopy(world, shared);
    int completions = 0;
    Tween c =
        MaterialColor(tweens, copy, std::string_view("_Color"), Color::Red(), 1).OnComplete([&] {
            ++completions;
        });
    Tween f =
        MaterialFloat(tweens, copy, std::string_view("_OutlineWidth"), 4.0f, 1).OnComplete([&] {
            ++completions;
        });
    Frames(2);
    EXPECT_GT(copy.GetFloat("_OutlineWidth"), 0.0f);
    Material::Destroy(world, copy);
    EXPECT_FALSE(c.IsActive());
    EXPECT_FALSE(f.IsActive());
    Frames(10);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

}  // namespace
}  // namespace breakroom::platform::tween
