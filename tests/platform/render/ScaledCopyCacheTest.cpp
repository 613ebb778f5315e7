// Scaled copies drawn through stretched pictures land on exactly the pixels SDL's software
// renderer draws when each is left to it: one busy scene, drawn both ways.

#include "RenderTestSupport.h"

#include <cstdint>

#include "platform/render/ScrollingQuad.h"
#include "platform/render/TilemapRenderer.h"

namespace df {
namespace {

using test::TempDir;

// A 96x64 picture of noise whose alpha is all opaque, clear-or-opaque or anything, with the
// whole of it as one frame and six 16x16 tiles along its top.
std::string WriteNoiseSheet(const TempDir& dir, const std::string& name, int alphaKind) {
    Image img(96, 64);
    // The seed depends only on the kind, so both scenes of a test write identical pictures. The
    // unsigned arithmetic wraps by definition, giving the same noise on every platform.
    std::uint32_t seed = 7u + static_cast<std::uint32_t>(alphaKind);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 96; ++x) {
            seed = seed * 1103515245u + 12345u;
            // Captures the seed by reference, so it reads the value of the current pixel. The
            // lowest bits of such a generator repeat in short cycles (bit 0 flips at every step),
            // so the colours are taken from bit 8 up.
            const auto byte = [&](int shift) { return static_cast<std::uint8_t>(seed >> shift); };
            std::uint8_t a = 255;
            if (alphaKind == 1) {
                a = (seed & 0x8000) ? 255 : 0;
            } else if (alphaKind == 2) {
                a = byte(3);
            }
            img.Set(x, y, {byte(24), byte(16), byte(8), a});
        }
    }
    std::string error;
    EXPECT_TRUE(img.Save(dir / (name + ".png"), error)) << error;
    std::string frames = R"({"filename": "all", "frame": {"x": 0, "y": 0, "w": 96, "h": 64}})";
    // t0 to t5 start at x = 0, 16, ... 80 and fill the 96-pixel width. They overlap the "all"
    // frame, which is allowed: frames may share pixels.
    for (int i = 0; i < 6; ++i) {
        frames += R"(, {"filename": "t)" + std::to_string(i) + R"(", "frame": {"x": )" +
                  std::to_string(i * 16) + R"(, "y": 0, "w": 16, "h": 16}})";
    }
    // At 16 pixels per unit a tile is 1 world unit and the whole picture 6 by 4, so on a canvas of
    // 72 pixels per unit everything is drawn scaled.
    test::WriteText(dir / (name + ".json"), R"({"frames": [)" + frames + R"(],
 "meta": {"image": ")" + name + R"(.png", "size": {"w": 96, "h": 64}, "pixelsPerUnit": 16}})");
    return dir / name;
}

// The scene: large backdrops across every edge, small quads inside and across an edge, a tile
// map running off three edges with mirrored and turned tiles, scaled and tinted sprites.
class StretchedCopyScene {
  public:
    // Builds the same scene for both settings of `stretched`, which must stay the only difference
    // between the two. Objects are placed relative to the camera. `frame` moves the camera and the
    // far layer's texture offset, and odd values add a shake.
    StretchedCopyScene(const TempDir& dir, bool stretched, int frame) {
        Random::InitState(1);
        engine_ = std::make_unique<Engine>();
        RenderSystem::Options options;
        options.headless = true;
        options.stretchedCopies = stretched;
        auto system = std::make_unique<RenderSystem>(options);
        render_ = system.get();
        engine_->AddSystem(std::move(system));
        if (frame % 2 == 1) {
            // The handle is kept in a member because an effect stops as soon as its last holder
            // lets go.
            shake_ = render_->AddShake();  // the world is drawn into a target, then shaken
        }
        GameObject* cam = GameObject::Create("Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0.31f * static_cast<float>(frame), 0.17f, -10});
        cam->AddComponent<Camera>()->backgroundColor = Color{0.2f, 0.3f, 0.4f, 1};
        for (int kind = 0; kind < 3; ++kind) {
            // The index in atlases_ is the alpha kind: 0 opaque, 1 clear or opaque, 2 any alpha.
            // Quad, Tiles and the sprites below rely on this order.
            atlases_.push_back(
                SpriteAtlas::Load(WriteNoiseSheet(dir, "noise" + std::to_string(kind), kind)));
        }
        const Vector3 camAt = cam->transform().position();
        // The default camera shows about 17.8 by 10 units, so 20 by 11 runs past all four edges.
        // The texture offset grows by 0.37 per frame number and wraps: 7 gives 2.59, the same as
        // 0.59.
        Quad(2, {camAt.x, camAt.y, 0}, {20, 11}, {1.3f, 1},
             {0.37f * static_cast<float>(frame), 0.2f}, Color::white(),
             0);  // the far layer, drawn over by the rest
        Quad(0, {camAt.x + 0.4f, camAt.y - 0.3f, 0}, {19.3f, 10.7f}, {1, 1}, {0.61f, 0},
             Color::white(), 1);
        // Spans 9.95 to 8.25 units left of the camera, so the view's edge at about 8.89 cuts
        // through it, here with a tint and partial alpha.
        Quad(2, {camAt.x - 9.1f, camAt.y + 2, 0}, {1.7f, 1.2f}, {1, 1}, {0, 0},
             Color{1, 0.6f, 0.3f, 0.7f}, 2);
        Quad(1, {camAt.x - 2, camAt.y + 1, 0}, {2.1f, 1.3f}, {1, 1}, {0.5f, 0}, Color::white(), 2);
        Quad(2, {camAt.x + 2, camAt.y + 1, 0}, {2.1f, 1.3f}, {1, 1}, {0, 0}, Color::white(), 2);
        Tiles(1, {camAt.x - 10.3f, camAt.y - 5.4f, 0});
        Tiles(2, {camAt.x - 10.3f, camAt.y + 3.6f, 0});
        for (int i = 0; i < 8; ++i) {
            GameObject* o = GameObject::Create("Sprite");
            o->transform().SetPosition(
                {camAt.x - 9 + 2.4f * static_cast<float>(i), camAt.y - 3, 0});
            // The horizontal scale runs from 1.1 to 3.69, so that no two sprites share a width.
            // The first one also straddles the left edge of the view.
            o->transform().SetLocalScale({1.1f + 0.37f * static_cast<float>(i), 2.3f, 1});
            auto* s = o->AddComponent<SpriteRenderer>();
            s->SetSprite(atlases_[static_cast<size_t>(i % 3)]->Find("t" + std::to_string(i % 6)));
            s->color = i == 5 ? Color{1, 1, 1, 0.5f} : Color::white();
            s->sortingOrder = 5;
        }
    }
    // The engine goes first, while atlases_ still holds the sheets its objects point into; the
    // members are released after this body. Emptying the cache makes the next scene load its own
    // sheets instead of getting these back by path.
    ~StretchedCopyScene() {
        shake_.reset();
        engine_.reset();
        SpriteAtlas::ClearCache();
    }

    // Headless, the system draws only requested frames, so the request names the very frame that
    // Step is about to run.
    Image Shot(const TempDir& dir, const std::string& name) {
        const std::string path = dir / name;
        render_->RequestScreenshot(path, engine_->frameCount() + 1);
        engine_->Step();
        Image img;
        std::string error;
        EXPECT_TRUE(Image::Load(path, img, error)) << error;
        return img;
    }
    long stretchedCopies() const { return render_->stretchedCopies(); }

  private:
    void Quad(int kind, Vector3 at, Vector2 size, Vector2 tiling, Vector2 offset, Color c,
              int order) {
        GameObject* o = GameObject::Create("Quad");
        o->transform().SetPosition(at);
        auto* q = o->AddComponent<ScrollingQuad>();
        q->sprite = SpriteRef::Of(atlases_[static_cast<size_t>(kind)]->Find("all"));
        q->size = size;
        q->tiling = tiling;
        q->textureOffset = offset;
        q->color = c;
        q->sortingOrder = order;
    }
    void Tiles(int kind, Vector3 at) {
        GameObject* o = GameObject::Create("Tiles");
        o->transform().SetPosition(at);
        auto* map = o->AddComponent<TilemapRenderer>();
        map->sortingOrder = 3;
        map->cellSize = {1.05f, 1};
        // 20 cells of 1.05 units make 21, wider than the view. The cells are wider than tall, so
        // the square tiles are stretched unevenly.
        map->SetGrid(20, 2);
        for (int x = 0; x < 20; ++x) {
            for (int y = 0; y < 2; ++y) {
                TileCell cell{
                    atlases_[static_cast<size_t>(kind)]->Find("t" + std::to_string(x % 6))};
                // Mirrors columns 2, 7, 12 and 17, and turns 4, 11 and 18. No column gets both, so
                // each change is drawn on its own.
                cell.flipX = x % 5 == 2;
                cell.flipDiagonal = x % 7 == 4;
                map->SetTile(x, y, cell);
            }
        }
    }

    std::unique_ptr<Engine> engine_;
    RenderSystem* render_ = nullptr;
    std::shared_ptr<CameraShakeEffect> shake_;
    std::vector<std::shared_ptr<SpriteAtlas>> atlases_;
};

class StretchedCopiesTest : public ::testing::TestWithParam<int> {};

TEST_P(StretchedCopiesTest, DrawTheSamePixelsAsSdlAlone) {
    TempDir dir;
    Image theirs;
    {
        // The inner scope destroys the first scene, with its engine and cached sheets, before the
        // second one is built.
        StretchedCopyScene scene(dir, false, GetParam());
        theirs = scene.Shot(dir, "theirs.png");
        EXPECT_EQ(scene.stretchedCopies(), 0);
    }
    StretchedCopyScene scene(dir, true, GetParam());
    const Image mine = scene.Shot(dir, "mine.png");
    // Guards the comparison: if nothing took the stretched path, two equal pictures would prove
    // nothing.
    EXPECT_GT(scene.stretchedCopies(), 20);  // backdrop pieces, kept tiles and sprites
    // The sizes must match before the loop, which indexes both pixel arrays by the length of one.
    ASSERT_EQ(mine.width(), theirs.width());
    ASSERT_EQ(mine.height(), theirs.height());
    int differing = 0;
    for (size_t i = 0; i < mine.pixels().size(); ++i) {
        differing += mine.pixels()[i] == theirs.pixels()[i] ? 0 : 1;
    }
    EXPECT_EQ(differing, 0);
}

// Camera positions and texture offsets that move every piece and fraction; odd ones shake.
INSTANTIATE_TEST_SUITE_P(Positions, StretchedCopiesTest, ::testing::Values(0, 1, 2, 7));

}  // namespace
}  // namespace df
