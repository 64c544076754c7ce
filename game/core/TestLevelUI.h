#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "game/common/GameDataStorageSO.h"

namespace ninefold {

/// The tester's panel: play a chosen test level instead of the tunnel's, and set the two
/// currencies straight. It is a developer tool, put into the game only behind a developer flag.
class TestLevelUI : public nf::Behaviour {
    NF_OBJECT(TestLevelUI, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<TestLevelUI>& type) {
        type.Field("toggle", &TestLevelUI::toggle)
            .Field("inputField", &TestLevelUI::inputField)
            .Field("echoOfSoul", &TestLevelUI::echoOfSoul)
            .Field("echoOfSoulBtn", &TestLevelUI::echoOfSoulBtn)
            .Field("demonSouls", &TestLevelUI::demonSouls)
            .Field("demonSoulAddBtn", &TestLevelUI::demonSoulAddBtn)
            .Field("gameDataStorageSo", &TestLevelUI::gameDataStorageSo);
    }

    nf::Ref<nf::Toggle> toggle;           ///< play the test level instead of the chosen one
    nf::Ref<nf::TextInput> inputField;    ///< id of the test level
    nf::Ref<nf::TextInput> echoOfSoul;    ///< echoes of souls to set
    nf::Ref<nf::Button> echoOfSoulBtn;    ///< applies `echoOfSoul`
    nf::Ref<nf::TextInput> demonSouls;    ///< echoes of demon souls to set
    nf::Ref<nf::Button> demonSoulAddBtn;  ///< applies `demonSouls`
    nf::Ref<GameDataStorageSO> gameDataStorageSo;  ///< the progress store

    /// Reads a whole number as a tester types it: optional blanks around an optional sign and
    /// decimal digits, within 32 bits. Anything else (empty, "abc", "1.5", "12x") is nothing.
    static std::optional<std::int32_t> ParseWholeNumber(std::string_view text);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void ToggleChanged(bool value);
    void LevelIdChanged(const std::string& text);
    void SetEchoOfSoul();
    void SetDemonSouls();
    // False, with a logged error, when the panel was authored without the progress store.
    bool HasStore() const;

    int toggleListener_ = 0;  // ids of the listeners that call into this behaviour
    int inputListener_ = 0;
};

}  // namespace ninefold
