#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/common/Singleton.h"

namespace ninefold {

/// The consent dialog about personalised advertisements. The answer is stored under "GDRP"
/// ("exist" accepted, "refuse" declined) and starts the advertisements.
class GDPC : public Singleton<GDPC> {
    NF_OBJECT(GDPC, Singleton<GDPC>)

public:
    static void Reflect(nf::TypeBuilder<GDPC>& type);

    nf::Ref<nf::Label> textGDPC;       ///< the dialog's text
    std::string urlGDPC;               ///< the privacy statement; from the settings when empty
    nf::Ref<nf::SceneObject> GDPCObj;  ///< the dialog panel
    nf::Ref<nf::Button> linkClick;     ///< calls OpenLink
    nf::Ref<nf::Button> yesClick;      ///< calls Yes
    nf::Ref<nf::Button> noClick;       ///< calls No

    /// Shows the dialog if the player has not answered yet.
    void InitGDPC();
    /// Shows the dialog again, answered or not, so the player can change the answer (the
    /// settings screen's consent button).
    void OpenGDPC();
    /// Opens the privacy statement in the browser; anything but an http or https address is
    /// refused.
    void OpenLink();
    /// Accepts personalised advertisements.
    void Yes();
    /// Declines them.
    void No();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Answer(const char* answer);
};

}  // namespace ninefold
