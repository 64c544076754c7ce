#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "game/player/ListOfSkinsSO.h"
#include "game/presentation/UIlocalizedTMP.h"

namespace ninefold {

class ChangeSkinView;

/// One entry of the skin booth: the skin's picture, name and description, a lock cover while the
/// skin is locked, and a background tinted while it is highlighted.
class SkinViewListItem : public nf::Behaviour {
    NF_OBJECT(SkinViewListItem, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<SkinViewListItem>& type);

    nf::Ref<ListOfSkinsSO> listOfSkinsSo;          ///< the skin list
    nf::Ref<ChangeSkinView> myView;                ///< the panel the entry belongs to
    int skinId = 0;                                ///< index of the skin shown
    nf::Ref<nf::UiImage> skinPresentation;         ///< shows the skin's picture
    nf::Ref<nf::UiImage> background;               ///< tinted to show the highlight
    nf::Ref<nf::SceneObject> cover;                ///< shown while the skin is locked
    nf::Ref<UIlocalizedTMP> nameLocalizer;         ///< the skin's name
    nf::Ref<UIlocalizedTMP> descriptionLocalizer;  ///< the skin's description
    nf::Color selectedColor{1, 1, 1, 1};           ///< background while highlighted
    nf::Color defaultColor{1, 1, 1, 1};            ///< background otherwise
    nf::Ref<nf::Button> button;                    ///< calls OnClick

    int SkinId() const { return skinId; }

    /// Shows the lock cover exactly while the skin is locked.
    void OpennessCheck();
    /// Asks the panel to highlight this entry.
    void OnClick();
    /// Tints the background for the highlighted or the plain state.
    void SetSelectedStatus(bool status);

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace ninefold
