#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "game/presentation/UIlocalizedTMP.h"

namespace ninefold {

/// One giver's card on the quest board. The quest manager fills it; the card's own image is
/// the frame it tints by whether the giver's skin is open.
class QuestPanel : public nf::Behaviour {
    NF_OBJECT(QuestPanel, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<QuestPanel>& type) {
        type.Field("questImageCharacter", &QuestPanel::questImageCharacter)
            .Field("characterName", &QuestPanel::characterName)
            .Field("counter", &QuestPanel::counter)
            .Field("lockImage", &QuestPanel::lockImage)
            .Field("giverButton", &QuestPanel::giverButton)
            .Field("niche", &QuestPanel::niche)
            .Field("niches", &QuestPanel::niches);
    }

    nf::Ref<nf::UiImage> questImageCharacter;  ///< the giver's skin picture
    nf::Ref<UIlocalizedTMP> characterName;     ///< the giver's name
    nf::Ref<nf::Label> counter;                ///< completed and needed quests
    nf::Ref<nf::SceneObject> lockImage;        ///< shown while the giver's skin is locked
    nf::Ref<nf::Button> giverButton;           ///< asks this giver for a quest
    nf::Ref<nf::UiImage> niche;                ///< where the giver stands, in the circle's look
    std::vector<nf::Ref<nf::Sprite>> niches;   ///< that look, one per circle from the First

    /// The card's own image, the one the quest manager tints; null when it has none.
    nf::UiImage* Frame() const;
};

}  // namespace ninefold
