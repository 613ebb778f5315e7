/*
 * Times TiledMapLoader::Parse on a level that is generated in memory. MakeMap assembles the map as
 * one JSON document with a tileset, four tile layers and an object layer, and Base64 packs each
 * tile layer's cells unless the format is CSV. BM_TiledLoadLevelMap makes that text once per run,
 * before timing starts, and parses the same string in each iteration. The content depends only on
 * the two arguments, so runs with equal arguments measure the same input.
 */
#include <benchmark/benchmark.h>

#include <zlib.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/tiled/TiledMapLoader.h"

namespace {

// A large level built in memory: four tile layers of 500 x 100 cells, half of them solid, on a
// tileset whose tiles have collision shapes, and a few hundred linked objects.
constexpr int kWidth = 500;
constexpr int kHeight = 100;
constexpr int kObjects = 300;

// Tiled's base64 layer format: little-endian GIDs, zlib-compressed or not.
std::string Base64(const std::vector<std::uint32_t>& gids, bool compress) {
    constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string bytes;
    for (std::uint32_t gid : gids) {
        // Shifting takes the low byte first whatever the host's byte order. GID 1 gives the bytes
        // 1, 0, 0, 0, which uncompressed end up as "AQAAAA==".
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(static_cast<char>((gid >> shift) & 0xFFu));
        }
    }
    if (compress) {
        // compressBound gives the worst-case size, and the call then sets size to the bytes really
        // written. Without the resize, the unused zero bytes at the end would be encoded too. The
        // leading :: is needed because the bool parameter hides zlib's function of the same name.
        uLongf size = compressBound(bytes.size());
        std::string packed(size, '\0');
        ::compress(reinterpret_cast<Bytef*>(packed.data()), &size,
                   reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());
        packed.resize(size);
        bytes = std::move(packed);
    }
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // The cast to an unsigned byte comes before the shift: where char is signed, a byte such
        // as 0x80 would otherwise widen to a negative number and spoil the group's upper bits.
        std::uint32_t group = static_cast<std::uint8_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) {
            group |= static_cast<std::uint8_t>(bytes[i + 1]) << 8;
        }
        if (i + 2 < bytes.size()) {
            group |= static_cast<std::uint8_t>(bytes[i + 2]);
        }
        out.push_back(kAlphabet[(group >> 18) & 63]);
        out.push_back(kAlphabet[(group >> 12) & 63]);
        // A last group of one byte ends in two '=' and one of two bytes in a single '='. An
        // uncompressed layer is 500 x 100 x 4 = 200,000 bytes, which leaves two over, so it ends
        // in one '='.
        out.push_back(i + 1 < bytes.size() ? kAlphabet[(group >> 6) & 63] : '=');
        out.push_back(i + 2 < bytes.size() ? kAlphabet[group & 63] : '=');
    }
    return out;
}

// Layer data formats the editor can save.
enum Format { kCsv, kBase64, kBase64Zlib };

std::string MakeMap(bool withShapes, int format) {
    using Json = nlohmann::json;
    // Tile 0 a full box, tile 1 a slope.
    const Json tiles = withShapes ? Json::parse(R"([
        {"id": 0, "objectgroup": {"type": "objectgroup",
            "objects": [{"id": 1, "x": 0, "y": 0, "width": 16, "height": 16}]}},
        {"id": 1, "objectgroup": {"type": "objectgroup",
            "objects": [{"id": 1, "x": 0, "y": 0,
                         "polygon": [{"x": 0, "y": 16}, {"x": 16, "y": 0}, {"x": 16, "y": 16}]}]}}
    ])")
                                  : Json::array();
    // A braced list of pairs that start with a string becomes a JSON object; the extra braces
    // around the tileset make it an array of one object. With firstgid 1, GID 1 is tile 0 and GID
    // 2 is tile 1.
    Json map = {{"type", "map"},
                {"orientation", "orthogonal"},
                {"width", kWidth},
                {"height", kHeight},
                {"tilewidth", 16},
                {"tileheight", 16},
                {"tilesets",
                 {{{"firstgid", 1},
                   {"name", "t"},
                   {"image", "t.png"},
                   {"tilewidth", 16},
                   {"tileheight", 16},
                   {"tilecount", 64},
                   {"columns", 8},
                   {"tiles", tiles}}}}};
    Json layers = Json::array();
    for (int layer = 0; layer < 4; ++layer) {
        std::vector<std::uint32_t> data;
        for (int row = 0; row < kHeight; ++row) {
            for (int column = 0; column < kWidth; ++column) {
                // Solid below a wavy ground line, slopes on it, sky above.
                const int ground = 60 + (column / 7) % 10 + layer;
                // The ground row moves down one cell every 7 columns and starts again after 70;
                // each layer lies one row lower. In layer 0, column 15 has its ground at 60 + 2 =
                // 62: rows 63 to 99 are full boxes, and row 62 is a slope with the top bit set,
                // Tiled's horizontal flip, as the column is odd.
                const unsigned gid = row > ground    ? 1u
                                     : row == ground ? 2u | (column % 2 ? 0x80000000u : 0u)
                                                     : 0u;
                data.push_back(gid);
            }
        }
        Json tileLayer = {{"type", "tilelayer"},
                          {"id", layer + 1},
                          {"name", "L" + std::to_string(layer)},
                          {"width", kWidth},
                          {"height", kHeight}};
        // CSV layers carry no encoding key; their cells are a plain JSON array of numbers.
        if (format != kCsv) {
            tileLayer["encoding"] = "base64";
            tileLayer["data"] = Base64(data, format == kBase64Zlib);
            if (format == kBase64Zlib) {
                tileLayer["compression"] = "zlib";
            }
        } else {
            tileLayer["data"] = data;
        }
        layers.push_back(tileLayer);
    }
    Json objects = Json::array();
    // Ids start at 1 and "next" closes a ring: object 299 points to 300, and 300 % 300 + 1 leads
    // back to 1, so each link has a target in the map.
    for (int i = 1; i <= kObjects; ++i) {
        objects.push_back(
            {{"id", i},
             {"name", "Coin"},
             {"type", "Coin"},
             {"x", i * 16},
             {"y", 400},
             {"width", 16},
             {"height", 16},
             {"properties",
              {{{"name", "amount"}, {"type", "int"}, {"value", i}},
               {{"name", "next"}, {"type", "object"}, {"value", i % kObjects + 1}}}}});
    }
    layers.push_back(
        {{"type", "objectgroup"}, {"id", 9}, {"name", "Things"}, {"objects", objects}});
    map["layers"] = layers;
    return map.dump();
}

void BM_TiledLoadLevelMap(benchmark::State& state) {
    const std::string text = MakeMap(state.range(0) != 0, static_cast<int>(state.range(1)));
    for (auto _ : state) {
        df::TiledMapLoader::Result result = df::TiledMapLoader::Parse(text, "bench.tmj");
        // SkipWithError doesn't leave the loop by itself, hence the break.
        if (!result.Ok()) {
            state.SkipWithError(result.errors.front().c_str());
            break;
        }
        benchmark::DoNotOptimize(result);
    }
    // The text's length changes with the format, so compare formats by time per iteration; the
    // byte rate only suits runs on the same text.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
}
// Arguments: collision shapes on the tiles; layer data format (0 CSV, 1 base64, 2 base64+zlib).
BENCHMARK(BM_TiledLoadLevelMap)
    ->ArgNames({"shapes", "format"})
    ->Args({0, kCsv})
    ->Args({1, kCsv})
    ->Args({1, kBase64})
    ->Args({1, kBase64Zlib})
    ->Unit(benchmark::kMillisecond);

}  // namespace
