#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "game/player/TalkBubbleSO.h"

namespace ninefold {

/// The character's speech bubble. A situation key shows it with the picture the bubble data
/// gives that key; it hides again a little later in real time, so it goes on a paused screen too.
class TalkingPlayer : public nf::Behaviour {
    NF_OBJECT(TalkingPlayer, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<TalkingPlayer>& type);

    std::string emptyString;                 ///< authored; nothing reads it
    nf::Ref<nf::SceneObject> panel;          ///< the bubble
    nf::Ref<nf::SpriteRenderer> spriteTalk;  ///< the picture inside the bubble
    nf::Ref<nf::Sprite> dialog;              ///< talking to someone
    nf::Ref<nf::Sprite> door;                ///< a way out: tunnels
    nf::Ref<nf::Sprite> action;              ///< something to do: the quest board, the shop
    nf::Ref<nf::Sprite> upgrade;             ///< a statue to raise
    nf::Ref<nf::Sprite> danger;              ///< a hazard close by
    nf::Ref<TalkBubbleSO> bubbleData;        ///< timing and key pictures; "TalkBubble" if unset

    /// Shows the bubble with the picture of `key` and starts the routine that hides it. Every call
    /// starts its own routine and none is stopped: the earliest one still running hides it.
    void SetTalk(const std::string& key);

private:
    nf::Routine Talk();
    TalkBubbleSO* BubbleData();
    const nf::Ref<nf::Sprite>& PictureOf(BubblePicture picture) const;
};

}  // namespace ninefold
