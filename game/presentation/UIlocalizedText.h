#pragma once

#include "game/presentation/UIBase.h"

namespace ninefold {

/// A plain text label that shows the translation of its key.
class UIlocalizedText : public UIBase {
    NF_OBJECT(UIlocalizedText, UIBase)

public:
    /// The label on the same object.
    nf::Label* Label() { return LabelOf(m_Label); }

protected:
    void ReceivedTranslation(const std::string& text) override;

private:
    nf::Ref<nf::Label> m_Label;
};

}  // namespace ninefold
