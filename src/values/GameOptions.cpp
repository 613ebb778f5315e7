/*
 * Keeps the player's options in the persistent store and works out the controls in force. Bindings
 * start from defaults, the designer's keys or a fixed pad layout, and Saved lays the stored
 * choices over them; a bind changes that result and Store writes back what differs. Keys and
 * GamepadTable cache their results and rebuild them when the store's revision or the keys change.
 * The remaining options are single entries, read from the store at each call, with a default for a
 * missing or unusable value.
 */
#include "values/GameOptions.h"

#include <algorithm>
#include <set>

#include "platform/core/Log.h"
#include "platform/input/ActionBindings.h"
#include "platform/input/KeyNames.h"
#include "platform/store/PersistentStore.h"
#include "values/DefaultValue.h"
#include "values/DefaultValueKeyboard.h"

namespace df {
namespace {

// An action's entry is the prefix followed by its name in kActionNames. Changing a prefix or a
// name would orphan the choices players have already saved.
const std::string kKeyPrefix = "Options.Key.";
const std::string kPadPrefix = "Options.Pad.";
const std::string kFullScreenKey = "Options.FullScreen";
const std::string kIntegerScalingKey = "Options.IntegerScaling";
const std::string kVSyncKey = "Options.VSync";
const std::string kGameSpeedKey = "Options.GameSpeed";
const std::string kUnlimitedDartsKey = "Options.UnlimitedDarts";
const std::string kNoDamageKey = "Options.NoDamage";

// The only names a pad binding accepts, compared exactly. The two triggers are bound like buttons.
constexpr const char* kPadButtonNames[] = {"a",
                                           "b",
                                           "x",
                                           "y",
                                           "back",
                                           "guide",
                                           "start",
                                           "leftstick",
                                           "rightstick",
                                           "leftshoulder",
                                           "rightshoulder",
                                           "dpup",
                                           "dpdown",
                                           "dpleft",
                                           "dpright",
                                           "lefttrigger",
                                           "righttrigger",
                                           "misc1",
                                           "paddle1",
                                           "paddle2",
                                           "paddle3",
                                           "paddle4",
                                           "touchpad"};

PersistentStore& OptionsStore() {
    return PersistentStore::Instance();
}

// Options are read every frame: a bad entry is reported once, not sixty times a second.
void WarnUnusable(const std::string& key, const std::string& value) {
    // Keyed by entry and value together, so a different bad value under the same key is reported
    // once more.
    static std::set<std::string> warned;
    if (warned.insert(key + "=" + value).second) {
        Log::Warning("store.db: " + key + ": \"" + value + "\" cannot be used; the default stays");
    }
}

bool Flag(const std::string& key, bool absent) {
    const int v = OptionsStore().GetInt(key, absent ? 1 : 0);
    // Any number but 0 and 1 counts as absent: a stored 5 reads as on for VSync and as off for
    // full screen.
    return v == 0 || v == 1 ? v == 1 : absent;
}

void SetFlag(const std::string& key, bool on) {
    OptionsStore().SetInt(key, on ? 1 : 0);
}

bool IsArrow(const std::string& key) {
    return key == "Left" || key == "Right" || key == "Up" || key == "Down";
}

bool IsPadButton(const std::string& name) {
    return std::find(std::begin(kPadButtonNames), std::end(kPadButtonNames), name) !=
           std::end(kPadButtonNames);
}

// The saved choices laid over the defaults one by one, each through the swap, so even a store
// edited by hand into two actions on one input ends with every action bound once.
ActionBindings Saved(std::vector<std::string> defaults, const std::string& prefix,
                     bool (*valid)(const std::string&)) {
    ActionBindings b(std::move(defaults));
    // With defaults A and D for the first two actions and D saved for the first, the swap leaves D
    // and A. An action without a saved entry keeps whatever it holds at that point.
    for (size_t i = 0; i < b.size(); ++i) {
        const std::string key = prefix + GameOptions::kActionNames[i];
        if (!OptionsStore().HasKey(key)) {
            continue;
        }
        const std::string input = OptionsStore().GetString(key, "");
        if (valid(input)) {
            b.Bind(i, input);
        } else {
            WarnUnusable(key, input);
        }
    }
    return b;
}

// Arrow keys are refused as bindings, because kArrowKeys already gives them fixed actions.
bool ValidKey(const std::string& key) {
    return !IsArrow(key) && KeyNames::Index(key) >= 0;
}

void Store(const ActionBindings& b, const std::string& prefix) {
    for (size_t i = 0; i < b.size(); ++i) {
        const std::string key = prefix + GameOptions::kActionNames[i];
        // A choice equal to its default is deleted rather than written, so that action follows the
        // default if the designer changes it later. The loop covers all actions because one bind
        // can move two of them.
        if (b.Get(i) == b.defaults()[i]) {
            OptionsStore().DeleteKey(key);
        } else {
            OptionsStore().SetString(key, b.Get(i));
        }
    }
}

}  // namespace

// The order must match kActionNames, since Saved pairs the two lists by index. With neither object
// present the list still has kActionCount entries, all empty, so callers can index it.
std::vector<std::string> GameOptions::DefaultKeys() {
    if (const DefaultValue* d = DefaultValue::Instance.get()) {
        return {d->keyMoveLeft.name, d->keyMoveRight.name,    d->keyMoveDown.name,
                d->keyJump.name,     d->keyNormalBullet.name, d->keyPause.name};
    }
    if (const DefaultValueKeyboard* k = DefaultValueKeyboard::Instance.get()) {
        return {k->keyMoveLeft.name, k->keyMoveRight.name,    k->keyMoveDown.name,
                k->keyJump.name,     k->keyNormalBullet.name, k->keyPause.name};
    }
    return std::vector<std::string>(kActionCount);
}

namespace {

// A template because the two key holders share field names but no base class for them. The order
// of the comparisons has to stay that of DefaultKeys.
template <class Defaults>
bool SameKeyNames(const Defaults& d, const std::vector<std::string>& names) {
    return names.size() == GameOptions::kActionCount && d.keyMoveLeft.name == names[0] &&
           d.keyMoveRight.name == names[1] && d.keyMoveDown.name == names[2] &&
           d.keyJump.name == names[3] && d.keyNormalBullet.name == names[4] &&
           d.keyPause.name == names[5];
}

// Whether DefaultKeys() would give these, without building its list.
bool DefaultKeysAre(const std::vector<std::string>& names) {
    // The same preference as in DefaultKeys; if the two disagreed, Keys would rebuild on every
    // call or miss a change of defaults.
    if (const DefaultValue* d = DefaultValue::Instance.get()) {
        return SameKeyNames(*d, names);
    }
    if (const DefaultValueKeyboard* k = DefaultValueKeyboard::Instance.get()) {
        return SameKeyNames(*k, names);
    }
    return names.size() == GameOptions::kActionCount &&
           std::all_of(names.begin(), names.end(), [](const std::string& n) { return n.empty(); });
}

}  // namespace

// Returns a reference into a static cache that a later call may refill, so copy the list to keep
// it unchanged.
const std::vector<std::string>& GameOptions::Keys() {
    struct Cache {
        bool filled = false;
        std::uint64_t revision = 0;
        std::vector<std::string> defaults;
        std::vector<std::string> keys;
    };
    static Cache cache;
    // The revision covers changes in the store; comparing the defaults covers a scene that brings
    // another DefaultValue or DefaultValueKeyboard while the store stays the same.
    if (!cache.filled || cache.revision != OptionsStore().revision() ||
        !DefaultKeysAre(cache.defaults)) {
        cache.defaults = DefaultKeys();
        cache.keys = Saved(cache.defaults, kKeyPrefix, &ValidKey).all();
        cache.revision = OptionsStore().revision();
        cache.filled = true;
    }
    return cache.keys;
}

bool GameOptions::BindKey(Action action, const std::string& key) {
    // Brought to its canonical spelling first, so that the check, the swap and the stored entry
    // all use one form of the name.
    const std::string name = KeyNames::Canonical(key);
    if (action < 0 || action >= kActionCount || !ValidKey(name)) {
        return false;
    }
    // Built afresh because the swap needs the full bindings with their defaults, while the cache
    // holds only the resulting names.
    ActionBindings b = Saved(DefaultKeys(), kKeyPrefix, &ValidKey);
    b.Bind(static_cast<size_t>(action), name);
    Store(b, kKeyPrefix);
    return true;
}

std::vector<std::string> GameOptions::DefaultPadButtons() {
    // In action order: left, right, down, jump, dart, pause.
    return {"dpleft", "dpright", "dpdown", "a", "x", "start"};
}

std::vector<std::string> GameOptions::PadButtons() {
    return Saved(DefaultPadButtons(), kPadPrefix, &IsPadButton).all();
}

bool GameOptions::BindPadButton(Action action, const std::string& button) {
    // No canonical form is sought here: "a" is accepted and "A" is refused.
    if (action < 0 || action >= kActionCount || !IsPadButton(button)) {
        return false;
    }
    ActionBindings b = Saved(DefaultPadButtons(), kPadPrefix, &IsPadButton);
    b.Bind(static_cast<size_t>(action), button);
    Store(b, kPadPrefix);
    return true;
}

void GameOptions::ResetControls() {
    // Deleting the entries is enough, as Saved falls back to the default for a missing one.
    // Display and assist options are left alone.
    for (const char* name : kActionNames) {
        OptionsStore().DeleteKey(kKeyPrefix + name);
        OptionsStore().DeleteKey(kPadPrefix + name);
    }
}

const std::vector<InputSettings::GamepadBinding>& GameOptions::GamepadTable() {
    struct Cache {
        bool filled = false;
        std::uint64_t revision = 0;
        std::vector<std::string> keys;
        std::vector<InputSettings::GamepadBinding> table;
    };
    static Cache cache;
    const std::vector<std::string>& keys = Keys();
    // The keys are compared as well, since the defaults can change without a new store revision.
    // The returned reference is into the cache, as with Keys.
    if (cache.filled && cache.revision == OptionsStore().revision() && cache.keys == keys) {
        return cache.table;
    }
    std::vector<InputSettings::GamepadBinding>& table = cache.table;
    // The assignment drops the old rows and starts again with the left stick, which always sends
    // the arrows.
    table = {{"-leftx", "Left"}, {"+leftx", "Right"}, {"-lefty", "Up"}, {"+lefty", "Down"}};
    const std::vector<std::string> buttons = PadButtons();
    for (size_t i = 0; i < kActionCount; ++i) {
        // An action with an arrow sends that arrow from the pad, whatever keyboard key is bound to
        // it; the others send their bound key.
        std::string key = kArrowKeys[i];
        if (key.empty()) {
            // An unbound dart still gets the default fire key. Any other action left without a key
            // gets no row, so its pad button adds nothing to the table.
            key = keys[i].empty() && i == Dart ? InputSettings::kDefaultFireKey : keys[i];
        }
        if (!key.empty()) {
            table.push_back({buttons[i], key});
        }
    }
    cache.keys = keys;
    cache.revision = OptionsStore().revision();
    cache.filled = true;
    return table;
}

std::string GameOptions::PadButtonLabel(const std::string& button) {
    static const std::pair<const char*, const char*> kLabels[] = {
        {"a", "A"},
        {"b", "B"},
        {"x", "X"},
        {"y", "Y"},
        {"start", "Start"},
        {"back", "Back"},
        {"guide", "Guide"},
        {"dpup", "D-pad Up"},
        {"dpdown", "D-pad Down"},
        {"dpleft", "D-pad Left"},
        {"dpright", "D-pad Right"},
        {"leftshoulder", "LB"},
        {"rightshoulder", "RB"},
        {"lefttrigger", "LT"},
        {"righttrigger", "RT"},
        {"leftstick", "L3"},
        {"rightstick", "R3"},
    };
    for (const auto& [name, label] : kLabels) {
        if (button == name) {
            return label;
        }
    }
    // Names without a label, such as "paddle1" or "touchpad", are shown as they are.
    return button;
}

bool GameOptions::FullScreen() {
    return Flag(kFullScreenKey, false);
}
void GameOptions::SetFullScreen(bool on) {
    SetFlag(kFullScreenKey, on);
}
bool GameOptions::IntegerScaling() {
    return Flag(kIntegerScalingKey, false);
}
void GameOptions::SetIntegerScaling(bool on) {
    SetFlag(kIntegerScalingKey, on);
}
bool GameOptions::VSync() {
    // On until the player turns it off, unlike the other flags here.
    return Flag(kVSyncKey, true);
}
void GameOptions::SetVSync(bool on) {
    SetFlag(kVSyncKey, on);
}

// The first entry of kGameSpeeds is the default. A stored speed outside the list is reported and
// read as that entry, but the store is not corrected.
int GameOptions::GameSpeed() {
    const int v = OptionsStore().GetInt(kGameSpeedKey, kGameSpeeds[0]);
    if (std::find(kGameSpeeds.begin(), kGameSpeeds.end(), v) != kGameSpeeds.end()) {
        return v;
    }
    WarnUnusable(kGameSpeedKey, std::to_string(v));
    return kGameSpeeds[0];
}
void GameOptions::SetGameSpeed(int percent) {
    // A speed outside the list is ignored and the stored one stays.
    if (std::find(kGameSpeeds.begin(), kGameSpeeds.end(), percent) != kGameSpeeds.end()) {
        OptionsStore().SetInt(kGameSpeedKey, percent);
    }
}
bool GameOptions::UnlimitedDarts() {
    return Flag(kUnlimitedDartsKey, false);
}
void GameOptions::SetUnlimitedDarts(bool on) {
    SetFlag(kUnlimitedDartsKey, on);
}
bool GameOptions::NoDamage() {
    return Flag(kNoDamageKey, false);
}
void GameOptions::SetNoDamage(bool on) {
    SetFlag(kNoDamageKey, on);
}
bool GameOptions::AssistOn() {
    // Treats the first speed as the unassisted one, so that entry has to keep its place in
    // kGameSpeeds.
    return GameSpeed() != kGameSpeeds[0] || UnlimitedDarts() || NoDamage();
}

// A new single option must be added here by hand; a new action brings its key and pad entries
// through kActionNames.
std::vector<std::string> GameOptions::StoreKeys() {
    std::vector<std::string> keys = {kFullScreenKey, kIntegerScalingKey, kVSyncKey,
                                     kGameSpeedKey,  kUnlimitedDartsKey, kNoDamageKey};
    for (const char* name : kActionNames) {
        keys.push_back(kKeyPrefix + name);
        keys.push_back(kPadPrefix + name);
    }
    return keys;
}

}  // namespace df
