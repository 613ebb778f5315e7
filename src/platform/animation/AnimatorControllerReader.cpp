/*
 * Checks a parsed JSON document and fills an AnimatorController from it. Read works in order of
 * dependency: parameters and clips first, then states, which look up clips by name, then
 * transitions, which look up states and parameters; names become indices on the way. A problem is
 * added to the caller's error list with its place, and reading mostly goes on with the next item,
 * so one run can report many mistakes. The helpers' partial results need no cleaning up, because
 * Read succeeds only when the error list has not grown since the reader was built, and the caller
 * drops the controller otherwise.
 */
#include "platform/animation/AnimatorControllerReader.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/core/FieldTraits.h"

namespace df {
namespace {

using json = nlohmann::json;
using Mode = AnimatorCondition::Mode;
using Property = AnimationTrack::Property;
using Type = AnimatorParameter::Type;

// Slack for comparing times that are sums of frame durations.
constexpr float kReaderTimeSlack = 1e-5f;
constexpr float kMillisecondsPerSecond = 1000;

// Matching is exact, capitals included. The message in ReadParameters lists these names again, so
// a new type has to be added in both places, and in ModeFits and ModesFor.
const std::map<std::string, Type> kTypes = {
    {"float", Type::Float}, {"int", Type::Int}, {"bool", Type::Bool}, {"trigger", Type::Trigger}};

const std::map<std::string, Mode> kModes = {
    {"Greater", Mode::Greater},     {"Less", Mode::Less}, {"Equals", Mode::Equals},
    {"NotEquals", Mode::NotEquals}, {"True", Mode::True}, {"False", Mode::False},
    {"Trigger", Mode::Trigger}};

// "localEulerAngles.z" is one plain key, with no nested lookup at the dot. The unknown-property
// message in ReadTrack repeats these names.
const std::map<std::string, Property> kProperties = {{"localPosition", Property::LocalPosition},
                                                     {"localScale", Property::LocalScale},
                                                     {"localEulerAngles.z", Property::LocalEulerZ},
                                                     {"color", Property::Color},
                                                     {"active", Property::Active}};

// Which condition modes each parameter type can be tested with.
bool ModeFits(Type type, Mode mode) {
    // Without a default case, a compiler that checks enum switches can point here when a type is
    // added.
    switch (type) {
        case Type::Float:
            return mode == Mode::Greater || mode == Mode::Less;
        case Type::Int:
            return mode == Mode::Greater || mode == Mode::Less || mode == Mode::Equals ||
                   mode == Mode::NotEquals;
        case Type::Bool:
            return mode == Mode::True || mode == Mode::False;
        case Type::Trigger:
            return mode == Mode::Trigger;
    }
    return false;
}

// Wording for ReadCondition's messages; it must list the same modes that ModeFits accepts.
const char* ModesFor(Type type) {
    switch (type) {
        case Type::Float:
            return "Greater or Less";
        case Type::Int:
            return "Equals, NotEquals, Greater or Less";
        case Type::Bool:
            return "True or False";
        case Type::Trigger:
            return "Trigger";
    }
    return "";
}

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

// 3 and 3.0 are whole, 3.5 is not, and neither is anything that isn't a number. The float form
// counts because a JSON writer may put 3.0 where 3 is meant.
bool IsWhole(const json& j) {
    return j.is_number_integer() ||
           (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>());
}

// "sheet#name" → sheet and name; false when either part is missing.
bool SplitSpriteRef(const std::string& ref, std::string& sheet, std::string& name) {
    // Splits at the first '#': in "art/hero#run" it is at 8, giving "art/hero" and "run", while a
    // second '#' would stay in the name. The outputs are left alone on failure.
    const size_t hash = ref.find('#');
    if (hash == std::string::npos || hash == 0 || hash + 1 == ref.size()) {
        return false;
    }
    sheet = ref.substr(0, hash);
    name = ref.substr(hash + 1);
    return true;
}

}  // namespace

// Remembers how long the error list already is, so a caller can pass a list with older lines in
// it: with 2 there beforehand, Read succeeds if there are still 2 at the end.
AnimatorControllerReader::AnimatorControllerReader(const std::string& file,
                                                   std::vector<std::string>& errors,
                                                   SpriteSource& sprites)
    : file_(file), errors_(errors), sprites_(sprites), errorsBefore_(errors.size()) {}

// Gives lines like "hero.json: clips.run: unknown key ..."; an empty place, used for the document
// as a whole, leaves the middle part out. Since Read judges by the length of this list, calling
// this is enough to make the whole read fail.
void AnimatorControllerReader::Error(const std::string& place, const std::string& problem) {
    errors_.push_back(file_ + ": " + (place.empty() ? "" : place + ": ") + problem);
}

// j must be an object, because key() throws on the elements of an array; the callers check that
// first. They ignore the result and read on, since the reported error already fails the document.
bool AnimatorControllerReader::CheckKeys(const json& j, std::initializer_list<const char*> allowed,
                                         const std::string& place) {
    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (std::none_of(allowed.begin(), allowed.end(),
                         [&](const char* a) { return it.key() == a; })) {
            Error(place, "unknown key " + Quoted(it.key()));
            ok = false;
        }
    }
    return ok;
}

// For optional numbers: a missing key is a success that leaves out as it was, so out must hold the
// default beforehand. A bad value leaves it alone too. A caller that needs to know whether the key
// was there has to ask with contains, as the exit time does.
bool AnimatorControllerReader::Number(const json& j, const char* key, const std::string& place,
                                      float& out, float min) {
    if (!j.contains(key)) {
        return true;
    }
    const json& v = j[key];
    if (!v.is_number() || v.get<float>() < min) {
        Error(place, Quoted(key) + " must be a number of at least " + json(min).dump() + ", got " +
                         v.dump());
        return false;
    }
    out = v.get<float>();
    return true;
}

// For required strings: unlike in Number, a missing key is an error, and so is "". On failure out
// keeps its value, which callers use to tell that nothing was read.
bool AnimatorControllerReader::Text(const json& j, const char* key, const std::string& place,
                                    std::string& out) {
    if (!j.contains(key) || !j[key].is_string() || j[key].get<std::string>().empty()) {
        Error(place, Quoted(key) + " must be a non-empty string" +
                         (j.contains(key) ? ", got " + j[key].dump() : ""));
        return false;
    }
    out = j[key].get<std::string>();
    return true;
}

bool AnimatorControllerReader::Read(const json& doc, AnimatorController& out) {
    if (!doc.is_object()) {
        Error("", "an animator controller must be a JSON object");
        return false;
    }
    CheckKeys(
        doc,
        {"parameters", "clips", "states", "defaultState", "transitions", "anyStateTransitions"},
        "");
    if (doc.contains("parameters")) {
        ReadParameters(doc["parameters"], out);
    }
    if (doc.contains("clips")) {
        if (doc["clips"].is_object()) {
            // A JSON object holds each key once, so clips need no check for a second one of the
            // same name, as parameters and states do.
            for (auto it = doc["clips"].begin(); it != doc["clips"].end(); ++it) {
                AnimationClip clip;
                clip.name = it.key();
                ReadClip(it.value(), "clips." + it.key(), clip);
                // Added even when ReadClip found problems, so a state that names the clip doesn't
                // bring a second, misleading "no clip named" error.
                out.clips_.push_back(std::move(clip));
            }
        } else {
            Error("clips", "expected an object of clips by name");
        }
    }
    if (doc.contains("states") && doc["states"].is_array() && !doc["states"].empty()) {
        // Needs clips_ complete, because states store the index of their clip.
        ReadStates(doc["states"], out);
    } else {
        Error("states", "expected a non-empty list of states");
    }
    out.defaultState_ = 0;
    if (doc.contains("defaultState")) {
        const int s = StateIndex(doc, "defaultState", "defaultState", out);
        // A name that isn't found gives -1, already reported; 0 keeps the field a plausible index
        // until the read is refused.
        out.defaultState_ = std::max(s, 0);
    }
    // One empty list per state, needed before ReadTransitions, which indexes this by the source
    // state without growing it.
    out.fromState_.assign(out.states_.size(), {});
    if (doc.contains("transitions")) {
        ReadTransitions(doc["transitions"], false, "transitions", out);
    }
    if (doc.contains("anyStateTransitions")) {
        ReadTransitions(doc["anyStateTransitions"], true, "anyStateTransitions", out);
    }
    // Counts every line added since construction, whoever added it, including those from the
    // sprite source and the colour reader.
    return errors_.size() == errorsBefore_;
}

void AnimatorControllerReader::ReadParameters(const json& list, AnimatorController& out) {
    if (!list.is_array()) {
        Error("parameters", "expected a list");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string place = "parameters[" + std::to_string(i) + "]";
        const json& j = list[i];
        if (!j.is_object()) {
            Error(place, "expected an object");
            continue;
        }
        CheckKeys(j, {"name", "type", "default"}, place);
        AnimatorParameter p;
        if (!Text(j, "name", place, p.name)) {
            continue;
        }
        // Compares with the parameters kept so far, so the first of two equal names wins and the
        // second is reported. Skipped entries shift later indices, which does no harm as
        // conditions look parameters up by name afterwards.
        if (out.FindParameter(p.name) >= 0) {
            Error(place, "a second parameter named " + Quoted(p.name));
            continue;
        }
        const std::string type = j.value("type", std::string());
        auto t = kTypes.find(type);
        if (t == kTypes.end()) {
            Error(place, "\"type\" must be float, int, bool or trigger, got " +
                             (j.contains("type") ? j["type"].dump() : std::string("nothing")));
            continue;
        }
        p.type = t->second;
        // Without "default" the parameter keeps the initial values of AnimatorParameter.
        if (j.contains("default")) {
            const json& d = j["default"];
            bool ok = true;
            switch (p.type) {
                case Type::Float:
                    ok = d.is_number();
                    p.defaultFloat = ok ? d.get<float>() : 0;
                    break;
                case Type::Int:
                    // Accepts 5.0 as well as 5, and reads through double so that both forms give
                    // 5.
                    ok = d.is_number() && IsWhole(d);
                    p.defaultInt = ok ? static_cast<int>(d.get<double>()) : 0;
                    break;
                case Type::Bool:
                    ok = d.is_boolean();
                    p.defaultBool = ok && d.get<bool>();
                    break;
                case Type::Trigger:
                    // A trigger can't start out set: false is accepted as a harmless way to say
                    // so, true is an error, and nothing is stored.
                    ok = d.is_boolean() && !d.get<bool>();
                    break;
            }
            if (!ok) {
                Error(place, "the default of " + type + " parameter " + Quoted(p.name) +
                                 " cannot be " + d.dump());
            }
        }
        // A parameter with a bad default is still added, so conditions that use it are not
        // reported as naming an unknown one.
        out.parameters_.push_back(std::move(p));
    }
}

void AnimatorControllerReader::ReadClip(const json& j, const std::string& place,
                                        AnimationClip& clip) {
    if (!j.is_object()) {
        Error(place, "expected an object with \"frames\", \"tracks\" or \"events\"");
        return;
    }
    CheckKeys(j, {"frames", "length", "tracks", "events"}, place);
    if (j.contains("frames")) {
        // A string takes a whole frame tag with the sheet's durations; a list names sprites one by
        // one and may set their durations. Both fill clip.frames with start times that follow on
        // from each other.
        if (j["frames"].is_string()) {
            ReadTagFrames(j["frames"].get<std::string>(), place + ".frames", clip);
        } else if (j["frames"].is_array()) {
            ReadFrameList(j["frames"], place + ".frames", clip);
        } else {
            Error(place + ".frames",
                  "expected \"sheet#tag\" or a list of {\"sprite\", \"duration\"}, got " +
                      j["frames"].dump());
        }
    }
    if (j.contains("tracks")) {
        if (j["tracks"].is_array()) {
            for (size_t i = 0; i < j["tracks"].size(); ++i) {
                AnimationTrack track;
                ReadTrack(j["tracks"][i], place + ".tracks[" + std::to_string(i) + "]", track);
                // ReadTrack stores the keys as its last step, so an empty list means it failed and
                // has reported why.
                if (!track.keys.empty()) {
                    clip.tracks.push_back(std::move(track));
                }
            }
        } else {
            Error(place + ".tracks", "expected a list");
        }
    }
    if (j.contains("events")) {
        if (j["events"].is_array()) {
            for (size_t i = 0; i < j["events"].size(); ++i) {
                AnimationEvent e;
                ReadEvent(j["events"][i], place + ".events[" + std::to_string(i) + "]", e);
                // Likewise, ReadEvent sets the function only once everything has passed.
                if (!e.function.empty()) {
                    clip.events.push_back(std::move(e));
                }
            }
            // The file may list events in any order. The stable sort keeps those with equal times
            // in file order, so two events at 0.2 stay as written.
            std::stable_sort(
                clip.events.begin(), clip.events.end(),
                [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        } else {
            Error(place + ".events", "expected a list");
        }
    }
    // Length: as given, else the frames' total, else the last key or event.
    if (!clip.frames.empty()) {
        // Frames follow each other without gaps, so the end of the last one is their total: three
        // of 0.1 s give 0.2 + 0.1 = 0.3. With frames present, a later key doesn't lengthen the
        // clip: one at 0.5 still leaves 0.3.
        clip.length = clip.frames.back().start + clip.frames.back().duration;
    } else {
        for (const AnimationTrack& t : clip.tracks) {
            clip.length = std::max(clip.length, t.lastKeyTime());
        }
        for (const AnimationEvent& e : clip.events) {
            clip.length = std::max(clip.length, e.time);
        }
    }
    // Overrides the length worked out above, and leaves it alone when there is no "length". This
    // has to come before the event check: with one frame of 0.1 s and an event at 0.2, the event
    // is past the end, but "length": 0.5 makes room for it.
    Number(j, "length", place, clip.length);
    for (size_t i = 0; i < clip.events.size(); ++i) {
        // With a length of 0.3, an event at 0.300005 is within the slack and passes, and one at
        // 0.31 is an error.
        if (clip.events[i].time > clip.length + kReaderTimeSlack) {
            Error(place + ".events", "event " + Quoted(clip.events[i].function) + " at " +
                                         json(clip.events[i].time).dump() +
                                         " s comes after the clip's end at " +
                                         json(clip.length).dump() + " s and would never fire");
        }
    }
}

void AnimatorControllerReader::ReadTagFrames(const std::string& ref, const std::string& place,
                                             AnimationClip& clip) {
    std::string sheet;
    std::string tag;
    if (!SplitSpriteRef(ref, sheet, tag)) {
        Error(place, "expected \"sheet#tag\", got " + Quoted(ref));
        return;
    }
    std::string problem;
    // The clip will keep these bare pointers, so the source must outlive it; the controller sees
    // to that by owning the source. An empty result is the sign of failure, with problem saying
    // why if the source filled it in.
    const std::vector<const Sprite*> sprites = sprites_.Tag(sheet, tag, problem, errors_);
    if (sprites.empty()) {
        Error(place, problem.empty() ? "frame tag " + Quoted(ref) + " has no frames" : problem);
        return;
    }
    float start = 0;
    for (const Sprite* s : sprites) {
        const float duration = static_cast<float>(s->durationMs) / kMillisecondsPerSecond;
        // start is the running sum of the durations before this frame: sprites of 100, 100 and 200
        // ms start at 0, 0.1 and 0.2, and the clip ends at 0.4.
        clip.frames.push_back({s, start, duration});
        start += duration;
    }
}

// Entries with an error are left out and don't move start on, so the frames kept remain gapless.
void AnimatorControllerReader::ReadFrameList(const json& list, const std::string& place,
                                             AnimationClip& clip) {
    float start = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = place + "[" + std::to_string(i) + "]";
        const json& j = list[i];
        if (!j.is_object()) {
            Error(at, "expected {\"sprite\": \"sheet#frame\", \"duration\": seconds}");
            continue;
        }
        CheckKeys(j, {"sprite", "duration"}, at);
        std::string ref;
        std::string sheet;
        std::string name;
        if (!Text(j, "sprite", at, ref)) {
            continue;
        }
        if (!SplitSpriteRef(ref, sheet, name)) {
            Error(at, "expected \"sheet#frame\", got " + Quoted(ref));
            continue;
        }
        std::string problem;
        const Sprite* s = sprites_.Frame(sheet, name, problem, errors_);
        if (!s) {
            Error(at, problem.empty() ? "no sprite " + Quoted(ref) : problem);
            continue;
        }
        // The sheet's own duration stands unless the entry gives one: "duration": 0.1 followed by
        // a sprite of 200 ms without it gives starts of 0 and 0.1 and an end at 0.3.
        float duration = static_cast<float>(s->durationMs) / kMillisecondsPerSecond;
        // Zero is refused too, which Number's "at least" test can't express, so a listed frame
        // can't be given a duration that takes no time.
        if (j.contains("duration") && (!j["duration"].is_number() || j["duration"] <= 0)) {
            Error(at,
                  "\"duration\" must be a number of seconds above 0, got " + j["duration"].dump());
            continue;
        }
        Number(j, "duration", at, duration);
        clip.frames.push_back({s, start, duration});
        start += duration;
    }
}

// Leaves at the first problem it can't read past, before track.keys is set, so a track is kept
// whole or dropped by ReadClip. The property has to be known before the keys, because it decides
// what a value looks like.
void AnimatorControllerReader::ReadTrack(const json& j, const std::string& place,
                                         AnimationTrack& track) {
    if (!j.is_object()) {
        Error(place, "expected {\"property\", \"keys\"}");
        return;
    }
    CheckKeys(j, {"path", "property", "interpolation", "keys"}, place);
    if (j.contains("path") && !j["path"].is_string()) {
        Error(place, "\"path\" must be a child path like \"Body/Arm\", got " + j["path"].dump());
        return;
    }
    // A missing path stays empty, which every property but "active" accepts.
    track.path = j.value("path", std::string());
    std::string property;
    if (!Text(j, "property", place, property)) {
        return;
    }
    auto p = kProperties.find(property);
    if (p == kProperties.end()) {
        Error(place, "unknown property " + Quoted(property) +
                         " (localPosition, localScale, localEulerAngles.z, color or active)");
        return;
    }
    track.property = p->second;
    if (track.property == Property::Active && track.path.empty()) {
        Error(place, "\"active\" switches a child: give the child's \"path\"");
        return;
    }
    const std::string interpolation = j.value("interpolation", std::string("linear"));
    if (interpolation != "linear" && interpolation != "constant") {
        Error(place,
              "\"interpolation\" must be linear or constant, got " + j["interpolation"].dump());
        return;
    }
    // On and off have nothing in between, so "active" tracks are stepped even if the file says
    // "linear".
    track.stepped = interpolation == "constant" || track.property == Property::Active;
    if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty()) {
        Error(place, "\"keys\" must be a non-empty list of {\"time\", \"value\"}");
        return;
    }
    std::vector<AnimationTrack::Key> keys;
    for (size_t i = 0; i < j["keys"].size(); ++i) {
        const std::string at = place + ".keys[" + std::to_string(i) + "]";
        const json& k = j["keys"][i];
        if (!k.is_object() || !k.contains("time") || !k.contains("value")) {
            Error(at, "expected {\"time\": seconds, \"value\": ...}");
            return;
        }
        CheckKeys(k, {"time", "value"}, at);
        AnimationTrack::Key key;
        if (!k["time"].is_number() || k["time"].get<float>() < 0) {
            Error(at, "\"time\" must be a number of seconds from 0, got " + k["time"].dump());
            return;
        }
        key.time = k["time"].get<float>();
        // Keys are not sorted, unlike events; the file has to have them in order. Equal times
        // pass: 0, 0.5, 0.5 is accepted, and 0, 0.5, 0.4 is an error.
        if (!keys.empty() && key.time < keys.back().time) {
            Error(at, "keys must be in time order");
            return;
        }
        // An empty list marks the first key, the one that decides how many components the whole
        // track has.
        if (!ReadKeyValue(k["value"], at, keys.empty(), track, key)) {
            return;
        }
        keys.push_back(key);
    }
    // Reached only when every key has passed.
    track.keys = std::move(keys);
}

// Turns a value of whatever shape the property takes into floats in key.value, and sets
// track.components to how many of them count. track.property must be set already.
bool AnimatorControllerReader::ReadKeyValue(const json& value, const std::string& place, bool first,
                                            AnimationTrack& track, AnimationTrack::Key& key) {
    switch (track.property) {
        case Property::LocalPosition:
        case Property::LocalScale: {
            if (!value.is_array() || value.size() < 2 || value.size() > 3 ||
                !std::all_of(value.begin(), value.end(),
                             [](const json& v) { return v.is_number(); })) {
                Error(place, "\"value\" must be [x, y] or [x, y, z], got " + value.dump());
                return false;
            }
            const int n = static_cast<int>(value.size());
            // The first key fixes the count: after [0, 1], a key of [0, 1, 2] is an error, as one
            // track can't have a z for some keys and none for others.
            if (!first && n != track.components) {
                Error(place, "every key of a track needs the same number of values");
                return false;
            }
            track.components = n;
            for (int i = 0; i < n; ++i) {
                key.value[static_cast<size_t>(i)] = value[static_cast<size_t>(i)].get<float>();
            }
            return true;
        }
        case Property::LocalEulerZ:
            if (!value.is_number()) {
                Error(place, "\"value\" must be an angle in degrees, got " + value.dump());
                return false;
            }
            track.components = 1;
            key.value[0] = value.get<float>();
            return true;
        case Property::Color: {
            Color c;
            // Colours are read by the same trait as colour fields elsewhere. Its context gets this
            // reader's file, place and error list, so a bad colour is reported like other problems
            // and makes Read fail.
            LoadContext ctx;
            ctx.file = file_;
            ctx.place = place;
            ctx.errors = &errors_;
            if (!FieldTraits<Color>::Read(value, c, ctx)) {
                return false;
            }
            track.components = 4;
            key.value = {c.r, c.g, c.b, c.a};
            return true;
        }
        case Property::Active:
            if (!value.is_boolean()) {
                Error(place, "\"value\" must be true or false, got " + value.dump());
                return false;
            }
            track.components = 1;
            // Stored as 1 or 0, so that "active" fits the same float array as the other
            // properties.
            key.value[0] = value.get<bool>() ? 1.0f : 0.0f;
            return true;
    }
    return false;
}

// Fills event in its last lines, after every check, so a failed one keeps the empty function by
// which ReadClip drops it.
void AnimatorControllerReader::ReadEvent(const json& j, const std::string& place,
                                         AnimationEvent& event) {
    if (!j.is_object()) {
        Error(place, "expected {\"time\", \"function\"}");
        return;
    }
    CheckKeys(j, {"time", "function", "bool", "int", "float", "string"}, place);
    if (!j.contains("time") || !j["time"].is_number() || j["time"].get<float>() < 0) {
        Error(place, "\"time\" must be a number of seconds from 0");
        return;
    }
    std::string function;
    if (!Text(j, "function", place, function)) {
        return;
    }
    // Each argument key is read when found and counted, so a second one is noticed even though it
    // overwrites the first. With none, argument stays a default Value.
    int arguments = 0;
    Value argument;
    if (j.contains("bool")) {
        ++arguments;
        if (!j["bool"].is_boolean()) {
            Error(place, "\"bool\" must be true or false, got " + j["bool"].dump());
            return;
        }
        argument = j["bool"].get<bool>();
    }
    if (j.contains("int")) {
        ++arguments;
        // The range is tested in double before the cast, because converting a double that doesn't
        // fit an int is undefined: 2147483647 passes, 2147483648 is an error. The key picks the
        // type that is passed on, so 2 under "int" is an int and under "float" a float.
        if (!IsWhole(j["int"]) || std::fabs(j["int"].get<double>()) > 2147483647.0) {
            Error(place, "\"int\" must be a whole number, got " + j["int"].dump());
            return;
        }
        argument = static_cast<int>(j["int"].get<double>());
    }
    if (j.contains("float")) {
        ++arguments;
        if (!j["float"].is_number()) {
            Error(place, "\"float\" must be a number, got " + j["float"].dump());
            return;
        }
        // Whole numbers are fine here: 1 becomes 1.0.
        argument = j["float"].get<float>();
    }
    if (j.contains("string")) {
        ++arguments;
        if (!j["string"].is_string()) {
            Error(place, "\"string\" must be a string, got " + j["string"].dump());
            return;
        }
        argument = j["string"].get<std::string>();
    }
    if (arguments > 1) {
        Error(place, "an event passes one argument at most");
        return;
    }
    event.time = j["time"].get<float>();
    event.function = std::move(function);
    event.argument = std::move(argument);
}

// An object is added to states_ even when parts of it are wrong, so transitions that name it by a
// good name don't add errors of their own.
void AnimatorControllerReader::ReadStates(const json& list, AnimatorController& out) {
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string place = "states[" + std::to_string(i) + "]";
        const json& j = list[i];
        if (!j.is_object()) {
            Error(place, "expected an object");
            continue;
        }
        CheckKeys(j, {"name", "clip", "speed", "loop"}, place);
        AnimatorState s;
        if (!Text(j, "name", place, s.name)) {
            s.name = "(state " + std::to_string(i) + ")";  // keeps later indices right
        } else if (out.FindState(s.name) >= 0) {
            // Reported, but still added. FindState returns the first match, so the second could
            // not be reached by name.
            Error(place, "a second state named " + Quoted(s.name));
        }
        if (j.contains("clip")) {
            std::string clip;
            if (Text(j, "clip", place, clip)) {
                // FindClip points into clips_, so its distance from the start of the vector is the
                // index: the third clip gives 2. This works because clips_ is a vector and isn't
                // changed while states are read.
                const AnimationClip* c = out.FindClip(clip);
                if (c) {
                    s.clip = static_cast<int>(c - out.clips_.data());
                } else {
                    Error(place, "no clip named " + Quoted(clip));
                }
            }
        }
        // Without "speed" or "loop", the state keeps the values AnimatorState starts with.
        Number(j, "speed", place, s.speed);
        if (j.contains("loop")) {
            if (j["loop"].is_boolean()) {
                s.loop = j["loop"].get<bool>();
            } else {
                Error(place, "\"loop\" must be true or false, got " + j["loop"].dump());
            }
        }
        out.states_.push_back(std::move(s));
    }
}

// Gives -1 both for a missing or malformed key and for an unknown name, and has reported it in
// either case, so callers must not report it again.
int AnimatorControllerReader::StateIndex(const json& j, const char* key, const std::string& place,
                                         const AnimatorController& out) {
    std::string name;
    if (!Text(j, key, place, name)) {
        return -1;
    }
    const int s = out.FindState(name);
    if (s < 0) {
        Error(place, Quoted(key) + " names no state: " + Quoted(name));
    }
    return s;
}

// Serves both lists, which differ in their keys and in where the index goes. States, parameters
// and fromState_ must be in place by now.
void AnimatorControllerReader::ReadTransitions(const json& list, bool fromAnyState,
                                               const std::string& place, AnimatorController& out) {
    if (!list.is_array()) {
        Error(place, "expected a list");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = place + "[" + std::to_string(i) + "]";
        const json& j = list[i];
        if (!j.is_object()) {
            Error(at, "expected an object");
            continue;
        }
        if (fromAnyState) {
            // "from" makes no sense for any state, and "canTransitionToSelf" is accepted just for
            // these; in the wrong list either is an unknown key.
            CheckKeys(j, {"to", "conditions", "exitTime", "canTransitionToSelf"}, at);
        } else {
            CheckKeys(j, {"from", "to", "conditions", "exitTime"}, at);
        }
        AnimatorTransition t;
        // Gathers the result instead of leaving at the first problem, so a transition with a bad
        // target and a bad condition reports both.
        bool ok = true;
        if (!fromAnyState) {
            t.from = StateIndex(j, "from", at, out);
            ok = t.from >= 0;
        }
        t.to = StateIndex(j, "to", at, out);
        ok = t.to >= 0 && ok;
        if (j.contains("exitTime")) {
            // Number also succeeds for a missing key, but the key is known to be there, so true
            // means that a time was read.
            t.hasExitTime = Number(j, "exitTime", at, t.exitTime);
            ok = t.hasExitTime && ok;
        }
        if (j.contains("canTransitionToSelf")) {
            if (j["canTransitionToSelf"].is_boolean()) {
                t.canTransitionToSelf = j["canTransitionToSelf"].get<bool>();
            } else {
                Error(at, "\"canTransitionToSelf\" must be true or false");
                ok = false;
            }
        }
        if (j.contains("conditions")) {
            if (!j["conditions"].is_array()) {
                Error(at, "\"conditions\" must be a list");
                ok = false;
            } else {
                for (size_t c = 0; c < j["conditions"].size(); ++c) {
                    AnimatorCondition condition;
                    if (ReadCondition(j["conditions"][c],
                                      at + ".conditions[" + std::to_string(c) + "]", out,
                                      condition)) {
                        t.conditions.push_back(condition);
                    } else {
                        ok = false;
                    }
                }
            }
        }
        // Tested only when the rest was right: if its one condition failed to read, the list is
        // empty for that reason, and this message would mislead.
        if (ok && t.conditions.empty() && !t.hasExitTime) {
            Error(at, "a transition needs conditions or an exit time, or it fires every frame");
            ok = false;
        }
        if (!ok) {
            continue;
        }
        // The index the transition is about to get: with 2 stored, it is 2. It is taken after the
        // checks, so a skipped transition uses up no number. Each list keeps file order, which is
        // the order in which its transitions are tried.
        const int index = static_cast<int>(out.transitions_.size());
        if (fromAnyState) {
            out.anyState_.push_back(index);
        } else {
            out.fromState_[static_cast<size_t>(t.from)].push_back(index);
        }
        out.transitions_.push_back(std::move(t));
    }
}

// Resolves the parameter to its index and lets its type decide which modes fit and whether a
// threshold is needed. On failure condition may be half filled, and the caller throws it away.
bool AnimatorControllerReader::ReadCondition(const json& j, const std::string& place,
                                             const AnimatorController& out,
                                             AnimatorCondition& condition) {
    if (!j.is_object()) {
        Error(place, "expected {\"parameter\", \"mode\", \"threshold\"}");
        return false;
    }
    CheckKeys(j, {"parameter", "mode", "threshold"}, place);
    std::string name;
    if (!Text(j, "parameter", place, name)) {
        return false;
    }
    condition.parameter = out.FindParameter(name);
    if (condition.parameter < 0) {
        Error(place, "no parameter named " + Quoted(name));
        return false;
    }
    const Type type = out.parameters_[static_cast<size_t>(condition.parameter)].type;
    if (j.contains("mode")) {
        // A mode that isn't a string counts as not found, since get<std::string>() would throw on
        // it; dump in the message below can print a value of any kind.
        auto m = j["mode"].is_string() ? kModes.find(j["mode"].get<std::string>()) : kModes.end();
        if (m == kModes.end() || !ModeFits(type, m->second)) {
            Error(place,
                  Quoted(name) + " is tested with " + ModesFor(type) + ", got " + j["mode"].dump());
            return false;
        }
        condition.mode = m->second;
    } else if (type == Type::Trigger) {
        condition.mode = Mode::Trigger;
    } else {
        Error(place, "\"mode\" is missing: " + Quoted(name) + " is tested with " + ModesFor(type));
        return false;
    }
    const bool needsThreshold = type == Type::Float || type == Type::Int;
    if (needsThreshold) {
        // For an int, 3 and 3.0 are accepted and 2.5 is an error; the threshold is stored as a
        // float for both types.
        if (!j.contains("threshold") || !j["threshold"].is_number() ||
            (type == Type::Int && !IsWhole(j["threshold"]))) {
            Error(place, std::string("\"threshold\" must be ") +
                             (type == Type::Int ? "a whole number" : "a number") +
                             (j.contains("threshold") ? ", got " + j["threshold"].dump() : ""));
            return false;
        }
        condition.threshold = j["threshold"].get<float>();
    } else if (j.contains("threshold")) {
        Error(place, Quoted(name) + " takes no \"threshold\"");
        return false;
    }
    return true;
}

}  // namespace df
