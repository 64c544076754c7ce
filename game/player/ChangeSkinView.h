#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/player/ListOfSkinsSO.h"
#include "game/player/SkinViewListItem.h"

namespace ninefold {

/// The skin booth's panel: its entries show every skin, a tap highlights an open one, and
/// confirming stores the highlighted skin as the chosen one and dresses the character in it.
class ChangeSkinView : public nf::Behaviour {
    NF_OBJECT(ChangeSkinView, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<ChangeSkinView>& type);

    nf::Ref<ListOfSkinsSO> listOfSkinsSo;          ///< the skin list
    std::vector<nf::Ref<SkinViewListItem>> items;  ///< the panel's entries
    int currentSelectedSkinID = 0;                 ///< the highlighted skin's index
    nf::Ref<SkinViewListItem> selectedItem;        ///< the highlighted entry, if any
    nf::Ref<nf::Button> confirmButton;             ///< calls ConfirmSelection
    nf::Ref<nf::Button> closeButton;               ///< closes the panel without confirming

    /// True when the booth lets the player wear skin `skinId`: the default look always, any
    /// other skin once a quest opened it. False outside the list.
    static bool IsOpenInBooth(const ListOfSkinsSO& list, int skinId);
    /// The stored chosen skin, or the default one (with a warning) when what is stored is not
    /// an index of the list.
    static int StoredSkin(const ListOfSkinsSO* list);

    /// Highlights `item`, the entry of skin `newSkinId`, unless that skin is locked.
    void ChangeSelectedItem(int newSkinId, SkinViewListItem& item);
    /// Wears the highlighted skin.
    void ConfirmSelection();
    /// Stores `skinId` as the chosen skin and dresses the character in it, if it is open.
    void ChangeSkin(int skinId);
    /// Opens or closes the panel.
    void SetViewActive(bool status);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Close();
};

}  // namespace ninefold
