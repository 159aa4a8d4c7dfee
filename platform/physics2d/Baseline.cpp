/*
 * Builds the ball pit straight in Box2D, with no scene objects or components in between, and steps
 * it on request. The constructor makes the floor, the two walls and the balls; Step then moves
 * them and BallHeight reads the result. The header shows only a pointer to Impl, so its users need
 * no Box2D headers.
 */
#include "platform/physics2d/Baseline.h"

#include <vector>

#include "platform/physics2d/internal/Box2D.h"

namespace breakroom::platform::physics2d {

struct Box2DBaseline::Impl {
    b2World world{b2Vec2(0, -9.81f)};
    std::vector<b2Body*> balls;
};

Box2DBaseline::Box2DBaseline(const BallPitScene& scene) : _impl(std::make_unique<Impl>()) {
    auto wall = [&](engine::Vec2 centre, engine::Vec2 size) {
        b2BodyDef def;
        def.position = ToB2(centre);
        b2Body* body = _impl->world.CreateBody(&def);
        b2PolygonShape shape;
        // SetAsBox takes half extents, so the 8 by 0.2 floor goes in as 4 by 0.1.
        shape.SetAsBox(size.x * 0.5f, size.y * 0.5f);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.friction = 0.4f;
        body->CreateFixture(&fixture);
    };
    wall(scene.floorCentre, scene.floorSize);
    wall(scene.leftWallCentre, scene.wallSize);
    wall(scene.rightWallCentre, scene.wallSize);
    for (int i = 0; i < scene.balls; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = ToB2(scene.BallPosition(i));
        b2Body* body = _impl->world.CreateBody(&def);
        b2CircleShape shape;
        shape.m_radius = scene.radius;
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.density = 1;
        fixture.friction = 0.4f;
        body->CreateFixture(&fixture);
        b2MassData mass;
        body->GetMassData(&mass);
        // Inertia grows in step with mass, so both scale alike: at density 1 a 0.1 m ball weighs
        // about 0.0314 kg, and reaching 0.1 kg multiplies both by about 3.18.
        mass.I *= scene.mass / mass.mass;
        mass.mass = scene.mass;
        body->SetMassData(&mass);
        _impl->balls.push_back(body);
    }
}

Box2DBaseline::~Box2DBaseline() = default;

void Box2DBaseline::Step(float seconds) {
    _impl->world.Step(seconds, 8, 3);
}

float Box2DBaseline::BallHeight(int i) const {
    return _impl->balls[static_cast<std::size_t>(i)]->GetPosition().y;
}

}  // namespace breakroom::platform::physics2d
