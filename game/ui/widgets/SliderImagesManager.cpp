/*
 * Builds and removes the drawn sections of a timing bar, and finds a section by its zone's
 * position in the list. InitializeArray keeps a pointer to the caller's zones, not a copy, so that
 * vector must stay in place, without growing or moving, while GetUIElement is used.
 */
#include "game/ui/widgets/SliderImagesManager.h"

#include "platform/engine/World.h"

namespace breakroom::game {

namespace engine = platform::engine;

void SliderImagesManager::InitializeArray(const std::vector<SliderZone>& zones) {
    DestroyAndNullifyArray();
    // Set before the template test; without a template sliderControllers stays empty, so
    // GetUIElement finds no index in range and returns nullptr.
    _zones = zones.data();
    const engine::ObjectTemplate* section = sourceSectionTemplate.Get();
    if (!section) {
        if (!zones.empty())
            world().log.Error("SliderImagesManager '{}': no sourceSectionTemplate is set",
                              gameObject().Path());
        return;
    }
    engine::RectTransform* rect = gameObject().rectTransform();
    const float width = rect ? rect->rect().width : 0.0f;
    sliderControllers.reserve(zones.size());
    for (const SliderZone& zone : zones) {
        engine::InstantiateParams at;
        at.parent = &gameObject();
        engine::SceneObject* copy = world().Instantiate(*section, at);
        if (copy)
            copy->SetGenerated(true);
        auto* item = copy ? copy->GetComponent<SliderImageItemController>() : nullptr;
        if (item)
            item->Initialize(width, zone);
        // A null entry is kept when a section could not be made, so that index i here still
        // belongs to zone i.
        sliderControllers.emplace_back(item);
    }
}

SliderImageItemController* SliderImagesManager::GetUIElement(const SliderZone& zone) {
    if (!_zones)
        return nullptr;
    // The zone's address gives its index, so a copy of a zone will not do; it must be an element
    // of the vector itself.
    const auto index = &zone - _zones;
    if (index < 0 || static_cast<std::size_t>(index) >= sliderControllers.size())
        return nullptr;
    return sliderControllers[static_cast<std::size_t>(index)].Get();
}

void SliderImagesManager::DestroyAndNullifyArray() {
    for (auto& item : sliderControllers) {
        if (auto* c = item.Get())
            world().Destroy(c->gameObject());
    }
    sliderControllers.clear();
    _zones = nullptr;
}

}  // namespace breakroom::game
