#pragma once
// The scene the 2D physics benchmark measures, and the same scene in Box2D alone: the
// benchmark steps both in one run to see what the components and reports cost on top of the
// library.
//
// The scene: a pit 8 m wide open at the top (a floor and two walls, 0.2 m thick) and `balls`
// circles of radius 0.1 m and 0.1 kg, in rows of 30 above it, falling in.

#include <memory>

#include "platform/engine/Math.h"

namespace breakroom::platform::physics2d {

struct BallPitScene {
    int balls = 700;
    float radius = 0.1f;
    float mass = 0.1f;
    // Centre and full size of the floor and the walls.
    engine::Vec2 floorCentre{0, -0.1f}, floorSize{8, 0.2f};
    engine::Vec2 leftWallCentre{-4.1f, 3}, rightWallCentre{4.1f, 3}, wallSize{0.2f, 6.4f};

    engine::Vec2 BallPosition(int i) const {
        const int row = i / 30, column = i % 30;
        // Each row shifted a little so that the pile does not stack in columns.
        return {-3.6f + 0.25f * static_cast<float>(column) + (row % 2 ? 0.06f : 0.0f),
                0.3f + 0.25f * static_cast<float>(row)};
    }
};

class Box2DBaseline {
public:
    explicit Box2DBaseline(const BallPitScene& scene);
    ~Box2DBaseline();
    Box2DBaseline(const Box2DBaseline&) = delete;
    Box2DBaseline& operator=(const Box2DBaseline&) = delete;

    void Step(float seconds);
    // The height of ball i, to check the two scenes move alike.
    float BallHeight(int i) const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace breakroom::platform::physics2d
