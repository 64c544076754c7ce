#pragma once

#include "game/common/GenericFactory.h"
#include "game/player/PlayerController.h"

namespace ninefold {

/// Makes a new character from the character template for every run and every stay in the
/// safe area.
class PlayerFactory final : public GenericFactory<PlayerController> {
    NF_OBJECT(PlayerFactory, GenericFactory<PlayerController>)
};

}  // namespace ninefold
