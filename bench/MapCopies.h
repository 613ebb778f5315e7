/*
 * Parses the source map as JSON, edits it in memory and saves it, returning the new path, or an
 * empty string when the source does not parse. Tile layers are rebuilt row by row and object
 * layers copy by copy. Ids and the references between objects move by the same offset, so a copy's
 * links stay within that copy. The map's size, next id and camera limit are then brought into
 * line.
 */
#pragma once

// Large maps made from a shipped one: `copies` copies of Level Map 1's objects, either side by
// side (the terrain repeats with them) or stacked in place on the one terrain. Written as a
// Tiled map into the temp folder, with the tileset linked by absolute path.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace df::bench {

enum class Layout { SideBySide, Stacked };

inline std::string WriteMapCopies(int copies, Layout layout) {
    namespace fs = std::filesystem;
    using Json = nlohmann::json;
    const fs::path dir = fs::path(DARTFALL_CONTENT_DIR) / "LevelMap" / "Final Level";
    std::ifstream in(dir / "Level Map 1.tmj");
    Json map = Json::parse(in, nullptr, false);
    if (map.is_discarded()) {
        return "";
    }
    for (Json& tileset : map["tilesets"]) {
        if (tileset.contains("source")) {
            tileset["source"] = (dir / tileset["source"].get<std::string>()).lexically_normal();
        }
    }
    const int width = map["width"].get<int>();
    const int height = map["height"].get<int>();
    // The next free id lies above those in use, so offsets of c * stride cannot collide: with a
    // stride of 50, object 7 becomes 107 in copy 2.
    const int stride = map["nextobjectid"].get<int>();
    const bool side = layout == Layout::SideBySide;
    const int copiesWide = side ? copies : 1;
    const double shift = static_cast<double>(width) * map["tilewidth"].get<double>();
    for (Json& layer : map["layers"]) {
        if (layer["type"] == "tilelayer") {
            Json data = Json::array();
            for (int row = 0; row < height; ++row) {
                for (int c = 0; c < copiesWide; ++c) {
                    for (int col = 0; col < width; ++col) {
                        // Tiles are stored row by row, so each row is repeated before the next
                        // begins. With width 90 and two copies, column 5 of row 1 lands at 185 and
                        // 275.
                        data.push_back(layer["data"][static_cast<size_t>(row * width + col)]);
                    }
                }
            }
            layer["data"] = data;
            layer["width"] = width * copiesWide;
            continue;
        }
        Json objects = Json::array();
        for (int c = 0; c < copies; ++c) {
            // Taken by value, so the shifts below leave the source object unchanged for the next
            // copy.
            for (Json o : layer["objects"]) {
                // One start point: the hero starts in the first copy.
                if (c > 0 && o.value("type", "") == "templates/level/StartPoint") {
                    continue;
                }
                o["id"] = o["id"].get<int>() + c * stride;
                if (side) {
                    o["x"] = o["x"].get<double>() + c * shift;
                }
                if (o.contains("properties")) {
                    for (Json& p : o["properties"]) {
                        // An object reference of 0 means none and must stay 0.
                        if (p["type"] == "object" && p["value"].get<int>() > 0) {
                            p["value"] = p["value"].get<int>() + c * stride;
                        }
                    }
                }
                objects.push_back(o);
            }
        }
        layer["objects"] = objects;
    }
    map["width"] = width * copiesWide;
    map["nextobjectid"] = stride * copies + 1;
    for (Json& p : map["properties"]) {
        if (p["name"] == "CameraLimits.limitRight") {
            p["value"] = width * copiesWide;
        }
    }
    std::ostringstream name;
    name << "dartfall-bench-map-" << (side ? "wide-" : "stacked-") << copies << ".tmj";
    const fs::path out = fs::temp_directory_path() / name.str();
    // The temporary stream closes at the end of this statement, so the file is flushed before its
    // path is returned.
    std::ofstream(out) << map.dump();
    return out.string();
}

}  // namespace df::bench
