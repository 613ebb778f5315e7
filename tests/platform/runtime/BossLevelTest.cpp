#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "GameProcess.h"
#include "TempDir.h"
#include "platform/render/Image.h"
#include "platform/store/PersistentStore.h"

namespace df::test {
namespace {

namespace fs = std::filesystem;

const std::string kReplay = std::string(DARTFALL_CONTENT_DIR) + "/demo/level10-finish.input";

// Frames of the boss level's replay: the boss conversation, the fan of stones, the rush, the
// finishing explosions and the white fade that ends it.
constexpr int kDialogFrame = 850;
constexpr int kThrowFrame = 1490;
constexpr int kRushFrame = 1660;
constexpr int kExplosionFrame = 1800;
constexpr int kWhiteFrame = 1960;

Image Shot(const fs::path& dir, int frame) {
    const std::string file = (dir / ("shot-" + std::to_string(frame) + ".png")).string();
    const RunResult r =
        RunGame("--headless --level 10 --frames " + std::to_string(frame + 1) + " --input \"" +
                kReplay + "\" --screenshot " + file + " --at " + std::to_string(frame) +
                " --data-dir " + (dir / ("data-" + std::to_string(frame))).string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    Image image;
    std::string error;
    EXPECT_TRUE(Image::Load(file, image, error)) << error;
    return image;
}

struct Mean {
    float r = 0, g = 0, b = 0;
};

Mean MeanOf(const Image& image, int x0, int y0, int x1, int y1) {
    Mean m;
    const float n = static_cast<float>((x1 - x0) * (y1 - y0));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Image::Pixel p = image.At(x, y);
            m.r += p.r / n;
            m.g += p.g / n;
            m.b += p.b / n;
        }
    }
    return m;
}

// How far two pictures of the same size are apart, as the mean channel difference (0..255).
float Difference(const Image& a, const Image& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); y += 2) {
        for (int x = 0; x < a.width(); x += 2) {
            const Image::Pixel p = a.At(x, y);
            const Image::Pixel q = b.At(x, y);
            sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
        }
    }
    return static_cast<float>(sum / (3.0 * (a.width() / 2) * (a.height() / 2)));
}

size_t Colours(const Image& image) {
    std::set<unsigned> seen;
    for (int y = 0; y < image.height(); y += 4) {
        for (int x = 0; x < image.width(); x += 4) {
            const Image::Pixel p = image.At(x, y);
            seen.insert((p.r << 16) | (p.g << 8) | p.b);
        }
    }
    return seen.size();
}

// The screenshots of the boss level are drawn: the dialog panel over the level, the attacks
// and the death each a picture of their own, and the white fade at the end.
TEST(BossLevelTest, TheDialogTheAttacksAndTheDeathAreDrawn) {
    TempDir dir;
    const Image dialog = Shot(dir.path(), kDialogFrame);
    const Image thrown = Shot(dir.path(), kThrowFrame);
    const Image rush = Shot(dir.path(), kRushFrame);
    const Image explosion = Shot(dir.path(), kExplosionFrame);
    const Image white = Shot(dir.path(), kWhiteFrame);
    for (const Image* shot : {&dialog, &thrown, &rush, &explosion, &white}) {
        ASSERT_EQ(shot->width(), 1280);
        ASSERT_EQ(shot->height(), 720);
    }
    // The panel's card sits across the top of the screen, light where the sky is blue.
    const Mean card = MeanOf(dialog, 400, 80, 900, 200);
    const Mean sky = MeanOf(thrown, 400, 80, 900, 200);
    EXPECT_GT(card.b, 200);
    EXPECT_GT(card.r, 200);
    EXPECT_LT(sky.r, 200);
    for (const Image* shot : {&dialog, &thrown, &rush, &explosion}) {
        EXPECT_GT(Colours(*shot), 64u) << "a flat picture";
    }
    EXPECT_GT(Difference(thrown, rush), 2.0f);
    EXPECT_GT(Difference(rush, explosion), 2.0f);
    const Mean faded = MeanOf(white, 0, 0, 1280, 720);
    EXPECT_GT(faded.r, 200);
    EXPECT_GT(faded.g, 200);
    EXPECT_GT(faded.b, 200);
}

// Won from a store where it is the newest level, the boss level opens the next world.
TEST(BossLevelTest, DefeatingTheBossUnlocksTheNextLevel) {
    TempDir dir;
    const fs::path data = dir.path() / "data";
    {
        PersistentStore earlier;
        earlier.Open(data);
        earlier.SetInt("LevelHighest", 10);
        earlier.Close();
    }
    const RunResult r = RunGame("--headless --level 10 --frames 2400 --input \"" + kReplay +
                                "\" --data-dir " + data.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    PersistentStore after;
    after.Open(data);
    EXPECT_EQ(after.GetInt("LevelHighest", 0), 11) << r.output;
}

}  // namespace
}  // namespace df::test
