// A Tiled map: read, then placed as the level manager places it (terrain, templates, links).

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"
#include "platform/maps/TiledMapPlacer.h"
#include "platform/tiled/TiledMapLoader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    df::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static df::Engine engine;
    // Beside the shipped maps, so their tilesets ("../../generated/art/...") are found.
    static const std::string path =
        std::string(DARTFALL_CONTENT_DIR) + "/LevelMap/Final Level/Fuzz.tmj";
    const df::TiledMapLoader::Result result =
        df::TiledMapLoader::Parse(df::fuzz::Text(data, size), path);
    if (result.Ok()) {
        df::LoadedFile placed;
        std::vector<std::string> errors;
        df::TiledMapPlacer::Build(*result.map, "LevelMap/Final Level/Fuzz.tmj", placed, errors);
    }
    return 0;
}
