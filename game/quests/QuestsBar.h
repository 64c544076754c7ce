#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UiImage.h"
#include "game/player/BarBase.h"
#include "game/quests/QuestsDatabase.h"

namespace ninefold {

/// The heads-up strip with the taken quest's progress. It is hidden by transparency alone: its
/// objects stay enabled and its slider keeps the last values it showed.
class QuestsBar : public BarBase {
    NF_OBJECT(QuestsBar, BarBase)

public:
    static void Reflect(nf::TypeBuilder<QuestsBar>& type) {
        type.Field("questsData", &QuestsBar::questsData)
            .Field("barBackgrounds", &QuestsBar::barBackgrounds);
    }

    nf::Ref<QuestsDatabase> questsData;                ///< "QuestsDatabase", loaded on first use
    std::vector<nf::Ref<nf::UiImage>> barBackgrounds;  ///< the bar's pictures, taken when enabled

    /// Shows the bar's pictures and its slider opaque.
    void EnableBar();
    /// Makes the bar's pictures and its slider invisible.
    void DisableBar();

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    QuestsDatabase* QuestData();
    void SetAlpha(float alpha);
};

}  // namespace ninefold
