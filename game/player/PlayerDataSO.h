#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/reflect/DataAsset.h"
#include "engine/render/Sprite.h"
#include "game/common/GameTypes.h"

namespace nf {
class World;
}  // namespace nf

namespace ninefold {

/// The character's vital numbers, shared by everyone who loads "PlayerDataSO". HP, MP, the
/// speed factor and the worn sprite live in memory only and start from the authored values each
/// launch; the maximum MP and the number of active quests live only in the preferences store,
/// under the keys the two string fields name, and are read from it every time.
class PlayerDataSO : public nf::DataAsset {
    NF_OBJECT(PlayerDataSO, nf::DataAsset)

public:
    static void Reflect(nf::TypeBuilder<PlayerDataSO>& type);

    /// The resource name every reader loads.
    static constexpr const char* kAssetName = "PlayerDataSO";
    /// The shared player data of `world`. When its file cannot be read (the loader names the
    /// file and the place), a stand-in with the built-in start values takes its name, with a
    /// logged error, so the character still plays and every reader sees the same numbers.
    static nf::Ref<PlayerDataSO> Shared(nf::World& world);

    std::string playerMaxMP = "playerMPMaxkey";  ///< preferences key of the maximum MP
    /// Preferences key of the number of quests taken and not yet finished.
    std::string playerActiveQuestsNumber = "playerActiveQuestsNumberkey";
    int defaultHP = 1;                     ///< HP at the start of a life and after a power-up
    nf::Ref<nf::Sprite> m_PlayerSprite;    ///< the sprite the character wears now
    SkinType skinType = SkinType::player;  ///< kept for the designers; nothing reads it
    int m_maxHP = 1;                       ///< informative only: nothing caps HP with it
    int m_Hp = 1;                          ///< current HP
    int m_Mp = 0;                          ///< current MP
    float m_SpeedXdir = 2;                 ///< horizontal speed factor

    /// The worn sprite.
    const nf::Ref<nf::Sprite>& PlayerSprite() const { return m_PlayerSprite; }
    /// Changes the worn sprite.
    void PlayerSprite(nf::Ref<nf::Sprite> sprite) { m_PlayerSprite = std::move(sprite); }
    /// The stored number of active quests, 0 when missing.
    int GetActiveQuestsNumber() const;
    int GetPlayerHp() const { return m_Hp; }
    int GetCurrentMp() const { return m_Mp; }
    int GetMaxHp() const { return m_maxHP; }
    /// The stored maximum MP. A missing or negative one is replaced in the store by the first
    /// game's maximum, with a logged warning.
    int GetMaxMp() const;
    float GetSpeedXdir() const { return m_SpeedXdir; }

    /// Lowers HP, not below 0.
    void RemoveHp(int value);
    /// Raises HP with no upper bound.
    void AddHp(int value);
    /// Puts HP back to `defaultHP`.
    void SetSetPlayerDefaulHp();
    void SetMaxHP(int value);
    /// Lowers MP, not below 0 and then not above the stored maximum; a negative value refills.
    void RemoveMp(int value);
    /// Raises MP, then caps it at the stored maximum.
    void AddMp(int value);
    /// Fills MP up to the stored maximum.
    void SetMPtoMax();
    /// Raises the stored maximum; the current MP stays.
    void AddMaxMp(int value);
    /// Lowers the stored maximum, not below 0; the current MP stays.
    void RemoveMaxMp(int value);
    /// Stores a new maximum and lowers the current MP to it when it is above.
    void SetMaxMp(int value);
    /// The start of a life: default HP and half the stored maximum MP.
    void ResetPlayer();
    /// Back to the numbers of the very first game, maximum MP 55 included.
    void ResetTOZeroPlayer();
    void AddActiveQuest();
    void RemoveActiveQuest();
    void SetActiveQuestNumber(int value);

    /// The maximum MP stored by the first game and by a progress reset.
    static constexpr int kFirstGameMaxMp = 55;

private:
    void StoreMaxMp(int value);
    void StoreActiveQuests(int value);
    void CapMpAtMax();
};

}  // namespace ninefold
