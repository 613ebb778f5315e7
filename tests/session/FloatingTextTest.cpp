/*
 * Follows a floating message from the manager's request to its return to the pool. The manager
 * makes messages from a template, each keeps a point in the world, and its canvas position is
 * worked out from that point through the camera. The first two tests cover a missing template and
 * the projection with a small hand-made one; the last runs the shipped template with a real pool.
 * Text objects are created and placed as frames run, so the tests step the engine before they
 * measure.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "pool/SpawnSystemHelper.h"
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
    // The listener refers to the local vector, so it is taken off before that goes out of scope.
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

    // This handle owns the template and the manager gets only a plain pointer, so it has to stay
    // alive while messages are made.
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
    // The message starts one unit above the point it was given: (2, 0) becomes (2, 1).
    EXPECT_EQ(shown->currentPos, Vector2(2, 1));
    engine.Step();
    // Projects the point as it is at the time of the call, since both the message and the camera
    // can move between frames.
    auto screenOf = [&](Vector2 p) {
        const Vector3 s = cam->WorldToScreenPoint(Vector3(p.x, p.y, 0));
        return Vector2(s.x, s.y);
    };
    const Vector2 before = screenOf(shown->currentPos);
    EXPECT_EQ(shown->GetComponent<ui::RectTransform>()->canvasPosition(), before);
    // Moving the camera one unit to the right must change the screen position and leave the world
    // x at 2. A message fixed to the screen would fail the first check, one dragged along by the
    // camera the second.
    camObj->transform().SetPosition({1, 0, -10});
    engine.Step();
    const Vector2 after = screenOf(shown->currentPos);
    EXPECT_NE(before.x, after.x);
    EXPECT_EQ(shown->currentPos.x, 2);
    EXPECT_EQ(shown->GetComponent<ui::RectTransform>()->canvasPosition(), after);
}

// The shipped text template in a level with its pool: a message rises, fades and leaves, and
// the next ones reuse the pooled texts instead of adding clones.
TEST(FloatingTextTest, AShippedMessageRisesFadesAndGoesBackToThePool) {
    Engine engine;
    GameObject* camObj = GameObject::Create("Camera");
    camObj->SetTag("MainCamera");
    camObj->AddComponent<Camera>()->orthographicSize = 5;
    camObj->transform().SetPosition({0, 0, -10});
    // The pool is created before the first frame, in which the manager's kPoolSize texts are made.
    GameObject::Create("Pool")->AddComponent<SpawnSystemHelper>();
    const GameObject* templ = Resources::LoadTemplate("templates/ui/FloatingText");
    ASSERT_NE(templ, nullptr);
    auto* manager = GameObject::Create("GameManager")->AddComponent<FloatingTextManager>();
    // Resources hands out templates as const, while the manager's field takes a plain pointer.
    manager->FloatingText = const_cast<GameObject*>(templ);
    engine.Step();
    // Every text object in the world, shown or parked.
    auto texts = [&] {
        // Walks whole trees from the roots and leaves out no inactive object, so parked texts
        // count as well.
        size_t n = 0;
        for (GameObject* root : engine.roots()) {
            root->ForEachInTree(
                [&](GameObject* o) { n += o->GetComponent<FloatingText>() != nullptr ? 1 : 0; });
        }
        return n;
    };
    const size_t pooled = texts();
    EXPECT_EQ(pooled, static_cast<size_t>(FloatingTextManager::kPoolSize));

    FloatingTextParameter para;
    para.message = "Need a key!";
    manager->ShowText(para, {0, 0});
    FloatingText* shown = engine.FindObjectOfType<FloatingText>();
    ASSERT_NE(shown, nullptr);
    const float startY = shown->currentPos.y;
    const float startAlpha = shown->floatingText->color.a;
    // Stops about six frames before the end of the life time, when the text must still be active.
    // The twelve frames after that carry it past the end.
    engine.Run(static_cast<int>((shown->lifeTime - 0.1f) * 60));
    EXPECT_GT(shown->currentPos.y, startY + 0.5f);
    EXPECT_LT(shown->floatingText->color.a, startAlpha);
    EXPECT_TRUE(shown->gameObject()->activeSelf());
    engine.Run(12);
    EXPECT_FALSE(shown->gameObject()->activeSelf());

    // A message that was cloned instead of taken from the pool would raise the total above the one
    // counted at the start.
    for (int i = 0; i < 20; ++i) {
        manager->ShowText(para, {0, 0});
        engine.Step();
    }
    EXPECT_EQ(texts(), pooled);
}

}  // namespace
}  // namespace df::test
