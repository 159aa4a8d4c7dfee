#pragma once
// ActionSetImageFillAmount: sets an image's fill amount from a number (a constant or a
// variable read for the action's target). Nothing without an image; the list goes on at once.

#include "platform/engine/Object.h"
#include "platform/ui/Image.h"
#include "platform/vscript/Action.h"
#include "platform/vscript/Property.h"

namespace breakroom::game {

class ActionSetImageFillAmount : public platform::vscript::Action {
public:
    platform::engine::Ref<platform::ui::Image> image;
    platform::vscript::NumberProperty amount = 0.0f;

    bool InstantExecute(platform::engine::SceneObject* target,
                        platform::vscript::ActionList& actions, int index) override;
};

}  // namespace breakroom::game
