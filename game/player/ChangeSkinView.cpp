/*
 * Runs the booth's choice in two steps: ChangeSelectedItem only moves the highlight, and
 * ConfirmSelection hands the highlighted index to ChangeSkin, which writes the preference and then
 * updates the character. The highlight lives in `currentSelectedSkinID` and `selectedItem`;
 * OnEnable rebuilds both from the stored skin, so an unconfirmed choice is dropped when the panel
 * is enabled again.
 */
#include "game/player/ChangeSkinView.h"

#include "engine/core/World.h"
#include "game/common/RunningWorld.h"
#include "game/player/PlayerController.h"

namespace ninefold {

void ChangeSkinView::Reflect(nf::TypeBuilder<ChangeSkinView>& type) {
    type.Field("listOfSkinsSo", &ChangeSkinView::listOfSkinsSo)
        .Field("items", &ChangeSkinView::items)
        .Field("currentSelectedSkinID", &ChangeSkinView::currentSelectedSkinID)
        .Field("selectedItem", &ChangeSkinView::selectedItem)
        .Field("confirmButton", &ChangeSkinView::confirmButton)
        .Field("closeButton", &ChangeSkinView::closeButton);
}

bool ChangeSkinView::IsOpenInBooth(const ListOfSkinsSO& list, int skinId) {
    const Skin* skin = list.GetSkin(skinId);
    if (!skin) return false;
    // No quest gives the default look, yet a player must be able to go back to it.
    return skinId == ListOfSkinsSO::kDefaultSkin || skin->SkinIsOpen();
}

int ChangeSkinView::StoredSkin(const ListOfSkinsSO* list) {
    const int stored =
        RunningPrefs().GetInt(PlayerController::characterSkinPPKey, ListOfSkinsSO::kDefaultSkin);
    // With 11 skins, a stored 12 falls back to 0. A null list falls back too, whatever is stored.
    // The preference itself is not rewritten.
    if (list && list->Contains(stored)) return stored;
    RunningLog().Warning("The stored skin {0} is not in the skin list; the booth shows skin {1}",
                         stored, ListOfSkinsSO::kDefaultSkin);
    return ListOfSkinsSO::kDefaultSkin;
}

void ChangeSkinView::OnEnable() {
    if (confirmButton) {
        confirmButton->Clicked().Add(nf::Action::Of<&ChangeSkinView::ConfirmSelection>(*this));
    }
    if (closeButton) closeButton->Clicked().Add(nf::Action::Of<&ChangeSkinView::Close>(*this));
    currentSelectedSkinID = StoredSkin(listOfSkinsSo.Get());
    // Cleared first, so that when no entry carries the stored skin, no entry from an earlier
    // opening stays selected. The loop sets the status of each entry, which also removes old
    // highlights.
    selectedItem = {};
    for (const nf::Ref<SkinViewListItem>& item : items) {
        if (!item) continue;
        const bool selected = item->SkinId() == currentSelectedSkinID;
        item->SetSelectedStatus(selected);
        if (selected) selectedItem = item;
    }
}

void ChangeSkinView::OnDisable() {
    if (confirmButton) {
        // Names the same method and object as the Add in OnEnable; without this pairing, handlers
        // would pile up with each opening and one press would confirm several times.
        confirmButton->Clicked().Remove(nf::Action::Of<&ChangeSkinView::ConfirmSelection>(*this));
    }
    if (closeButton) closeButton->Clicked().Remove(nf::Action::Of<&ChangeSkinView::Close>(*this));
}

void ChangeSkinView::ChangeSelectedItem(int newSkinId, SkinViewListItem& item) {
    if (!listOfSkinsSo || !IsOpenInBooth(*listOfSkinsSo, newSkinId)) return;
    currentSelectedSkinID = newSkinId;
    // The old entry goes off before the new one goes on, so tapping the entry that is already
    // selected leaves it highlighted.
    if (selectedItem) selectedItem->SetSelectedStatus(false);
    selectedItem = nf::Ref<SkinViewListItem>(item);
    item.SetSelectedStatus(true);
}

void ChangeSkinView::ConfirmSelection() {
    ChangeSkin(currentSelectedSkinID);
}

void ChangeSkinView::ChangeSkin(int skinId) {
    nf::Log& log = GetWorld().GetLog();
    log.Info("confirm");
    // Checked here as well because callers can reach this method without going through
    // ChangeSelectedItem. An unknown index is logged as an error, while a locked skin is an
    // ordinary outcome and gets an info line.
    if (!listOfSkinsSo || !listOfSkinsSo->Contains(skinId)) {
        log.Error("Skin {0} is not in the skin list; nothing was stored", skinId);
        return;
    }
    if (!IsOpenInBooth(*listOfSkinsSo, skinId)) {
        log.Info("skin is closed");
        return;
    }
    nf::Prefs& prefs = GetWorld().GetPrefs();
    // Stored before the character is updated, since UpdateSkin is not told which skin was chosen.
    prefs.SetInt(PlayerController::characterSkinPPKey, skinId);
    log.Info("{0}",
             prefs.GetInt(PlayerController::characterSkinPPKey, ListOfSkinsSO::kDefaultSkin));
    // The character on the scene changes at once; later ones read the key when they are made.
    if (const nf::Ref<nf::SceneObject> character = GetWorld().FindWithTag("Player")) {
        if (auto player = character->GetComponent<PlayerController>()) player->UpdateSkin();
    }
}

void ChangeSkinView::SetViewActive(bool status) {
    Owner().SetActive(status);
}

void ChangeSkinView::Close() {
    SetViewActive(false);
}

}  // namespace ninefold
