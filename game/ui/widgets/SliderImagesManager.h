#pragma once
// SliderImagesManager: draws a timing bar's zones, one copy of sourceSectionTemplate per zone
// under the manager (a layout group there puts them side by side). The sections go when the
// manager is disabled.

#include <vector>

#include "game/ui/widgets/BarTweenHelper.h"
#include "game/ui/widgets/SliderImageItemController.h"
#include "platform/engine/Component.h"
#include "platform/engine/Resources.h"

namespace breakroom::game {

class SliderImagesManager : public platform::engine::Component {
public:
    platform::engine::Ref<platform::engine::ObjectTemplate> sourceSectionTemplate;
    std::vector<platform::engine::Ref<SliderImageItemController>> sliderControllers;

    // Sections made before are destroyed first.
    void InitializeArray(const std::vector<SliderZone>& zones);
    // The section drawn for `zone` (one of the zones given to InitializeArray), or nullptr.
    SliderImageItemController* GetUIElement(const SliderZone& zone);
    void DestroyAndNullifyArray();

protected:
    void OnDisable() override { DestroyAndNullifyArray(); }

private:
    const SliderZone* _zones = nullptr;
};

}  // namespace breakroom::game
