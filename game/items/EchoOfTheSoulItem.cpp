#include "game/items/EchoOfTheSoulItem.h"

#include "engine/physics/Collider.h"
#include "game/core/QuestCounts.h"
#include "game/player/PlayerController.h"
#include "game/presentation/SoundManager.h"

namespace ninefold {

void EchoOfTheSoulItem::OnStart() {
    if (!echoOfTheSoulGO) echoOfTheSoulGO = nf::Ref<nf::SceneObject>(Owner());
}

void EchoOfTheSoulItem::OnTriggerEnter(nf::SceneObject& other) {
    if (collected_ || other.Tag() != PlayerTag) return;
    collected_ = true;
    SoundManager::Instance().SetManaPick();
    if (auto player = other.GetComponent<PlayerController>()) player->CollectMP(mrCollectReward);
    if (eventSystemSo) eventSystemSo->OnEchoOfSoulRaised();
    // The wisp is taken at the first touch: nothing of it may be touched or seen while its
    // burst plays out.
    for (const auto& collider : Owner().GetComponents<nf::Collider>())
        collider->SetEnabled(false);
    if (nf::SpriteRenderer* renderer = ItemSpriteRenderer()) renderer->SetEnabled(false);
    RemoveItem();
    CountQuestCollect();
}

}  // namespace ninefold
