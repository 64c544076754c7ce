#include "game/items/BasePlatform.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsBody.h"
#include "game/core/QuestCounts.h"
#include "game/player/PlayerController.h"
#include "game/presentation/SoundManager.h"

namespace ninefold {

void BasePlatform::OnStart() {
    if (!platformGO) platformGO = nf::Ref<nf::SceneObject>(Owner());
}

void BasePlatform::ApplyCircleStyle() {
    ShowCircleSprite(sprites);
}

void BasePlatform::RemoveItem() {
    if (platformGO) GetWorld().Destroy(*platformGO);
}

void BasePlatform::OnCollisionStart(const nf::Collision& collision) {
    // Moving up through the slab, or brushing it from below, is no landing.
    if (collision.relativeVelocity.y > 0) return;
    if (!collision.other || collision.other->Tag() != "Player") return;
    nf::SceneObject& player = *collision.other;

    const auto controller = player.GetComponent<PlayerController>();
    if (controller && controller->IsSturdyBoy()) {
        SoundManager::Instance().SetStoneDemonJump();
    } else {
        SoundManager::Instance().SetJump();
    }

    // A lifted or skill-driven character is static or kinematic: it hears the bounce but keeps
    // its course. The sideways speed is the one it came in with: the landing's friction has
    // already eaten into the body's velocity by the time contacts are told.
    if (auto body = player.GetComponent<nf::PhysicsBody>();
        body && body->GetBodyType() == nf::BodyType::Dynamic) {
        const auto own = GetComponent<nf::PhysicsBody>();
        const float platformX = own ? own->Velocity().x : 0.0f;
        body->SetVelocity({collision.relativeVelocity.x + platformX, jumpForce});
    }

    if (!wasJumped) {
        CountQuestWalk();
        wasJumped = true;
    }
}

}  // namespace ninefold
