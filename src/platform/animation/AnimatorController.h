#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorParameter.h"
#include "platform/animation/AnimatorState.h"
#include "platform/animation/AnimatorTransition.h"
#include "platform/animation/SpriteSource.h"
#include "platform/core/FieldTraits.h"

namespace df {

// A state machine asset shared by every animator that names it: parameters, states with their
// clips, and the transitions between them. Read from JSON, cached by file:
//
//   "parameters": [{"name": "speed", "type": "float|int|bool|trigger", "default": 0}],
//   "clips": {"run": {"frames": "art/hero#run"},               // a frame tag of a sheet
//             "hit": {"frames": [{"sprite": "art/hero#hit 0", "duration": 0.1}],
//                     "length": 0.5,                            // optional
//                     "tracks": [{"path": "Arm", "property": "localPosition|localScale|
//                                 localEulerAngles.z|color|active",
//                                 "interpolation": "linear|constant",
//                                 "keys": [{"time": 0, "value": [0, 1]}]}],
//                     "events": [{"time": 0.2, "function": "AnimShoot", "int": 1}]}},
//   "states": [{"name": "Run", "clip": "run", "speed": 1, "loop": true}],
//   "defaultState": "Run",                                     // else the first state
//   "transitions": [{"from": "Run", "to": "Hit", "exitTime": 1,
//                    "conditions": [{"parameter": "speed", "mode": "Greater", "threshold": 0.1}]}],
//   "anyStateTransitions": [{"to": "Die", "conditions": [{"parameter": "die"}],
//                            "canTransitionToSelf": false}]
//
// Modes: float Greater/Less; int Equals/NotEquals/Greater/Less; bool True/False; a trigger
// needs none. Unknown keys are errors, so a misspelt key never passes silently.
class AnimatorController {
  public:
    // nullptr, with "file: place: problem" lines appended, when the file is missing or wrong.
    static std::shared_ptr<const AnimatorController> Load(const std::string& path,
                                                          std::vector<std::string>& errors);
    // The same, logging the problems (once per path).
    static std::shared_ptr<const AnimatorController> Load(const std::string& path);
    // From JSON already in memory, with sprites from `sprites` (tests, tools).
    static std::shared_ptr<const AnimatorController> Parse(const nlohmann::json& doc,
                                                           const std::string& file,
                                                           std::vector<std::string>& errors,
                                                           std::shared_ptr<SpriteSource> sprites);
    static void ClearCache();

    const std::string& file() const { return file_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimationClip>& clips() const { return clips_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    int defaultState() const { return defaultState_; }

    // Indices, or -1 when there is none by that name.
    int FindParameter(const std::string& name) const;
    int FindState(const std::string& name) const;
    const AnimationClip* FindClip(const std::string& name) const;
    const AnimationClip* ClipOf(int state) const;

    // Transitions to try, in order: those from any state, then those from `state`.
    const std::vector<int>& AnyStateTransitions() const { return anyState_; }
    const std::vector<int>& TransitionsFrom(int state) const;

    // Logs `message` the first time `key` is seen, so a mistake repeated by every animator on
    // every frame is said once.
    void WarnOnce(const std::string& key, const std::string& message) const;

  private:
    friend class AnimatorControllerReader;

    std::string file_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimationClip> clips_;
    std::vector<AnimatorTransition> transitions_;
    int defaultState_ = 0;
    std::vector<int> anyState_;
    std::vector<std::vector<int>> fromState_;
    std::shared_ptr<SpriteSource> sprites_;  // keeps the clips' sprites alive
    mutable std::set<std::string> warned_;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

// A controller field in scene files: its content path ("anim/hero"), or null for none.
template <>
struct FieldTraits<AnimatorControllerPtr> {
    static bool Read(const nlohmann::json& j, AnimatorControllerPtr& v, const LoadContext& ctx);
    static void Copy(const AnimatorControllerPtr& a, AnimatorControllerPtr& b, const CloneMap&) {
        b = a;
    }
};

}  // namespace df
