#pragma once

// Helpers for the render tests: a temporary directory, tiny sprite sheets written at run time,
// a headless engine with a render system, screenshots read back as images, a log capture.

#include <gtest/gtest.h>
#include <stdlib.h>

#include "LogCapture.h"
#include "TempDir.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"

namespace df::test {

namespace fs = std::filesystem;

inline void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

constexpr Image::Pixel kRed{255, 0, 0, 255};
constexpr Image::Pixel kGreen{0, 255, 0, 255};
constexpr Image::Pixel kBlue{0, 0, 255, 255};
constexpr Image::Pixel kYellow{255, 255, 0, 255};
constexpr Image::Pixel kMagenta{255, 0, 255, 255};
constexpr Image::Pixel kWhite{255, 255, 255, 255};

// The test sheet: 4x4-pixel frames at 4 pixels per unit (1 world unit each) in a 16x4 image:
// "red", "green", "blue", and "split" (yellow left half, magenta right half) to show flips.
// Returns the sheet's path without extension.
inline std::string WriteTestSheet(const TempDir& dir, const std::string& name = "sheet") {
    Image img(16, 4);
    img.Fill(0, 0, 4, 4, kRed);
    img.Fill(4, 0, 4, 4, kGreen);
    img.Fill(8, 0, 4, 4, kBlue);
    img.Fill(12, 0, 2, 4, kYellow);
    img.Fill(14, 0, 2, 4, kMagenta);
    std::string error;
    EXPECT_TRUE(img.Save(dir / (name + ".png"), error)) << error;
    WriteText(dir / (name + ".json"), R"({
 "frames": [
  {"filename": "red", "frame": {"x": 0, "y": 0, "w": 4, "h": 4}, "duration": 80},
  {"filename": "green", "frame": {"x": 4, "y": 0, "w": 4, "h": 4}},
  {"filename": "blue", "frame": {"x": 8, "y": 0, "w": 4, "h": 4}, "pivot": {"x": 0, "y": 0}},
  {"filename": "split", "frame": {"x": 12, "y": 0, "w": 4, "h": 4}, "slice": {"l": 1, "t": 1, "r": 1, "b": 1}}
 ],
 "meta": {"image": ")" + name + R"(.png", "size": {"w": 16, "h": 4}, "pixelsPerUnit": 4,
  "frameTags": [{"name": "warm", "from": 0, "to": 1, "direction": "forward"},
                {"name": "cold", "from": 2, "to": 3, "direction": "pingpong"}]}
})");
    return dir / name;
}

// Canvas pixels per world unit with the default camera size 5.
constexpr float kPixelsPerUnit = 72;

// A headless engine with a render system and a main camera at the origin (size 5), looking at
// a black background.
class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Random::InitState(1);
        engine_ = std::make_unique<Engine>();
        RenderSystem::Options options;
        options.headless = true;
        auto system = std::make_unique<RenderSystem>(options);
        render_ = system.get();
        engine_->AddSystem(std::move(system));
        GameObject* cam = GameObject::Create("Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 0, -10});
        camera_ = cam->AddComponent<Camera>();
        camera_->backgroundColor = Color::black();
        sheet_ = WriteTestSheet(dir_);
        atlas_ = SpriteAtlas::Load(sheet_);
        ASSERT_TRUE(atlas_);
    }
    void TearDown() override {
        engine_.reset();
        SpriteAtlas::ClearCache();
    }

    const Sprite* Frame(const std::string& name) const { return atlas_->Find(name); }

    // Steps one frame, taking its screenshot.
    Image Shot() {
        const std::string path = dir_ / ("shot" + std::to_string(++shots_) + ".png");
        render_->RequestScreenshot(path, engine_->frameCount() + 1);
        engine_->Step();
        Image img;
        std::string error;
        EXPECT_TRUE(Image::Load(path, img, error)) << error;
        return img;
    }

    // The canvas pixel at a world point (camera at the origin, size 5).
    static Image::Pixel AtWorld(const Image& img, float x, float y) {
        return img.At(static_cast<int>(640 + x * kPixelsPerUnit),
                      static_cast<int>(360 - y * kPixelsPerUnit));
    }

    TempDir dir_;
    std::unique_ptr<Engine> engine_;
    RenderSystem* render_ = nullptr;
    Camera* camera_ = nullptr;
    std::string sheet_;
    std::shared_ptr<SpriteAtlas> atlas_;
    int shots_ = 0;
};

}  // namespace df::test

namespace df {
inline void PrintTo(const Image::Pixel& p, std::ostream* out) {
    *out << "rgba(" << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ", " << int(p.a) << ")";
}
}  // namespace df
