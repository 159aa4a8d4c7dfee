/*
 * Checks how render properties are stored and which value a renderer ends up with. Ids from
 * ShaderProperty key the colours and floats that both materials and property blocks hold, and a
 * renderer looks in its block first and then in its material. The Renderers fixture has two
 * renderers sharing one material, so a change meant for one of them can be seen not to reach the
 * other. The resource count and Ref, which turns false when its object is destroyed, show when
 * copies come and go.
 */
#include "platform/render/Material.h"

#include <gtest/gtest.h>

#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ShaderProperty.h"

namespace breakroom::platform::render {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::Ref;
using engine::World;
using engine::WorldDesc;

const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};

// Asking twice for a name gives the same id, which is why ids can be looked up once and kept.
TEST(ShaderPropertyTest, IdsStandForOneNameEach) {
    int color = ShaderProperty::ToID("_Color");
    EXPECT_EQ(ShaderProperty::ToID("_Color"), color);
    int emission = ShaderProperty::ToID("_EmissionColor");
    EXPECT_NE(emission, color);
    EXPECT_EQ(ShaderProperty::Name(emission), "_EmissionColor");
    // Ids that were not handed out, below the range or far above it (1 << 20 is 1048576), give an
    // empty name and do not fail.
    EXPECT_EQ(ShaderProperty::Name(-1), "");
    EXPECT_EQ(ShaderProperty::Name(1 << 20), "");
}

// Values are set by name and read by id, and the other way round, to show that both reach the same
// entry.
TEST(ShaderPropertySetTest, ValuesByIdOrNameWithDefaultsForMissingOrOtherKind) {
    MaterialPropertyBlock block;
    EXPECT_TRUE(block.isEmpty());
    block.SetColor("_Tint", kRed);
    block.SetFloat(ShaderProperty::ToID("_OutlineWidth"), 0.2f);
    EXPECT_EQ(block.GetColor(ShaderProperty::ToID("_Tint")), kRed);
    EXPECT_FLOAT_EQ(block.GetFloat("_OutlineWidth"), 0.2f);
    EXPECT_TRUE(block.HasColor("_Tint"));
    // An entry has one kind at a time, so a colour is not also found as a float.
    EXPECT_FALSE(block.HasFloat("_Tint"));
    EXPECT_TRUE(block.HasProperty("_OutlineWidth"));

    // Missing, or set as the other kind: the default.
    EXPECT_EQ(block.GetColor("_Missing"), Color::Clear());
    EXPECT_FLOAT_EQ(block.GetFloat("_Tint"), 0);
    EXPECT_EQ(block.GetColor("_OutlineWidth"), Color::Clear());

    // Setting again replaces the value, also as another kind.
    block.SetFloat("_Tint", 3);
    EXPECT_FLOAT_EQ(block.GetFloat("_Tint"), 3);
    EXPECT_FALSE(block.HasColor("_Tint"));
    // Still two entries, _Tint and _OutlineWidth: the float took the place of the colour under the
    // same name and was not added beside it.
    EXPECT_EQ(block.values().size(), 2u);
    block.Clear();
    EXPECT_TRUE(block.isEmpty());
}

TEST(MaterialTest, StartsWithTheStandardColoursAndCopiesIndependently) {
    Material base;
    base.SetName("Skin");
    EXPECT_EQ(base.color(), Color::White());
    EXPECT_EQ(base.GetColor("_EmissionColor"), Color::Black());
    EXPECT_EQ(base.shaderName, "Standard");
    base.SetColor(kRed);
    base.SetFloat("_Glossiness", 0.7f);
    base.mainTextureName = "skin.png";

    // The copy takes over colours, floats and texture, but gets its own instance id and a name
    // marked "(Instance)", which tells it from its source.
    Material copy(base);
    EXPECT_EQ(copy.name(), "Skin (Instance)");
    EXPECT_EQ(copy.color(), kRed);
    EXPECT_EQ(copy.mainTextureName, "skin.png");
    EXPECT_NE(copy.GetInstanceID(), base.GetInstanceID());
    copy.SetColor(kBlue);
    copy.SetColor("_EmissionColor", Color::White());
    EXPECT_EQ(base.color(), kRed);
    EXPECT_EQ(base.GetColor("_EmissionColor"), Color::Black());

    Material other("Unlit");
    // Copies the property values only: the shader name of the target stays as it was.
    other.CopyPropertiesFrom(base);
    EXPECT_EQ(other.shaderName, "Unlit");
    EXPECT_EQ(other.color(), kRed);
    EXPECT_FLOAT_EQ(other.GetFloat("_Glossiness"), 0.7f);
}

TEST(MaterialTest, CopiesInTheResourcesLiveUntilDestroyed) {
    World world{WorldDesc{.consoleLog = false}};
    Material& base = world.resources.Emplace<Material>("Skin");
    // The copy is held by the world's resources like its source, hence the count of 2, and it
    // stays there until it is destroyed.
    Material& copy = Material::CreateCopy(world, base);
    EXPECT_EQ(world.resources.Count(), 2u);
    Ref<Material> ref(copy);
    EXPECT_TRUE(Material::Destroy(world, copy));
    EXPECT_FALSE(ref);
    EXPECT_EQ(world.resources.Count(), 1u);

    LogCapture log(world.log);
    // This material lives on the stack and was not given to the resources, so Destroy has to
    // refuse it: it returns false and logs a warning with the name.
    Material loose;
    loose.SetName("Loose");
    EXPECT_FALSE(Material::Destroy(world, loose));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Loose' is not held by the resources"));
}

// Two renderers share one material, as content sets them up.
struct Renderers : ::testing::Test {
    // The order of the members matters: Add uses both the world and the shared material, so these
    // two must be initialised before the renderers.
    World world{WorldDesc{.consoleLog = false}};
    Material& shared = world.resources.Emplace<Material>("Shared");
    MeshRenderer& a = Add("A");
    MeshRenderer& b = Add("B");

    MeshRenderer& Add(const char* name) {
        auto& r = world.CreateObject(name).AddComponent<MeshRenderer>();
        r.SetSharedMaterial(&shared);
        return r;
    }
};

// Calling material() is what makes the copy; sharedMaterial() alone does not.
TEST_F(Renderers, OwnMaterialIsACopyMadeOnceAndTheSharedOneIsUntouched) {
    EXPECT_FALSE(a.hasOwnMaterial());
    Material* own = a.material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, &shared);
    EXPECT_TRUE(a.hasOwnMaterial());
    // Once made, the copy sits in the renderer's slot, so sharedMaterial() returns it too and no
    // longer the material the two renderers shared.
    EXPECT_EQ(a.sharedMaterial(), own);
    EXPECT_EQ(a.material(), own);  // made once

    own->SetColor(kRed);
    EXPECT_EQ(shared.color(), Color::White());
    EXPECT_EQ(b.sharedMaterial(), &shared);
    EXPECT_EQ(b.ResolveColor(ShaderProperty::ToID("_Color")), Color::White());

    // Setting another material drops the copy; the next material() copies the new one.
    Ref<Material> oldCopy(own);
    Material& other = world.resources.Emplace<Material>("Other");
    other.SetColor(kBlue);
    a.SetSharedMaterial(&other);
    EXPECT_FALSE(a.hasOwnMaterial());
    Material* second = a.material();
    // The old copy is gone by now, so the pointer own must not be used from here on.
    EXPECT_FALSE(oldCopy);
    EXPECT_EQ(second->color(), kBlue);
    EXPECT_EQ(other.color(), kBlue);

    // The renderer's copy goes with the renderer.
    Ref<Material> secondRef(second);
    world.DestroyImmediate(a.gameObject());
    EXPECT_FALSE(secondRef);
    // The renderer takes only its own copy with it; the material it was copied from belongs to the
    // resources and stays.
    EXPECT_TRUE(world.resources.Load<Material>("Other"));
}

TEST_F(Renderers, WithoutAMaterialThereIsNothingToCopy) {
    auto& bare = world.CreateObject("Bare").AddComponent<MeshRenderer>();
    EXPECT_EQ(bare.sharedMaterial(), nullptr);
    EXPECT_EQ(bare.material(), nullptr);
    // With neither a block nor a material to ask, a colour resolves to clear, not to the white a
    // new material has.
    EXPECT_EQ(bare.ResolveColor(ShaderProperty::ToID("_Color")), Color::Clear());
}

TEST_F(Renderers, PropertyBlockChangesOneRendererAndNoMaterial) {
    int color = ShaderProperty::ToID("_Color");
    MaterialPropertyBlock block;
    // Without a block on the renderer the caller's block comes back empty, so it can be filled and
    // set without a check first.
    a.GetPropertyBlock(block);
    EXPECT_TRUE(block.isEmpty());
    block.SetColor(color, kRed);
    a.SetPropertyBlock(block);
    block.SetColor(color, kBlue);  // the renderer kept its own copy of the block

    EXPECT_TRUE(a.HasPropertyBlock());
    EXPECT_EQ(a.ResolveColor(color), kRed);
    EXPECT_EQ(b.ResolveColor(color), Color::White());
    EXPECT_EQ(shared.color(), Color::White());
    // This is the difference from material(): a block changes the look of one renderer without
    // making a copy of the material.
    EXPECT_FALSE(a.hasOwnMaterial());
    // Properties the block does not set come from the material.
    EXPECT_EQ(a.ResolveColor(ShaderProperty::ToID("_EmissionColor")), Color::Black());

    // Setting an empty block is the way to remove one, and the material's values show again.
    a.SetPropertyBlock(MaterialPropertyBlock{});
    EXPECT_FALSE(a.HasPropertyBlock());
    EXPECT_EQ(a.ResolveColor(color), Color::White());
}

// A flash: a temporary copy goes on both renderers and the original comes back after.
TEST_F(Renderers, TemporaryCopySwappedInAndOut) {
    int emission = ShaderProperty::ToID("_EmissionColor");
    Material& flash = Material::CreateCopy(world, shared);
    a.SetMaterial(&flash);
    b.SetMaterial(&flash);
    // Both renderers point at the same copy, so one change made after it was assigned reaches
    // both.
    flash.SetColor(emission, Color::White());
    EXPECT_EQ(a.ResolveColor(emission), Color::White());
    EXPECT_EQ(b.ResolveColor(emission), Color::White());
    EXPECT_EQ(shared.GetColor(emission), Color::Black());

    // The original goes back on both renderers before the copy is destroyed, so neither is left
    // with a destroyed material.
    a.SetMaterial(&shared);
    b.SetMaterial(&shared);
    EXPECT_TRUE(Material::Destroy(world, flash));
    EXPECT_EQ(a.ResolveColor(emission), Color::Black());
    // Back to the shared material alone: swapping with SetMaterial made no further copies.
    EXPECT_EQ(world.resources.Count(), 1u);
}

}  // namespace
}  // namespace breakroom::platform::render
