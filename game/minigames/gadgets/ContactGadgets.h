#pragma once
// The small zone gadgets of 2D minigames, each a component on an object with a 2D trigger:
//
//   SpawnOnContact   a contact beginning spawns `spawnQty` items of `spawnItemName` around the
//                    object (each within a unit of it, at depth 0, still), then nothing more for
//                    `coolDownTime` seconds of scaled time (a burst of 0 items cools down too).
//                    The cool-down is a time, so switching the object off does not hold it.
//   DisableOnContact switches off the parent object of a collider that comes in (a ball's
//                    body, which then goes back to the spawner); a root collider is left alone.
//   GravityChanger   a body that comes in gets `gravityScale` and `drag`; leaving, its gravity
//                    scale goes back to 1 and its drag stays as set.
//   BodyPusher2D     each physics step a body stays in, it is pushed with
//                    forceDirection × forceMagnitude × its mass / 30 newtons.
//
// A collider without a body (for the last two) is said and skipped.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/physics2d/ContactListener2D.h"

namespace breakroom::game {

class SpawnOnContact : public platform::engine::Component,
                       public platform::physics2d::IContactListener2D {
public:
    std::string spawnItemName = "Ball";
    int spawnQty = 10;
    float coolDownTime = 2;

    // Bursts made so far, and whether one may start now.
    int bursts() const { return _bursts; }
    bool Ready() const;
    void OnTriggerEnter2D(platform::physics2d::Collider2D& other) override;

private:
    double _readyAt = 0;
    bool _cooling = false;
    int _bursts = 0;
};

class DisableOnContact : public platform::engine::Component,
                         public platform::physics2d::IContactListener2D {
public:
    void OnTriggerEnter2D(platform::physics2d::Collider2D& other) override;
};

class GravityChanger : public platform::engine::Component,
                       public platform::physics2d::IContactListener2D {
public:
    float gravityScale = 0.05f;
    float drag = 5;
    void OnTriggerEnter2D(platform::physics2d::Collider2D& other) override;
    void OnTriggerExit2D(platform::physics2d::Collider2D& other) override;
};

class BodyPusher2D : public platform::engine::Component,
                     public platform::physics2d::IContactListener2D {
public:
    float forceMagnitude = 50;
    platform::engine::Vec2 forceDirection{0, 1};
    void SetForceMagnitude(float value) { forceMagnitude = value; }
    void OnTriggerEnter2D(platform::physics2d::Collider2D& other) override;
    void OnTriggerStay2D(platform::physics2d::Collider2D& other) override;
};

// Raises `onEnter` when a collider whose object (or body's object) carries `tagFilter` (any
// when empty) comes into the trigger: content's way to hear a zone.
class TriggerEvent2D : public platform::engine::Component,
                       public platform::physics2d::IContactListener2D {
public:
    std::string tagFilter = "Ball";
    platform::engine::WiredEvent<> onEnter;
    void OnTriggerEnter2D(platform::physics2d::Collider2D& other) override;
};

}  // namespace breakroom::game
