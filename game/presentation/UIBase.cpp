/*
 * Connects a translation key to whatever a subclass draws. Enabling, SetKey and the manager's
 * language event all lead to UpdateLabel, which looks the key up and passes the text to the
 * virtual ReceivedTranslation. The manager is fetched on first use and then kept.
 */
#include "game/presentation/UIBase.h"

#include "engine/core/Action.h"
#include "engine/core/SceneObject.h"
#include "game/presentation/LocalizationManager.h"

namespace ninefold {

LocalizationManager& UIBase::Manager() {
    if (!m_LocalizationManager) {
        m_LocalizationManager = nf::Ref<LocalizationManager>(&LocalizationManager::Instance());
    }
    return *m_LocalizationManager;
}

void UIBase::SetKey(const std::string& key) {
    labelTextKey = key;
    UpdateLabel();
}

void UIBase::UpdateLabel() {
    ReceivedTranslation(Manager().GetTranslation(labelTextKey));
}

void UIBase::OnEnable() {
    UpdateLabel();
    // A label enabled before the table is loaded shows its bare key at first; this subscription
    // corrects it once the language is set.
    Manager().OnLanguageChange.Add(nf::Action::Of<&UIBase::UpdateLabel>(*this));
}

void UIBase::OnDisable() {
    // Only the manager already fetched: asking for the instance here could make a blank one
    // while the scene is torn down.
    if (m_LocalizationManager) {
        // The action must name the same method and object as the one added in OnEnable, or the
        // subscription would not be matched.
        m_LocalizationManager->OnLanguageChange.Remove(nf::Action::Of<&UIBase::UpdateLabel>(*this));
    }
}

nf::Label* UIBase::LabelOf(nf::Ref<nf::Label>& slot) {
    if (!slot) slot = Owner().GetComponent<nf::Label>();
    if (!slot && !reportedNoLabel_) {
        reportedNoLabel_ = true;
        GetWorld().GetLog().Error("{0} on \"{1}\" has no Label to show the key \"{2}\"",
                                  Type().Name(), Owner().Name(), labelTextKey);
    }
    return slot.Get();
}

}  // namespace ninefold
