#pragma once
// BombPart: a button or cable of the bomb that the player works with a tap. A tap that hits
// the part's collider (see BombTapInput) presses it: a button sinks in and springs back, a
// cable is cut (its children hidden but `cutPiece`, which is shown), and onPressed reports the
// part, which the scene hands to BombSequenceController.ValidateSequence.

#include <cstdint>

#include "game/minigames/bomb/BombSequenceStep.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"

namespace breakroom::game {

class BombPart : public platform::engine::Component {
public:
    Sequence part = Sequence::BlueButton;
    // Cables are cut; buttons are pushed.
    bool isCable = false;
    // Shown in place of a cut cable.
    platform::engine::Ref<platform::engine::SceneObject> cutPiece;
    // How far (metres, along the part's own -Y) a pressed button sinks, and for how long.
    float pressDepth = 0.03f;
    float pressSeconds = 0.25f;
    platform::engine::WiredEvent<std::int32_t> onPressed;

    // Works the part: a cut cable cannot be worked again.
    void Press();
    bool IsCut() const { return _cut; }
    std::int32_t Presses() const { return _presses; }

protected:
    void OnEnable() override;

private:
    bool _cut = false;
    std::int32_t _presses = 0;
};

}  // namespace breakroom::game
