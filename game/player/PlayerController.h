#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "game/player/ListOfSkinsSO.h"
#include "game/player/PlayerDataSO.h"

namespace ninefold {

class GameManager;

/// The character: steers sideways from the "Horizontal" axis one physics step late, drains mana,
/// takes damage, dies by damage or by empty mana, comes back for a continue, and wears the timed
/// power-up forms (magnet, kamikaze, sturdy boy, elevate) until `ReternPlayerAfterPowerUps`.
class PlayerController : public nf::Behaviour {
    NF_OBJECT(PlayerController, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<PlayerController>& type);

    /// Preferences key of the chosen skin's index.
    static inline const std::string characterSkinPPKey = "currentCharacterSkin";
    /// Physics layer of the character.
    static constexpr int kPlayerLayer = 9;
    /// Physics layer of the enemies; the character stops touching it while dying.
    static constexpr int kEnemyLayer = 10;

    float xDirection = 0;                 ///< horizontal velocity computed in the last physics step
    nf::Ref<PlayerDataSO> m_Character;    ///< "PlayerDataSO", looked up on first use
    nf::Ref<nf::PhysicsBody> m_PlayerRb;  ///< the body, looked up on first use
    nf::Ref<nf::CapsuleCollider> m_CapsuleCollider2D;  ///< the collider, looked up on first use
    nf::Ref<nf::SpriteRenderer> m_SpriteRenderer;      ///< draws the character
    nf::Ref<nf::SceneObject> m_Magnet;                 ///< active only during the magnet form
    nf::Ref<nf::SceneObject> invincibleGlow;           ///< shown during the revive immunity
    bool m_IsImmortal = false;                         ///< damage is ignored
    bool m_IsMpEndless = false;                        ///< the mana drain is suspended
    bool m_IsFlying = false;                           ///< carried upward every frame
    bool isSturdyBoy = false;                          ///< the sturdy-boy armour is on
    float flyingSpeed = 0;                             ///< upward units per second while flying
    float mpReduce = 1;                                ///< MP removed per tick; negative refills
    nf::RoutineHandle curentRoutine;                   ///< the last tracked routine; never cleared
    nf::Ref<GameManager> m_GameManager;                ///< the game manager, looked up on first use
    nf::Ref<ListOfSkinsSO> listOfSkinsSo;              ///< "ListOfSkinsSO", looked up on first use
    nf::Ref<nf::SceneObject> deathParticle;            ///< shown at a death by damage
    nf::Ref<nf::SceneObject> lostMpParticle;           ///< shown at a death by empty mana
    float nextMpred = 0;          ///< game time from which the next tick may run
    float mpReduceTimeSpeed = 1;  ///< seconds between drain ticks

    /// The shared player data (a stand-in when its file cannot be read).
    PlayerDataSO& Character();
    /// The body on the character.
    nf::PhysicsBody& PlayerRb();
    /// The capsule collider on the character.
    nf::CapsuleCollider& Capsulecollider2D();
    /// The renderer that draws the character.
    nf::SpriteRenderer& Spriterenderer();
    /// The game manager, which opens the lose panel.
    GameManager& Gamemanager();
    /// The skin list; null (reported by the loader) when it cannot be read.
    ListOfSkinsSO* ListOfSkinsSo();
    bool IsImmortal() const { return m_IsImmortal; }
    bool IsMpEndless() const { return m_IsMpEndless; }
    bool IsFlying() const { return m_IsFlying; }
    bool IsSturdyBoy() const { return isSturdyBoy; }
    float Mpreduce() const { return mpReduce; }
    void Mpreduce(float value) { mpReduce = value; }

    /// Ends any power-up form; exactly `ReternPlayerAfterPowerUps`.
    void ResetPlayerController();
    /// Starts a new life: full mana for a new game, half the maximum for a continue, then three
    /// seconds of immunity.
    void ContinueGame(bool newGame);
    /// Removes the damage truncated toward zero from HP (ignored while immortal), starts the
    /// sturdy-boy escape when the armour would not hold, and dies at 0 HP.
    void TakeDamage(float dmg);
    /// Adds mana from a soul pick-up, capped at the stored maximum.
    void CollectMP(int value);
    /// Back to the normal form: stops the tracked routine and every form's flags, body, scale,
    /// magnet and sprite, and puts HP back to the default.
    void ReternPlayerAfterPowerUps();
    /// Dresses the character in the chosen skin; a stored index outside the list wears skin 0
    /// and stores 0, with a logged error.
    void UpdateSkin();
    /// Toggles the sprite's horizontal mirroring.
    void Flip();

    /// The magnet form for `time` seconds, flying up at `flyingSpeed`.
    void MagnetCollect(float time, float flyingSpeed);
    /// The kamikaze form for `time` seconds: immortal, flying up at `flyingSpeed`, scale 1.2.
    void KamikazeCollect(float time, float flyingSpeed);
    /// The sturdy-boy armour: `hpBonus` more HP, no drain, and an escape flight at
    /// `flyingSpeed` when a hit would take too much.
    void SturdyBoyCollect(float flyingSpeed, int hpBonus);
    /// The end-of-level lift: `time` seconds of immortal flight upward; not tracked.
    void ElevateDuringTime(float time);
    /// Stops a running lift routine, so it cannot reset the character once it has arrived.
    void StopElevate();

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnCollisionStart(const nf::Collision& collision) override;

private:
    // The drain tick: at most once per `mpReduceTimeSpeed` seconds of game time.
    void MpReduce(float value);
    void PlayerDead();
    void PlayerLostAllMp();
    void SetBodyType(nf::BodyType type);
    void SetEnemyCollisions(bool collide);
    void SetSpriteAlpha(float alpha);
    float HorizontalAxis();

    nf::Routine PlayerImmortal();
    nf::Routine WaitWhileAnimation(bool dead);
    nf::Routine Magnet(float time, float flyingSpeed);
    nf::Routine Kamikaze(float time, float flyingSpeed);
    nf::Routine SturdyBoy(float time);
    nf::Routine Elevate(float time, float flyingSpeed);

    nf::RoutineHandle elevateRoutine_;  // the lift's routine, which the lift stops on arrival
};

}  // namespace ninefold
