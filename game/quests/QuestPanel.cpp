/*
 * Looks up the card's frame image afresh on each call.
 */
#include "game/quests/QuestPanel.h"

namespace ninefold {

nf::UiImage* QuestPanel::Frame() const {
    const nf::Ref<nf::UiImage> image = GetComponent<nf::UiImage>();
    return image.Get();
}

}  // namespace ninefold
