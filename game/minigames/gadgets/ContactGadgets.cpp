/*
 * Reacts to colliders that enter, stay in or leave a 2D trigger by spawning items, switching
 * objects off, changing or pushing bodies, or raising an event. Each gadget works alone; only
 * SpawnOnContact keeps state between contacts, while the others act on the collider they are
 * given.
 */
#include "game/minigames/gadgets/ContactGadgets.h"

#include "game/minigames/gadgets/ObjectSpawner.h"
#include "platform/engine/World.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace breakroom::game {

using platform::engine::Vec3;
using platform::physics2d::Collider2D;
using platform::physics2d::Rigidbody2D;

bool SpawnOnContact::Ready() const {
    // Before the first burst _cooling is false, so the clock does not matter; after it, only
    // _readyAt decides, as _cooling is never cleared.
    return !_cooling || static_cast<double>(world().time.time()) >= _readyAt;
}

void SpawnOnContact::OnTriggerEnter2D(Collider2D&) {
    if (!Ready())
        return;
    // Set before the checks below, so a missing spawner uses up the cool-down as well. A contact
    // at 3 s with the default 2 s allows the next burst from 5 s.
    _cooling = true;
    _readyAt = static_cast<double>(world().time.time()) + static_cast<double>(coolDownTime);
    ++_bursts;
    if (spawnQty <= 0)
        return;
    ObjectSpawner* spawner = ObjectSpawner::Instance();
    if (!spawner) {
        world().log.Warning(
            "SpawnOnContact on '{}': no ObjectSpawner in the scene; nothing is "
            "spawned",
            gameObject().Path());
        return;
    }
    const Vec3 at = transform().position();
    for (int i = 0; i < spawnQty; ++i) {
        // Only x and y of the unit vector are used, so items land at most one unit away in the
        // plane.
        const Vec3 r = world().random.OnUnitSphere();
        spawner->SpawnItem(spawnItemName, true, {at.x + r.x, at.y + r.y, 0},
                           platform::engine::Quat::Identity(), Vec3::Zero());
    }
}

void DisableOnContact::OnTriggerEnter2D(Collider2D& other) {
    platform::engine::SceneObject* parent = other.gameObject().parent();
    if (parent)
        parent->SetActive(false);
}

namespace {

Rigidbody2D* BodyOrSay(const platform::engine::Component& self, const char* kind,
                       Collider2D& other) {
    Rigidbody2D* body = other.attachedRigidbody();
    if (!body) {
        self.world().log.Warning("{} on '{}': '{}' has no Rigidbody2D; it is left alone", kind,
                                 self.gameObject().Path(), other.gameObject().Path());
    }
    return body;
}

}  // namespace

void GravityChanger::OnTriggerEnter2D(Collider2D& other) {
    if (Rigidbody2D* body = BodyOrSay(*this, "GravityChanger", other)) {
        body->SetGravityScale(gravityScale);
        body->SetLinearDrag(drag);
    }
}

void GravityChanger::OnTriggerExit2D(Collider2D& other) {
    if (Rigidbody2D* body = other.attachedRigidbody())
        body->SetGravityScale(1);
}

void BodyPusher2D::OnTriggerEnter2D(Collider2D& other) {
    // Called only for its warning: saying it here gives one message per entry instead of one per
    // physics step in OnTriggerStay2D.
    BodyOrSay(*this, "BodyPusher2D", other);
}

void BodyPusher2D::OnTriggerStay2D(Collider2D& other) {
    Rigidbody2D* body = other.attachedRigidbody();
    if (!body)
        return;  // said when it came in
    // Scaling by mass gives every body the same acceleration: with the defaults, mass 2 gets 50 ×
    // 2 / 30 ≈ 3.33 upwards, which is 1.67 per unit of mass.
    body->AddForce(forceDirection * (forceMagnitude * body->mass / 30.0f));
}

void TriggerEvent2D::OnTriggerEnter2D(Collider2D& other) {
    if (!tagFilter.empty()) {
        const Rigidbody2D* body = other.attachedRigidbody();
        // The collider may sit on a child of its body's object, so a tag on either one is enough.
        const bool tagged = other.gameObject().CompareTag(tagFilter) ||
                            (body && body->gameObject().CompareTag(tagFilter));
        if (!tagged)
            return;
    }
    onEnter.Invoke();
}

}  // namespace breakroom::game
