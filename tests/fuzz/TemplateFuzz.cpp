// A template file as a placed template or a map object reads it.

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
    const std::string file = df::fuzz::WriteScratch("template.json", df::fuzz::Text(data, size));
    df::LoadedFile loaded;
    std::vector<std::string> errors;
    df::SceneLoader::LoadTemplate(file, "templates/Fuzz", loaded, errors);
    return 0;
}
