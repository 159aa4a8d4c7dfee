#pragma once
// TrajectoryController: draws the arc a launch would fly, with a line renderer. Velocity is
// set (multiplied by `velocityMultiplier`) by whoever aims, usually a launcher's drag; each
// frame the line gets resolution + 1 points from the object's position along
//
//   (x0 + vx t, y0 + vy t - g t^2 / 2, 0)
//
// up to the first thing the arc meets: the arc until its fall time (when it is back at height
// 0) is split into linecastResolution steps and each step's segment is line-cast against the
// `canHit` layers; without a hit the arc ends at the fall time. `g` is the size of the 2D
// gravity's vertical part, read on the first frame.
//
// A launch straight up (vx 0) is drawn with vx := 0.1 × velocityMultiplier and vy scaled by
// velocityMultiplier once more, up to when the arc met something. Without gravity the arc is
// drawn for `noGravitySeconds`. Resolutions below 1 count as 1, and the line never gets a point
// that is not finite. Without a line it says so once and draws nothing.

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/render/LineRenderer.h"

namespace breakroom::game {

class TrajectoryController : public platform::engine::Component {
public:
    platform::engine::Ref<platform::render::LineRenderer> line;
    int resolution = 30;
    int linecastResolution = 10;
    // The layers the arc can end on, by name; none listed: every layer. Read on the first frame
    // into canHitMask (unknown names are said and left out), which code may set instead.
    std::vector<std::string> canHit;
    platform::engine::LayerMask canHitMask = platform::engine::LayerMask::Everything();
    float velocityMultiplier = 10;
    float g = 9.81f;
    float noGravitySeconds = 2;

    platform::engine::Vec2 Velocity() const { return _velocity; }
    void SetVelocity(platform::engine::Vec2 v);

    // The arc point `t` seconds after launch from (x0, y0) with velocity v.
    platform::engine::Vec3 ArcPoint(platform::engine::Vec2 start, platform::engine::Vec2 v,
                                    float t) const;
    // Redraws the line now (each frame does this).
    void Draw();
    // The point the last drawing ended at.
    platform::engine::Vec3 endPoint() const { return _end; }

protected:
    void Start() override;
    void Update() override;

private:
    platform::engine::Vec2 _velocity;
    platform::engine::Vec3 _end;
    bool _reportedLine = false;
};

}  // namespace breakroom::game
