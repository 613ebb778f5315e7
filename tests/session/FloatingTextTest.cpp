#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "session/FloatingText.h"
#include "session/FloatingTextManager.h"

namespace df::test {
namespace {

TEST(FloatingTextTest, WithoutATemplateItSaysSoAndShowsNothing) {
    Engine engine;
    auto* manager = GameObject::Create("GameManager")->AddComponent<FloatingTextManager>();
    std::vector<std::string> lines;
    Log::SetListener([&](Log::Level, std::string_view l) { lines.emplace_back(l); });
    manager->ShowText(FloatingTextParameter{}, {0, 0});
    Log::SetListener(nullptr);
    EXPECT_THAT(lines, ::testing::Contains("Need place FloatingText to GameManage object"));
}

TEST(FloatingTextTest, AMessageStaysOverItsWorldPointAsTheCameraMoves) {
    Engine engine;
    GameObject* camObj = GameObject::Create("Camera");
    camObj->SetTag("MainCamera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographicSize = 5;
    camObj->transform().SetPosition({0, 0, -10});

    auto templ = GameObject::CreateTemplate("FloatingText");
    templ->AddComponent<ui::RectTransform>();
    auto* text = templ->AddComponent<ui::Text>();
    templ->AddComponent<FloatingText>()->floatingText = text;
    auto* manager = GameObject::Create("GameManager")->AddComponent<FloatingTextManager>();
    manager->FloatingText = templ.get();
    engine.Step();

    FloatingTextParameter para;
    para.message = "Need a key";
    manager->ShowText(para, {2, 0});
    FloatingText* shown = engine.FindObjectOfType<FloatingText>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->floatingText->text, "Need a key");
    EXPECT_EQ(shown->currentPos, Vector2(2, 1));
    engine.Step();
    const Vector3 before = cam->WorldToScreenPoint(Vector3(2, 1, 0));
    EXPECT_EQ(shown->GetComponent<ui::RectTransform>()->canvasPosition(),
              Vector2(before.x, before.y));
    camObj->transform().SetPosition({1, 0, -10});
    engine.Step();
    const Vector3 after = cam->WorldToScreenPoint(Vector3(2, 1, 0));
    EXPECT_NE(before.x, after.x);
    EXPECT_EQ(shown->GetComponent<ui::RectTransform>()->canvasPosition(),
              Vector2(after.x, after.y));
}

}  // namespace
}  // namespace df::test
