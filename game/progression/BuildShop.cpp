#include "game/progression/BuildShop.h"

#include "game/progression/MoneyCounter.h"
#include "game/progression/Shop.h"
#include "game/safearea/AllSafeAreaInteractionsController.h"
#include "game/safearea/InteractionOpening.h"

namespace ninefold {

// The screen opens on the modal layer, whose dim covers the in-game screen: the stall and the
// counter leave that screen as it is, so nothing has to remember to bring it back.
void LinkShop(nf::World& world, const nf::Ref<nf::SceneObject>& piece) {
    const nf::Ref<nf::SceneObject> stall = piece ? piece->FindChild("ShopStall") : nullptr;
    const nf::Ref<Shop> shop = stall ? stall->GetComponent<Shop>() : nullptr;
    const nf::Ref<InteractionOpening> opening =
        stall ? stall->GetComponent<InteractionOpening>() : nullptr;
    const nf::Ref<AllSafeAreaInteractionsController> controller =
        piece ? piece->GetComponent<AllSafeAreaInteractionsController>() : nullptr;
    const nf::Ref<nf::SceneObject> original =
        shop && opening && controller ? world.GetAssets().LoadTemplate("ShopView") : nullptr;
    if (!original) {
        world.GetLog().Error("The shop cannot be linked into the safe area");
        return;
    }
    // Its template is hidden: a screen made shown would open at once, over any other panel.
    const nf::Ref<nf::SceneObject> screen = world.Instantiate(*original, piece);
    shop->shop = screen;
    opening->activatedInteraction = screen;
    controller->interactions.push_back(screen);
    const nf::Ref<nf::SceneObject> hud = piece->FindChild("SafeAreaUI");
    const nf::Ref<nf::SceneObject> counter = hud ? hud->FindChild("MoneyCounter") : nullptr;
    if (const nf::Ref<MoneyCounter> money =
            counter ? counter->GetComponent<MoneyCounter>() : nullptr) {
        money->m_Shop = screen;
    }
}

}  // namespace ninefold
