#include "game/minigames/dodgeball/SwapCharacterModel.h"

#include "platform/character/Character.h"
#include "platform/character/CharacterAnimator.h"
#include "platform/engine/World.h"

namespace breakroom::game {

using platform::engine::Routine;
using platform::engine::WaitFrame;
using platform::engine::WaitSeconds;

void SwapCharacterModel::Start() {
    // The pause is fixed at the first frame: later edits of `seconds` do not change it.
    _preparedSeconds = seconds;
    _waitPrepared = true;
}

void SwapCharacterModel::ExecuteRandomCharacterSwap() {
    StartRoutine(Swap());
}

void SwapCharacterModel::ChangeTo(int index) {
    auto* c = character.Get();
    auto* animator = c ? c->animator() : nullptr;
    if (!animator) {
        world().log.Error("SwapCharacterModel '{}' has no character with an animator to dress",
                          gameObject().Path());
        return;
    }
    const platform::engine::ObjectTemplate* model = models[static_cast<std::size_t>(index)].Get();
    if (!model) {
        world().log.Error("SwapCharacterModel '{}': model {} is not set", gameObject().Path(),
                          index);
        return;
    }
    animator->ChangeModel(*model);
}

Routine SwapCharacterModel::Swap() {
    _isSwapping = true;
    const int count = static_cast<int>(models.size());
    if (count == 0 && changeModelTimes > 0) {
        // Nothing to wear: the show still ends, so the match does not wait for it forever.
        world().log.Error("SwapCharacterModel '{}' has no models to show", gameObject().Path());
    } else {
        for (int i = 0; i < changeModelTimes; ++i) {
            ChangeTo(i % count);
            if (_waitPrepared)
                co_await WaitSeconds{_preparedSeconds};
            else
                co_await WaitFrame{};
        }
    }
    _isSwapping = false;
    onCompleteRandomModelSwap.Invoke();
}

}  // namespace breakroom::game
