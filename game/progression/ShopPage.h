#pragma once

#include <string>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace ninefold::pack_page {

// What the three pack pages share: labels written as they stand, buttons bound while shown.

/// Writes `value` in plain decimal into `label`, when there is one.
inline void SetNumber(const nf::Ref<nf::Label>& label, int value) {
    if (label) label->text = std::to_string(value);
}
/// Writes `text` as it stands into `label`, when there is one.
inline void SetText(const nf::Ref<nf::Label>& label, const std::string& text) {
    if (label) label->text = text;
}
/// Binds `call` to the clicks of `button`, when there is one.
inline void Listen(const nf::Ref<nf::Button>& button, const nf::Action& call) {
    if (button) button->Clicked().Add(call);
}
/// Unbinds `call` from `button` again.
inline void StopListening(const nf::Ref<nf::Button>& button, const nf::Action& call) {
    if (button) button->Clicked().Remove(call);
}

}  // namespace ninefold::pack_page
