#pragma once
// How the brain passes from one live virtual camera to the next: a cut, or a blend of a
// number of seconds along a curve.

namespace breakroom::platform::camera {

enum class BlendStyle { Cut, EaseInOut, EaseIn, EaseOut, HardIn, HardOut, Linear };

struct BlendDefinition {
    BlendStyle style = BlendStyle::EaseInOut;
    // Seconds; 0 or less is a cut whatever the style.
    float time = 2;

    bool IsCut() const { return style == BlendStyle::Cut || time <= 0; }
    // The weight of the new camera at progress t (0..1, clamped); 0 at 0 and 1 at 1.
    float Evaluate(float t) const;
};

}  // namespace breakroom::platform::camera
