// A sprite atlas (Aseprite "json-array" sheet) with the shipped sheet's image beside it.

#include <filesystem>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/render/SpriteAtlas.h"

namespace {
constexpr const char* kImage = "/art/tiles_forest.png";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    df::fuzz::QuietLog();
    // The image a sheet names by default ("<sheet>.png"), so the frames are checked against a
    // real image and not only reported missing.
    std::error_code ec;
    std::filesystem::copy_file(std::string(DARTFALL_GENERATED_DIR) + kImage,
                               df::fuzz::ScratchFile("atlas.png"),
                               std::filesystem::copy_options::overwrite_existing, ec);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string file = df::fuzz::WriteScratch("atlas.json", df::fuzz::Text(data, size));
    std::vector<std::string> errors;
    df::SpriteAtlas::Load(file, errors);
    df::SpriteAtlas::ClearCache();
    return 0;
}
