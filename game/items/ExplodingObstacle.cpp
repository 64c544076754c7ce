/*
 * Plays one animation per circle and answers the player's touch in a fixed sequence: sound,
 * damage, talk, removal, quest count.
 */
#include "game/items/ExplodingObstacle.h"

#include "game/core/QuestCounts.h"
#include "game/player/PlayerController.h"
#include "game/player/TalkingPlayer.h"
#include "game/presentation/SoundManager.h"

namespace ninefold {

void ExplodingObstacle::ApplyCircleStyle() {
    const int c = CurrentCircleIndex();
    // An index past the array or an empty entry keeps the present animation: with three
    // controllers, index 3 returns here.
    if (c < 0 || c >= static_cast<int>(controllers.size()) || !controllers[c]) return;
    // An assigned animator wins; otherwise the one on this object is looked up and kept.
    if (!animator) animator = GetComponent<nf::Animator>();
    if (animator) animator->SetController(controllers[c]);
}

void ExplodingObstacle::OnTriggerEnter(nf::SceneObject& other) {
    if (other.Tag() != PlayerTag) return;
    SoundManager::Instance().SetNoOrganic();
    if (auto player = other.GetComponent<PlayerController>()) player->TakeDamage(Damage());
    if (auto talk = other.GetComponent<TalkingPlayer>()) talk->SetTalk("player_danger");
    RemoveItem();
    CountQuestSabatage();
}

}  // namespace ninefold
