/*
 * Fills the certificate in two stages: OnStart gathers the number labels under the reward panel,
 * then Enable writes the title, the circle's two pictures and the three amounts. Unless the labels
 * were authored, Enable has to come after OnStart to have anywhere to put the amounts. Gaps in the
 * authored lists are logged once and the rest is still filled in.
 */
#include "game/safearea/TunnelComplete.h"

#include <functional>
#include <string>

#include <fmt/format.h>

#include "engine/core/World.h"
#include "game/presentation/LocalizationManager.h"

namespace ninefold {

namespace {
// Every label below `object`, in hierarchy order (the object's own first, then depth first).
void CollectLabels(nf::SceneObject& object, std::vector<nf::Ref<nf::Label>>& labels) {
    for (const auto& label : object.GetComponents<nf::Label>())
        labels.push_back(label);
    // Taking the parent before its children fixes the label order, and that order decides which
    // amount each label shows.
    for (int i = 0; i < object.ChildCount(); ++i)
        CollectLabels(object.Child(i), labels);
}
}  // namespace

void TunnelComplete::OnStart() {
    if (!rewardPanel) return;
    // The list is also an authored field; without clearing it, authored labels would stay in front
    // and take the amounts.
    rewardPannelTexts.clear();
    CollectLabels(*rewardPanel, rewardPannelTexts);
}

nf::Ref<nf::Label> TunnelComplete::Description() {
    if (!m_Description) m_Description = Owner().GetComponentInChildren<nf::Label>(true);
    return m_Description;
}

void TunnelComplete::Enable(int soulsAmount, int demonsAmount, int materialAmount,
                            CirclesOfHell circlOfHell) {
    if (auto description = Description()) description->text = Title(circlOfHell);

    const int index = static_cast<int>(circlOfHell);
    if (index >= 0 && index < nf::EnumCount<CirclesOfHell>()) {
        const auto size = static_cast<std::size_t>(index);
        // Both pictures change together or not at all: with 9 backgrounds and 8 buttons, circle
        // index 8 leaves both as they were and reports 8, the shorter length.
        if (size < poolSerts.size() && size < poolBtns.size()) {
            if (bgRewardPanel) bgRewardPanel->sprite = poolSerts[size];
            if (buttonImage) buttonImage->sprite = poolBtns[size];
        } else {
            ReportOnce(reportedPictures_, "pictures", std::min(poolSerts.size(), poolBtns.size()));
        }
    }

    // This order must match the labels' order in the hierarchy. With only two labels, souls and
    // demon souls are shown and the materials are left out.
    const int amounts[] = {soulsAmount, demonsAmount, materialAmount};
    if (rewardPannelTexts.size() < 3)
        ReportOnce(reportedLabels_, "labels", rewardPannelTexts.size());
    for (std::size_t i = 0; i < 3 && i < rewardPannelTexts.size(); ++i) {
        if (rewardPannelTexts[i]) rewardPannelTexts[i]->text = std::to_string(amounts[i]);
    }
}

std::string TunnelComplete::Title(CirclesOfHell circle) const {
    std::string name = nf::EnumName(circle);
    const auto& localization = LocalizationManager::Instance();
    const std::string format = localization.GetTranslation(kTitleKey);
    // The English title names the circle as the game does everywhere; other languages use
    // their own word for it.
    if (localization.CurrentLang() != LocalizationManager::enLang) {
        name = localization.GetTranslation(kCircleNameKeyPrefix + name);
    }
    // The pattern comes from a translation, so it can only be checked at run time. A malformed
    // one, such as an unclosed brace, throws, and its raw text then serves as the title.
    try {
        return fmt::format(fmt::runtime(format), name);
    } catch (const fmt::format_error& error) {
        GetWorld().GetLog().Error("The translation of {0} is not a title: {1}", kTitleKey,
                                  error.what());
        return format;
    }
}

// The caller passes its own flag by reference, so a report about pictures does not silence a later
// one about labels.
void TunnelComplete::ReportOnce(bool& reported, const char* what, std::size_t count) {
    if (reported) return;
    reported = true;
    GetWorld().GetLog().Error("TunnelComplete on \"{0}\" has {1} {2}, fewer than it needs",
                              Owner().Name(), count, what);
}

}  // namespace ninefold
