/*
 * Lets animator tests run from text and hand-made sprites, and records what the animator does. A
 * test registers frames and tags in the fixture's sprite source, parses a controller against that
 * same source, and puts it on an object that also carries a renderer and an event log. Stepping
 * the engine then drives the animator, and the test reads the sprite shown and the events heard.
 * Sprites must be registered before anything looks them up, since a missing one is reported as a
 * problem.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/SpriteSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"

namespace df::test {

// Hand-made sprites standing in for sheets: no image files, no render back end.
class FakeSprites final : public SpriteSource {
  public:
    // The returned pointer stays valid while this source lives and the same sheet and frame are
    // not added again: a second Add replaces the sprite and destroys the old one.
    const Sprite* Add(const std::string& sheet, const std::string& frame, int durationMs = 100) {
        auto s = std::make_unique<Sprite>();
        s->name = frame;
        s->durationMs = durationMs;
        // Taken before the move, which leaves s null.
        const Sprite* out = s.get();
        sprites_[sheet + "#" + frame] = std::move(s);
        return out;
    }
    // A tag over frames "<tag> 0" .. "<tag> n-1", each lasting `durationMs`.
    void AddTag(const std::string& sheet, const std::string& tag, int frames,
                int durationMs = 100) {
        // AddTag("hero", "Run", 2) makes "Run 0" and "Run 1", which can also be looked up as
        // single frames. Use it once per tag: a second call appends to the list while Add replaces
        // the sprites that the first entries point to. With zero frames no tag is stored, so Tag
        // reports it as missing.
        for (int i = 0; i < frames; ++i) {
            tags_[sheet + "#" + tag].push_back(
                Add(sheet, tag + " " + std::to_string(i), durationMs));
        }
    }
    const Sprite* Get(const std::string& sheet, const std::string& frame) const {
        // Uses find because operator[] would insert an empty entry and is not available on a const
        // map.
        auto it = sprites_.find(sheet + "#" + frame);
        return it == sprites_.end() ? nullptr : it->second.get();
    }

    const Sprite* Frame(const std::string& sheet, const std::string& frame, std::string& problem,
                        std::vector<std::string>&) override {
        const Sprite* s = Get(sheet, frame);
        // The problem text is written on a miss and otherwise left as the caller passed it.
        if (!s) {
            problem = "sprite sheet \"" + sheet + "\" has no frame \"" + frame + "\"";
        }
        return s;
    }
    std::vector<const Sprite*> Tag(const std::string& sheet, const std::string& tag,
                                   std::string& problem, std::vector<std::string>&) override {
        auto it = tags_.find(sheet + "#" + tag);
        if (it == tags_.end()) {
            problem = "sprite sheet \"" + sheet + "\" has no frame tag \"" + tag + "\"";
            return {};
        }
        return it->second;
    }

  private:
    // Owns the sprites, keyed "sheet#frame"; the lists in tags_ borrow pointers from here.
    std::map<std::string, std::unique_ptr<Sprite>> sprites_;
    std::map<std::string, std::vector<const Sprite*>> tags_;
};

// Hears animation events as messages and writes down "frame:Name(argument)".
class AnimEventLog : public Component {
  public:
    // In order of arrival. Say("hi") heard in frame 12 is written as "12:Say(hi)".
    std::vector<std::string> heard;
    std::string playOnJump;  // a state the "Jump" event switches to

    void Hit() { Note("Hit", ""); }
    void Start_() { Note("Start", ""); }
    void End() { Note("End", ""); }
    void Say(const std::string& s) { Note("Say", s); }
    void Count(int n) { Note("Count", std::to_string(n)); }
    void Flag(bool b) { Note("Flag", b ? "true" : "false"); }
    // std::to_string prints a float with six decimals, so 0.5 is logged as "Scale(0.500000)".
    void Scale(float f) { Note("Scale", std::to_string(f)); }
    // Changes state from within an event handler. The note comes first, so the log shows the jump
    // ahead of anything the switch brings about.
    void Jump() {
        Note("Jump", "");
        if (!playOnJump.empty()) {
            GetComponent<Animator>()->Play(playOnJump);
        }
    }
    // Deactivates the animator's own object while its event is still being handled.
    void Hide() {
        Note("Hide", "");
        gameObject()->SetActive(false);
    }

    // Binds event names to methods. The name in quotes is the one an event uses, so "Start"
    // reaches Start_.
    static void Reflect(Reflector<AnimEventLog>& r) {
        r.Operation("Hit", &AnimEventLog::Hit);
        r.Operation("Start", &AnimEventLog::Start_);
        r.Operation("End", &AnimEventLog::End);
        r.Operation("Say", &AnimEventLog::Say);
        r.Operation("Count", &AnimEventLog::Count);
        r.Operation("Flag", &AnimEventLog::Flag);
        r.Operation("Scale", &AnimEventLog::Scale);
        r.Operation("Jump", &AnimEventLog::Jump);
        r.Operation("Hide", &AnimEventLog::Hide);
    }

  private:
    void Note(const char* what, const std::string& arg) {
        // The frame number is read on delivery, so events heard in the same frame share it. An
        // empty argument gets no parentheses: Say with an empty string looks like an event without
        // an argument.
        heard.push_back(std::to_string(Time::frameCount()) + ":" + what +
                        (arg.empty() ? "" : "(" + arg + ")"));
    }
};

// A world, fake sprites and controllers parsed from text.
class AnimatorWorld : public ::testing::Test {
  protected:
    AnimatorWorld() : sprites(std::make_shared<FakeSprites>()) {}

    // Each parse error fails the test but does not stop it, so a test that expects errors has to
    // call Parse itself. Text that is not valid JSON throws before any errors are collected.
    AnimatorControllerPtr Controller(const std::string& text) {
        std::vector<std::string> errors;
        AnimatorControllerPtr c =
            AnimatorController::Parse(nlohmann::json::parse(text), "test.json", errors, sprites);
        for (const std::string& e : errors) {
            ADD_FAILURE() << e;
        }
        return c;
    }
    // An object with a sprite renderer, an event log and an animator running `c`.
    Animator* Animated(const AnimatorControllerPtr& c, const std::string& name = "Hero") {
        GameObject* o = GameObject::Create(name);
        o->SetActive(false);  // set up like a scene object: fields first, then awake
        o->AddComponent<SpriteRenderer>();
        o->AddComponent<AnimEventLog>();
        auto* a = o->AddComponent<Animator>();
        a->controller = c;
        o->SetActive(true);
        return a;
    }
    // Returned by reference, so a test can clear the log between steps. The animator must sit on
    // an object that has an AnimEventLog, as Animated sets up.
    static std::vector<std::string>& Heard(Animator* a) {
        return a->GetComponent<AnimEventLog>()->heard;
    }
    static const Sprite* Shown(Animator* a) { return a->GetComponent<SpriteRenderer>()->sprite(); }

    // Declared before sprites, so it is destroyed after the fixture's hold on them is released.
    Engine engine;
    std::shared_ptr<FakeSprites> sprites;
};

}  // namespace df::test
