/*
 * Shows one sprite per circle and answers the player's entry with sound, damage and talk; nothing
 * here removes the obstacle, so it stays ready for the next entry.
 */
#include "game/items/StaticObstacle.h"

#include "game/player/PlayerController.h"
#include "game/player/TalkingPlayer.h"
#include "game/presentation/SoundManager.h"

namespace ninefold {

void StaticObstacle::ApplyCircleStyle() {
    ShowCircleSprite(sprites);
}

void StaticObstacle::OnTriggerEnter(nf::SceneObject& other) {
    if (other.Tag() != PlayerTag) return;
    SoundManager::Instance().SetNoOrganic();
    if (auto player = other.GetComponent<PlayerController>()) player->TakeDamage(Damage());
    if (auto talk = other.GetComponent<TalkingPlayer>()) talk->SetTalk("player_danger");
}

}  // namespace ninefold
