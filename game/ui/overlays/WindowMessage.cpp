#include "game/ui/overlays/WindowMessage.h"

#include <cmath>

namespace breakroom::game {

void WindowMessage::SetMessage(std::string message, float autoCloseTime) {
    if (auto* label = messageText.Get())
        label->text = std::move(message);
    StopRoutine(autoCloseRoutine);
    // A time that is not a number would never end the wait: it closes at once instead.
    if (!std::isfinite(autoCloseTime))
        autoCloseTime = 0;
    autoCloseRoutine = StartRoutine(AutoClose(autoCloseTime));
}

std::string WindowMessage::CurrentMessage() const {
    auto* label = messageText.Get();
    return label ? label->text : std::string();
}

platform::engine::Routine WindowMessage::AutoClose(float seconds) {
    co_await platform::engine::WaitSeconds{seconds};
    Close();
}

}  // namespace breakroom::game
