#pragma once

#include "engine/reflect/Serialize.h"

namespace ninefold {

/// What a circle pays once, the first time the player reaches it through its story tunnel.
class Reward {
    NF_RECORD(Reward)

public:
    static void Reflect(nf::TypeBuilder<Reward>& type) {
        type.Field("echoOfSoulQuantity", &Reward::echoOfSoulQuantity)
            .Field("echoesOfDemonSoulsQuantity", &Reward::echoesOfDemonSoulsQuantity)
            .Field("materialCount", &Reward::materialCount);
    }

    /// Echoes of souls given.
    int EchoOfSoulQuantity() const { return echoOfSoulQuantity; }
    /// Echoes of demon souls given.
    int EchoesOfDemonSoulsQuantity() const { return echoesOfDemonSoulsQuantity; }
    /// Craft materials given to that circle's record.
    int MaterialCount() const { return materialCount; }

private:
    int echoOfSoulQuantity = 0;
    int echoesOfDemonSoulsQuantity = 0;
    int materialCount = 0;
};

}  // namespace ninefold
