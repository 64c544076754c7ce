#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace ninefold {

/// Bobs a statue's floating icon up and down for ever, back to the same height each cycle.
class StatueIconMove : public nf::Behaviour {
    NF_OBJECT(StatueIconMove, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<StatueIconMove>& type) {
        type.Field("moveDistance", &StatueIconMove::moveDistance)
            .Field("duration", &StatueIconMove::duration);
    }

    float moveDistance = 0.2f;  ///< world units risen above the starting height
    float duration = 1.0f;      ///< seconds of each half of the cycle

    /// A half cycle too long for a value animation.
    std::string AuthoredProblem() const override;

protected:
    void OnStart() override;
};

}  // namespace ninefold
