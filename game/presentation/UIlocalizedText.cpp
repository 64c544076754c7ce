/*
 * Writes a received translation to the label; without a label nothing happens.
 */
#include "game/presentation/UIlocalizedText.h"

namespace ninefold {

void UIlocalizedText::ReceivedTranslation(const std::string& text) {
    if (nf::Label* label = Label()) label->text = text;
}

}  // namespace ninefold
