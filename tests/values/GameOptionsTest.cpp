/*
 * Checks how key and pad bindings, display choices and assists are read from the store, changed
 * and kept, with the shipped DefaultValue object supplying the default keys. GameOptions is used
 * through static calls, so the state that joins one step to the next is the PersistentStore
 * singleton and DefaultValue::Instance, which the fixture empties and places before each test.
 * Binding lists come in action order: Left, Right, Down, Jump, Dart, Pause.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "ShippedTemplate.h"
#include "TempDir.h"
#include "platform/core/Engine.h"
#include "platform/store/PersistentStore.h"
#include "values/DefaultValue.h"
#include "values/GameOptions.h"

namespace df::test {
namespace {

using Keys = std::vector<std::string>;

// The options over the shipped DefaultValue object, the designer's bindings.
class GameOptionsTest : public ::testing::Test {
  protected:
    // The engine member is built before SetUp runs, so the template has an engine to be placed in.
    // Instance is checked without stepping a frame, because placing the object is enough to set
    // it. A failed ASSERT here also keeps the test body from running without defaults.
    void SetUp() override {
        PersistentStore::Instance().DeleteAll();
        ASSERT_NE(PlaceShippedTemplate("templates/session/PersistentObjects", {0, 0}), nullptr);
        ASSERT_NE(DefaultValue::Instance.get(), nullptr);
    }
    void TearDown() override {
        // The restart test leaves the store open on a TempDir that has already gone out of scope
        // by now, so the store is closed before it is emptied.
        PersistentStore::Instance().Close();
        PersistentStore::Instance().DeleteAll();
    }
    // The set drops duplicates, so equal sizes mean that no two actions share an input: six
    // entries with Space twice would give a set of five and fail.
    static void ExpectEveryActionBoundOnce(const Keys& keys) {
        EXPECT_EQ(keys.size(), static_cast<size_t>(GameOptions::kActionCount));
        EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size());
        for (const std::string& k : keys) {
            EXPECT_FALSE(k.empty());
        }
    }
    Engine engine;
};

TEST_F(GameOptionsTest, TheDefaultValueBindingsAreTheDefaultsAndResetReturnsToThem) {
    const Keys shipped = {"A", "D", "S", "Space", "X", "Escape"};
    EXPECT_EQ(GameOptions::Keys(), shipped);
    // K and b belong to no action by default, so these two binds replace one entry each without a
    // swap, and a single ResetControls has to undo both tables.
    EXPECT_TRUE(GameOptions::BindKey(GameOptions::Jump, "K"));
    EXPECT_TRUE(GameOptions::BindPadButton(GameOptions::Dart, "b"));
    GameOptions::ResetControls();
    EXPECT_EQ(GameOptions::Keys(), shipped);
    EXPECT_EQ(GameOptions::PadButtons(), GameOptions::DefaultPadButtons());
}

// The bindings are read every frame and kept between reads: a change of the designer's
// bindings (another scene's DefaultValue) shows at once, with nothing written to the store.
TEST_F(GameOptionsTest, TheKeysAndThePadTableFollowTheDesignersBindings) {
    EXPECT_EQ(GameOptions::Keys()[GameOptions::Dart], "X");
    // The read above has already filled any kept list, so this edit, made straight on the object,
    // shows whether the list is renewed.
    DefaultValue::Instance->keyNormalBullet.name = "L";
    EXPECT_EQ(GameOptions::Keys()[GameOptions::Dart], "L");
    bool padFiresL = false;
    for (const InputSettings::GamepadBinding& b : GameOptions::GamepadTable()) {
        // The pad button x is the dart's default and its row carries the dart's key, so the edit
        // has to reach this table as well.
        padFiresL = padFiresL || (b.control == "x" && b.key == "L");
    }
    EXPECT_TRUE(padFiresL);
}

// One bind request and the whole list it must leave behind. The pad flag picks the table: pad
// buttons when true, keyboard keys when false.
struct SwapCase {
    GameOptions::Action action;
    const char* input;
    bool pad;
    Keys expected;
};

// Inherits the fixture's SetUp, so each case starts from the shipped bindings and not from the
// result of the case before.
class GameOptionsSwapTest : public GameOptionsTest,
                            public ::testing::WithParamInterface<SwapCase> {};

TEST_P(GameOptionsSwapTest, ASwapKeepsEveryActionBound) {
    const SwapCase& c = GetParam();
    if (c.pad) {
        EXPECT_TRUE(GameOptions::BindPadButton(c.action, c.input));
        EXPECT_EQ(GameOptions::PadButtons(), c.expected);
        ExpectEveryActionBoundOnce(GameOptions::PadButtons());
    } else {
        EXPECT_TRUE(GameOptions::BindKey(c.action, c.input));
        EXPECT_EQ(GameOptions::Keys(), c.expected);
        ExpectEveryActionBoundOnce(GameOptions::Keys());
    }
}

// An input in use trades places with the old one: Jump holds Space and Dart holds X, so giving X
// to Jump leaves Space with Dart. The lower-case a finds the key A, is listed as A, and sends
// Escape to Left. K and y are free, so there only one entry changes.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameOptionsSwapTest,
    ::testing::Values(
        SwapCase{GameOptions::Jump, "X", false, {"A", "D", "S", "X", "Space", "Escape"}},
        SwapCase{GameOptions::Pause, "a", false, {"Escape", "D", "S", "Space", "X", "A"}},
        SwapCase{GameOptions::Dart, "K", false, {"A", "D", "S", "Space", "K", "Escape"}},
        SwapCase{GameOptions::Jump, "x", true, {"dpleft", "dpright", "dpdown", "x", "a", "start"}},
        SwapCase{GameOptions::Pause, "y", true, {"dpleft", "dpright", "dpdown", "a", "x", "y"}}));

TEST_F(GameOptionsTest, WhatCannotBeBoundIsRefusedAndChangesNothing) {
    for (const char* key : {"Left", "Up", "No Such Key", ""}) {
        EXPECT_FALSE(GameOptions::BindKey(GameOptions::Jump, key)) << key;
    }
    // The first two are stick directions, which have rows of their own in the pad table and are
    // not open to binding; the third is no control at all.
    for (const char* button : {"-leftx", "+lefty", "nonsense"}) {
        EXPECT_FALSE(GameOptions::BindPadButton(GameOptions::Jump, button)) << button;
    }
    EXPECT_EQ(GameOptions::Key(GameOptions::Jump), "Space");
    EXPECT_EQ(GameOptions::PadButton(GameOptions::Jump), "a");
}

// The store edited by hand (or by an older build) into nonsense: every action still has
// exactly one key, and the bad entries read as the defaults.
TEST_F(GameOptionsTest, AStoreWithClashingOrUnknownBindingsStillBindsEveryActionOnce) {
    PersistentStore& store = PersistentStore::Instance();
    // Left and Right both claim Space. The later action keeps it, as the check on Right shows, and
    // Left must end up with some other key for the list to stay free of duplicates.
    store.SetString("Options.Key.Left", "Space");
    store.SetString("Options.Key.Right", "Space");
    store.SetString("Options.Key.Down", "Not A Key");
    store.SetInt("Options.Key.Jump", 7);
    // By default start is the button of Pause, so this entry clashes with a default and not with
    // another stored value.
    store.SetString("Options.Pad.Jump", "start");
    store.SetInt("Options.GameSpeed", 55);
    // The capture has to exist before the first read, since the warning for a bad entry is
    // expected once and later reads stay silent.
    LogCapture log;
    ExpectEveryActionBoundOnce(GameOptions::Keys());
    GameOptions::Keys();  // read again: still one line
    EXPECT_EQ(GameOptions::Key(GameOptions::Right), "Space");
    EXPECT_EQ(GameOptions::Key(GameOptions::Down), "S");
    ExpectEveryActionBoundOnce(GameOptions::PadButtons());
    // The stored 55 is refused outright, not rounded to a near speed, so the game runs at 100 and
    // no assist counts as on.
    EXPECT_EQ(GameOptions::GameSpeed(), 100);
    EXPECT_FALSE(GameOptions::AssistOn());
    EXPECT_EQ(
        log.Count(Log::Level::Warning,
                  "store.db: Options.Key.Down: \"Not A Key\" cannot be used; the default stays"),
        1);
    EXPECT_EQ(log.Count(Log::Level::Warning,
                        "store.db: Options.GameSpeed: \"55\" cannot be used; the default stays"),
              1);
}

// Opening another folder and then the first one again stands in for a restart: what comes back can
// only have been read from the saved files.
TEST_F(GameOptionsTest, EveryChoiceSurvivesARestart) {
    TempDir saves;
    TempDir elsewhere;
    PersistentStore& store = PersistentStore::Instance();
    ASSERT_TRUE(store.Open(saves.path()));
    EXPECT_TRUE(GameOptions::BindKey(GameOptions::Jump, "X"));  // swaps with the dart
    EXPECT_TRUE(GameOptions::BindPadButton(GameOptions::Pause, "y"));
    GameOptions::SetFullScreen(true);
    GameOptions::SetIntegerScaling(true);
    GameOptions::SetVSync(false);
    GameOptions::SetGameSpeed(60);
    GameOptions::SetUnlimitedDarts(true);
    GameOptions::SetNoDamage(true);
    // Both lists are copied before the store changes, to be compared with what is read after the
    // return.
    const Keys keys = GameOptions::Keys();
    const Keys pad = GameOptions::PadButtons();

    // Another store in between: nothing is left over in memory.
    ASSERT_TRUE(store.Open(elsewhere.path()));
    EXPECT_EQ(GameOptions::Key(GameOptions::Jump), "Space");
    EXPECT_FALSE(GameOptions::AssistOn());

    ASSERT_TRUE(store.Open(saves.path()));
    EXPECT_EQ(GameOptions::Keys(), keys);
    EXPECT_EQ(GameOptions::Key(GameOptions::Dart), "Space");
    EXPECT_EQ(GameOptions::PadButtons(), pad);
    EXPECT_TRUE(GameOptions::FullScreen());
    EXPECT_TRUE(GameOptions::IntegerScaling());
    EXPECT_FALSE(GameOptions::VSync());
    EXPECT_EQ(GameOptions::GameSpeed(), 60);
    // The speed is a percentage and the time scale its hundredth part: 60 gives 0.6.
    EXPECT_FLOAT_EQ(GameOptions::TimeScale(), 0.6f);
    EXPECT_TRUE(GameOptions::UnlimitedDarts());
    EXPECT_TRUE(GameOptions::NoDamage());
}

// Pad moves and the jump send the arrow keys whatever the keyboard bindings are, while the dart
// row sends its bound key. With the jump on b and the dart on K, the rows become b to Up and x to
// K, and a has no row.
TEST_F(GameOptionsTest, ThePadTableHoldsTheArrowsForMovesAndTheBoundKeyForTheDart) {
    EXPECT_TRUE(GameOptions::BindKey(GameOptions::Dart, "K"));
    EXPECT_TRUE(GameOptions::BindPadButton(GameOptions::Jump, "b"));
    // Copying the rows into pairs lets the whole table be compared at once, row order included.
    std::vector<std::pair<std::string, std::string>> table;
    for (const auto& b : GameOptions::GamepadTable()) {
        table.emplace_back(b.control, b.key);
    }
    using P = std::pair<std::string, std::string>;
    EXPECT_EQ(table, (std::vector<P>{{"-leftx", "Left"},
                                     {"+leftx", "Right"},
                                     {"-lefty", "Up"},
                                     {"+lefty", "Down"},
                                     {"dpleft", "Left"},
                                     {"dpright", "Right"},
                                     {"dpdown", "Down"},
                                     {"b", "Up"},
                                     {"x", "K"},
                                     {"start", "Escape"}}));
}

}  // namespace
}  // namespace df::test
