/*
 * Adds each interface component class, from the canvas to the text field, to the registry it is
 * given; a new component that templates should name needs its own line here.
 */
#include "engine/ui/UiTypes.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

namespace nf {

void RegisterUiTypes(TypeRegistry& types) {
    types.Add<Canvas>();
    types.Add<UiRect>();
    types.Add<UiImage>();
    types.Add<Label>();
    types.Add<ModalPanel>();
    types.Add<Button>();
    types.Add<Slider>();
    types.Add<Toggle>();
    types.Add<TextInput>();
}

}  // namespace nf
