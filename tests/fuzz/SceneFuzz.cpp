// A scene file as --scene or the build list reads it, with every component class of the game.

#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    df::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static df::Engine engine;
    const std::string file = df::fuzz::WriteScratch("scene.json", df::fuzz::Text(data, size));
    df::LoadedFile loaded;
    std::vector<std::string> errors;
    df::SceneLoader::LoadScene(file, loaded, errors);
    return 0;
}
