#pragma once

#include "game/presentation/UIlocalizedText.h"

namespace ninefold {

/// A rich text label that shows the translation of its key. The engine's labels have no rich
/// markup, so it shows its text exactly as the plain label does.
class UIlocalizedTMP : public UIlocalizedText {
    NF_OBJECT(UIlocalizedTMP, UIlocalizedText)
};

}  // namespace ninefold
