/*
 * Shows the speech bubble for a situation key and hides it after a wait in real time. SetTalk
 * turns the key into a BubblePicture through the bubble data, then into one of this object's own
 * sprites through PictureOf, and leaves the hiding to the Talk routine. Both steps go through
 * BubbleData and cope with it returning null.
 */
#include "game/player/TalkingPlayer.h"

#include "engine/core/World.h"

namespace ninefold {

void TalkingPlayer::Reflect(nf::TypeBuilder<TalkingPlayer>& type) {
    type.Field("emptyString", &TalkingPlayer::emptyString)
        .Field("panel", &TalkingPlayer::panel)
        .Field("spriteTalk", &TalkingPlayer::spriteTalk)
        .Field("dialog", &TalkingPlayer::dialog)
        .Field("door", &TalkingPlayer::door)
        .Field("action", &TalkingPlayer::action)
        .Field("upgrade", &TalkingPlayer::upgrade)
        .Field("danger", &TalkingPlayer::danger)
        .Field("bubbleData", &TalkingPlayer::bubbleData);
}

void TalkingPlayer::SetTalk(const std::string& key) {
    TalkBubbleSO* data = BubbleData();
    const auto picture = data ? data->PictureFor(key) : std::nullopt;
    if (!picture) {
        // The bubble still shows, with whatever picture it had, so the cue is not lost.
        GetWorld().GetLog().Warning("The speech bubble has no picture for the key \"{0}\"", key);
    } else if (spriteTalk) {
        spriteTalk->SetSprite(PictureOf(*picture));
    }
    if (panel) panel->SetActive(true);
    StartRoutine(Talk());
}

nf::Routine TalkingPlayer::Talk() {
    const TalkBubbleSO* data = BubbleData();
    // Without data the wait takes the default of a fresh TalkBubbleSO, 2 seconds, so the bubble
    // still closes.
    co_await nf::WaitRealSeconds(data ? data->showSeconds : TalkBubbleSO().showSeconds);
    if (panel) panel->SetActive(false);
}

TalkBubbleSO* TalkingPlayer::BubbleData() {
    // Loads on first need and keeps the result; an empty result is tried again on the next call.
    if (!bubbleData) bubbleData = GetWorld().GetAssets().Load<TalkBubbleSO>("TalkBubble");
    return bubbleData.Get();
}

const nf::Ref<nf::Sprite>& TalkingPlayer::PictureOf(BubblePicture picture) const {
    switch (picture) {
        case BubblePicture::door:
            return door;
        case BubblePicture::action:
            return action;
        case BubblePicture::upgrade:
            return upgrade;
        case BubblePicture::danger:
            return danger;
        case BubblePicture::dialog:
            // Leaves the switch for the shared return, which also covers a value outside the enum,
            // so a sprite reference always comes back.
            break;
    }
    return dialog;
}

}  // namespace ninefold
