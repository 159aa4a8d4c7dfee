#pragma once
// UI_RadialSprite: one small icon around a circular bar. When enabled it is shown plainly
// (opaque, no check mark, outlined); EnableCheckMark dims it to chekMarkEnabledAlpha, shows the
// check mark and drops the outline.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Sprite.h"

namespace breakroom::game {

class UI_RadialSprite : public platform::engine::Component {
public:
    platform::engine::Ref<platform::ui::Image> image;
    platform::engine::Ref<platform::engine::SceneObject> checkMark;
    float chekMarkEnabledAlpha = 0.5f;

    void SetSprite(platform::ui::Sprite* sprite);
    void EnableCheckMark();
    // Keeps the colour, changes only its opacity.
    void SetImageAlpha(float alpha);
    void TryEnableOutline(bool enabled);

    bool CheckMarkShown() const;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    platform::engine::Ref<platform::ui::Outline> _outline;
};

}  // namespace breakroom::game
