/*
 * Plays the shipped story scenes without a window and checks that their captions appear, are typed
 * out and fit the boxes drawn for them. The scene tests share a fixture that loads a scene by name
 * and steps the engine frame by frame, while text is measured through the render system the
 * fixture keeps a pointer to. The line breaker is tested by itself at the end, with a made-up
 * measure in place of a font.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/PersistentStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/CaptionWrap.h"
#include "ui/StoryComic.h"
#include "ui/StoryEndGameController.h"
#include "values/GlobalValue.h"

namespace df::test {
namespace {

// Every line of the label, measured with the real font, against its box.
void ExpectInsideItsBox(RenderSystem& render, const ui::Text& label, const std::string& where) {
    // The text is split at its own line breaks and nothing is wrapped here, so a line that was
    // left too long fails on width. The heights add up line by line and are compared with the box
    // once, after the last.
    const Rect box = label.GetComponent<ui::RectTransform>()->rect();
    std::istringstream lines(label.text);
    std::string line;
    float height = 0;
    while (std::getline(lines, line)) {
        const Vector2 size = render.MeasureText(line, label.fontSize, label.bold);
        EXPECT_LE(size.x, box.width) << where << ": \"" << line << "\"";
        height += size.y;
    }
    EXPECT_LE(height, box.height) << where << ": \"" << label.text << "\" is too many lines";
}

// Each test gets a wiped store and an engine with a renderer but no scene; it picks its own
// through Load.
class StoryCaptionScene : public ::testing::Test {
  protected:
    void SetUp() override {
        PersistentStore::Instance().DeleteAll();
        GlobalValue::ResetRunValues();
        RenderSystem::Options options;
        options.headless = true;
        auto system = std::make_unique<RenderSystem>(options);
        // The raw pointer is taken before the move, which empties `system`. It stays good because
        // the engine owns the renderer and lives as long as the fixture.
        render = system.get();
        engine.AddSystem(std::move(system));
        std::vector<std::string> errors;
        ASSERT_TRUE(engine.scenes().LoadBuildList(errors));
    }
    void TearDown() override { PersistentStore::Instance().DeleteAll(); }
    void Load(const std::string& scene) {
        std::vector<std::string> errors;
        ASSERT_TRUE(engine.scenes().LoadNow(scene, errors)) << errors.front();
        // One step lets the new scene's objects run a first frame before a test looks at them.
        engine.Step();
    }

    Engine engine;
    RenderSystem* render = nullptr;
};

// The shipped comics, page by page, as they play.
TEST_F(StoryCaptionScene, EveryComicCaptionStaysInsideItsBox) {
    for (const std::string scene : {"StoryForest", "story1", "StoryEnding"}) {
        Load(scene);
        StoryComic* comic = engine.FindObjectOfType<StoryComic>();
        ASSERT_NE(comic, nullptr) << scene;
        // `shown` is both the count of captions seen and the index of the page awaited, so the
        // pages must come in order.
        size_t shown = 0;
        // The limit is 3600 frames, a minute at 60 a second. A caption that never comes then fails
        // the count below instead of looping for ever.
        for (int frame = 0; frame < 60 * 60 && shown < comic->sceneDatas.size(); ++frame) {
            engine.Step();
            ui::Text* caption = comic->CaptionOf(comic->sceneDatas[shown]);
            ASSERT_NE(caption, nullptr) << scene << " page " << shown;
            if (!caption->text.empty() && caption->gameObject()->activeInHierarchy()) {
                ExpectInsideItsBox(*render, *caption, scene);
                ++shown;
            }
        }
        EXPECT_EQ(shown, comic->sceneDatas.size()) << scene;
    }
}

// The Forest comic's first caption types out letter by letter as its panel appears.
TEST_F(StoryCaptionScene, TheForestComicTypesItsCaptions) {
    Load("StoryForest");
    StoryComic* comic = engine.FindObjectOfType<StoryComic>();
    ASSERT_NE(comic, nullptr);
    ASSERT_FALSE(comic->sceneDatas.empty());
    const SceneData& first = comic->sceneDatas.front();
    ui::Text* caption = nullptr;
    size_t partial = 0;
    // Runs for the opening delay plus the first panel's own time, by when its caption must be
    // complete.
    for (int frame = 0; frame < static_cast<int>((comic->delay + first.sceneLengthTime) * 60);
         ++frame) {
        engine.Step();
        caption = comic->CaptionOf(first);
        ASSERT_NE(caption, nullptr);
        // Lengths can be compared although the caption is wrapped, because a line break takes the
        // place of one space and adds no character.
        if (!caption->text.empty() && caption->text.size() < first.message.size()) {
            ++partial;
        }
    }
    EXPECT_GT(partial, 10u) << "the caption appeared whole";
    std::string flat = caption->text;
    // Turns the line breaks back into spaces, so the comparison is about the words and not about
    // where the lines were broken.
    std::replace(flat.begin(), flat.end(), '\n', ' ');
    EXPECT_EQ(flat, first.message);
}

// The first world's comic is one page that fills up panel by panel: each caption goes into
// its own panel's box and stays there while the later panels appear.
TEST_F(StoryCaptionScene, TheForestComicCaptionsEachPanelInItsOwnBox) {
    Load("StoryForest");
    StoryComic* comic = engine.FindObjectOfType<StoryComic>();
    ASSERT_NE(comic, nullptr);
    ASSERT_EQ(comic->sceneDatas.size(), 3u);
    // The full running time is the opening delay plus the length of every panel. Stopping half a
    // second short, 30 frames, leaves the last panel up.
    float total = comic->delay;
    for (const SceneData& page : comic->sceneDatas) {
        total += page.sceneLengthTime;
    }
    // Just before the fade the whole page is on screen.
    for (int frame = 0; frame < static_cast<int>((total - 0.5f) * 60); ++frame) {
        engine.Step();
    }
    for (size_t i = 0; i < comic->sceneDatas.size(); ++i) {
        const SceneData& page = comic->sceneDatas[i];
        ASSERT_TRUE(page.activeObj) << "page " << i;
        // Checked for all three at the end, so an earlier panel that was hidden when the next
        // appeared would fail.
        EXPECT_TRUE(page.activeObj->activeInHierarchy()) << "page " << i;
        ui::Text* caption = comic->CaptionOf(page);
        ASSERT_NE(caption, nullptr);
        // Being a child of the panel ties the caption to it; the edges are still compared below,
        // since a child's box may reach beyond its parent's.
        EXPECT_TRUE(caption->transform()->IsChildOf(&page.activeObj->transform()))
            << "page " << i << " is captioned outside its panel";
        std::string flat = caption->text;
        std::replace(flat.begin(), flat.end(), '\n', ' ');
        EXPECT_EQ(flat, page.message) << "page " << i;
        // The box lies inside its panel's frame.
        const Rect box = caption->GetComponent<ui::RectTransform>()->rect();
        const Rect frame = page.activeObj->GetComponent<ui::RectTransform>()->rect();
        EXPECT_GE(box.xMin(), frame.xMin()) << "page " << i;
        EXPECT_LE(box.xMax(), frame.xMax()) << "page " << i;
        EXPECT_GE(box.yMin(), frame.yMin()) << "page " << i;
        EXPECT_LE(box.yMax(), frame.yMax()) << "page " << i;
    }
}

// The ending says one thing the first time and another on every later visit.
TEST_F(StoryCaptionScene, BothEndingMessagesStayInsideTheirBox) {
    // Nothing is reset between the two loads, so the second counts as a later visit and brings up
    // the other message.
    for (int visit = 1; visit <= 2; ++visit) {
        Load("story end game");
        auto* ending = engine.FindObjectOfType<StoryEndGameController>();
        ASSERT_NE(ending, nullptr);
        ASSERT_TRUE(ending->UserMessage);
        // An empty message would pass the box check without testing anything, as it has no lines
        // to measure.
        ASSERT_FALSE(ending->UserMessage->text.empty());
        ExpectInsideItsBox(*render, *ending->UserMessage, "visit " + std::to_string(visit));
    }
}

// Each character measures 1, so widths are letter counts. "one two" is exactly 7 and still fits a
// limit of 7, while adding " three" makes 13 and breaks the line. "extraordinary" has 13 letters
// against a limit of 5 and is kept whole, with "up" on the next line. A break already in the text
// is kept, and empty text stays empty.
TEST(CaptionWrapTest, BreaksAtSpacesAndKeepsAnOverlongWordWhole) {
    const auto letters = [](const std::string& s) { return static_cast<float>(s.size()); };
    EXPECT_EQ(CaptionWrap::Wrap("one two three", 7, letters), "one two\nthree");
    EXPECT_EQ(CaptionWrap::Wrap("extraordinary up", 5, letters), "extraordinary\nup");
    EXPECT_EQ(CaptionWrap::Wrap("a b\nc", 10, letters), "a b\nc");
    EXPECT_EQ(CaptionWrap::Wrap("", 10, letters), "");
}

}  // namespace
}  // namespace df::test
