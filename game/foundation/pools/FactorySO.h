#pragma once
// A data asset that makes new members for a pool asset (PoolSO).

#include "platform/engine/Resources.h"

namespace breakroom::game {

template <typename T>
class FactorySO : public platform::engine::DataAsset {
public:
    virtual T Create() = 0;
};

}  // namespace breakroom::game
