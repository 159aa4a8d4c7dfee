#pragma once
// Figure models: simple articulated figures built from primitives, the character models of the
// game. MakeFigureTemplate gives an object template that builds one: an object "Model" with the
// bone hierarchy of HumanBone.h below it, each bone carrying a FigurePart that says which
// primitive to draw there. The figure stands on its origin (feet at y = 0), faces +Z, arms
// hanging down. Bone positions for the default height of 1.8 m (relative to the parent bone):
//
//   Hips (0, 0.95, 0)   Spine (0, 0.15, 0)   Chest (0, 0.2, 0)   Neck (0, 0.22, 0)
//   Head (0, 0.1, 0)    Left/RightUpperArm (-/+0.2, 0.18, 0) from Chest
//   Left/RightLowerArm (0, -0.28, 0)   Left/RightHand (0, -0.26, 0)
//   Left/RightUpperLeg (-/+0.1, -0.05, 0) from Hips
//   Left/RightLowerLeg (0, -0.42, 0)   Left/RightFoot (0, -0.42, 0)
//
// Every length scales with `height`.

#include <memory>
#include <string>

#include "platform/character/HumanBone.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Resources.h"

namespace breakroom::platform::character {

using engine::Color;
using engine::Vec3;

enum class PrimitiveShape { Box, Sphere, Capsule };

// What to draw for one bone: a primitive centred at `center` in the bone's space. A capsule
// lies along the bone's Y axis; `size` is the box's edge lengths, the sphere's diameter in x,
// or the capsule's diameter in x and whole length in y.
class FigurePart : public engine::Component {
public:
    PrimitiveShape shape = PrimitiveShape::Box;
    Vec3 size{0.1f, 0.1f, 0.1f};
    Vec3 center;
    Color color = Color::White();
    HumanBone bone = HumanBone::Hips;
};

struct FigureDesc {
    float height = 1.8f;  // metres from the feet to the top of the head
    Color skin{0.96f, 0.80f, 0.69f};
    Color shirt{0.20f, 0.45f, 0.85f};
    Color trousers{0.20f, 0.22f, 0.30f};
    float build = 1;  // girth: 1 is average, 1.3 stocky, 0.8 slim
};

// Builds the figure: an object "Model" with its bones under `parent`; returns "Model".
engine::SceneObject& BuildFigure(engine::World& world, engine::SceneObject* parent,
                                 const FigureDesc& desc);

// A template that builds the figure under the given parent.
std::unique_ptr<engine::ObjectTemplate> MakeFigureTemplate(std::string name, FigureDesc desc = {});

// Figure: the figure as content. A template whose root carries it is a character model: when
// the component wakes it builds the bones of a figure with its look below its own object, so
// a CharacterAnimator that instantiates the template finds them at once.
class Figure : public engine::Component {
public:
    float height = 1.8f;
    Color skin{0.96f, 0.80f, 0.69f};
    Color shirt{0.20f, 0.45f, 0.85f};
    Color trousers{0.20f, 0.22f, 0.30f};
    float build = 1;

    FigureDesc Desc() const { return {height, skin, shirt, trousers, build}; }

protected:
    void Awake() override;
};

// The rest-pose offset of a bone from its parent bone (from the model root for Hips), for a
// figure of the given height.
Vec3 FigureBoneOffset(HumanBone bone, float height = 1.8f);

}  // namespace breakroom::platform::character
