#pragma once

#include "game/presentation/UIBase.h"

namespace ninefold {

/// A rich text label that shows the translation of its key.
class UIlocalizedTMP : public UIBase {
    NF_OBJECT(UIlocalizedTMP, UIBase)

public:
    /// The label on the same object.
    nf::Label* Label() { return LabelOf(m_Label); }

protected:
    void ReceivedTranslation(const std::string& text) override;

private:
    nf::Ref<nf::Label> m_Label;
};

}  // namespace ninefold
