/*
 * Runs the character's life as a set of flags (immortal, endless mana, flying, sturdy boy) that
 * the collect methods and routines switch on and a reset switches off. OnPhysicsStep turns the
 * axis into xDirection; OnFrame drains mana, carries a flying body and faces the sprite. Damage or
 * empty mana leads to a death path that resets the forms, makes the body static and, after a wait,
 * tells the game manager; ContinueGame brings the character back. ReternPlayerAfterPowerUps clears
 * the flags, so code that combines it with new flags must call it first.
 */
#include "game/player/PlayerController.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/common/GameTypes.h"
#include "game/core/GameManager.h"
#include "game/presentation/SoundManager.h"

namespace ninefold {

namespace {
// The revive immunity and the sturdy-boy escape last this long, whatever the shells say.
constexpr float kReviveImmunitySeconds = 3;
constexpr float kSturdyBoyEscapeSeconds = 3;
// The lift flies at this speed; only its duration comes from the lift.
constexpr float kElevateFlyingSpeed = 5;
// How long the death effect plays before the lose panel is asked for.
constexpr float kDeathAnimationSeconds = 1;
// The character's normal size and the kamikaze's.
constexpr float kNormalScale = 0.5f;
constexpr float kKamikazeScale = 1.2f;
// The horizontal speed factor is authored per 0.01 s of physics step.
constexpr float kSpeedPerStep = 100;
}  // namespace

void PlayerController::Reflect(nf::TypeBuilder<PlayerController>& type) {
    type.Field("xDirection", &PlayerController::xDirection)
        .Field("m_Character", &PlayerController::m_Character)
        .Field("m_PlayerRb", &PlayerController::m_PlayerRb)
        .Field("m_CapsuleCollider2D", &PlayerController::m_CapsuleCollider2D)
        .Field("m_SpriteRenderer", &PlayerController::m_SpriteRenderer)
        .Field("m_Magnet", &PlayerController::m_Magnet)
        .Field("invincibleGlow", &PlayerController::invincibleGlow)
        .Field("m_IsImmortal", &PlayerController::m_IsImmortal)
        .Field("m_IsMpEndless", &PlayerController::m_IsMpEndless)
        .Field("m_IsFlying", &PlayerController::m_IsFlying)
        .Field("isSturdyBoy", &PlayerController::isSturdyBoy)
        .Field("flyingSpeed", &PlayerController::flyingSpeed)
        .Field("mpReduce", &PlayerController::mpReduce)
        .Field("deathParticle", &PlayerController::deathParticle)
        .Field("lostMpParticle", &PlayerController::lostMpParticle)
        .Field("nextMpred", &PlayerController::nextMpred)
        .Field("mpReduceTimeSpeed", &PlayerController::mpReduceTimeSpeed);
}

PlayerDataSO& PlayerController::Character() {
    if (!m_Character) m_Character = PlayerDataSO::Shared(GetWorld());
    return *m_Character;
}

nf::PhysicsBody& PlayerController::PlayerRb() {
    if (!m_PlayerRb) m_PlayerRb = GetComponent<nf::PhysicsBody>();
    return *m_PlayerRb;
}

nf::CapsuleCollider& PlayerController::Capsulecollider2D() {
    if (!m_CapsuleCollider2D) m_CapsuleCollider2D = GetComponent<nf::CapsuleCollider>();
    return *m_CapsuleCollider2D;
}

nf::SpriteRenderer& PlayerController::Spriterenderer() {
    if (!m_SpriteRenderer) m_SpriteRenderer = GetComponent<nf::SpriteRenderer>();
    return *m_SpriteRenderer;
}

GameManager& PlayerController::Gamemanager() {
    if (!m_GameManager) m_GameManager = nf::Ref<GameManager>(&GameManager::Instance());
    return *m_GameManager;
}

// A failed load leaves the reference null, so the next call tries to load again.
ListOfSkinsSO* PlayerController::ListOfSkinsSo() {
    if (!listOfSkinsSo) listOfSkinsSo = GetWorld().GetAssets().Load<ListOfSkinsSO>("ListOfSkinsSO");
    return listOfSkinsSo.Get();
}

void PlayerController::OnStart() {
    ContinueGame(true);
}

void PlayerController::OnPhysicsStep() {
    nf::PhysicsBody& body = PlayerRb();
    // The body takes the speed worked out one step earlier, so it follows the axis a step late.
    if (body.GetBodyType() == nf::BodyType::Dynamic) {
        // Only the sideways part is replaced; the vertical velocity stays with the physics. A
        // static body, as used in flight and death, is skipped.
        body.SetVelocity({xDirection, body.Velocity().y});
    }
    const float step = GetWorld().GetTime().FixedDeltaTime();
    // With axis 1, speed factor 2 and a step of 0.02 s this gives 1 * 2 * 0.02 * 100 = 4 units per
    // second; a step of 0.01 s would give 2, so changing the physics step changes the character's
    // speed.
    xDirection = HorizontalAxis() * (Character().m_SpeedXdir * step * kSpeedPerStep);
}

void PlayerController::OnFrame() {
    if (!m_IsMpEndless) MpReduce(mpReduce);
    if (m_IsFlying) {
        // A flying body is static: the character is carried by hand.
        nf::Transform& transform = Owner().GetTransform();
        const float dt = GetWorld().GetTime().DeltaTime();
        transform.SetPosition(transform.Position() + nf::Vec3{0, dt * flyingSpeed, 0});
        // The axis is read again here because xDirection changes only on physics steps; releasing
        // the control therefore stops the sideways flight in this very frame.
        if (HorizontalAxis() != 0) {
            transform.SetPosition(transform.Position() + nf::Vec3{dt * xDirection, 0, 0});
        }
    }
    // Flip toggles, so it may be called only when the mirroring disagrees with the direction. At
    // xDirection 0 neither branch runs and the character keeps its last facing.
    const bool mirrored = Spriterenderer().FlipX();
    if (xDirection > 0 && mirrored) {
        Flip();
    } else if (xDirection < 0 && !mirrored) {
        Flip();
    }
}

void PlayerController::OnCollisionStart(const nf::Collision& collision) {
    if (collision.other && collision.other->Tag() == "Enemy") TakeDamage(1);
}

void PlayerController::MpReduce(float value) {
    const double now = GetWorld().GetTime().GameTime();
    if (now < nextMpred) return;
    Character().RemoveMp(TruncateToInt(value));
    // A refill tick in the safe area never kills, even with no maximum stored yet.
    if (value >= 0 && Character().m_Mp <= 0) PlayerLostAllMp();
    nextMpred = static_cast<float>(now) + mpReduceTimeSpeed;
}

void PlayerController::ResetPlayerController() {
    ReternPlayerAfterPowerUps();
}

// Undoes what the death paths did: the static body, the enemy layer switch, the transparent sprite
// and the particles. The flags they set are cleared when the PlayerImmortal routine ends.
void PlayerController::ContinueGame(bool newGame) {
    nf::PhysicsBody& body = PlayerRb();
    body.SetFreezeRotation(true);
    SetBodyType(nf::BodyType::Dynamic);
    UpdateSkin();
    Character().ResetPlayer();
    // Must follow ResetPlayer, which leaves half the maximum. With a maximum of 55 a continue
    // starts with 27 MP and a new game with 55.
    if (newGame) Character().m_Mp = Character().GetMaxMp();
    SetEnemyCollisions(true);
    curentRoutine = StartRoutine(PlayerImmortal());
    // Written as 255 on the 0-to-1 scale, which simply shows opaque.
    SetSpriteAlpha(255);
    if (deathParticle) deathParticle->SetActive(false);
    if (lostMpParticle) lostMpParticle->SetActive(false);
}

void PlayerController::TakeDamage(float dmg) {
    // Nothing at all happens to an immortal character: a dying one hit again must not die twice.
    if (m_IsImmortal) {
        GetWorld().GetLog().Info("Immortal,no dmg");
        return;
    }
    PlayerDataSO& character = Character();
    character.RemoveHp(TruncateToInt(dmg));
    // The hit is compared with the HP left after it. With 3 HP and hits of 1, the first leaves 2
    // and the armour holds; the second leaves 1, and the escape starts before a third hit could
    // kill. If the hit already took HP to 0, PlayerDead below stops the escape again through the
    // tracked handle.
    if (isSturdyBoy && dmg >= static_cast<float>(character.m_Hp)) {
        curentRoutine = StartRoutine(SturdyBoy(kSturdyBoyEscapeSeconds));
    }
    if (character.m_Hp <= 0) PlayerDead();
}

void PlayerController::CollectMP(int value) {
    Character().AddMp(value);
}

// Also ends the revive immunity, since PlayerImmortal is tracked in the same handle; its glow and
// flags are cleared here because its own last lines will not run. The lift has a separate handle
// and is not stopped by this.
void PlayerController::ReternPlayerAfterPowerUps() {
    SoundManager::Instance().StopLoopSFX();
    if (curentRoutine) {
        GetWorld().GetLog().Info("Stop current routine");
        StopRoutine(curentRoutine);
    }
    if (invincibleGlow) invincibleGlow->SetActive(false);
    flyingSpeed = 0;
    mpReduce = 1;
    SetBodyType(nf::BodyType::Dynamic);
    m_IsMpEndless = false;
    m_IsFlying = false;
    if (m_Magnet) m_Magnet->SetActive(false);
    Owner().GetTransform().SetLocalScale({kNormalScale, kNormalScale, kNormalScale});
    isSturdyBoy = false;
    UpdateSkin();
    // Any bonus HP from the sturdy-boy armour is lost here, and so is earlier damage, because HP
    // is set rather than adjusted.
    Character().SetSetPlayerDefaulHp();
    m_IsImmortal = false;
}

void PlayerController::UpdateSkin() {
    // A list that cannot be read was reported when it was loaded; the look stays as it is.
    ListOfSkinsSO* list = ListOfSkinsSo();
    // Requiring the default skin to exist guarantees that the fallback index below is valid when
    // the list is indexed.
    if (!list || !list->Contains(ListOfSkinsSO::kDefaultSkin)) return;
    nf::Prefs& prefs = GetWorld().GetPrefs();
    int skinId = prefs.GetInt(characterSkinPPKey, ListOfSkinsSO::kDefaultSkin);
    if (!list->Contains(skinId)) {
        // A damaged or hand-edited store: wear the default look and heal the stored choice.
        GetWorld().GetLog().Error(
            "The stored skin {0} is not one of the {1} skins; skin {2} is worn and stored instead",
            skinId, list->Count(), ListOfSkinsSO::kDefaultSkin);
        skinId = ListOfSkinsSO::kDefaultSkin;
        prefs.SetInt(characterSkinPPKey, skinId);
    }
    const nf::Ref<nf::Sprite>& sprite = list->Skins()[static_cast<std::size_t>(skinId)].skinSprite;
    Spriterenderer().SetSprite(sprite);
    // The shared data gets the same sprite as the renderer, so its readers see what the character
    // wears.
    Character().m_PlayerSprite = sprite;
}

void PlayerController::Flip() {
    nf::SpriteRenderer& renderer = Spriterenderer();
    renderer.SetFlipX(!renderer.FlipX());
}

// The reset comes first to stop the previous form's routine, whose ending would otherwise cut this
// form short. The new handle is stored afterwards, so the next reset stops the right routine.
void PlayerController::MagnetCollect(float time, float speed) {
    ReternPlayerAfterPowerUps();
    GetWorld().GetLog().Info("Magnet collected");
    curentRoutine = StartRoutine(Magnet(time, speed));
}

void PlayerController::KamikazeCollect(float time, float speed) {
    ReternPlayerAfterPowerUps();
    GetWorld().GetLog().Info("Kamikaze collected");
    curentRoutine = StartRoutine(Kamikaze(time, speed));
}

// The reset must run before the bonus, since it puts HP back to the default: default 1 plus a
// bonus of 2 gives 3. No timer is started, so the armour lasts until something resets it; the
// speed is only kept for the escape flight.
void PlayerController::SturdyBoyCollect(float speed, int hpBonus) {
    ReternPlayerAfterPowerUps();
    GetWorld().GetLog().Info("SturdyBoy collected");
    flyingSpeed = speed;
    Character().AddHp(hpBonus);
    m_IsMpEndless = true;
    isSturdyBoy = true;
}

// Kept in its own handle, so a reset during the lift clears the flags but leaves this routine
// waiting.
void PlayerController::ElevateDuringTime(float time) {
    elevateRoutine_ = StartRoutine(Elevate(time, kElevateFlyingSpeed));
}

// Stops the routine only. The flags and the static body stay as the lift set them until
// ReternPlayerAfterPowerUps is called.
void PlayerController::StopElevate() {
    StopRoutine(elevateRoutine_);
}

// The reset restores a dynamic body, default HP and cleared flags, so each later step here has to
// follow it. With a default of 1, RemoveHp(1) brings the HP back to 0.
void PlayerController::PlayerDead() {
    ReternPlayerAfterPowerUps();
    SetBodyType(nf::BodyType::Static);
    SetEnemyCollisions(false);
    Character().RemoveHp(1);
    // These two flags prevent a second death while the effect plays: TakeDamage returns at once
    // and OnFrame skips the drain.
    m_IsImmortal = true;
    m_IsMpEndless = true;
    SetSpriteAlpha(0);
    if (deathParticle) deathParticle->SetActive(true);
    // The handle is not kept, so a later reset cannot stop this routine and the loss is still
    // reported.
    StartRoutine(WaitWhileAnimation(true));
}

// Differs from PlayerDead in that the sprite stays visible and HP stays at the default.
void PlayerController::PlayerLostAllMp() {
    if (lostMpParticle) lostMpParticle->SetActive(true);
    ReternPlayerAfterPowerUps();
    SetBodyType(nf::BodyType::Static);
    SetEnemyCollisions(false);
    m_IsImmortal = true;
    m_IsMpEndless = true;
    StartRoutine(WaitWhileAnimation(false));
}

void PlayerController::SetBodyType(nf::BodyType type) {
    PlayerRb().SetBodyType(type);
}

// Applies to the two layers as a whole, not just to this body, and holds until it is switched back
// by ContinueGame.
void PlayerController::SetEnemyCollisions(bool collide) {
    GetWorld().Service<nf::PhysicsWorld>().SetLayerCollision(kPlayerLayer, kEnemyLayer, collide);
}

void PlayerController::SetSpriteAlpha(float alpha) {
    nf::SpriteRenderer& renderer = Spriterenderer();
    nf::Color color = renderer.GetColor();
    color.a = alpha;
    renderer.SetColor(color);
}

float PlayerController::HorizontalAxis() {
    return GetWorld().Service<nf::Input>().GetAxis("Horizontal");
}

// Clears only its own flags and glow at the end instead of doing a full reset. A form collected
// during the wait stops this routine first, so these last lines cannot strip the new form's flags.
nf::Routine PlayerController::PlayerImmortal() {
    SoundManager::Instance().SetRespawn();
    m_IsImmortal = true;
    m_IsMpEndless = true;
    if (invincibleGlow) invincibleGlow->SetActive(true);
    co_await nf::WaitSeconds(kReviveImmunitySeconds);
    if (invincibleGlow) invincibleGlow->SetActive(false);
    m_IsImmortal = false;
    m_IsMpEndless = false;
}

nf::Routine PlayerController::WaitWhileAnimation(bool dead) {
    SoundManager::Instance().SetDeath();
    co_await nf::WaitSeconds(kDeathAnimationSeconds);
    // True reports a death by damage, false one by empty mana.
    Gamemanager().PlayerLose(dead);
}

// Unlike the other flying forms, this one does not set m_IsImmortal.
nf::Routine PlayerController::Magnet(float time, float speed) {
    GetWorld().GetLog().Info("Magnet skill {0}", time);
    flyingSpeed = speed;
    if (m_Magnet) m_Magnet->SetActive(true);
    m_IsMpEndless = true;
    m_IsFlying = true;
    SetBodyType(nf::BodyType::Static);
    co_await nf::WaitSeconds(time);
    ReternPlayerAfterPowerUps();
}

nf::Routine PlayerController::Kamikaze(float time, float speed) {
    GetWorld().GetLog().Info("Kamikaze skill {0}", time);
    m_IsFlying = true;
    flyingSpeed = speed;
    m_IsImmortal = true;
    m_IsMpEndless = true;
    Owner().GetTransform().SetLocalScale({kKamikazeScale, kKamikazeScale, kKamikazeScale});
    SetBodyType(nf::BodyType::Static);
    co_await nf::WaitSeconds(time);
    SetBodyType(nf::BodyType::Dynamic);
    ReternPlayerAfterPowerUps();
}

// Sets no speed and no endless mana: both were set by SturdyBoyCollect and still hold when the
// escape starts.
nf::Routine PlayerController::SturdyBoy(float time) {
    GetWorld().GetLog().Info("SturdyBoy skill {0}", time);
    m_IsImmortal = true;
    m_IsFlying = true;
    SetBodyType(nf::BodyType::Static);
    co_await nf::WaitSeconds(time);
    ReternPlayerAfterPowerUps();
}

nf::Routine PlayerController::Elevate(float time, float speed) {
    m_IsFlying = true;
    flyingSpeed = speed;
    m_IsImmortal = true;
    m_IsMpEndless = true;
    SetBodyType(nf::BodyType::Static);
    // If StopElevate comes during this wait, the reset below does not run; otherwise the lift ends
    // like the other timed forms, with HP put back to the default.
    co_await nf::WaitSeconds(time);
    SetBodyType(nf::BodyType::Dynamic);
    ReternPlayerAfterPowerUps();
}

}  // namespace ninefold
