#pragma once
// GamePopups: the popups the game shows by itself on the menu: a welcome message on the very
// first start, and "New minigame unlocked!" for each minigame of the catalogue the level
// counter has unlocked since it was last announced. They are asked for on the menu's first
// frame (or announceDelay seconds later) and queue behind each other.
// What was announced is kept in the stored settings ("WelcomeShown", "Announced <name>"), so
// each message is met once. onMinigameUnlocked runs once for each request that announced at
// least one unlock (the menu shows its short message on it).

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace breakroom::platform::engine {
class World;
}

namespace breakroom::game {

struct PopupData;

class GamePopups : public platform::engine::Component {
public:
    static constexpr const char* kWelcomeShownKey = "WelcomeShown";
    static constexpr const char* kAnnouncedPrefix = "Announced ";

    // Editor-set fields: the texts are tags of the localization table (or plain texts).
    float announceDelay = 0.0f;  // seconds of scaled time after the first frame
    std::string welcomeTitle = "popup.welcome.title.text";
    std::string welcomeText = "popup.welcome.text";
    std::string unlockTitle = "popup.unlock.title.text";
    // "{0}" is replaced by the minigame's name.
    std::string unlockText = "popup.unlock.format";
    platform::engine::WiredEvent<> onMinigameUnlocked;

    // Stores the welcome and every catalogued minigame's unlock as announced, so that none of
    // these popups comes up over the menu (pictures and checks of the menu's own windows).
    static void CountAllAsShown(platform::engine::World& world);

    // Requests whatever is due now; returns how many popups were asked for.
    int ShowPending();

    PopupData WelcomePopup() const;
    PopupData UnlockPopup(const std::string& minigame) const;

protected:
    void Start() override;

private:
    platform::engine::Routine AnnounceLater();
};

}  // namespace breakroom::game
