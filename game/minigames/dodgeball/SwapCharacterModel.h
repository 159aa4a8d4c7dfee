#pragma once
// SwapCharacterModel: the opening show of the dodgeball match. The character wears each model
// of `models` in list order for `seconds`, `changeModelTimes` changes in all (wrapping round
// the list), and then onCompleteRandomModelSwap is raised once per show.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Routine.h"

namespace breakroom::platform::character {
class Character;
}  // namespace breakroom::platform::character

namespace breakroom::game {

class SwapCharacterModel : public platform::engine::Component {
public:
    platform::engine::Ref<platform::character::Character> character;
    std::vector<platform::engine::Ref<platform::engine::ObjectTemplate>> models;
    // How many model changes the show makes (not below 0).
    int changeModelTimes = 0;
    // Seconds each model is worn.
    float seconds = 0.25f;
    platform::engine::WiredEvent<> onCompleteRandomModelSwap;

    // Starts the show. Before this component's first frame the pauses are single frames.
    void ExecuteRandomCharacterSwap();

    bool IsSwapping() const { return _isSwapping; }

protected:
    void Start() override;

private:
    platform::engine::Routine Swap();
    void ChangeTo(int index);

    bool _waitPrepared = false;
    float _preparedSeconds = 0;
    bool _isSwapping = false;
};

}  // namespace breakroom::game
