/*
 * Drives the hero: input, movement, jumps, wall slides, damage, death and timed power-ups. Update
 * reads the keys and builds up velocity, then LateUpdate checks walls and camera limits and moves
 * through the controller, so the contacts seen in Update come from the previous move. isPlaying_
 * gates commands and hits, isFrozen_ stops both updates, and isDead ends wall checks and camera
 * following. Blinking, god mode, boosts and teleports are routines that share flags and the sprite
 * colour, and Kill stops them.
 */
#include "player/Player.h"

#include "common/IBlock.h"
#include "common/IFollowCamera.h"
#include "common/IHitFromBelow.h"
#include "common/INoWallSlide.h"
#include "common/IStandOnEvent.h"
#include "movement/Controller2D.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/render/SpriteRenderer.h"
#include "player/GhostSprites.h"
#include "player/RangeAttack.h"
#include "player/TriggerEvent.h"
#include "pool/SpawnSystemHelper.h"
#include "session/GameManager.h"
#include "sound/SoundManager.h"
#include "values/GameOptions.h"

namespace df {
namespace {

// The speed power-up's shadow: the hero's after-image trail, for as long as the boost lasts.
Routine GhostTrailFor(Ref<GhostSprites> trail, float time) {
    trail->allowGhost = true;
    co_await WaitForSeconds(time);
    // The component may have been destroyed during the wait, so the reference is tested again.
    if (trail) {
        trail->allowGhost = false;
    }
}
// Kill stops the routine that would have cleared the flag, so Kill and RespawnAt clear it through
// here.
void EndGhostTrail(const Player& hero) {
    if (auto* trail = hero.GetComponent<GhostSprites>()) {
        trail->allowGhost = false;
    }
}

constexpr float kRespawnSoundVolume = 0.8f;

struct KeyBindings {
    KeyCode left, right, down, jump, fire;
};

// The player's own bindings over the designer's (GameOptions falls back to DefaultValue).
KeyBindings CurrentBindings() {
    const std::vector<std::string>& k = GameOptions::Keys();
    return {{k[GameOptions::Left]},
            {k[GameOptions::Right]},
            {k[GameOptions::Down]},
            {k[GameOptions::Jump]},
            {k[GameOptions::Dart]}};
}

// An empty binding is skipped and leaves only the arrow key. Unlike the two helpers below, this
// one needs a non-null arrow.
bool Held(const KeyCode& bound, const char* arrow) {
    return (!bound.empty() && Input::GetKey(bound)) || Input::GetKey(arrow);
}
bool Pressed(const KeyCode& bound, const char* arrow) {
    return (!bound.empty() && Input::GetKeyDown(bound)) || (arrow && Input::GetKeyDown(arrow));
}
bool Released(const KeyCode& bound, const char* arrow) {
    return (!bound.empty() && Input::GetKeyUp(bound)) || (arrow && Input::GetKeyUp(arrow));
}

}  // namespace

void Player::Reflect(Reflector<Player>& r) {
    r.Field("ID", &Player::ID);
    r.Field("iconImage", &Player::iconImage);
    r.Field("centerPoint", &Player::centerPoint);
    r.Field("moveSpeed", &Player::moveSpeed);
    r.Field("accelerationTimeAirborne", &Player::accelerationTimeAirborne);
    r.Field("accelerationTimeGrounded", &Player::accelerationTimeGrounded);
    r.Field("maxJumpHeight", &Player::maxJumpHeight);
    r.Field("minJumpHeight", &Player::minJumpHeight);
    r.Field("timeToJumpApex", &Player::timeToJumpApex);
    r.Field("numberOfJumpMax", &Player::numberOfJumpMax);
    r.Field("JumpEffect", &Player::JumpEffect);
    r.Field("landingFX", &Player::landingFX);
    r.Field("wallSlideJumpUp", &Player::wallSlideJumpUp);
    r.Field("wallJumpClimb", &Player::wallJumpClimb);
    r.Field("wallLeap", &Player::wallLeap);
    r.Field("wallLayer", &Player::wallLayer);
    r.Field("wallSlideSpeedHold", &Player::wallSlideSpeedHold);
    r.Field("wallSlideSpeedNoHold", &Player::wallSlideSpeedNoHold);
    r.Field("wallSlideSpeedLookOtherSide", &Player::wallSlideSpeedLookOtherSide);
    r.Field("wallStickTime", &Player::wallStickTime);
    r.Field("checkWallUp", &Player::checkWallUp);
    r.Field("checkWallDown", &Player::checkWallDown);
    r.Field("jumpSound", &Player::jumpSound);
    r.Field("jumpSoundVolume", &Player::jumpSoundVolume);
    r.Field("landSound", &Player::landSound);
    r.Field("landSoundVolume", &Player::landSoundVolume);
    r.Field("wallSlideSound", &Player::wallSlideSound);
    r.Field("wallSlideSoundVolume", &Player::wallSlideSoundVolume);
    r.Field("allowSlideWall", &Player::allowSlideWall);
    r.Field("allowRangeAttack", &Player::allowRangeAttack);
    r.Field("rangeVocalSound", &Player::rangeVocalSound);
    r.Field("rangeVocalSoundVolume", &Player::rangeVocalSoundVolume);
    r.Field("maxHealth", &Player::maxHealth);
    r.Field("HurtEffect", &Player::HurtEffect);
    r.Field("respawnFX", &Player::respawnFX);
    r.Field("rateGetDmg", &Player::rateGetDmg);
    r.Field("knockbackForce", &Player::knockbackForce);
    r.Field("respawnSound", &Player::respawnSound);
    r.Field("hurtSound", &Player::hurtSound);
    r.Field("hurtSoundVolume", &Player::hurtSoundVolume);
    r.Field("deadSound", &Player::deadSound);
    r.Field("deadSoundVolume", &Player::deadSoundVolume);
    r.Field("imageCharacterSprite", &Player::imageCharacterSprite);
    r.Field("godBlinkColor", &Player::godBlinkColor);
    r.Field("godObstacles", &Player::godObstacles);
    r.Field("godDamageRate", &Player::godDamageRate);
    r.Field("godSoundKeep", &Player::godSoundKeep);
    r.Field("godEffectType", &Player::godEffectType);
    r.Field("godTimer", &Player::godTimer);
    r.Field("godmodeDamage", &Player::godmodeDamage);
    r.Operation("Kill", &Player::Kill);
    r.Operation("InitGodmode", &Player::InitGodmode);
    r.Operation("GameFinish", &Player::GameFinish);
    r.Operation("MoveLeft", &Player::MoveLeft);
    r.Operation("MoveRight", &Player::MoveRight);
    r.Operation("StopMove", &Player::StopMove);
    r.Operation("FallDown", &Player::FallDown);
    r.Operation("Jump", &Player::Jump);
    r.Operation("JumpOff", &Player::JumpOff);
    r.Operation("PausePlayer", &Player::PausePlayer);
    r.Operation("Frozen", &Player::Frozen);
    r.Operation("AllowCheckWall", &Player::AllowCheckWall);
    r.Operation("RangeAttack", &Player::RangeAttack);
}

bool Player::isGrounded() const {
    return controller && controller->collisions.below;
}

void Player::Awake() {
    controller = GetComponent<Controller2D>();
    anim = GetComponent<Animator>();
    if (!imageCharacterSprite) {
        imageCharacterSprite = GetComponent<SpriteRenderer>();
    }
}

void Player::Start() {
    if (IFollowCamera* cam = IFollowCamera::current.get()) {
        // From here on LateUpdate asks the camera to follow, after the hero has moved.
        cam->TakeManualControl();
    }
    // Solves the jump arc for gravity and take-off speeds. A maximum height of 4 reached in 0.4 s
    // gives gravity -50 and a full jump speed of 20; a minimum height of 1 gives a short jump
    // speed of 10. timeToJumpApex must not be zero.
    gravity = -(2 * maxJumpHeight) / (timeToJumpApex * timeToJumpApex);
    maxJumpVelocity = Mathf::Abs(gravity) * timeToJumpApex;
    minJumpVelocity = Mathf::Sqrt(2 * Mathf::Abs(gravity) * minJumpHeight);
    isFacingRight = transform()->localScale().x > 0;
    health_ = maxHealth;
    numberOfJumpLeft = numberOfJumpMax;
    rangeAttack = GetComponent<df::RangeAttack>();
    soundFx = gameObject()->AddComponent<AudioSource>();
    // The slide sound loops until CheckWall or Kill stops it.
    soundFx->loop = true;
    soundFx->playOnAwake = false;
    soundFx->clip = wallSlideSound;
    soundFx->volume = wallSlideSoundVolume;
    // Played only while god mode lasts: a silent loop would hold a mixer voice all level.
    godAudioSource = gameObject()->AddComponent<AudioSource>();
    godAudioSource->playOnAwake = false;
    godAudioSource->clip = godSoundKeep;
    godAudioSource->loop = true;
}

void Player::Update() {
    if (isFrozen_) {
        return;
    }
    const float dt = Time::deltaTime();
    HandleKeyboard();
    if (anim) {
        anim->SetFloat("speed", Mathf::Abs(velocity.x));
        anim->SetFloat("height_speed", velocity.y);
        anim->SetBool("isGrounded", controller->collisions.below);
        anim->SetBool("isWall", wallSliding);
    }
    const float target = input.x * moveSpeed * mulSpeedc;
    // Eases towards the target speed, with separate times for ground and air. velocityXSmoothing
    // carries the easing state from frame to frame.
    velocity.x = Mathf::SmoothDamp(
        velocity.x, target, velocityXSmoothing,
        controller->collisions.below ? accelerationTimeGrounded : accelerationTimeAirborne, dt);
    // Gravity is added on the ground too. LateUpdate clears the vertical speed after a move that
    // touches floor or ceiling, so it does not pile up while the hero stands.
    velocity.y += gravity * dt;

    if (controller->collisions.below) {
        // The flag allows one landing sound and effect per landing; it is lowered again once the
        // hero is in the air.
        if (!isPlayedLandSound) {
            isPlayedLandSound = true;
            SoundManager::PlaySfx(landSound, landSoundVolume);
            ShowEffect(landingFX);
        }
    } else {
        isPlayedLandSound = false;
    }
    if (controller->collisions.above) {
        CheckBlocks();
    }
}

void Player::LateUpdate() {
    if (isFrozen_) {
        return;
    }
    const float dt = Time::deltaTime();
    if (!isDead) {
        CheckWall();
    }
    if (wallSliding) {
        // Drops the sideways speed Update has just built up, so the hero stays on the wall while
        // sliding.
        velocity.x = 0;
    }
    // The limits are checked against the corners of the previous move; before the first
    // move there are none.
    IFollowCamera* cam = IFollowCamera::current.get();
    if (cam && controller->hasRaycastOrigins) {
        const RaycastOrigins& o = controller->raycastOrigins;
        const Vector2 min = cam->LimitMin();
        // Only speed that points out of the level is cancelled, so the hero can still walk back in
        // from the edge.
        if ((o.bottomLeft.x < min.x && velocity.x < 0) ||
            (o.bottomRight.x > cam->LimitMax().x && velocity.x > 0)) {
            velocity.x = 0;
        }
        if (o.bottomLeft.y < min.y && GameManager::Instance &&
            GameManager::Instance->State() != GameState::Waiting) {
            GameManager::Instance->GameOver(false);
        }
    }
    // The input goes along with the displacement, so the controller also sees the downward input
    // that FallDown stores as y = -1.
    controller->Move(velocity * dt, input, false);
    const CollisionInfo& c = controller->collisions;
    if (c.above || c.below) {
        velocity.y = 0;
    }
    if (c.below) {
        timeToWallUnstick = 0;
        // Landing empties the air jumps and only a ground jump or a spring refills them. A hero
        // who walks off a ledge therefore has none: Jump counts 0 down to -1 and returns.
        numberOfJumpLeft = 0;
        allowGrapNextWall = false;
        allowCheckWall = true;
        firstContactWall = true;
        StandOnCheck();
    }
    if (IFollowCamera* follow = IFollowCamera::current.get(); !isDead && follow) {
        follow->DoFollowPlayer();
    }
}

// Left wins when both directions are held. Releases are looked at only when neither is held, so
// letting go of one key while holding the other keeps the hero moving. With no key involved the
// input stays as it was, which keeps a direction set by MoveLeft or MoveRight until StopMove.
void Player::HandleKeyboard() {
    const KeyBindings keys = CurrentBindings();
    if (Held(keys.left, "Left")) {
        if (isPlaying_) {
            input = {-1, 0};
            FaceLeft();
        }
    } else if (Held(keys.right, "Right")) {
        if (isPlaying_) {
            input = {1, 0};
            FaceRight();
        }
    } else if (Released(keys.left, "Left")) {
        input = {0, 0};
    } else if (Released(keys.right, "Right")) {
        input = {0, 0};
    }
    // Reacts to the press and not to holding. If a direction is held as well, the next frame puts
    // the sideways input back.
    if (Pressed(keys.down, "Down")) {
        input = {0, -1};
    }
    if (Released(keys.down, "Down")) {
        input = {0, 0};
    }
    if (Pressed(keys.jump, "Up")) {
        Jump();
    }
    if (Released(keys.jump, "Up")) {
        JumpOff();
    }
    // Firing has no arrow key.
    if (Pressed(keys.fire, nullptr)) {
        RangeAttack(false);
    }
}

void Player::RangeAttack(bool power) {
    if (!isPlaying_ || !allowRangeAttack || !rangeAttack) {
        return;
    }
    // The animation and the voice follow only when Fire reports success.
    if (rangeAttack->Fire(power)) {
        if (anim) {
            anim->SetTrigger("range_attack");
        }
        SoundManager::PlaySfx(rangeVocalSound, rangeVocalSoundVolume);
    }
}

void Player::FaceLeft() {
    if (isFacingRight) {
        Flip();
    }
}

void Player::FaceRight() {
    if (!isFacingRight) {
        Flip();
    }
}

void Player::MoveLeft() {
    if (isPlaying_) {
        input = {-1, 0};
        FaceLeft();
    }
}

void Player::MoveRight() {
    if (isPlaying_) {
        input = {1, 0};
        FaceRight();
    }
}

void Player::StopMove() {
    input = {0, 0};
}

void Player::FallDown() {
    input = {0, -1};
}

// Picks one of three jumps: off a wall, from the ground or in the air. A wall jump switches wall
// checks off for a moment so that the hero can get clear.
void Player::Jump() {
    if (!isPlaying_) {
        return;
    }
    if (wallSliding) {
        allowCheckWall = false;
        // Must be cleared before the leap below, because Flip does nothing while sliding.
        wallSliding = false;
        numberOfJumpLeft = 0;
        timeToWallUnstick = 0;
        // Pressing towards the wall climbs it, and the hero keeps facing it. Any other input leaps
        // away and turns him round. Both push off against wallDirX: with the wall on the right (1)
        // and a strength of 5, velocity.x is -5.
        if (input.x == static_cast<float>(wallDirX) && wallSlideJumpUp) {
            velocity = {-static_cast<float>(wallDirX) * wallJumpClimb.x, wallJumpClimb.y, 0};
            Invoke("AllowCheckWall", &Player::AllowCheckWall, kWallClimbRecheck);
        } else {
            velocity = {-static_cast<float>(wallDirX) * wallLeap.x, wallLeap.y, 0};
            Flip();
            // Lets CheckWall catch the next wall even if no direction is pressed.
            allowGrapNextWall = true;
            Invoke("AllowCheckWall", &Player::AllowCheckWall, kWallLeapRecheck);
        }
        PlayJumpSound();
    } else if (controller->collisions.below) {
        velocity.y = maxJumpVelocity;
        ShowEffect(JumpEffect);
        PlayJumpSound();
        numberOfJumpLeft = numberOfJumpMax;
    } else {
        // Counted down before the test, so numberOfJumpMax includes the ground jump: with 2, the
        // first press in the air leaves 1 and jumps, the second leaves 0 and does nothing.
        numberOfJumpLeft--;
        if (numberOfJumpLeft < 1) {
            return;
        }
        if (anim) {
            anim->SetTrigger("doubleJump");
        }
        velocity.y = minJumpVelocity;
        ShowEffect(JumpEffect);
        PlayJumpSound();
    }
}

// Makes jump height depend on how long the button is held. Let go at a rising speed of 18 with a
// minimum of 10, the hero drops to 10; when slower or falling he is not affected.
void Player::JumpOff() {
    if (velocity.y > minJumpVelocity) {
        velocity.y = minJumpVelocity;
    }
}

// Stops commands and hits, but not movement: Update and LateUpdate keep running, so a hero paused
// in the air still falls.
void Player::PausePlayer(bool pause) {
    input = {0, 0};
    isPlaying_ = !pause;
}

// Stops movement and animation entirely. Velocity is cleared as well, so the hero starts from rest
// when released.
void Player::Frozen(bool isEnable) {
    input = {0, 0};
    velocity = {0, 0, 0};
    isFrozen_ = isEnable;
    if (anim) {
        anim->SetEnabled(!isEnable);
    }
}

// Mirrors the hero by negating the x scale, and reads the facing back from it. During a slide it
// is ignored, so he keeps facing the wall.
void Player::Flip() {
    if (wallSliding) {
        return;
    }
    Vector3 s = transform()->localScale();
    s.x = -s.x;
    transform()->SetLocalScale(s);
    isFacingRight = s.x > 0;
}

// Allows wall checks and a fresh slide again. Jump and CheckWall schedule it with a delay.
void Player::AllowCheckWall() {
    allowCheckWall = true;
    firstContactWall = true;
}

// Decides anew each frame whether the hero is sliding. A slide begins when he falls, faces a wall
// at his side and presses towards it, or after a leap without pressing. Then timeToWallUnstick
// keeps it going, and the probes at checkWallUp and checkWallDown must both find the wall.
void Player::CheckWall() {
    const float dt = Time::deltaTime();
    const CollisionInfo& c = controller->collisions;
    wallSliding = false;
    // Bridges and gravity-driven boxes are never slid on; the slide sound is left as it is.
    if (c.ClosestHit.collider &&
        c.ClosestHit.collider->gameObject()->GetComponent<INoWallSlide>() != nullptr) {
        return;
    }
    // While this is off nothing below runs, so only the delayed AllowCheckWall, a landing or Kill
    // turns it back on.
    if (!allowCheckWall) {
        return;
    }
    wallDirX = c.left ? -1 : (c.right ? 1 : 0);
    bool probe = false;
    if (wallDirX != 0) {
        // A running timer skips the starting conditions. Without this the slide would end after
        // one frame, since firstContactWall is false by then.
        if (timeToWallUnstick > 0) {
            probe = true;
        } else {
            const bool towardLeft =
                c.left && !isFacingRight && (input.x == -1 || allowGrapNextWall);
            const bool towardRight =
                c.right && isFacingRight && (input.x == 1 || allowGrapNextWall);
            probe = allowSlideWall && (towardLeft || towardRight) && !c.below && velocity.y < 0 &&
                    firstContactWall;
        }
    }
    if (!probe) {
        if (soundFx && soundFx->isPlaying()) {
            soundFx->Stop();
        }
    } else {
        const Vector2 dir = wallDirX == 1 ? Vector2::right() : Vector2::left();
        // Two rays, one at each probe point, keep the hero from sliding on an edge that only one
        // of them reaches. Both points must be assigned on a hero that can slide.
        const RaycastHit2D up = Physics2D::Raycast(checkWallUp->transform().position(), dir,
                                                   kWallProbeLength, wallLayer);
        const RaycastHit2D down = Physics2D::Raycast(checkWallDown->transform().position(), dir,
                                                     kWallProbeLength, wallLayer);
        const auto isBlock = [](const RaycastHit2D& h) {
            return h && h.collider->gameObject()->GetComponent<IBlock>() != nullptr;
        };
        // Blocks are not slid on, even when they are on the wall layer.
        if (isBlock(up) || isBlock(down)) {
            return;
        }
        if (up && down) {
            wallSliding = true;
            firstContactWall = false;
            if (soundFx && !soundFx->isPlaying()) {
                soundFx->Play();
            }
            // The first frame of a slide only starts the timer; the speed limits below apply from
            // the next frame.
            if (timeToWallUnstick <= 0) {
                timeToWallUnstick = wallStickTime;
            } else {
                // Clears the easing state, so no old acceleration is left when the hero comes off
                // the wall.
                velocityXSmoothing = 0;
                if (input.x == static_cast<float>(wallDirX)) {
                    timeToWallUnstick = wallStickTime;
                    // The larger of two negative speeds is the slower fall: with a limit of 3, a
                    // fall of -8 becomes -3. Slower falls are left alone.
                    velocity.y = Mathf::Max(velocity.y, -wallSlideSpeedHold);
                } else if (input.x == 0) {
                    // With no direction pressed the grip runs out. A wallStickTime of 0.25 s at
                    // 0.02 s per frame lasts until the thirteenth such frame.
                    timeToWallUnstick -= dt;
                    if (timeToWallUnstick <= 0) {
                        // Cleared first so that Flip takes effect and turns the hero away.
                        // firstContactWall stays false until AllowCheckWall, a landing or a lost
                        // contact sets it, which delays a new slide.
                        wallSliding = false;
                        Invoke("AllowCheckWall", &Player::AllowCheckWall, kWallUnstickRecheck);
                        Flip();
                    }
                    velocity.y = Mathf::Max(velocity.y, -wallSlideSpeedNoHold);
                } else {
                    // Pressing away renews the grip instead of dropping the hero, which leaves
                    // time to press jump and leap.
                    timeToWallUnstick = wallStickTime;
                    velocity.y = Mathf::Max(velocity.y, -wallSlideSpeedLookOtherSide);
                }
            }
        } else {
            // At least one probe found no wall, so the slide ends and the state is made ready for
            // the next one.
            wallSliding = false;
            allowCheckWall = true;
            firstContactWall = true;
            timeToWallUnstick = 0;
        }
    }
    // The wall is gone on the side the hero moves to.
    if ((!c.left && c.faceDir == -1) || (!c.right && c.faceDir == 1)) {
        wallSliding = false;
        allowCheckWall = true;
        firstContactWall = true;
    }
}

// Casts short rays up from the middle and both ends of the top edge, so a block touched only by a
// corner is struck too. Only the Platform layer counts.
void Player::CheckBlocks() {
    const Rect b = controller->boxcollider->bounds();
    const LayerMask platform = LayerMask::GetMask("Platform");
    const Vector2 origins[] = {
        {(b.xMin() + b.xMax()) / 2, b.yMax()}, {b.xMin(), b.yMax()}, {b.xMax(), b.yMax()}};
    for (const Vector2& o : origins) {
        const RaycastHit2D hit = Physics2D::Raycast(o, Vector2::up(), kBlockProbeLength, platform);
        if (!hit) {
            continue;
        }
        for (IHitFromBelow* struck : hit.collider->gameObject()->GetComponents<IHitFromBelow>()) {
            struck->BoxHit();
        }
    }
}

// LateUpdate calls this on every grounded frame, so the event repeats for as long as the hero
// stands there.
void Player::StandOnCheck() {
    const HitRecord& hit = controller->collisions.ClosestHit;
    if (!hit.collider) {
        return;
    }
    if (IStandOnEvent* standOn = hit.collider->gameObject()->GetComponent<IStandOnEvent>()) {
        standOn->StandOnEvent(gameObject());
    }
}

void Player::ShowEffect(const Ref<GameObject>& effect) {
    ShowEffect(effect, transform()->position());
}

void Player::ShowEffect(const Ref<GameObject>& effect, Vector3 at) {
    if (!effect) {
        return;
    }
    // The effect comes from the pool; if the pool hands out nothing, it is skipped.
    if (GameObject* fx = SpawnSystemHelper::GetNextObject(effect.get(), true)) {
        fx->transform().SetPosition(at);
    }
}

void Player::PlayJumpSound() {
    SoundManager::PlaySfx(jumpSound, jumpSoundVolume);
}

// ---- life: damage, death, respawn, power-ups ----

void Player::SetSpriteColor(Color c) {
    if (imageCharacterSprite) {
        imageCharacterSprite->color = c;
    }
}

// Hurts an enemy that touches a hero in god mode. The waiting time is shared by all targets: with
// a rate of 0.5 s, a second enemy touched 0.2 s after the first takes nothing.
void Player::DealContactDamage(GameObject* target) {
    if (!target || target->layer() != LayerMask::NameToLayer("Enemies") ||
        !(Time::time() > lastGodDamage + godDamageRate)) {
        return;
    }
    lastGodDamage = Time::time();
    if (ICanTakeDamage* d = target->GetComponent<ICanTakeDamage>()) {
        d->TakeDamage(godmodeDamage, Vector2::zero(), gameObject(), Vector3::zero());
    }
}

// The amount and force passed in are not used. The guards run in order: a hero who is not playing
// or is blinking ignores the hit, and one in god mode strikes back at the instigator.
void Player::TakeDamage(int /*damage*/, Vector2 /*force*/, GameObject* instigator,
                        Vector3 hitPoint) {
    if (!isPlaying_ || isBlinking) {
        return;
    }
    if (GodMode) {
        DealContactDamage(instigator);
        return;
    }
    // The no-damage assist: hits land on nothing (a pit still ends the attempt).
    if (GameOptions::NoDamage()) {
        return;
    }
    SoundManager::PlaySfx(hurtSound, hurtSoundVolume);
    if (HurtEffect) {
        // A zero hit point counts as not given, and the effect then appears at the instigator.
        ShowEffect(HurtEffect, hitPoint == Vector3::zero() && instigator
                                   ? instigator->transform().position()
                                   : hitPoint);
    }
    // Every accepted hit costs exactly one point.
    health_ -= 1;
    // Listeners are never sent a negative number from here.
    healthChangeEvent.Raise(Mathf::Max(health_, 0));
    if (health_ > 0) {
        if (anim) {
            anim->SetTrigger("hurt");
        }
        StartRoutine(BlinkingCo(rateGetDmg));
    } else if (GameManager::Instance) {
        // The last point only reports the lost game; Kill is not called from here.
        GameManager::Instance->GameOver(false);
    }
    if (instigator) {
        const float direction =
            instigator->transform().position().x > transform()->position().x ? -1.0f : 1.0f;
        // A surviving hit is blinking by now, so this knock-back only moves the fatal one.
        if (!isBlinking && !GodMode) {
            velocity = {knockbackForce * direction, 0, 0};
        }
    }
}

// isBlinking also makes the hero immune, so the blink time is his protection after a hit or a
// respawn.
Routine Player::BlinkingCo(float time) {
    isBlinking = true;
    // One round is two steps long, hence the half. With a step of 0.1 s, 1 s gives 5 rounds. A
    // fraction is cut off, so a time shorter than one round ends the protection at once.
    const int n = static_cast<int>(time * 0.5f / kBlinkStep);
    for (int i = 0; i < n; ++i) {
        SetSpriteColor(godBlinkColor);
        co_await WaitForSeconds(kBlinkStep);
        SetSpriteColor(Color::white());
        co_await WaitForSeconds(kBlinkStep);
    }
    SetSpriteColor(Color::white());
    isBlinking = false;
}

void Player::GiveHealth(int hearthToGive, GameObject* /*instigator*/) {
    health_ = Mathf::Min(health_ + hearthToGive, maxHealth);
    healthChangeEvent.Raise(health_);
}

// Does nothing unless the hero is playing, so a second call cannot replay the death.
void Player::Kill() {
    if (!isPlaying_) {
        return;
    }
    isPlaying_ = false;
    wallSliding = false;
    isDead = true;
    // Stopped routines never reach their own closing lines, so the colour, god mode, its sound,
    // the speed factor and the ghost trail are all reset by hand below.
    StopAllRoutines();
    input = {0, 0};
    SoundManager::PlaySfx(deadSound, deadSoundVolume);
    if (soundFx) {
        soundFx->Stop();
    }
    if (anim) {
        anim->SetTrigger("dead");
    }
    // Has to come before GodMode is cleared below, or the test would no longer see it.
    if (!isBlinking && !GodMode) {
        velocity = {0, kDeathPop, 0};
    }
    health_ = 0;
    healthChangeEvent.Raise(0);
    SetSpriteColor(Color::white());
    allowCheckWall = true;
    firstContactWall = true;
    if (godAudioSource) {
        godAudioSource->Stop();
    }
    GodMode = false;
    mulSpeedc = 1;
    EndGhostTrail(*this);
}

// Brings the hero back with full health at the given point, at z = 0. Power-up state is cleared
// here again, so it also holds when Kill did not run first.
void Player::RespawnAt(Vector2 pos) {
    transform()->SetPosition({pos.x, pos.y, 0});
    if (respawnFX) {
        Engine::Current().Instantiate(*respawnFX, transform()->position(),
                                      respawnFX->transform().rotation());
    }
    isPlaying_ = true;
    isDead = false;
    health_ = maxHealth;
    healthChangeEvent.Raise(health_);
    SoundManager::PlaySfx(respawnSound, kRespawnSoundVolume);
    if (godAudioSource) {
        godAudioSource->Stop();
    }
    GodMode = false;
    mulSpeedc = 1;
    EndGhostTrail(*this);
    if (anim) {
        // Puts the animator in a standing state right away instead of leaving the old values until
        // the next Update.
        anim->SetFloat("speed", 0);
        anim->SetFloat("height_speed", 0);
        anim->SetBool("isGrounded", true);
        anim->SetBool("isWall", false);
        anim->SetTrigger("reset");
    }
    controller->HandlePhysic = true;
    // Gives the hero kRespawnBlink seconds in which hits are ignored.
    StartRoutine(BlinkingCo(kRespawnBlink));
}

void Player::InitGodmode() {
    // Another item during god mode does not extend it.
    if (!GodMode) {
        StartRoutine(GodmodeCo());
    }
}

Routine Player::GodmodeCo() {
    GodMode = true;
    if (godAudioSource) {
        godAudioSource->Play();
    }
    if (godEffectType == GodType::FX) {
        co_await WaitForSeconds(godTimer);
    } else {
        const int n = static_cast<int>(godTimer * 0.5f / kBlinkStep);
        for (int i = 0; i < n; ++i) {
            SetSpriteColor(godBlinkColor);
            co_await WaitForSeconds(kBlinkStep);
            SetSpriteColor(Color::white());
            co_await WaitForSeconds(kBlinkStep);
        }
        // These quick warning blinks come after godTimer has run, so this variant protects a
        // little longer than the FX one.
        for (int i = 0; i < kWarnBlinks; ++i) {
            SetSpriteColor(godBlinkColor);
            co_await WaitForSeconds(kWarnBlinkStep);
            SetSpriteColor(Color::white());
            co_await WaitForSeconds(kWarnBlinkStep);
        }
        SetSpriteColor(Color::white());
    }
    if (godAudioSource) {
        godAudioSource->Stop();
    }
    GodMode = false;
}

// Xspeed multiplies moveSpeed: 1.5 turns a speed of 4 into 6 until the time is up. The ghost trail
// runs for the same time, if it is wanted and the hero has one.
void Player::SpeedBoost(float Xspeed, float time, bool allowEffect) {
    XXspeed = Xspeed;
    XXtime = time;
    StartRoutine(SpeedBoostCo());
    if (auto* trail = allowEffect ? GetComponent<GhostSprites>() : nullptr) {
        StartRoutine(GhostTrailFor(Ref<GhostSprites>(trail), time));
    }
}

Routine Player::SpeedBoostCo() {
    mulSpeedc = XXspeed;
    co_await WaitForSeconds(XXtime);
    mulSpeedc = 1;
}

void Player::Teleport(GameObject* newPos, float timer) {
    StartRoutine(TeleportCo(newPos, timer));
}

// Fades the hero out, moves him while he cannot be seen, waits, and fades him in. isPlaying_ is
// off throughout, so he takes neither commands nor hits on the way.
Routine Player::TeleportCo(Ref<GameObject> newPos, float timer) {
    StopMove();
    isPlaying_ = false;
    Color c = imageCharacterSprite ? imageCharacterSprite->color : Color::white();
    float alpha = 1;
    while (alpha > 0) {
        alpha -= kTeleportFadeSpeed * Time::deltaTime();
        c.a = Mathf::Clamp01(alpha);
        SetSpriteColor(c);
        co_await NextFrame{};
    }
    // The target may disappear during the fade; the hero then reappears where he was.
    if (newPos) {
        transform()->SetPosition(newPos->transform().position());
    }
    co_await WaitForSeconds(timer);
    alpha = 0;
    while (alpha < 1) {
        alpha += kTeleportFadeSpeed * Time::deltaTime();
        c.a = Mathf::Clamp01(alpha);
        SetSpriteColor(c);
        co_await NextFrame{};
    }
    SetSpriteColor(Color::white());
    isPlaying_ = true;
}

// Replaces the velocity, while AddForce adds to it. A spring also refills the air jumps and works
// at any time; other pushes are ignored during blinking or god mode.
void Player::SetForce(Vector2 force, bool springPush) {
    if (springPush) {
        numberOfJumpLeft = numberOfJumpMax;
    } else if (isBlinking || GodMode) {
        return;
    }
    velocity = {force.x, force.y, 0};
}

void Player::AddForce(Vector2 force) {
    velocity += Vector3(force.x, force.y, 0);
}

// Ends control but not movement, so a hero who finishes in the air still comes down.
void Player::GameFinish() {
    input = {0, 0};
    isPlaying_ = false;
    if (anim) {
        anim->SetTrigger("finish");
    }
}

// A null collider or one without a hero counts as no.
bool Player::IsPlayingHero(const Collider2D* other) {
    const Player* hero = other ? other->gameObject()->GetComponent<Player>() : nullptr;
    return hero && hero->isPlaying_;
}

void Player::JoinLevel(GameManager& level) {
    level.Player = this;
}

void Player::OnTriggerEnter2D(Collider2D* other) {
    if (!isPlaying_ || !other) {
        return;
    }
    GameObject* o = other->gameObject();
    // Runs before the tag checks, so an object can carry an event and a tag and have both handled.
    if (TriggerEvent* t = o->GetComponent<TriggerEvent>()) {
        t->OnContactPlayer();
    }
    if (o->CompareTag("Checkpoint") && GameManager::Instance) {
        const Vector3 at = o->transform().position();
        // Saves the ground below the checkpoint, so the hero does not come back in mid-air. If the
        // ray finds none, the checkpoint's own position is used.
        const RaycastHit2D hit = Physics2D::Raycast(at, Vector2::down(), kCheckpointProbe,
                                                    GameManager::Instance->groundLayer);
        GameManager::Instance->SaveCheckPoint(hit ? hit.point : Vector2(at));
    }
    if (o->CompareTag("GodItem")) {
        // The item is used up even when god mode is already running.
        Engine::Current().Destroy(o);
        InitGodmode();
    }
    // In god mode a DeadZone trigger has no effect, and touching an enemy hurts the enemy instead.
    if (!GodMode) {
        if (o->CompareTag("DeadZone") && GameManager::Instance) {
            GameManager::Instance->GameOver(false);
        }
        return;
    }
    DealContactDamage(o);
}

DF_REGISTER_COMPONENT(Player);

}  // namespace df
