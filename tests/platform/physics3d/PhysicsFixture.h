#pragma once
// Test helpers: a fresh world with its physics, builders for common bodies, and a contact
// listener that writes every report it hears into a journal.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/World.h"
#include "platform/physics3d/Collider.h"
#include "platform/physics3d/ContactListener3D.h"
#include "platform/physics3d/PhysicsWorld3D.h"
#include "platform/physics3d/Rigidbody.h"

namespace breakroom::platform::physics3d::testing {

using engine::Quat;
using engine::SceneObject;
using engine::Vec3;
using engine::World;
using engine::WorldDesc;

struct Report {
    std::string what;   // "CollisionEnter", "TriggerExit", ...
    std::string other;  // the other collider's object
    Collision collision;
    std::vector<ContactPoint> points;
    Vec3 velocityNow;  // the listener's own body velocity read in the callback
};

class ContactLog : public engine::Component, public IContactListener3D {
public:
    std::vector<Report> reports;
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const Report& r : reports)
            out.push_back(r.what);
        return out;
    }
    int Count(const std::string& what) const {
        int n = 0;
        for (const Report& r : reports)
            n += r.what == what;
        return n;
    }

    void OnCollisionEnter(const Collision& c) override { Note("CollisionEnter", c); }
    void OnCollisionStay(const Collision& c) override { Note("CollisionStay", c); }
    void OnCollisionExit(const Collision& c) override { Note("CollisionExit", c); }
    void OnTriggerEnter(Collider& o) override { NoteTrigger("TriggerEnter", o); }
    void OnTriggerStay(Collider& o) override { NoteTrigger("TriggerStay", o); }
    void OnTriggerExit(Collider& o) override { NoteTrigger("TriggerExit", o); }

private:
    void Note(const char* what, const Collision& c) {
        Report r{
            what, c.collider->gameObject().name(), c, {c.contacts.begin(), c.contacts.end()}, {}};
        r.collision.contacts = {};
        if (auto* rb = GetComponent<Rigidbody>())
            r.velocityNow = rb->velocity();
        reports.push_back(std::move(r));
    }
    void NoteTrigger(const char* what, Collider& o) {
        reports.push_back({what, o.gameObject().name(), {}, {}, {}});
    }
};

struct PhysicsFixture {
    World world{WorldDesc{.consoleLog = false}};
    PhysicsWorld3D& physics = world.Service<PhysicsWorld3D>();
    static constexpr float kStep = 0.02f;

    // A static box whose top face is at height y = top.
    BoxCollider& Floor(float top = 0, Vec3 size = {20, 1, 20}, SceneObject* parent = nullptr) {
        SceneObject& o = world.CreateObject("Floor", parent);
        o.transform().SetPosition({0, top - size.y / 2, 0});
        auto& box = o.AddComponent<BoxCollider>();
        box.size = size;
        // AddComponent enabled it already with the default size: rebuild with this one.
        box.SetSize(size);
        return box;
    }
    // A dynamic sphere of radius r at p.
    Rigidbody& Ball(Vec3 p, float r = 0.5f, std::string name = "Ball") {
        SceneObject& o = world.CreateObject(std::move(name));
        o.transform().SetPosition(p);
        auto& s = o.AddComponent<SphereCollider>();
        s.SetRadius(r);
        return o.AddComponent<Rigidbody>();
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            world.Step(kStep);
    }
};

}  // namespace breakroom::platform::physics3d::testing
