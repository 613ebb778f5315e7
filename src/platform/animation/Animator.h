#pragma once

#include <string>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Ref.h"

namespace df {

class SpriteRenderer;

enum class AnimatorUpdateMode {
    Normal,        // game time: a paused game holds its animations still
    UnscaledTime,  // frame time whatever the time scale: menus that animate while paused
};

}  // namespace df

DF_ENUM_NAMES(df::AnimatorUpdateMode, Normal, UnscaledTime);

namespace df {

// Runs an AnimatorController on its object: frames go to the object's SpriteRenderer, keyed
// properties to the object and its children, events to the object's components as messages.
//
// It steps once per frame after every Update and due routine (parameters set there count in the
// same frame) and before the other late steps. A step: at most one transition fires (its
// triggers are consumed and the new state starts at 0), then time advances and the events
// passed are sent, each exactly once per pass through its clip.
//
// Disabling it pauses; enabling it again resumes. Activating its object starts over from the
// default state with default parameters, so pooled effects replay.
class Animator : public Component {
  public:
    // Late steps of the game's own classes (priority 0 and up) see this frame's pose.
    static constexpr int kLateUpdatePriority = -1000;

    AnimatorControllerPtr controller;
    float speed = 1;  // playback speed of every state; 0 holds still
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    // Replaces the controller and starts its default state.
    void SetController(AnimatorControllerPtr newController);

    // Unknown names (or a parameter of another type) are warned about once per controller
    // and ignored.
    void SetFloat(const std::string& name, float value);
    void SetInteger(const std::string& name, int value);
    void SetBool(const std::string& name, bool value);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    float GetFloat(const std::string& name) const;
    int GetInteger(const std::string& name) const;
    bool GetBool(const std::string& name) const;
    bool HasParameter(const std::string& name) const;

    // "" when there is no controller.
    std::string GetCurrentStateName() const;
    bool IsInState(const std::string& stateName) const;
    // Passes through the current state's clip: 0.5 halfway through the first, 2 after two
    // loops. A non-looping state goes past 1 while it holds its last frame.
    float normalizedTime() const;
    // Seconds spent in the current state, in clip time.
    float stateTime() const;
    // Switches to the state at once, from its start.
    void Play(const std::string& stateName);
    // Seconds of the named clip at speed 1; 0 when there is no such clip.
    float GetClipLength(const std::string& clipName) const;

    float playbackSpeed() const { return speed; }
    void SetPlaybackSpeed(float s) { speed = s; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    static void Reflect(Reflector<Animator>& r);

  private:
    struct ParameterValue {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct EventWindow {
        double from;
        double to;
        bool includesFrom;
    };

    // Takes up `controller` if it changed; false while there is none.
    bool Ready();
    bool Ready() const { return const_cast<Animator*>(this)->Ready(); }  // lazy, not a change
    void Restart();
    void Enter(int state);
    void Step(double dt);
    bool TryTransitions();
    bool Holds(const AnimatorTransition& t) const;
    void Advance(double dt);
    void FireEvents(const AnimationClip& clip, const EventWindow& w, unsigned entry);
    void ApplyPose();
    void ApplyTrack(size_t index, const AnimationTrack& track, float time);
    GameObject* TrackTarget(size_t index, const AnimationTrack& track);
    SpriteRenderer* Renderer();
    ParameterValue* Parameter(const std::string& name, AnimatorParameter::Type type,
                              const char* use);
    const ParameterValue* Parameter(const std::string& name, AnimatorParameter::Type type,
                                    const char* use) const;
    const AnimationClip* CurrentClip() const;

    AnimatorControllerPtr bound_;
    std::vector<ParameterValue> parameters_;
    int state_ = -1;
    double time_ = 0;       // clip seconds into the current pass (past the end when not looping)
    long loops_ = 0;        // passes completed in the current state
    bool atStart_ = true;   // nothing of the state has played yet: events at 0 are still due
    unsigned entries_ = 0;  // counts state entries, so events stop when a handler switches
    bool restartOnEnable_ = false;
    bool warnedNoController_ = false;
    Ref<SpriteRenderer> renderer_;
    std::vector<Ref<GameObject>> trackTargets_;
};

}  // namespace df
