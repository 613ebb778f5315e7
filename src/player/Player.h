#pragma once

#include <string>
#include <vector>

#include "common/ICanTakeDamage.h"
#include "common/IHero.h"
#include "common/IListener.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Event.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/render/SpriteRef.h"

namespace df {

enum class GodType { Blinking = 0, FX = 1 };
enum class GodObstacles { Through = 0, GetKill = 1 };

class Animator;
class SpriteRenderer;
class AudioSource;
class Collider2D;
class Controller2D;
class GameObject;
class RangeAttack;

// The hero: owns its velocity and moves through its Controller2D; runs, jumps, air-jumps,
// slides down walls and leaps off them.
class Player : public Component, public IListener, public ICanTakeDamage, public IHero {
  public:
    // Raised with the new health after every change; one for the whole program.
    static inline Event<int> healthChangeEvent;

    // Tuning, from the hero templates.
    // Who it is.
    int ID = 1;                   // the character's number, 1 to 3
    SpriteRef iconImage;          // its face on the level's menu
    Ref<GameObject> centerPoint;  // where enemies aim at it, a child near mid-body

    // Running.
    float moveSpeed = 3;                    // units per second at full input
    float accelerationTimeAirborne = 0.2f;  // seconds to reach the run speed in the air
    float accelerationTimeGrounded = 0.1f;  // and on the ground

    // Jumping.
    float maxJumpHeight = 3;      // units, the key held
    float minJumpHeight = 1;      // units, the key tapped
    float timeToJumpApex = 0.4f;  // seconds to the top; with the height, gives the gravity
    int numberOfJumpMax = 1;      // jumps before landing again, the first one included
    Ref<GameObject> JumpEffect;   // shown at the feet on each jump
    Ref<GameObject> landingFX;    // and on landing

    // Walls.
    bool allowSlideWall = false;               // slides down and leaps off walls at all
    bool wallSlideJumpUp = false;              // a jump towards the wall climbs instead of leaping
    Vector2 wallJumpClimb;                     // units per second, away from the wall and up
    Vector2 wallLeap;                          // the same, for a leap off it
    LayerMask wallLayer;                       // what counts as a wall
    float wallSlideSpeedHold = 0.15f;          // units per second down, pushing into the wall
    float wallSlideSpeedNoHold = 0.5f;         // with no input
    float wallSlideSpeedLookOtherSide = 0.3f;  // pushing away from it
    float wallStickTime = 0.25f;               // seconds pushing away before letting go
    Ref<GameObject> checkWallUp;               // the probes' starts, children at head height
    Ref<GameObject> checkWallDown;             // and near the feet

    // Movement sounds; volumes from 0 to 1.
    std::vector<AudioClipPtr> jumpSound;
    float jumpSoundVolume = 0.5f;
    AudioClipPtr landSound;
    float landSoundVolume = 0.5f;
    AudioClipPtr wallSlideSound;  // looped while sliding
    float wallSlideSoundVolume = 0.5f;

    // Throwing darts.
    bool allowRangeAttack = false;
    std::vector<AudioClipPtr> rangeVocalSound;  // the hero's voice on a throw
    float rangeVocalSoundVolume = 0.8f;

    // Health and hurt.
    int maxHealth = 3;           // hearts at the start and after a respawn
    Ref<GameObject> HurtEffect;  // shown where a hit lands
    Ref<GameObject> respawnFX;   // shown at the respawn point
    float rateGetDmg = 0.5f;     // seconds blinking and unhurt after a hit
    float knockbackForce = 10;   // units per second, pushed away from the hit
    AudioClipPtr respawnSound;
    std::vector<AudioClipPtr> hurtSound;
    float hurtSoundVolume = 0.5f;
    std::vector<AudioClipPtr> deadSound;
    float deadSoundVolume = 0.5f;
    Ref<SpriteRenderer> imageCharacterSprite;  // the sprite that blinks; its own when unset

    // God mode (the invulnerability pick-up).
    Color godBlinkColor{0.2f, 0.2f, 0.2f, 1};
    GodObstacles godObstacles = GodObstacles::Through;  // what touching an enemy does then
    float godDamageRate = 0.5f;                         // seconds between its contact hits
    AudioClipPtr godSoundKeep;                          // looped while it lasts
    GodType godEffectType = GodType::Blinking;
    float godTimer = 7;      // seconds it lasts
    int godmodeDamage = 50;  // damage of one contact hit

    // Run-time state.
    int numberOfJumpLeft = 0;
    float timeToWallUnstick = 0;
    bool wallSliding = false;
    int wallDirX = 0;
    bool isPlayedLandSound = false;
    Ref<AudioSource> soundFx;
    float gravity = 0;
    float maxJumpVelocity = 0;
    float minJumpVelocity = 0;
    Vector3 velocity;
    float velocityXSmoothing = 0;
    bool isFacingRight = true;
    Vector2 input;
    bool isDead = false;
    Ref<Controller2D> controller;
    Ref<Animator> anim;
    bool allowCheckWall = true;
    bool firstContactWall = true;
    bool allowGrapNextWall = false;
    float mulSpeedc = 1;  // the speed pick-up's factor
    Ref<df::RangeAttack> rangeAttack;
    bool isBlinking = false;
    bool GodMode = false;
    float lastGodDamage = 0;
    Ref<AudioSource> godAudioSource;
    float XXspeed = 0;
    float XXtime = 0;

    int Health() const { return health_; }

    bool isPlaying() const { return isPlaying_; }
    // True when the collider is the hero's own and the hero is in play: pick-ups collect then.
    static bool IsPlayingHero(const Collider2D* other);
    void SetIsPlaying(bool v) { isPlaying_ = v; }
    bool isFinish() const { return isFinish_; }
    void SetIsFinish(bool v) { isFinish_ = v; }
    bool isFrozen() const { return isFrozen_; }
    void SetIsFrozen(bool v) { isFrozen_ = v; }
    bool isGrounded() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    void MoveLeft();
    void MoveRight();
    void StopMove();
    void FallDown();
    void Jump();
    void JumpOff();
    void PausePlayer(bool pause);
    void Frozen(bool isEnable);
    void Flip();
    void AllowCheckWall();
    void RangeAttack(bool power);

    void IPlay() override { isPlaying_ = true; }
    void IGameOver() override { Kill(); }

    void TakeDamage(int damage, Vector2 force, GameObject* instigator, Vector3 hitPoint) override;
    void GiveHealth(int hearthToGive, GameObject* instigator);
    void JoinLevel(GameManager& level) override;
    void Kill() override;
    void RespawnAt(Vector2 pos) override;
    void InitGodmode();
    void SpeedBoost(float Xspeed, float time, bool allowEffect);
    void Teleport(GameObject* newPos, float timer);
    void SetForce(Vector2 force, bool springPush);
    void AddForce(Vector2 force);
    void GameFinish() override;

    void OnTriggerEnter2D(Collider2D* other) override;

    static void Reflect(Reflector<Player>& r);

  private:
    static constexpr float kWallProbeLength = 0.5f;
    static constexpr float kBlockProbeLength = 0.5f;
    static constexpr float kWallClimbRecheck = 0.35f;
    static constexpr float kWallLeapRecheck = 0.05f;
    static constexpr float kWallUnstickRecheck = 0.2f;

    void HandleKeyboard();
    void CheckWall();
    void CheckBlocks();
    void StandOnCheck();
    void FaceLeft();
    void FaceRight();
    void ShowEffect(const Ref<GameObject>& effect);
    void ShowEffect(const Ref<GameObject>& effect, Vector3 at);
    void PlayJumpSound();
    void SetSpriteColor(Color c);
    void DealContactDamage(GameObject* target);
    Routine BlinkingCo(float time);
    Routine GodmodeCo();
    Routine SpeedBoostCo();
    Routine TeleportCo(Ref<GameObject> newPos, float timer);

    static constexpr float kBlinkStep = 0.1f;
    static constexpr float kWarnBlinkStep = 0.3f;
    static constexpr int kWarnBlinks = 6;
    static constexpr float kRespawnBlink = 1.5f;
    static constexpr float kDeathPop = 7;
    static constexpr float kTeleportFadeSpeed = 3;
    static constexpr float kCheckpointProbe = 100;

    int health_ = 3;

    bool isPlaying_ = false;
    bool isFinish_ = false;
    bool isFrozen_ = false;
};

}  // namespace df

DF_ENUM_NAMES(df::GodType, Blinking, FX);
DF_ENUM_NAMES(df::GodObstacles, Through, GetKill);
