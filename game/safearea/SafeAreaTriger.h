#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/safearea/SafeArea.h"

namespace ninefold {

/// The safe area's entry zone: the character walking in ends the level behind it, walking out
/// puts the camera back on the run.
class SafeAreaTriger : public nf::Behaviour {
    NF_OBJECT(SafeAreaTriger, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<SafeAreaTriger>& type) {
        type.Field("safeArea", &SafeAreaTriger::safeArea);
    }

    static constexpr const char* kPlayerTag = "Player";

    nf::Ref<SafeArea> safeArea;  ///< the safe area this zone belongs to

protected:
    void OnTriggerEnter(nf::SceneObject& other) override;
    void OnTriggerExit(nf::SceneObject& other) override;
};

}  // namespace ninefold
