#include "game/flow/UnlockProgressView.h"
#include "platform/vscript/Localization.h"

#include <algorithm>
#include <cmath>

#include "game/flow/MiniGamesData.h"
#include "platform/ui/Sprite.h"
#include "platform/vscript/Value.h"

namespace breakroom::game {

using platform::vscript::Value;

void UnlockProgressView::Start() {
    _started = true;
    Show();
}

void UnlockProgressView::OnEnable() {
    if (_started)
        Show();
}

void UnlockProgressView::Show() {
    if (publishOnEnable) {
        Publish();
    } else {
        Refresh();
    }
}

void UnlockProgressView::Publish() {
    if (MiniGamesData* catalogue = MiniGamesData::Instance()) {
        catalogue->SetGameToUnlock();
        catalogue->UpdateCurrentGameUnlockPercent();
    } else {
        world().log.Error("UnlockProgressView '{}': the data asset \"{}\" is missing",
                          gameObject().Path(), MiniGamesData::kResourceName);
    }
    Refresh();
}

void UnlockProgressView::Refresh() {
    // Variables that were never published read as none: an empty bar, no name, no picture.
    const bool done = allUnlocked.IsSet() && allUnlocked.Get(nullptr).CastBool().value_or(false);
    if (auto* fill = bar.Get()) {
        const std::optional<float> p =
            percent.IsSet() ? percent.Get(nullptr).ConvertNumber() : std::nullopt;
        fill->fillAmount = p && std::isfinite(*p) ? std::clamp(*p, 0.0f, 1.0f) : 0.0f;
    }
    if (auto* label = nameLabel.Get())
        label->text = done ? platform::vscript::ScriptLocalization::Of(world()).Localize(
                                 platform::vscript::LocalizedString{allUnlockedText})
                           : (name.IsSet() ? name.Get(nullptr).ToText() : "");
    if (auto* image = picture.Get()) {
        platform::engine::Resource* asset = sprite.IsSet() ? sprite.Get(nullptr).asset() : nullptr;
        // The catalogue's pictures are resources by name, and a picture file is both a
        // texture and a sprite of that name: the sprite is what an image draws.
        auto* shown = dynamic_cast<platform::ui::Sprite*>(asset);
        if (!shown && asset)
            shown = world().resources.Load<platform::ui::Sprite>(asset->name());
        image->sprite = shown;
        // Without a picture an image draws a plain block of its colour: hide it instead.
        image->SetEnabled(shown != nullptr);
    }
}

}  // namespace breakroom::game
