/*
 * Fills one booth entry from the skin list and passes its clicks on to the panel. The picture and
 * both translation keys are set once at start, while the lock cover is refreshed on every enable
 * and whenever OpennessCheck is called. A click does not tint the entry here: OnClick hands the
 * index and the entry itself to myView, and the tint changes only through SetSelectedStatus.
 */
#include "game/player/SkinViewListItem.h"

#include "engine/core/World.h"
#include "game/player/ChangeSkinView.h"

namespace ninefold {

void SkinViewListItem::Reflect(nf::TypeBuilder<SkinViewListItem>& type) {
    type.Field("listOfSkinsSo", &SkinViewListItem::listOfSkinsSo)
        .Field("myView", &SkinViewListItem::myView)
        .Field("skinId", &SkinViewListItem::skinId)
        .Field("skinPresentation", &SkinViewListItem::skinPresentation)
        .Field("background", &SkinViewListItem::background)
        .Field("cover", &SkinViewListItem::cover)
        .Field("nameLocalizer", &SkinViewListItem::nameLocalizer)
        .Field("descriptionLocalizer", &SkinViewListItem::descriptionLocalizer)
        .Field("selectedColor", &SkinViewListItem::selectedColor)
        .Field("defaultColor", &SkinViewListItem::defaultColor)
        .Field("button", &SkinViewListItem::button);
}

void SkinViewListItem::OnStart() {
    const Skin* skin = listOfSkinsSo ? listOfSkinsSo->GetSkin(skinId) : nullptr;
    if (!skin) {
        // An entry for a skin that does not exist could only offer a broken choice.
        GetWorld().GetLog().Error(
            "Skin booth entry \"{0}\" shows skin {1}, which is not in the list", Owner().Name(),
            skinId);
        Owner().SetActive(false);
        return;
    }
    if (skinPresentation) skinPresentation->sprite = skin->SkinSprite();
    // No separator is added: a skinName of "red" gives the keys "redname" and "reddesc".
    if (nameLocalizer) nameLocalizer->SetKey(skin->SkinName() + "name");
    if (descriptionLocalizer) descriptionLocalizer->SetKey(skin->SkinName() + "desc");
}

void SkinViewListItem::OnEnable() {
    if (button) button->Clicked().Add(nf::Action::Of<&SkinViewListItem::OnClick>(*this));
    OpennessCheck();
}

void SkinViewListItem::OnDisable() {
    // Must name the same method and object as the Add in OnEnable, so that each enable is undone
    // by one disable.
    if (button) button->Clicked().Remove(nf::Action::Of<&SkinViewListItem::OnClick>(*this));
}

void SkinViewListItem::OpennessCheck() {
    if (!cover) return;
    // A missing list counts as locked, so the cover shows.
    const bool open = listOfSkinsSo && ChangeSkinView::IsOpenInBooth(*listOfSkinsSo, skinId);
    cover->SetActive(!open);
}

void SkinViewListItem::OnClick() {
    if (myView) myView->ChangeSelectedItem(skinId, *this);
}

void SkinViewListItem::SetSelectedStatus(bool status) {
    if (background) background->color = status ? selectedColor : defaultColor;
}

}  // namespace ninefold
