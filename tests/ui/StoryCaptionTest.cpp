#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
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
    const float width = label.GetComponent<ui::RectTransform>()->rect().width;
    std::istringstream lines(label.text);
    std::string line;
    while (std::getline(lines, line)) {
        EXPECT_LE(render.MeasureText(line, label.fontSize, label.bold).x, width)
            << where << ": \"" << line << "\"";
    }
}

class StoryCaptionScene : public ::testing::Test {
  protected:
    void SetUp() override {
        PersistentStore::Instance().DeleteAll();
        GlobalValue::ResetRunValues();
        RenderSystem::Options options;
        options.headless = true;
        auto system = std::make_unique<RenderSystem>(options);
        render = system.get();
        engine.AddSystem(std::move(system));
        std::vector<std::string> errors;
        ASSERT_TRUE(engine.scenes().LoadBuildList(errors));
    }
    void TearDown() override { PersistentStore::Instance().DeleteAll(); }
    void Load(const std::string& scene) {
        std::vector<std::string> errors;
        ASSERT_TRUE(engine.scenes().LoadNow(scene, errors)) << errors.front();
        engine.Step();
    }

    Engine engine;
    RenderSystem* render = nullptr;
};

// The shipped comics, page by page, as they play.
TEST_F(StoryCaptionScene, EveryComicCaptionStaysInsideItsBox) {
    for (const std::string scene : {"StoryForest", "story1"}) {
        Load(scene);
        StoryComic* comic = engine.FindObjectOfType<StoryComic>();
        ASSERT_NE(comic, nullptr) << scene;
        ASSERT_TRUE(comic->textTyper) << scene;
        size_t shown = 0;
        std::string last;
        for (int frame = 0; frame < 60 * 60 && shown < comic->sceneDatas.size(); ++frame) {
            engine.Step();
            if (comic->textTyper->text != last && !comic->textTyper->text.empty()) {
                last = comic->textTyper->text;
                ++shown;
                ExpectInsideItsBox(*render, *comic->textTyper, scene);
            }
        }
        EXPECT_EQ(shown, comic->sceneDatas.size()) << scene;
    }
}

// The ending says one thing the first time and another on every later visit.
TEST_F(StoryCaptionScene, BothEndingMessagesStayInsideTheirBox) {
    for (int visit = 1; visit <= 2; ++visit) {
        Load("story end game");
        auto* ending = engine.FindObjectOfType<StoryEndGameController>();
        ASSERT_NE(ending, nullptr);
        ASSERT_TRUE(ending->UserMessage);
        ASSERT_FALSE(ending->UserMessage->text.empty());
        ExpectInsideItsBox(*render, *ending->UserMessage, "visit " + std::to_string(visit));
    }
}

TEST(CaptionWrapTest, BreaksAtSpacesAndKeepsAnOverlongWordWhole) {
    const auto letters = [](const std::string& s) { return static_cast<float>(s.size()); };
    EXPECT_EQ(CaptionWrap::Wrap("one two three", 7, letters), "one two\nthree");
    EXPECT_EQ(CaptionWrap::Wrap("extraordinary up", 5, letters), "extraordinary\nup");
    EXPECT_EQ(CaptionWrap::Wrap("a b\nc", 10, letters), "a b\nc");
    EXPECT_EQ(CaptionWrap::Wrap("", 10, letters), "");
}

}  // namespace
}  // namespace df::test
