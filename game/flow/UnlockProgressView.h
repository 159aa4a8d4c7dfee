#pragma once
// The menu's view of the unlock progress: how far the player has come towards the next
// minigame. On its first frame, and whenever it is enabled again, it asks the catalogue to publish
// the progress for the current level (SetGameToUnlock, then UpdateCurrentGameUnlockPercent), then
// shows what the catalogue published into its variables: the bar's fill from the current
// percentage, the next minigame's name and picture. Once everything is unlocked the bar is full,
// the picture is the catalogue's reward picture and the name reads `allUnlockedText`.
//
// The variable references name the same variables as those bound in the catalogue asset.

#include <string>

#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextGraphic.h"
#include "platform/vscript/VariableReference.h"

namespace breakroom::game {

class UnlockProgressView : public platform::engine::Component {
public:
    platform::engine::Ref<platform::ui::Image> bar;  // a Filled image
    platform::engine::Ref<platform::ui::TextGraphic> nameLabel;
    platform::engine::Ref<platform::ui::Image> picture;
    platform::vscript::VariableReference percent, name, sprite, allUnlocked;
    // A tag of the localization table (or a plain text), read through the scripting layer's
    // localization.
    std::string allUnlockedText = "menu.allunlocked.text";
    // Off: only show what the variables hold (someone else publishes).
    bool publishOnEnable = true;

    // The catalogue publishes the progress of the current level, then Refresh.
    void Publish();
    // Shows the variables as they are now.
    void Refresh();

protected:
    // The first showing waits for Start, so that loading the scene leaves the authored
    // values in place (what a tool writes back is what the file says).
    void Start() override;
    void OnEnable() override;

private:
    void Show();
    bool _started = false;
};

}  // namespace breakroom::game
