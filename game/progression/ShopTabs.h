#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace ninefold {

/// The shop screen's tabs: one page shown at a time, its tab lit. The screen opens on the first.
class ShopTabs : public nf::Behaviour {
    NF_OBJECT(ShopTabs, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<ShopTabs>& type) {
        type.Field("tabs", &ShopTabs::tabs)
            .Field("pages", &ShopTabs::pages)
            .Field("selectedColor", &ShopTabs::selectedColor)
            .Field("idleColor", &ShopTabs::idleColor);
    }

    std::vector<nf::Ref<nf::Button>> tabs;          ///< one per page, in the same order
    std::vector<nf::Ref<nf::SceneObject>> pages;    ///< the pages
    nf::Color selectedColor{1, 0.478f, 0.165f, 1};  ///< the lit tab's fill
    nf::Color idleColor{1, 1, 1, 0.08f};            ///< every other tab's fill

    /// Shows page `index` and hides the others; an index outside the pages changes nothing.
    void ShowPage(int index);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnTab0();
    void OnTab1();
    void OnTab2();
    void Tap(int index);
};

}  // namespace ninefold
