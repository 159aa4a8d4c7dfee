/*
 * Binds the content keys "distance" and "camera" to ScreenDepth's members through member pointers.
 */
#include "platform/input/ContentKinds.h"

namespace breakroom::platform::input {

void Describe(content::TypeBuilder<ScreenDepth>& b) {
    b.Name("ScreenDepth")
        .Field("distance", &ScreenDepth::distance)
        .Field("camera", &ScreenDepth::camera);
}

}  // namespace breakroom::platform::input
