/*
 * Passes button and key commands on to the hero while the level is being played. Move commands are
 * also remembered in two flags, which Update replays each frame until StopMove clears them; the
 * other commands are passed on once. Pause and restart go to the current level menus instead and
 * do not depend on the playing state. Awake and OnDestroy pair the subscription that lets the game
 * stop the hero.
 */
#include "player/ControllerInput.h"

#include "common/ILevelMenus.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/KeyCode.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "player/Player.h"
#include "session/GameManager.h"
#include "values/GameOptions.h"
#include "values/LevelMapType.h"

namespace df {
namespace {

// The player's binding, else the menus' one, else the level scene's fallback.
KeyCode PauseKey() {
    return {GameOptions::Key(GameOptions::Pause)};
}

// Commands reach the hero only while the level is being played.
bool Playing() {
    return GameManager::Instance && GameManager::Instance->State() == GameState::Playing;
}

}  // namespace

void ControllerInput::Reflect(Reflector<ControllerInput>& r) {
    r.Field("PLATFORM", &ControllerInput::PLATFORM);
    r.Field("RUNNER", &ControllerInput::RUNNER);
    r.Field("btnJump", &ControllerInput::btnJump);
    r.Field("btnRange", &ControllerInput::btnRange);
    r.Operation("MoveLeft", &ControllerInput::MoveLeft);
    r.Operation("MoveRight", &ControllerInput::MoveRight);
    r.Operation("StopMove", &ControllerInput::StopMove);
    r.Operation("FallDown", &ControllerInput::FallDown);
    r.Operation("Jump", &ControllerInput::Jump);
    r.Operation("JumpOff", &ControllerInput::JumpOff);
    r.Operation("RangeAttack", &ControllerInput::RangeAttack);
    r.Operation("NoHoldingNormalBullet", &ControllerInput::NoHoldingNormalBullet);
    r.Operation("TurnJump", &ControllerInput::TurnJump);
    r.Operation("TurnRange", &ControllerInput::TurnRange);
}

void ControllerInput::Awake() {
    Instance = this;
    // The callback holds this, so the subscription must be given up in OnDestroy, or the event
    // would call into a destroyed object.
    stopMoveSubscription_ = GameManager::stopMoveEvent.Subscribe([this] { StopMove(); });
}

void ControllerInput::OnDestroy() {
    GameManager::stopMoveEvent.Unsubscribe(stopMoveSubscription_);
}

// Shown again after a dialog hid it: a finger that stayed down must not keep walking.
void ControllerInput::OnEnable() {
    if (GameManager::Instance) {
        StopMove();
    }
}

void ControllerInput::Start() {
    // The df:: prefix is needed because the member named Player hides the class name here.
    Player = Engine::Current().FindObjectOfType<df::Player>();
    if (!Player) {
        Log::Error("There are no Player character on scene");
    }
    // A scene opened without a map plays as a platform level.
    const CONTROLLER type =
        LevelMapType::Instance ? LevelMapType::Instance->controllerType : CONTROLLER::PLATFORM;
    GameObject::SetActive(PLATFORM, type == CONTROLLER::PLATFORM);
    GameObject::SetActive(RUNNER, type == CONTROLLER::RUNNER);
}

void ControllerInput::Update() {
    const KeyCode pause = PauseKey();
    // An empty key means that pause has no binding, and there may be no level menus to receive it.
    if (!pause.empty() && Input::GetKeyDown(pause) && ILevelMenus::current) {
        ILevelMenus::current->Pause();
    }
    // The hero may have lost its input meanwhile (a drop, a teleport); right wins a tie.
    if (isMovingRight) {
        MoveRight();
    } else if (isMovingLeft) {
        MoveLeft();
    }
    // The modifier may be held for long, but the key counts in the frame it goes down, so one
    // press restarts once.
    if (Input::GetKey(kRestartModifier) && Input::GetKeyDown(kRestartKey) && ILevelMenus::current) {
        ILevelMenus::current->RestartGame();
    }
}

void ControllerInput::MoveLeft() {
    // Leaving before the flag is set means a press made outside play is not remembered and does
    // not start a walk later.
    if (!Playing()) {
        return;
    }
    if (Player) {
        Player->MoveLeft();
    }
    // The right flag is left alone, so both can be set together; Update tests right first. The
    // flag is set even without a hero, since it records the button and not the movement.
    isMovingLeft = true;
}

void ControllerInput::MoveRight() {
    if (!Playing()) {
        return;
    }
    if (Player) {
        Player->MoveRight();
    }
    isMovingRight = true;
}

void ControllerInput::StopMove() {
    if (!Playing()) {
        return;
    }
    if (Player) {
        Player->StopMove();
    }
    // Both directions are cleared together, so letting go of one button also ends the other until
    // it is pressed again.
    isMovingLeft = false;
    isMovingRight = false;
}

void ControllerInput::FallDown() {
    // Unlike the move commands, this one leaves no flag behind: outside play it is dropped, not
    // delayed.
    if (Playing() && Player) {
        Player->FallDown();
    }
}

void ControllerInput::Jump() {
    if (Playing() && Player) {
        Player->Jump();
    }
}

void ControllerInput::JumpOff() {
    if (Playing() && Player) {
        Player->JumpOff();
    }
}

void ControllerInput::RangeAttack(bool power) {
    if (Playing() && Player) {
        Player->RangeAttack(power);
    }
}

void ControllerInput::TurnJump(bool active) {
    // Switches the button object itself and does not block Jump, which other callers can still
    // use.
    GameObject::SetActive(btnJump, active);
}

void ControllerInput::TurnRange(bool active) {
    GameObject::SetActive(btnRange, active);
}

DF_REGISTER_COMPONENT(ControllerInput);

}  // namespace df
