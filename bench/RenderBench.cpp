// Frame costs of the render module on SDL's software renderer (headless, offscreen 1280x720):
// a world pass of 2,000 sprites from one sheet, and 200 text labels.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"

namespace df {
namespace {

constexpr int kSprites = 2000;
constexpr int kLabels = 200;
constexpr int kFrameSize = 16;
constexpr int kFramesPerRow = 8;

// A sheet of 32 coloured 16x16 frames written to the temp folder once.
std::shared_ptr<SpriteAtlas> BenchSheet() {
    static std::shared_ptr<SpriteAtlas> atlas = [] {
        const std::string base = "/tmp/dartfall-render-bench-sheet";
        Image img(kFrameSize * kFramesPerRow, kFrameSize * 4);
        std::string frames;
        for (int i = 0; i < 32; ++i) {
            const int x = (i % kFramesPerRow) * kFrameSize;
            const int y = (i / kFramesPerRow) * kFrameSize;
            const auto shade = static_cast<std::uint8_t>(64 + i * 6);
            img.Fill(x + 2, y + 2, kFrameSize - 4, kFrameSize - 4, {shade, 200, 255, 255});
            frames += (i ? "," : "") + std::string("{\"filename\": \"f") + std::to_string(i) +
                      "\", \"frame\": {\"x\": " + std::to_string(x) +
                      ", \"y\": " + std::to_string(y) + ", \"w\": 16, \"h\": 16}}";
        }
        std::string error;
        img.Save(base + ".png", error);
        FILE* f = std::fopen((base + ".json").c_str(), "wb");
        const std::string json = "{\"frames\": [" + frames +
                                 "], \"meta\": {\"image\": \"dartfall-render-bench-sheet.png\", "
                                 "\"pixelsPerUnit\": 16}}";
        std::fwrite(json.data(), 1, json.size(), f);
        std::fclose(f);
        return SpriteAtlas::Load(base);
    }();
    return atlas;
}

struct Scene {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    Scene() {
        Random::InitState(1);
        RenderSystem::Options options;
        options.headless = true;
        options.renderEveryFrame = true;
        engine->AddSystem(std::make_unique<RenderSystem>(options));
        GameObject* cam = GameObject::Create("Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 0, -10});
        cam->AddComponent<Camera>()->backgroundColor = Color(0.1f, 0.1f, 0.2f, 1);
    }
};

// Arg: sprite height on screen in canvas pixels (72 = one world unit at camera size 5, the
// size of a hero; 24 for coins and particles).
void BM_Frame2000Sprites(benchmark::State& state) {
    auto atlas = BenchSheet();
    Scene scene;
    const float scale = static_cast<float>(state.range(0)) / 72.0f;
    for (int i = 0; i < kSprites; ++i) {
        GameObject* o = GameObject::Create("Sprite");
        o->transform().SetPosition(
            {Random::Range(-8.5f, 8.5f), Random::Range(-4.8f, 4.8f), Random::Range(-1.0f, 1.0f)});
        o->transform().SetLocalScale({scale, scale, 1});
        auto* sr = o->AddComponent<SpriteRenderer>();
        sr->SetSprite(&atlas->frames()[static_cast<size_t>(i % 32)]);
        sr->sortingOrder = i % 7;
        sr->flipX = (i % 5) == 0;
        sr->color = Color(1, 1, 1, (i % 3) == 0 ? 0.6f : 1);
    }
    for (auto _ : state) {
        scene.engine->Step();
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_Frame2000Sprites)->Arg(72)->Arg(24)->Unit(benchmark::kMillisecond);

// The same frame with nothing to draw: the cost of clearing and presenting the canvas.
void BM_FrameEmpty(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.engine->Step();
    }
}
BENCHMARK(BM_FrameEmpty)->Unit(benchmark::kMillisecond);

struct Labels : EngineSystem {
    bool changing = false;
    long frame = 0;
    void OnRender() override {
        RenderSystem* rs = RenderSystem::Get();
        ++frame;
        for (int i = 0; i < kLabels; ++i) {
            const float x = static_cast<float>((i % 10) * 128);
            const float y = static_cast<float>((i / 10) * 36);
            // A changing label renders new text every frame; a steady one hits the cache.
            const std::string text = changing ? "Score " + std::to_string(frame * kLabels + i)
                                              : "Label number " + std::to_string(i);
            rs->DrawText(text, {x, y, 128, 36}, 18, Color(1, 1, 1, 1), TextAlign::MiddleCenter);
        }
    }
};

void BM_Text200Labels(benchmark::State& state) {
    Scene scene;
    auto labels = std::make_unique<Labels>();
    labels->changing = state.range(0) != 0;
    scene.engine->AddSystem(std::move(labels));
    for (auto _ : state) {
        scene.engine->Step();
    }
    state.SetItemsProcessed(state.iterations() * kLabels);
    state.SetLabel(state.range(0) ? "text changes every frame" : "cached text");
}
BENCHMARK(BM_Text200Labels)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A headless frame that is not drawn: what replays and bots pay per frame.
void BM_HeadlessFrameNotDrawn(benchmark::State& state) {
    auto atlas = BenchSheet();
    Engine engine;
    RenderSystem::Options options;
    options.headless = true;
    engine.AddSystem(std::make_unique<RenderSystem>(options));
    for (int i = 0; i < kSprites; ++i) {
        GameObject::Create("Sprite")->AddComponent<SpriteRenderer>()->SetSprite(
            &atlas->frames()[0]);
    }
    for (auto _ : state) {
        engine.Step();
    }
}
BENCHMARK(BM_HeadlessFrameNotDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace df
