#include "game/items/FlyingEnemy.h"

namespace ninefold {

// The step a contact begins in counts as a step inside the reach, like every later one.
void FlyingEnemy::OnTriggerEnter(nf::SceneObject& other) {
    Chase(other);
}

void FlyingEnemy::OnTriggerStay(nf::SceneObject& other) {
    Chase(other);
}

void FlyingEnemy::Chase(nf::SceneObject& other) {
    if (other.Tag() != "Player") return;
    MoveToPoint(other, speed);
}

}  // namespace ninefold
