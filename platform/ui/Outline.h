#pragma once
// Outline: four shadows of the graphic, one towards each corner by effectDistance, which draw
// a border of effectColor round it.

#include "platform/ui/Shadow.h"

namespace breakroom::platform::ui {

class Outline : public Shadow {
public:
    void ModifyMesh(UIMesh& mesh) const override;
};

}  // namespace breakroom::platform::ui
