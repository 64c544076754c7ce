#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace ninefold {

/// The panel that says the echoes of demon souls do not cover a pack: it brings its dark
/// backdrop up with it.
class ShopNoMoney : public nf::Behaviour {
    NF_OBJECT(ShopNoMoney, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<ShopNoMoney>& type) {
        type.Field("blackPanel", &ShopNoMoney::blackPanel);
    }

    nf::Ref<nf::SceneObject> blackPanel;  ///< the dark backdrop behind the panel

protected:
    void OnEnable() override;
};

}  // namespace ninefold
