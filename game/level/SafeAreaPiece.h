#pragma once

#include "engine/core/Behaviour.h"
#include "game/level/BaseLevelItem.h"

namespace ninefold {

/// The piece a level attaches above its top layer to end there: the safe area. The level only
/// places it and has it make itself ready for the current circle; what the piece holds belongs
/// to the safe area, above the level.
class SafeAreaPiece : public BaseLevelItem {
    NF_OBJECT(SafeAreaPiece, BaseLevelItem)

public:
    static void Reflect(nf::TypeBuilder<SafeAreaPiece>&) {}

    /// Takes the current circle's record and restyles the piece for the current circle.
    virtual void InitializeSafeArea() = 0;
};

}  // namespace ninefold
