#include "platform/runtime/StoreSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "FullDisk.h"
#include "LogCapture.h"
#include "TempDir.h"
#include "platform/core/Engine.h"
#include "platform/render/Image.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/GameApp.h"
#include "platform/store/PersistentStore.h"

namespace df::test {
namespace {

using ::testing::HasSubstr;

// Whether a canvas pixel is the banner's dark red (over the black of an empty scene).
bool IsBannerRed(const Image& img, int x, int y) {
    const Image::Pixel p = img.At(x, y);
    return p.r > 60 && p.g < 40 && p.b < 40;
}

// An engine with the store system over a store of its own in a fresh folder.
class StoreSystemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        store_.Open(dir_.path());
        engine_ = std::make_unique<Engine>();
    }
    void AddStoreSystem() { engine_->AddSystem(std::make_unique<StoreSystem>(store_)); }

    TempDir dir_;
    PersistentStore store_;
    std::unique_ptr<Engine> engine_;
};

// Headless, real time is frame time: a run replays the same however fast the machine is.
TEST_F(StoreSystemTest, HeadlessAWriteWaitsTwoSecondsOfFrames) {
    engine_->SetRealClock(GameApp::RealClock(true));
    AddStoreSystem();
    store_.SetInt("Coins", 1);
    engine_->Run(100);  // 1.7 s of frames
    EXPECT_TRUE(store_.HasUnsavedChanges());
    engine_->Run(30);
    EXPECT_FALSE(store_.HasUnsavedChanges());
}

// In a window the delay is wall-clock time, whatever the frame rate: frames that run far
// faster than 60 a second do not save early.
TEST_F(StoreSystemTest, InAWindowAWriteWaitsTwoSecondsOfTheRealClock) {
    engine_->SetRealClock(GameApp::RealClock(false));
    AddStoreSystem();
    store_.SetInt("Coins", 1);
    engine_->Run(600);  // 10 s of frames, in far less real time
    EXPECT_TRUE(store_.HasUnsavedChanges());
}

TEST_F(StoreSystemTest, TheStoreFollowsTheClockTheEngineIsGiven) {
    double now = 0;
    engine_->SetRealClock([&now] { return now; });
    AddStoreSystem();
    engine_->Step();
    store_.SetInt("Coins", 1);
    now = 1.9;
    engine_->Step();
    EXPECT_TRUE(store_.HasUnsavedChanges());
    now = 2.1;
    engine_->Step();
    EXPECT_FALSE(store_.HasUnsavedChanges());
}

// While saving fails the player sees why, along the bottom of the screen; the banner goes once
// a save works again.
TEST_F(StoreSystemTest, ABannerShowsWhileTheDiskIsFull) {
    FullDisk disk;
    store_.Open(dir_.path());  // through the disk that can fill
    RenderSystem::Options options;
    options.headless = true;
    auto render = std::make_unique<RenderSystem>(options);
    RenderSystem* renderer = render.get();
    engine_->AddSystem(std::move(render));
    AddStoreSystem();

    long shots = 0;
    const auto shot = [&] {
        const std::string path = (dir_ / ("shot" + std::to_string(++shots) + ".png")).string();
        renderer->RequestScreenshot(path, engine_->frameCount() + 1);
        engine_->Step();
        Image img;
        std::string error;
        EXPECT_TRUE(Image::Load(path, img, error)) << error;
        return img;
    };
    const auto whiteIn = [](const Image& img, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const Image::Pixel p = img.At(x, y);
                n += p.r > 200 && p.g > 200 && p.b > 200 ? 1 : 0;
            }
        }
        return n;
    };

    EXPECT_FALSE(IsBannerRed(shot(), 10, 705));
    disk.Fill();
    store_.SetInt("Coins", 1);
    engine_->Run(130);
    ASSERT_TRUE(store_.DiskFull());
    const Image full = shot();
    EXPECT_TRUE(IsBannerRed(full, 10, 705));
    EXPECT_GT(whiteIn(full, 440, 682, 840, 718), 100);  // the words
    EXPECT_EQ(whiteIn(full, 0, 0, 1280, 600), 0);       // and nothing above the strip

    disk.Free();
    engine_->Run(130);
    EXPECT_FALSE(store_.SaveFailing());
    EXPECT_FALSE(IsBannerRed(shot(), 10, 705));
    store_.Close();
}

// Headless, a run whose last save failed ends with exit code 1 and says why.
TEST(GameAppSaveTest, ARunThatCannotSaveItsProgressExitsOne) {
    TempDir data;
    {
        PersistentStore earlier;  // a store from an earlier run
        earlier.Open(data.path());
        earlier.SetInt("Coins", 5);
    }
    FullDisk disk;
    disk.Fill();
    PersistentStore::Instance().SetInt("Coins", 6);  // progress made in this run
    const std::string content =
        std::string(DARTFALL_TEST_FIXTURES) + "/platform/runtime/fixtures/content-tiny";
    std::vector<std::string> args = {"dartfall",  "--headless", "--frames",   "3",
                                     "--content", content,      "--data-dir", data.path().string()};
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    LogCapture log;
    EXPECT_EQ(GameApp::Main(static_cast<int>(argv.size()), argv.data()),
              GameApp::kExitRuntimeFailure);
    EXPECT_GT(log.Count(Log::Level::Error, "could not save to"), 0);
    EXPECT_EQ(log.Count(Log::Level::Error,
                        "the run ends with progress that could not be saved (the disk is full)"),
              1);
    disk.Free();
    PersistentStore::Instance().Close();
    PersistentStore check;
    check.Open(data.path());
    EXPECT_EQ(check.GetInt("Coins", 0), 6);  // saved by the close once there was room
}

}  // namespace
}  // namespace df::test
