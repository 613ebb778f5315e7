// The UI's share of a frame on a busy screen: 200 labels in 20 panels, each panel with a
// background and a button. Layout, hit tests and the draw list need no renderer; the full
// frame draws through a headless render system (offscreen target, text cached).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"

namespace {

using namespace df;

constexpr int kPanels = 20;
constexpr int kLabelsPerPanel = 10;
constexpr int kPanelColumns = 5;
constexpr float kPanelWidth = 240;
constexpr float kPanelHeight = 170;
constexpr int kProbePoints = 64;

// With both anchors and the pivot at {0, 0}, the position is a plain offset from the parent's
// corner and sizeDelta is the full size, so the numbers below can be read as simple boxes.
GameObject* Rect(GameObject* parent, const std::string& name, Vector2 at, Vector2 size) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetParent(&parent->transform(), false);
    auto* rt = o->AddComponent<ui::RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->anchoredPosition = at;
    rt->sizeDelta = size;
    return o;
}

// Builds the shared test scene in its constructor and keeps the engine alive for as long as a
// benchmark uses it. Create it before anything that reads the scene, such as a UITree.
class Screen {
  public:
    explicit Screen(bool withRenderer) {
        Log::SetConsoleLevel(Log::Level::Error);
        // The renderer is optional, so layout, hit tests and draw lists can be timed without any
        // drawing.
        if (withRenderer) {
            RenderSystem::Options options;
            options.headless = true;
            options.renderEveryFrame = true;
            options.window.headless = true;
            engine_.AddSystem(std::make_unique<RenderSystem>(options));
        }
        engine_.AddSystem(std::make_unique<InputSystem>());
        engine_.AddSystem(std::make_unique<ui::UISystem>());
        // A borrowed pointer: the engine owns the system, so ui_ is valid only while engine_
        // lives.
        ui_ = engine_.GetSystem<ui::UISystem>();

        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<ui::Canvas>();
        for (int p = 0; p < kPanels; ++p) {
            // Panels fill rows of five. Panel 7 is in column 2, row 1, at {510, 190}. The last
            // column ends at x 1250 and the last row at y 720, so the grid fits a 1280 x 720
            // screen.
            const Vector2 at{10 + static_cast<float>(p % kPanelColumns) * (kPanelWidth + 10),
                             10 + static_cast<float>(p / kPanelColumns) * (kPanelHeight + 10)};
            GameObject* panel = Rect(canvas, "Panel", at, {kPanelWidth, kPanelHeight});
            panel->AddComponent<ui::Image>()->color = Color(0.1f, 0.1f, 0.2f, 0.8f);
            for (int l = 0; l < kLabelsPerPanel; ++l) {
                GameObject* label =
                    Rect(panel, "Label", {8, 4 + static_cast<float>(l) * 14.0f}, {160, 14});
                auto* text = label->AddComponent<ui::Text>();
                // Numbers run from 0 to 199, so no two labels share a text.
                text->text = "Score " + std::to_string(p * kLabelsPerPanel + l);
                text->fontSize = 12;
            }
            GameObject* button = Rect(panel, "Button", {176, 60}, {56, 40});
            button->AddComponent<ui::Image>();
            button->AddComponent<ui::Button>();
        }
        // One frame runs here, which keeps first-frame work out of the timed loops.
        engine_.Step();
    }

    Engine& engine() { return engine_; }
    ui::UISystem& ui() { return *ui_; }

  private:
    Engine engine_;
    ui::UISystem* ui_ = nullptr;
};

void BM_UiLayout(benchmark::State& state) {
    // The tree gets no reference to the screen, but Build needs its objects to exist.
    Screen screen(false);
    ui::UITree tree;
    for (auto _ : state) {
        tree.Build();
        benchmark::DoNotOptimize(tree.nodes().data());
    }
    state.counters["nodes"] = static_cast<double>(tree.nodes().size());
}
BENCHMARK(BM_UiLayout);

void BM_UiHitTest(benchmark::State& state) {
    Screen screen(false);
    ui::UITree tree;
    // Built once outside the loop, so only Raycast is timed.
    tree.Build();
    int i = 0;
    for (auto _ : state) {
        // Probes walk a diagonal, from {0, 720} for i = 0 through {320, 540} for i = 16 to {1260,
        // 11.25} for i = 63, then repeat, so that hits and misses are not all at one spot.
        const float t = static_cast<float>(i++ % kProbePoints) / kProbePoints;
        benchmark::DoNotOptimize(tree.Raycast({1280 * t, 720 * (1 - t)}));
    }
}
BENCHMARK(BM_UiHitTest);

void BM_UiDrawList(benchmark::State& state) {
    Screen screen(false);
    size_t commands = 0;
    for (auto _ : state) {
        commands = screen.ui().BuildDrawList().commands().size();
        benchmark::DoNotOptimize(commands);
    }
    state.counters["commands"] = static_cast<double>(commands);
}
BENCHMARK(BM_UiDrawList);

// A tap on a button: two frames of routing (down, up) without a renderer.
void BM_UiTapFrames(benchmark::State& state) {
    Screen screen(false);
    InputSystem* input = screen.engine().GetSystem<InputSystem>();
    for (auto _ : state) {
        // The first panel starts at {10, 10} and its button at {176, 60} inside it, so the button
        // spans x 186 to 242 and y 70 to 110, and this point lies within. Moving the panels or the
        // button means moving the point. The reported time covers both frames.
        input->PointerDown(1, {200, 90});
        screen.engine().Step();
        input->PointerUp(1);
        screen.engine().Step();
    }
}
BENCHMARK(BM_UiTapFrames);

// Whole headless frames drawn through the renderer, with and without the screen.
void BM_FrameWithUiThroughRenderer(benchmark::State& state) {
    Screen screen(true);
    // There is no return here: after the skip the timed loop runs no iterations, and the null
    // checks below cover the absent renderer.
    if (!RenderSystem::Get()) {
        state.SkipWithError("no headless renderer");
    }
    // Screen's constructor has already run a frame, so its draw calls are subtracted from the
    // average.
    const long callsBefore = RenderSystem::Get() ? RenderSystem::Get()->drawCalls() : 0;
    for (auto _ : state) {
        screen.engine().Step();
    }
    if (RenderSystem* r = RenderSystem::Get()) {
        state.counters["drawCallsPerFrame"] = static_cast<double>(r->drawCalls() - callsBefore) /
                                              static_cast<double>(state.iterations());
        state.counters["cachedTexts"] = static_cast<double>(r->cachedTextCount());
    }
}
BENCHMARK(BM_FrameWithUiThroughRenderer);

// The baseline for the benchmark above: the same render options, but no canvas, input or UI
// system. The difference between the two times is what those add to a frame.
void BM_EmptyFrameThroughRenderer(benchmark::State& state) {
    Log::SetConsoleLevel(Log::Level::Error);
    Engine engine;
    RenderSystem::Options options;
    options.headless = true;
    options.renderEveryFrame = true;
    options.window.headless = true;
    engine.AddSystem(std::make_unique<RenderSystem>(options));
    for (auto _ : state) {
        engine.Step();
    }
}
BENCHMARK(BM_EmptyFrameThroughRenderer);

}  // namespace
