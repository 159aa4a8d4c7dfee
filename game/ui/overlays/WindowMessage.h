#pragma once
// WindowMessage: a text message that closes itself. SetMessage puts the text into
// `messageText`, cancels a pending auto-close and starts a new one that closes the window after
// `autoCloseTime` seconds of scaled time; it does not open the window (callers open it through
// the window manager). A new message during the wait restarts the wait.

#include <string>

#include "game/ui/windows/WindowBaseAnimated.h"
#include "platform/engine/Routine.h"
#include "platform/ui/TextGraphic.h"

namespace breakroom::game {

class WindowMessage : public WindowBaseAnimated {
public:
    platform::engine::Ref<platform::ui::TextGraphic> messageText;

    void SetMessage(std::string message, float autoCloseTime);
    // The text shown now (for tools and tests).
    std::string CurrentMessage() const;

private:
    platform::engine::Routine AutoClose(float seconds);
    platform::engine::RoutineHandle autoCloseRoutine;
};

}  // namespace breakroom::game
