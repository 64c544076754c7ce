/*
 * Turns one touch of a shell into a skill form for the player and then destroys the shell. The
 * asset in skinsShellsData drives all of it: the start step takes the shell's picture from it, a
 * touch picks the call on the player by its skinType, and a tap only logs its values. The player
 * is dressed in the picture cached by OnStart, so a touch relies on that step having run.
 */
#include "game/player/ShellsSkinsScript.h"

#include "engine/core/World.h"
#include "game/player/PlayerController.h"
#include "game/presentation/SoundManager.h"

namespace ninefold {

void ShellsSkinsScript::OnStart() {
    if (!skinsShellsData) {
        GetWorld().GetLog().Error("Shell \"{0}\" has no skinsShellsData", Owner().Name());
        return;
    }
    curentSprite = skinsShellsData->Mainspraite();
    if (auto renderer = GetComponent<nf::SpriteRenderer>()) renderer->SetSprite(curentSprite);
}

// The tag test comes first, so an object that is not the player passes through without using the
// shell up.
void ShellsSkinsScript::OnTriggerEnter(nf::SceneObject& other) {
    if (other.Tag() != "Player") return;
    auto player = other.GetComponent<PlayerController>();
    if (!player || !skinsShellsData) {
        // A shell nobody can wear is still used up, so it cannot fire again next step.
        GetWorld().GetLog().Error("Shell \"{0}\" was touched by \"{1}\" but cannot dress it",
                                  Owner().Name(), other.Name());
        RemoveItem();
        return;
    }
    SoundManager& sound = SoundManager::Instance();
    const SkinsSO& data = *skinsShellsData;
    sound.SetDemonPic();
    // The numbers are read at the moment of the touch, so values overwritten in the asset after
    // the level started still count.
    switch (data.skinType) {
        case SkinType::kamikaze:
            player->KamikazeCollect(data.SkillTime(), data.FlySpeed());
            sound.RedDemonPlay();
            break;
        case SkinType::sturdyBoy:
            // This form is given no duration, unlike the other two; it gets the health bonus
            // instead.
            player->SturdyBoyCollect(data.FlySpeed(), data.HpBonus());
            player->Character().AddHp(data.HpBonus());
            break;
        case SkinType::magnet:
            player->MagnetCollect(data.SkillTime(), data.FlySpeed());
            sound.BlueDemonPlay();
            break;
        // Starts no form, yet the shell still dresses the player and is used up below.
        case SkinType::player:
            break;
    }
    GetWorld().GetLog().Info("Try change sprite to {0}",
                             data.Mainspraite() ? data.Mainspraite()->Name() : "none");
    player->Spriterenderer().SetSprite(curentSprite);
    RemoveItem();
}

void ShellsSkinsScript::OnTap() {
    nf::Log& log = GetWorld().GetLog();
    log.Info("Item Info");
    if (!skinsShellsData) {
        log.Info("Name : none");
        return;
    }
    const SkinsSO& data = *skinsShellsData;
    log.Info("Name :{0}", data.ResourceName());
    log.Info("Id :{0}", static_cast<int>(data.skinType));
    log.Info("Speed: {0}", data.FlySpeed());
    log.Info("Skill time: {0}", data.SkillTime());
    log.Info("Sprite {0}", data.Mainspraite() ? data.Mainspraite()->Name() : "none");
    log.Info("Hp: {0}", data.HpBonus());
}

void ShellsSkinsScript::RemoveItem() {
    GetWorld().Destroy(Owner());
}

}  // namespace ninefold
