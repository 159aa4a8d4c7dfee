#pragma once
// EnemyData: one enemy of the catalogue, an object template named by resource name. The
// template is an enemy character whose root carries an EnemyCompetitor.

#include "game/flow/TemplateReference.h"

namespace breakroom::game {

struct EnemyData {
    TemplateReference Template;
};

}  // namespace breakroom::game
