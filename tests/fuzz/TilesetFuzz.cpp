// A Tiled tileset (.tsj) as a map's "source" reads it.

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/core/Resources.h"
#include "platform/tiled/TiledJsonReader.h"
#include "platform/tiled/TiledTileset.h"
#include "platform/tiled/TiledTilesetReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    df::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The text is passed to Parse directly, so nothing is written at this path here.
    static const std::string path = std::string(DARTFALL_GENERATED_DIR) + "/art/fuzz.tsj";
    std::vector<std::string> errors;
    df::TiledJsonReader::Json json;
    // Text that is no JSON ends here, before the tileset reader would walk a value that was not
    // filled. Returning 0 still lets libFuzzer keep the input in its corpus.
    if (!df::TiledJsonReader::Parse(df::fuzz::Text(data, size), path, errors, json)) {
        return 0;
    }
    df::TiledJsonReader reader(path, errors, df::Resources::Roots());
    df::TiledTileset tileset;
    df::TiledTilesetReader::Read(reader, json, "tileset", tileset);
    return 0;
}
