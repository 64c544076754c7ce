#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"

namespace ninefold {

class LocalizationManager;

/// Base of the labels that show the translation of a key: they show it whenever they are
/// enabled and again after every language change while they stay enabled.
class UIBase : public nf::Behaviour {
    NF_OBJECT(UIBase, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<UIBase>& type) {
        type.Field("labelTextKey", &UIBase::labelTextKey);
    }

    /// The translation key shown.
    std::string labelTextKey;

    /// Shows the translation of another key.
    void SetKey(const std::string& key);
    /// Shows the translation of `labelTextKey` in the current language.
    void UpdateLabel();

protected:
    /// Receives the text to show; the base shows nothing.
    virtual void ReceivedTranslation(const std::string& text) { (void)text; }
    /// The engine label on the same object, fetched into `slot` on first use; null, with one
    /// logged error, when the object has none.
    nf::Label* LabelOf(nf::Ref<nf::Label>& slot);

    void OnEnable() override;
    // Destruction passes through here too, so a destroyed label is never called back.
    void OnDisable() override;

private:
    LocalizationManager& Manager();

    nf::Ref<LocalizationManager> m_LocalizationManager;
    bool reportedNoLabel_ = false;
};

}  // namespace ninefold
