#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/render/SpriteRef.h"
#include "session/IListener.h"

namespace df {

class Animator;
class AudioSource;
class Controller2D;
class GameObject;

// The hero: owns its velocity and moves through its Controller2D; runs, jumps, air-jumps,
// slides down walls and leaps off them.
class Player : public Component, public IListener {
public:
    int ID = 1;
    SpriteRef iconImage;
    Ref<GameObject> centerPoint;
    float moveSpeed = 3;
    float accelerationTimeAirborne = 0.2f;
    float accelerationTimeGrounded = 0.1f;
    float maxJumpHeight = 3;
    float minJumpHeight = 1;
    float timeToJumpApex = 0.4f;
    int numberOfJumpMax = 1;
    int numberOfJumpLeft = 0;
    Ref<GameObject> JumpEffect;
    Ref<GameObject> landingFX;
    bool wallSlideJumpUp = false;
    Vector2 wallJumpClimb;
    Vector2 wallLeap;
    LayerMask wallLayer;
    float wallSlideSpeedHold = 0.15f;
    float wallSlideSpeedNoHold = 0.5f;
    float wallSlideSpeedLookOtherSide = 0.3f;
    float wallStickTime = 0.25f;
    float timeToWallUnstick = 0;
    Ref<GameObject> checkWallUp;
    Ref<GameObject> checkWallDown;
    bool wallSliding = false;
    int wallDirX = 0;
    std::vector<AudioClipPtr> jumpSound;
    float jumpSoundVolume = 0.5f;
    AudioClipPtr landSound;
    float landSoundVolume = 0.5f;
    AudioClipPtr wallSlideSound;
    float wallSlideSoundVolume = 0.5f;
    bool isPlayedLandSound = false;
    bool allowSlideWall = false;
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
    float mulSpeedc = 1;

    bool isPlaying() const { return isPlaying_; }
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

    void IPlay() override { isPlaying_ = true; }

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
    void PlayJumpSound();

    bool isPlaying_ = false;
    bool isFinish_ = false;
    bool isFrozen_ = false;
};

}  // namespace df
