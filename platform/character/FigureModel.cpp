/*
 * Turns a table of primitives, one row per bone, into a hierarchy of scene objects scaled to a
 * height and girth. MakeBones does the work, creating the bones in index order so that each one
 * finds its parent already made. BuildFigure calls it under a new "Model" object, and
 * MakeFigureTemplate wraps that call for later use. Figure::Awake calls it directly on its own
 * object, with no "Model" in between.
 */
#include "platform/character/FigureModel.h"

#include <array>

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace breakroom::platform::character {

namespace {

// `offset` is measured from the parent bone's origin, while `center` is measured from this bone's
// own origin.
struct BoneLayout {
    Vec3 offset;  // for 1.8 m
    PrimitiveShape shape;
    Vec3 size;    // for 1.8 m and build 1 (x and z scale with the build)
    Vec3 center;  // for 1.8 m
    int colour;   // 0 skin, 1 shirt, 2 trousers
};

// Indexed by HumanBone.
const std::array<BoneLayout, kHumanBoneCount>& Layouts() {
    using S = PrimitiveShape;
    // Rows must stay in HumanBone order, as they are looked up by index alone; a row left out
    // would still compile and leave zeros at the end. The leg rows put the soles at y = 0: the
    // foot's origin is at 0.95 - 0.05 - 0.42 - 0.42 = 0.06, and its box reaches another 0.06 down.
    static const std::array<BoneLayout, kHumanBoneCount> layouts{{
        {{0, 0.95f, 0}, S::Box, {0.32f, 0.16f, 0.2f}, {0, 0.02f, 0}, 2},             // Hips
        {{0, 0.15f, 0}, S::Box, {0.3f, 0.2f, 0.18f}, {0, 0.1f, 0}, 1},               // Spine
        {{0, 0.2f, 0}, S::Box, {0.38f, 0.24f, 0.2f}, {0, 0.1f, 0}, 1},               // Chest
        {{0, 0.22f, 0}, S::Capsule, {0.08f, 0.12f, 0.08f}, {0, 0.05f, 0}, 0},        // Neck
        {{0, 0.1f, 0}, S::Sphere, {0.22f, 0.22f, 0.22f}, {0, 0.1f, 0}, 0},           // Head
        {{-0.2f, 0.18f, 0}, S::Capsule, {0.09f, 0.3f, 0.09f}, {0, -0.14f, 0}, 1},    // LUpperArm
        {{0, -0.28f, 0}, S::Capsule, {0.08f, 0.28f, 0.08f}, {0, -0.13f, 0}, 0},      // LLowerArm
        {{0, -0.26f, 0}, S::Sphere, {0.09f, 0.09f, 0.09f}, {0, -0.04f, 0}, 0},       // LHand
        {{0.2f, 0.18f, 0}, S::Capsule, {0.09f, 0.3f, 0.09f}, {0, -0.14f, 0}, 1},     // RUpperArm
        {{0, -0.28f, 0}, S::Capsule, {0.08f, 0.28f, 0.08f}, {0, -0.13f, 0}, 0},      // RLowerArm
        {{0, -0.26f, 0}, S::Sphere, {0.09f, 0.09f, 0.09f}, {0, -0.04f, 0}, 0},       // RHand
        {{-0.1f, -0.05f, 0}, S::Capsule, {0.13f, 0.44f, 0.13f}, {0, -0.21f, 0}, 2},  // LUpperLeg
        {{0, -0.42f, 0}, S::Capsule, {0.11f, 0.42f, 0.11f}, {0, -0.21f, 0}, 2},      // LLowerLeg
        {{0, -0.42f, 0}, S::Box, {0.1f, 0.06f, 0.22f}, {0, -0.03f, 0.05f}, 2},       // LFoot
        {{0.1f, -0.05f, 0}, S::Capsule, {0.13f, 0.44f, 0.13f}, {0, -0.21f, 0}, 2},   // RUpperLeg
        {{0, -0.42f, 0}, S::Capsule, {0.11f, 0.42f, 0.11f}, {0, -0.21f, 0}, 2},      // RLowerLeg
        {{0, -0.42f, 0}, S::Box, {0.1f, 0.06f, 0.22f}, {0, -0.03f, 0.05f}, 2},       // RFoot
    }};
    return layouts;
}

}  // namespace

Vec3 FigureBoneOffset(HumanBone bone, float height) {
    // The bone must be a valid enumerator, since the index is not checked. For a height of 0.9 the
    // factor is 0.5, so the Hips offset is 0.475 up.
    return Layouts()[static_cast<std::size_t>(Index(bone))].offset * (height / 1.8f);
}

namespace {

// The bones of a figure below `root`, which stands for the Hips' parent.
void MakeBones(engine::World& world, engine::SceneObject& root, const FigureDesc& desc) {
    const float k = desc.height / 1.8f;
    std::array<engine::SceneObject*, kHumanBoneCount> made{};
    for (int i = 0; i < kHumanBoneCount; ++i) {
        auto bone = static_cast<HumanBone>(i);
        const BoneLayout& s = Layouts()[static_cast<std::size_t>(i)];
        // Hips needs its own case because ParentBone returns Hips for it, and that slot is still
        // null here. For the others the parent's index is lower than their own, so its slot is
        // filled.
        engine::SceneObject* up = bone == HumanBone::Hips
                                      ? &root
                                      : made[static_cast<std::size_t>(Index(ParentBone(bone)))];
        // The object must carry the exact bone name, because the animator finds bones by name.
        engine::SceneObject& o = world.CreateObject(std::string(BoneName(bone)), up);
        o.transform().SetLocalPosition(s.offset * k);
        auto& part = o.AddComponent<FigurePart>();
        part.shape = s.shape;
        // Girth leaves lengths along Y and all joint positions alone. At 1.8 m and build 1.3 the
        // hip box grows from 0.32 x 0.16 x 0.2 to 0.416 x 0.16 x 0.26.
        part.size = {s.size.x * k * desc.build, s.size.y * k, s.size.z * k * desc.build};
        part.center = s.center * k;
        part.color = s.colour == 0 ? desc.skin : (s.colour == 1 ? desc.shirt : desc.trousers);
        part.bone = bone;
        made[static_cast<std::size_t>(i)] = &o;
    }
}

}  // namespace

engine::SceneObject& BuildFigure(engine::World& world, engine::SceneObject* parent,
                                 const FigureDesc& desc) {
    engine::SceneObject& root = world.CreateObject("Model", parent);
    MakeBones(world, root, desc);
    return root;
}

std::unique_ptr<engine::ObjectTemplate> MakeFigureTemplate(std::string name, FigureDesc desc) {
    // The description is captured by value, so the template does not depend on the caller's copy
    // staying alive.
    auto tmpl = std::make_unique<engine::CodeTemplate>(
        [desc](engine::World& world, engine::SceneObject* parent) -> engine::SceneObject* {
            return &BuildFigure(world, parent, desc);
        });
    tmpl->SetName(std::move(name));
    return tmpl;
}

// Any child at all stops the build, not just a bone, so an object that should get a figure must
// have no children when it wakes.
void Figure::Awake() {
    engine::SceneObject& under = gameObject();
    // Bones already there (a copy of a built figure) are kept.
    if (!under.children().empty())
        return;
    MakeBones(world(), under, Desc());
    // Hips is the only direct child, as the other bones hang below it, so this marks just the top
    // of the skeleton.
    for (engine::SceneObject* bone : under.children())
        bone->SetGenerated(true);
}

}  // namespace breakroom::platform::character
