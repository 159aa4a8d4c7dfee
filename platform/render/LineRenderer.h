#pragma once
// LineRenderer: draws a line through a list of points, as a ribbon that faces the camera, with
// its width and colour running from the start values at the first point to the end values at
// the last. Points are world positions, or positions in the object's own space when
// useWorldSpace is off.

#include <span>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Renderer.h"

namespace breakroom::platform::content {
template <typename T>
class TypeBuilder;
}

namespace breakroom::platform::render {

class LineRenderer : public Renderer {
public:
    bool useWorldSpace = true;
    // Joins the last point back to the first.
    bool loop = false;
    // Metres.
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();

    int positionCount() const { return static_cast<int>(_positions.size()); }
    // New points are at the origin; a negative count is refused (logged).
    void SetPositionCount(int count);
    // Points outside 0..positionCount()-1 are refused (logged); GetPosition then gives zero.
    void SetPosition(int index, engine::Vec3 position);
    engine::Vec3 GetPosition(int index) const;
    // Replaces all points (the count becomes the list's size).
    void SetPositions(std::span<const engine::Vec3> positions);
    std::span<const engine::Vec3> GetPositions() const { return _positions; }

    // The content fields (ContentKinds.cpp), the points among them.
    static void Describe(content::TypeBuilder<LineRenderer>& b);

private:
    std::vector<engine::Vec3> _positions;
};

}  // namespace breakroom::platform::render
