/*
 * Paints the game's art sheet by sheet, checks each one and writes it to the output folder, then
 * writes an index that lists them. A typical step lets one or more painters fill a SheetBuilder,
 * builds the sheet, runs the checks special to it and hands it to Emit. Emit does the general
 * check, writes the files and adds an entry to index_, so the index can be written only after the
 * last sheet.
 */
#include "ArtGenerator.h"

#include <utility>

#include "BackgroundPainter.h"
#include "BannerPainter.h"
#include "BossPainter.h"
#include "ComicPainter.h"
#include "DialogPainter.h"
#include "EffectPainter.h"
#include "EndingComicPainter.h"
#include "EnemyPainter.h"
#include "ExtraPiecePainter.h"
#include "HeroPainter.h"
#include "ItemPainter.h"
#include "LateBossPainter.h"
#include "LavaPainter.h"
#include "PatrolEnemyPainter.h"
#include "PlatformFxPainter.h"
#include "RewardPainter.h"
#include "SheetBuilder.h"
#include "SheetValidator.h"
#include "SheetWriter.h"
#include "TilePainter.h"
#include "TilesetWriter.h"
#include "TrapPainter.h"
#include "UiPainter.h"
#include "WildCreaturePainter.h"

namespace df::artgen {

using nlohmann::ordered_json;

namespace {

// One scale for the world art, handed to the builders and the boss and dialog painters and
// repeated in the index, so that they agree.
constexpr int kPixelsPerUnit = 32;
// Tiles and Backgrounds make one sheet for each world listed here; a new world gets neither until
// it is added.
constexpr World kWorlds[] = {World::Forest, World::Desert, World::Lava};

}  // namespace

ArtGenerator::ArtGenerator(std::string outputDir) : dir_(std::move(outputDir)) {}

// The order of the calls is the order of the entries in the index. A check that throws ends the
// run before the index is written, though sheets emitted earlier are already on disk.
void ArtGenerator::Run() {
    Tiles();
    Backgrounds();
    Heroes();
    Items();
    Effects();
    Enemies();
    Emit(BossPainter::Build(kPixelsPerUnit), "characters");
    Emit(LateBossPainter::Build(kPixelsPerUnit), "characters");
    Ui();
    Emit(DialogPainter::Build(kPixelsPerUnit), "ui");
    // The two comic sheets set no pixels per unit and keep the builder's own value.
    SheetBuilder comic("comic", 512, 2);
    ComicPainter().Paint(comic);
    Emit(comic.Build(), "ui");
    SheetBuilder ending("comic_end", 512, 2);
    EndingComicPainter().Paint(ending);
    Emit(ending.Build(), "ui");
    SheetWriter::WriteJson(dir_ + "/index.json", ordered_json{{"app", "dartfall artgen"},
                                                              {"version", "1"},
                                                              {"pixelsPerUnit", kPixelsPerUnit},
                                                              {"sheets", index_}});
}

// The check comes before the write, so a sheet that fails it leaves no files and no index entry.
// The kind is only a label for the index, except that tiles adds a tileset name.
void ArtGenerator::Emit(const Sheet& sheet, const std::string& kind) {
    SheetValidator::Check(sheet);
    SheetWriter::Write(sheet, dir_);
    // An ordered_json keeps its keys in the order of insertion, so the entries read in the order
    // given here.
    ordered_json entry{{"name", sheet.name},
                       {"kind", kind},
                       {"image", sheet.name + ".png"},
                       {"data", sheet.name + ".json"},
                       {"frames", static_cast<int>(sheet.frames.size())}};
    if (kind == "tiles") {
        // Emit only names the tileset; Tiles writes it straight after, so another caller using
        // this kind would have to write one too.
        entry["tileset"] = sheet.name + ".tsj";
    }
    index_.push_back(std::move(entry));
}

void ArtGenerator::Tiles() {
    for (World world : kWorlds) {
        const std::vector<Tile> tiles = TilePainter(world).Paint();
        // The sheet is exactly kColumns tiles wide, and the same count goes to TilesetWriter
        // below. The two must stay equal for tile positions to match the image.
        SheetBuilder builder("tiles_" + Palette::For(world).name,
                             TilePainter::kColumns * TilePainter::kTile, 0);
        builder.SetPixelsPerUnit(kPixelsPerUnit);
        for (const Tile& t : tiles) {
            builder.Add(t.name, t.image, Pivot{0.0f, 0.0f});
        }
        const Sheet sheet = builder.Build();
        // Checked before Emit, so that a bad tile layout stops the run before the image is
        // written.
        TilesetWriter::Check(sheet, tiles, TilePainter::kColumns);
        Emit(sheet, "tiles");
        TilesetWriter::Write(sheet, tiles, TilePainter::kColumns, dir_);
    }
}

void ArtGenerator::Backgrounds() {
    for (World world : kWorlds) {
        const BackgroundPainter painter(world);
        SheetBuilder builder("backgrounds_" + Palette::For(world).name, BackgroundPainter::kWidth,
                             0);
        builder.SetPixelsPerUnit(kPixelsPerUnit);
        // The three layers are placed by their bottom left corner, the card by its centre.
        const Pivot bottomLeft{0.0f, 0.0f};
        builder.Add("far", painter.Far(), bottomLeft);
        builder.Add("mid", painter.Mid(), bottomLeft);
        builder.Add("near", painter.Near(), bottomLeft);
        builder.Add("card", painter.Card(), Pivot{0.5f, 0.5f});
        const Sheet sheet = builder.Build();
        // The frame was added above under this name, so the result is used without a null check.
        const SheetFrame* far = sheet.FindFrame("far");
        for (int y = 0; y < far->image.Height(); ++y) {
            for (int x = 0; x < far->image.Width(); ++x) {
                // Each pixel must have full alpha; a single one at 254 is enough to refuse the
                // sheet.
                if (far->image.At(x, y).a != 255) {
                    SheetValidator::Fail(sheet, "frame 'far' must be opaque: it is the sky");
                }
            }
        }
        Emit(sheet, "backgrounds");
    }
}
void ArtGenerator::Heroes() {
    SheetBuilder builder("heroes", 384, 2);
    builder.SetPixelsPerUnit(kPixelsPerUnit);
    const Pivot feet{0.5f, 0.0f};
    std::vector<HeroPainter::Animation> all;
    for (const HeroPainter::Style& style : HeroPainter::Heroes()) {
        for (HeroPainter::Animation& a : HeroPainter(style).Animations()) {
            // The builder reads the animation before it is moved into the list below, so these two
            // steps cannot trade places. The list is kept because the grounded flag is needed
            // again once the sheet is built.
            builder.AddAnimation(a.name, a.frames, feet, a.durationsMs);
            all.push_back(std::move(a));
        }
    }
    const Sheet sheet = builder.Build();
    // The general check runs before the ones below, which look animations up by name; Emit repeats
    // it before writing.
    SheetValidator::Check(sheet);
    // Every hero has the full set, of the same size, and stands where it should.
    struct Required {
        const char* name;
        int frames;
    };
    static constexpr Required kRequired[] = {
        {"idle", 4},       {"run", 6},   {"jump", 2}, {"fall", 2}, {"wallslide", 2},
        {"doublejump", 4}, {"throw", 3}, {"hurt", 2}, {"dead", 4}, {"finish", 4}};
    for (const HeroPainter::Style& style : HeroPainter::Heroes()) {
        for (const Required& r : kRequired) {
            // Tags are the hero's name, a space and the animation: hero1 with run gives "hero1
            // run", which needs 6 frames. The size is compared with one animation of the first
            // hero, so all heroes share one frame size.
            const std::string tag = style.name + " " + r.name;
            SheetValidator::RequireAnimation(sheet, tag, r.frames);
            SheetValidator::RequireSameSize(sheet, tag, "hero1 idle");
        }
    }
    for (const HeroPainter::Animation& a : all) {
        // Only animations marked as grounded are held to this; the others may leave the ground.
        if (a.grounded) {
            SheetValidator::RequireGrounded(sheet, a.name);
        }
    }
    Emit(sheet, "characters");
}
// Five painters add to one builder and so share a single sheet, which gets just the general check
// in Emit.
void ArtGenerator::Items() {
    SheetBuilder builder("items", 256, 2);
    builder.SetPixelsPerUnit(kPixelsPerUnit);
    ItemPainter().Paint(builder);
    TrapPainter().Paint(builder);
    PlatformFxPainter().Paint(builder);
    ExtraPiecePainter().Paint(builder);
    LavaPainter().Paint(builder);
    Emit(builder.Build(), "items");
}
void ArtGenerator::Effects() {
    SheetBuilder builder("effects", 384, 2);
    builder.SetPixelsPerUnit(kPixelsPerUnit);
    EffectPainter().Paint(builder);
    const Sheet sheet = builder.Build();
    // Tags and frame counts the sheet must offer: smoke, for example, needs 5 frames. An effect
    // whose length changes has to be changed here too.
    static constexpr std::pair<const char*, int> kRequired[] = {
        {"jumpdust", 4}, {"landdust", 4}, {"hitspark", 4}, {"sparkle", 4},
        {"debris", 4},   {"smoke", 5},    {"explosion", 6}};
    for (const auto& [tag, frames] : kRequired) {
        SheetValidator::RequireAnimation(sheet, tag, frames);
    }
    Emit(sheet, "effects");
}
void ArtGenerator::Enemies() {
    SheetBuilder builder("enemies", 512, 2);
    builder.SetPixelsPerUnit(kPixelsPerUnit);
    EnemyPainter().Paint(builder);
    PatrolEnemyPainter().Paint(builder);
    WildCreaturePainter().Paint(builder);
    const Sheet sheet = builder.Build();
    // Each enemy is paired with the animations its painter says it has, so the checks follow the
    // painters' own lists and need no second table here.
    std::vector<std::pair<std::string, std::vector<std::string>>> names;
    for (const std::string& enemy : EnemyPainter::Names()) {
        names.emplace_back(enemy, EnemyPainter::AnimationsOf(enemy));
    }
    for (const std::string& enemy : PatrolEnemyPainter::Names()) {
        names.emplace_back(enemy, PatrolEnemyPainter::AnimationsOf(enemy));
    }
    for (const auto& [enemy, anims] : names) {
        for (const std::string& anim : anims) {
            const SheetTag* tag = sheet.FindTag(enemy + " " + anim);
            if (!tag) {
                // Fail has to leave by an exception, because the tag is dereferenced right after
                // this block.
                SheetValidator::Fail(sheet,
                                     "enemy '" + enemy + "' has no '" + anim + "' animation");
            }
            // Each enemy is measured against its own idle, unlike the heroes, so enemies may
            // differ in size from one another.
            SheetValidator::RequireSameSize(sheet, tag->name, enemy + " idle");
        }
    }
    // Frames carry their tag and a number from 0, so this is the first frame of the boss's idle,
    // which must be a square of kBoss pixels.
    SheetValidator::RequireFrame(sheet, "boss idle 0", EnemyPainter::kBoss, EnemyPainter::kBoss);
    Emit(sheet, "characters");
}
void ArtGenerator::Ui() {
    SheetBuilder builder("ui", 256, 2);
    builder.SetPixelsPerUnit(kPixelsPerUnit);
    UiPainter().Paint(builder);
    RewardPainter().Paint(builder);
    BannerPainter().Paint(builder);
    const Sheet sheet = builder.Build();
    for (const SheetFrame& f : sheet.frames) {
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the name begins with panel; a name with the word further in is not held to the rule.
        if (f.name.rfind("panel", 0) == 0 && !f.slice) {
            SheetValidator::Fail(sheet, "frame '" + f.name + "': panels need 9-slice insets");
        }
    }
    Emit(sheet, "ui");
}

}  // namespace df::artgen
