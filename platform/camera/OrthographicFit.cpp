/*
 * Sizes the sibling Camera's orthographic view, leaving it untouched when the aspect or rectangle
 * is unusable.
 */
#include "platform/camera/OrthographicFit.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/engine/World.h"

namespace breakroom::platform::camera {

void OrthographicFit::Fit() {
    Camera* c = GetComponent<Camera>();
    if (!c)
        return;
    const float aspect = c->aspect();
    if (!(aspect > 0) || !std::isfinite(aspect) || !(width > 0) || !(height > 0))
        return;
    c->orthographic = true;
    // With the default 10 x 10 at aspect 0.5 this is max(5, 10) = 10.
    c->orthographicSize = std::max(height * 0.5f, width * 0.5f / aspect);
}

}  // namespace breakroom::platform::camera
