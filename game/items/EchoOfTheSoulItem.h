#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/common/EventSystemSO.h"
#include "game/level/BaseLevelItem.h"

namespace ninefold {

/// A soul pick-up: touching it gives the character mana and an echo of a soul, once.
class EchoOfTheSoulItem : public BaseLevelItem {
    NF_OBJECT(EchoOfTheSoulItem, BaseLevelItem)

public:
    static void Reflect(nf::TypeBuilder<EchoOfTheSoulItem>& type) {
        type.Field("echoOfTheSoulGO", &EchoOfTheSoulItem::echoOfTheSoulGO)
            .Field("PlayerTag", &EchoOfTheSoulItem::PlayerTag)
            .Field("eventSystemSo", &EchoOfTheSoulItem::eventSystemSo)
            .Field("mrCollectReward", &EchoOfTheSoulItem::mrCollectReward);
    }

    nf::Ref<nf::SceneObject> echoOfTheSoulGO;  ///< the pick-up's object; its own when not authored
    std::string PlayerTag = "Player";          ///< the character's tag
    nf::Ref<EventSystemSO> eventSystemSo;      ///< the event channel told of the echo
    std::int32_t mrCollectReward = 3;          ///< mana given to the character

    /// Looks the same in every circle.
    void ApplyCircleStyle() override {}

protected:
    void OnStart() override;
    void OnTriggerEnter(nf::SceneObject& other) override;

private:
    bool collected_ = false;  // the first touch took it; later ones find nothing
};

}  // namespace ninefold
