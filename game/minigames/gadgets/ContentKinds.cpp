/*
 * Describes the 2D gadgets to the content system: each Describe overload ties string names to a
 * type's public members, and RegisterGadgetsContentKinds enters the component types in the world's
 * TypeRegistry under their kind names. The strings are what content refers to, so they are
 * separate from the C++ identifiers: renaming a member here needs only its pointer changed, while
 * changing a string changes the name content has to use. Runtime state, such as cool-downs and
 * counters, is left out.
 */
#include "game/minigames/gadgets/ContentKinds.h"

#include "game/minigames/gadgets/Collision2DEventSender.h"
#include "game/minigames/gadgets/ContactGadgets.h"
#include "game/minigames/gadgets/EnqueueWhenDisabled.h"
#include "game/minigames/gadgets/FractureOnContactWithTag.h"
#include "game/minigames/gadgets/MouseDrag.h"
#include "game/minigames/gadgets/MouseDragWithDirection.h"
#include "game/minigames/gadgets/ObjectSpawner.h"
#include "game/minigames/gadgets/ShootObject.h"
#include "game/minigames/gadgets/TrajectoryController.h"
#include "platform/content/TypeBuilder.h"
#include "platform/content/TypeRegistry.h"
#include "platform/effects/ContentKinds.h"

namespace breakroom::game {

using platform::content::TypeBuilder;

// PositionDirection and ObjectsData are named here in their own descriptions; the component kinds
// get their names at registration instead.
void Describe(TypeBuilder<PositionDirection>& b) {
    b.Name("PositionDirection")
        .Field("position", &PositionDirection::position)
        .Field("direction", &PositionDirection::direction);
}

void Describe(TypeBuilder<ObjectsData>& b) {
    b.Name("ObjectsData")
        .Field("name", &ObjectsData::name)
        .Field("template", &ObjectsData::objectTemplate)
        .Field("maxQuantity", &ObjectsData::maxQuantity);
}

void Describe(TypeBuilder<MouseDrag>& b) {
    b.Field("offset", &MouseDrag::offset);
}

void Describe(TypeBuilder<MouseDragWithDirection>& b) {
    b.Field("springStiffness", &MouseDragWithDirection::springStiffness)
        .Field("springDamping", &MouseDragWithDirection::springDamping)
        .Field("springMass", &MouseDragWithDirection::springMass)
        .Field("offset", &MouseDragWithDirection::offset)
        .Field("onMouseDown", &MouseDragWithDirection::onMouseDown)
        .Field("onMouseDrag", &MouseDragWithDirection::onMouseDrag)
        .Field("onMouseRelease", &MouseDragWithDirection::onMouseRelease);
}

void Describe(TypeBuilder<TrajectoryController>& b) {
    b.Field("line", &TrajectoryController::line)
        .Field("resolution", &TrajectoryController::resolution)
        .Field("linecastResolution", &TrajectoryController::linecastResolution)
        .Field("canHit", &TrajectoryController::canHit)
        .Field("velocityMultiplier", &TrajectoryController::velocityMultiplier)
        .Field("noGravitySeconds", &TrajectoryController::noGravitySeconds)
        .Operation("SetVelocity", &TrajectoryController::SetVelocity);
}

void Describe(TypeBuilder<ShootObject>& b) {
    b.Field("velocityMultiplier", &ShootObject::velocityMultiplier)
        .Operation("ThrowObject", &ShootObject::ThrowObject);
}

void Describe(TypeBuilder<ObjectSpawner>& b) {
    b.Field("objectsDataArray", &ObjectSpawner::objectsDataArray);
}

// This name is set apart from SpawnOnContact's spawnItemName; both start as "Ball", so changing
// one for a new kind of item usually means changing the other.
void Describe(TypeBuilder<EnqueueWhenDisabled>& b) {
    b.Field("itemName", &EnqueueWhenDisabled::itemName);
}

void Describe(TypeBuilder<SpawnOnContact>& b) {
    b.Field("spawnItemName", &SpawnOnContact::spawnItemName)
        .Field("spawnQty", &SpawnOnContact::spawnQty)
        .Field("coolDownTime", &SpawnOnContact::coolDownTime);
}

// Nothing to set: the gadget has no fields and acts only on the collider that comes in.
void Describe(TypeBuilder<DisableOnContact>&) {}

// Only the values given on entry can be set; the gravity scale of 1 given on leaving is fixed in
// OnTriggerExit2D.
void Describe(TypeBuilder<GravityChanger>& b) {
    b.Field("gravityScale", &GravityChanger::gravityScale).Field("drag", &GravityChanger::drag);
}

void Describe(TypeBuilder<BodyPusher2D>& b) {
    b.Field("forceMagnitude", &BodyPusher2D::forceMagnitude)
        .Field("forceDirection", &BodyPusher2D::forceDirection)
        .Operation("SetForceMagnitude", &BodyPusher2D::SetForceMagnitude);
}

void Describe(TypeBuilder<TriggerEvent2D>& b) {
    b.Field("tagFilter", &TriggerEvent2D::tagFilter).Field("onEnter", &TriggerEvent2D::onEnter);
}

// No fields here, because the receiver is found in Awake or given through Register.
void Describe(TypeBuilder<Collision2DEventSender>&) {}

void Describe(TypeBuilder<FractureOnContactWithTag>& b) {
    // Base brings in the description of FractureOnImpact, so only the added tag is listed here.
    b.Base<platform::effects::FractureOnImpact>().Field("targetTag",
                                                        &FractureOnContactWithTag::targetTag);
}

void RegisterGadgetsContentKinds(platform::engine::World& world) {
    auto& kinds = platform::content::TypeRegistry::Of(world);
    // A new gadget needs both a Describe overload above and a line here.
    kinds.RegisterComponent<MouseDrag>("MouseDrag");
    kinds.RegisterComponent<MouseDragWithDirection>("MouseDragWithDirection");
    kinds.RegisterComponent<TrajectoryController>("TrajectoryController");
    kinds.RegisterComponent<ShootObject>("ShootObject");
    kinds.RegisterComponent<ObjectSpawner>("ObjectSpawner");
    kinds.RegisterComponent<EnqueueWhenDisabled>("EnqueueWhenDisabled");
    kinds.RegisterComponent<SpawnOnContact>("SpawnOnContact");
    kinds.RegisterComponent<DisableOnContact>("DisableOnContact");
    kinds.RegisterComponent<GravityChanger>("GravityChanger");
    kinds.RegisterComponent<BodyPusher2D>("BodyPusher2D");
    kinds.RegisterComponent<TriggerEvent2D>("TriggerEvent2D");
    kinds.RegisterComponent<Collision2DEventSender>("Collision2DEventSender");
    kinds.RegisterComponent<FractureOnContactWithTag>("FractureOnContactWithTag");
}

}  // namespace breakroom::game
