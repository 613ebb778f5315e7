/*
 * Plays clips through a state machine: each late update takes at most one transition, moves clip
 * time on, poses the object and then sends the events that were passed. Restart, Play and
 * transitions all go through Enter, which resets the time, loop count and track targets. Most
 * public calls begin with Ready, which takes up a newly assigned controller and restarts on it,
 * since parameter values are stored by that controller's indices. Event handlers can call back in
 * here, so stepping compares `entries_` to notice a state entered meanwhile.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"

namespace df {
namespace {

using Mode = AnimatorCondition::Mode;
using Property = AnimationTrack::Property;
using Type = AnimatorParameter::Type;

// Clip times are sums of frame times in floating point; an event keyed on a frame boundary
// must fire on that frame, once.
constexpr double kTimeSlack = 1e-6;
// A step passing more loops than this (a tiny clip at a huge speed) skips the events of the rest.
constexpr size_t kMaxLoopsPerStep = 64;
// Bounds the value before its cast to long, which is undefined for a double out of range; 1e9 fits
// even a 32-bit long.
constexpr double kMaxSkippedLoops = 1e9;

const char* TypeName(Type t) {
    switch (t) {
        case Type::Float:
            return "float";
        case Type::Int:
            return "int";
        case Type::Bool:
            return "bool";
        case Type::Trigger:
            return "trigger";
    }
    return "";
}

}  // namespace

DF_REGISTER_COMPONENT(Animator);

void Animator::Reflect(Reflector<Animator>& r) {
    r.Field("controller", &Animator::controller);
    r.Field("speed", &Animator::speed);
    r.Field("updateMode", &Animator::updateMode);
    // UI bindings and animation events may fire triggers by name.
    r.Operation("SetTrigger", &Animator::SetTrigger);
    r.Operation("ResetTrigger", &Animator::ResetTrigger);
    r.LateUpdatePriority(kLateUpdatePriority);
}

// ---- lifecycle ----

void Animator::Awake() {
    Ready();
}

void Animator::OnEnable() {
    if (restartOnEnable_) {
        restartOnEnable_ = false;
        // Parameters go back to their defaults too, so values set while the object was inactive
        // are lost here.
        Restart();
    } else {
        Ready();
    }
}

void Animator::OnDisable() {
    // A disabled component pauses; an object switched off starts over when it comes back.
    restartOnEnable_ = !gameObject()->activeInHierarchy();
}

void Animator::LateUpdate() {
    const bool unscaled = updateMode == AnimatorUpdateMode::UnscaledTime;
    Step(unscaled ? Time::unscaledDeltaTime() : Time::deltaTime());
}

// ---- controller ----

bool Animator::Ready() {
    // The controller field can be assigned directly, so each call compares it with the one in use.
    // `bound_` has to be updated before Restart, which would otherwise call back into Ready
    // without end.
    if (controller != bound_) {
        bound_ = controller;
        renderer_.Reset();
        Restart();
    }
    // False also for a controller without states, as Restart then leaves state_ at -1. Callers
    // index the state list on the strength of this result.
    return bound_ && state_ >= 0;
}

void Animator::SetController(AnimatorControllerPtr newController) {
    controller = std::move(newController);
    Ready();
}

void Animator::Restart() {
    if (controller != bound_) {
        Ready();  // takes it up and restarts
        return;
    }
    parameters_.clear();
    state_ = -1;
    if (!bound_ || bound_->states().empty()) {
        return;
    }
    for (const AnimatorParameter& p : bound_->parameters()) {
        // Kept in the controller's order, so one index serves both its parameter list and these
        // values.
        parameters_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    }
    Enter(bound_->defaultState());
}

void Animator::Enter(int state) {
    state_ = state;
    time_ = 0;
    loops_ = 0;
    // Makes the first step's window include its start, so that an event at time 0 fires.
    atStart_ = true;
    // A count rather than a comparison of states, so entering the same state again is noticed as
    // well.
    ++entries_;
    // Targets are stored by track index, so those of the previous clip would be wrong for this
    // one. Each slot starts empty and is filled when its track is first applied.
    trackTargets_.clear();
    if (const AnimationClip* clip = CurrentClip()) {
        trackTargets_.resize(clip->tracks.size());
    }
    // Shows the new state at once, without waiting for a step; events are left to Advance.
    ApplyPose();
}

const AnimationClip* Animator::CurrentClip() const {
    return bound_ ? bound_->ClipOf(state_) : nullptr;
}

// ---- parameters ----

const Animator::ParameterValue* Animator::Parameter(const std::string& name, Type type,
                                                    const char* use) const {
    // A null result makes setters do nothing and getters give zero or false. Calling Ready first
    // means a controller assigned just before already has its values in place.
    if (!Ready()) {
        return nullptr;
    }
    const int index = bound_->FindParameter(name);
    if (index < 0) {
        bound_->WarnOnce("missing " + name, bound_->file() + ": no parameter \"" + name + "\" (" +
                                                use + " on \"" + this->name() + "\")");
        return nullptr;
    }
    const Type actual = bound_->parameters()[static_cast<size_t>(index)].type;
    if (actual != type) {
        // The key includes the calling method, so reading and writing a parameter as the wrong
        // type are reported separately.
        bound_->WarnOnce("type " + name + use, bound_->file() + ": parameter \"" + name +
                                                   "\" is a " + TypeName(actual) + ", not a " +
                                                   TypeName(type) + " (" + use + " on \"" +
                                                   this->name() + "\")");
        return nullptr;
    }
    // Points into a vector that Restart rebuilds, so it must not be kept beyond the call.
    return &parameters_[static_cast<size_t>(index)];
}

Animator::ParameterValue* Animator::Parameter(const std::string& name, Type type, const char* use) {
    // The const overload does the work; the cast gives back the write access that as_const took
    // away.
    return const_cast<ParameterValue*>(std::as_const(*this).Parameter(name, type, use));
}

void Animator::SetFloat(const std::string& name, float value) {
    if (ParameterValue* p = Parameter(name, Type::Float, "SetFloat")) {
        p->f = value;
    }
}

void Animator::SetInteger(const std::string& name, int value) {
    if (ParameterValue* p = Parameter(name, Type::Int, "SetInteger")) {
        p->i = value;
    }
}

void Animator::SetBool(const std::string& name, bool value) {
    if (ParameterValue* p = Parameter(name, Type::Bool, "SetBool")) {
        p->b = value;
    }
}

void Animator::SetTrigger(const std::string& name) {
    if (ParameterValue* p = Parameter(name, Type::Trigger, "SetTrigger")) {
        // Stays set until a transition uses it, ResetTrigger clears it or a restart restores the
        // defaults, so it can be set well before any transition is ready for it.
        p->b = true;
    }
}

void Animator::ResetTrigger(const std::string& name) {
    if (ParameterValue* p = Parameter(name, Type::Trigger, "ResetTrigger")) {
        p->b = false;
    }
}

float Animator::GetFloat(const std::string& name) const {
    const ParameterValue* p = Parameter(name, Type::Float, "GetFloat");
    return p ? p->f : 0;
}

int Animator::GetInteger(const std::string& name) const {
    const ParameterValue* p = Parameter(name, Type::Int, "GetInteger");
    return p ? p->i : 0;
}

bool Animator::GetBool(const std::string& name) const {
    const ParameterValue* p = Parameter(name, Type::Bool, "GetBool");
    return p && p->b;
}

bool Animator::HasParameter(const std::string& name) const {
    // Asks without the warning a getter logs for an unknown name.
    return Ready() && bound_->FindParameter(name) >= 0;
}

// ---- states ----

std::string Animator::GetCurrentStateName() const {
    return Ready() ? bound_->states()[static_cast<size_t>(state_)].name : std::string();
}

bool Animator::IsInState(const std::string& stateName) const {
    return Ready() && bound_->states()[static_cast<size_t>(state_)].name == stateName;
}

float Animator::normalizedTime() const {
    if (!Ready()) {
        return 0;
    }
    const AnimationClip* clip = CurrentClip();
    const double length = clip ? clip->length : 0;
    if (length <= 0) {
        return atStart_ ? 0.0f : 1.0f;  // nothing to play: done as soon as it has stepped
    }
    // Whole passes plus the fraction of the current one: two loops and 0.5 seconds into a 2 second
    // clip give 2.25.
    return static_cast<float>(static_cast<double>(loops_) + time_ / length);
}

float Animator::stateTime() const {
    // Clip seconds since the state was entered, already scaled by the speeds that applied.
    const AnimationClip* clip = Ready() ? CurrentClip() : nullptr;
    return static_cast<float>(
        time_ + (clip ? static_cast<double>(loops_) * static_cast<double>(clip->length) : 0));
}

void Animator::Play(const std::string& stateName) {
    if (!Ready()) {
        return;
    }
    const int s = bound_->FindState(stateName);
    if (s < 0) {
        bound_->WarnOnce("state " + stateName, bound_->file() + ": no state \"" + stateName +
                                                   "\" (Play on \"" + name() + "\")");
        return;
    }
    // Playing the state that is already current starts it over.
    Enter(s);
}

float Animator::GetClipLength(const std::string& clipName) const {
    // Reads the assigned controller, not the bound one, so asking for a length never triggers a
    // restart.
    const AnimationClip* clip = controller ? controller->FindClip(clipName) : nullptr;
    return clip ? clip->length : 0;
}

// ---- stepping ----

void Animator::Step(double dt) {
    if (!Ready()) {
        // Said at the first step, not at creation: code that adds an animator sets its
        // controller right after.
        if (!warnedNoController_) {
            warnedNoController_ = true;
            Log::Warning("Animator on \"" + name() + "\" has no controller");
        }
        return;
    }
    // Comes before the state is fetched below, since it may change state_. A state entered here
    // also gets this update's full step, at its own speed.
    TryTransitions();
    const AnimatorState& s = bound_->states()[static_cast<size_t>(state_)];
    // The two speeds multiply, so 2 and 0.5 cancel out. Negative ones count as zero: a clip can
    // stand still but not run backwards.
    const double step = dt * std::max(0.0f, speed) * std::max(0.0f, s.speed);
    Advance(std::isfinite(step) ? step : 0);  // a speed of 1e39 in a file reads as infinity
}

bool Animator::Holds(const AnimatorTransition& t) const {
    // Loops count toward the time, so an exit time of 0.75 holds from three quarters of the first
    // pass onward, not afresh in each pass. The slack accepts a time that rounding left just
    // short.
    if (t.hasExitTime && normalizedTime() + kTimeSlack < t.exitTime) {
        return false;
    }
    // Every condition must hold; a transition with no conditions depends on its exit time alone,
    // or holds at once without one.
    for (const AnimatorCondition& c : t.conditions) {
        const ParameterValue& v = parameters_[static_cast<size_t>(c.parameter)];
        const Type type = bound_->parameters()[static_cast<size_t>(c.parameter)].type;
        const float number = type == Type::Int ? static_cast<float>(v.i) : v.f;
        bool holds = false;
        switch (c.mode) {
            case Mode::Greater:
                holds = number > c.threshold;
                break;
            case Mode::Less:
                holds = number < c.threshold;
                break;
            case Mode::Equals:
                // Only the int value is read, and the threshold loses its fraction: 2.9 compares
                // as 2.
                holds = v.i == static_cast<int>(c.threshold);
                break;
            case Mode::NotEquals:
                holds = v.i != static_cast<int>(c.threshold);
                break;
            case Mode::True:
            case Mode::Trigger:
                holds = v.b;
                break;
            case Mode::False:
                holds = !v.b;
                break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

bool Animator::TryTransitions() {
    auto fire = [&](const AnimatorTransition& t) {
        // Only triggers the firing transition names are used up; others stay set for later ones.
        for (const AnimatorCondition& c : t.conditions) {
            if (c.mode == Mode::Trigger) {
                parameters_[static_cast<size_t>(c.parameter)].b = false;  // consumed
            }
        }
        Enter(t.to);
    };
    const auto& all = bound_->transitions();
    // Transitions from any state win over the current state's own, and in each list the first that
    // holds is taken.
    for (int index : bound_->AnyStateTransitions()) {
        const AnimatorTransition& t = all[static_cast<size_t>(index)];
        // Without the self test, a condition that stays true would enter the same state at every
        // update and keep its clip at the start.
        if ((t.to != state_ || t.canTransitionToSelf) && Holds(t)) {
            fire(t);
            return true;
        }
    }
    for (int index : bound_->TransitionsFrom(state_)) {
        const AnimatorTransition& t = all[static_cast<size_t>(index)];
        if (Holds(t)) {
            fire(t);
            return true;
        }
    }
    return false;
}

void Animator::Advance(double dt) {
    const AnimationClip* clip = CurrentClip();
    const AnimatorState& s = bound_->states()[static_cast<size_t>(state_)];
    const double length = clip ? clip->length : 0;
    // The windows of clip time passed in this step, one per pass through the clip.
    std::array<EventWindow, kMaxLoopsPerStep + 1> windows;
    size_t count = 0;
    if (s.loop && length > 0) {
        // With a length of 1, time 0.8 and a step of 0.5, the loop stores the window 0.8 to 1 and
        // the remainder adds 0 to 0.3, which becomes the new time.
        double from = time_;
        double to = time_ + dt;
        bool includesFrom = atStart_;
        while (to + kTimeSlack >= length && count < kMaxLoopsPerStep) {
            windows[count++] = {from, length, includesFrom};
            to -= length;
            from = 0;
            includesFrom = true;
            ++loops_;
        }
        if (count == kMaxLoopsPerStep) {
            // The remaining whole passes are counted but get no windows: 5.3 left over at length 1
            // adds 5 loops and leaves 0.3.
            loops_ += static_cast<long>(std::min(std::floor(to / length), kMaxSkippedLoops));
            to = std::fmod(to, length);
        }
        // A pass that ended within the slack leaves a remainder slightly below zero.
        to = std::max(0.0, to);
        windows[count++] = {from, to, includesFrom};
        time_ = to;
    } else {
        windows[count++] = {time_, time_ + dt, atStart_};
        // Without looping, time runs on past the end, which lets normalizedTime exceed 1 and late
        // exit times still be reached.
        time_ += dt;
    }
    atStart_ = false;
    // Posed before the events go out, so handlers find the object as the clip shows it and this
    // step does not overwrite their changes.
    ApplyPose();
    if (!clip || clip->events.empty()) {
        return;
    }
    // The windows belong to this clip and this entry; once a handler enters a state, the rest are
    // dropped.
    const unsigned entry = entries_;
    for (size_t i = 0; i < count; ++i) {
        FireEvents(*clip, windows[i], entry);
        if (entries_ != entry || !isActiveAndEnabled()) {
            return;
        }
    }
}

void Animator::FireEvents(const AnimationClip& clip, const EventWindow& w, unsigned entry) {
    for (const AnimationEvent& e : clip.events) {
        // A window that continues an earlier step leaves out its start, because that step already
        // covered it. Steps of 0 to 0.5 and 0.5 to 1 fire an event at 0.5 once, in the first. A
        // new pass includes its start, so an event at 0 fires on each loop.
        const bool after =
            w.includesFrom ? e.time + kTimeSlack >= w.from : e.time > w.from + kTimeSlack;
        if (!after || e.time > w.to + kTimeSlack) {
            continue;
        }
        gameObject()->SendMessage(e.function, e.argument);
        // A handler may switch states, or switch the animator or its object off.
        if (entries_ != entry || !isActiveAndEnabled()) {
            return;
        }
    }
}

// ---- pose ----

SpriteRenderer* Animator::Renderer() {
    // While none is found the search repeats at each pose that needs it, so a renderer added later
    // is picked up.
    if (!renderer_) {
        renderer_.Reset(GetComponent<SpriteRenderer>());
    }
    return renderer_.get();
}

GameObject* Animator::TrackTarget(size_t index, const AnimationTrack& track) {
    if (index >= trackTargets_.size()) {
        return nullptr;
    }
    // An empty slot is looked up again each time, so a child that appears later starts to be
    // animated.
    if (!trackTargets_[index]) {
        if (track.path.empty()) {
            trackTargets_[index].Reset(gameObject());
        } else if (Transform* t = transform()->Find(track.path)) {
            trackTargets_[index].Reset(t->gameObject());
        } else {
            bound_->WarnOnce("path " + track.path, bound_->file() + ": \"" + name() +
                                                       "\" has no child \"" + track.path +
                                                       "\" for an animated track");
        }
    }
    return trackTargets_[index].get();
}

void Animator::ApplyPose() {
    const AnimationClip* clip = CurrentClip();
    // A template object is left unposed, though its state and time are still kept.
    if (!clip || gameObject()->isTemplate()) {
        return;
    }
    const bool loop = bound_->states()[static_cast<size_t>(state_)].loop;
    // Holds a finished clip on its last pose while time_ runs on.
    const double t = loop ? time_ : std::min(time_, static_cast<double>(clip->length));
    if (!clip->frames.empty()) {
        const Sprite* sprite = clip->SpriteAt(t);
        SpriteRenderer* r = Renderer();
        if (!r) {
            bound_->WarnOnce("renderer", bound_->file() + ": \"" + name() +
                                             "\" has sprite frames to show but no SpriteRenderer");
        } else if (r->sprite() != sprite) {
            r->SetSprite(sprite);
        }
    }
    for (size_t i = 0; i < clip->tracks.size(); ++i) {
        ApplyTrack(i, clip->tracks[i], static_cast<float>(t));
    }
}

void Animator::ApplyTrack(size_t index, const AnimationTrack& track, float time) {
    GameObject* target = TrackTarget(index, track);
    if (!target) {
        return;
    }
    const std::array<float, 4> v = track.Sample(time);
    Transform& tr = target->transform();
    auto place = [&](Vector3 old) {
        // A track of two components leaves z, and with it the object's depth, untouched.
        return Vector3{v[0], v[1], track.components == 3 ? v[2] : old.z};
    };
    switch (track.property) {
        case Property::LocalPosition: {
            const Vector3 p = place(tr.localPosition());
            // A track holding still makes no setter calls.
            if (p != tr.localPosition()) {
                tr.SetLocalPosition(p);
            }
            break;
        }
        case Property::LocalScale: {
            const Vector3 s = place(tr.localScale());
            if (s != tr.localScale()) {
                tr.SetLocalScale(s);
            }
            break;
        }
        case Property::LocalEulerZ: {
            Vector3 e = tr.localEulerAngles();
            if (e.z != v[0]) {
                e.z = v[0];
                tr.SetLocalEulerAngles(e);
            }
            break;
        }
        case Property::Color:
            // A target without a renderer is passed over without a warning.
            if (auto* r = target->GetComponent<SpriteRenderer>()) {
                r->color = Color(v[0], v[1], v[2], v[3]);
            }
            break;
        case Property::Active: {
            // Blended keys going from 0 to 1 switch the target on just after the midpoint; stepped
            // ones switch at the key.
            const bool active = v[0] > 0.5f;
            if (target->activeSelf() != active) {
                target->SetActive(active);
            }
            break;
        }
    }
}

}  // namespace df
