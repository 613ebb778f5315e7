#pragma once

#include <string>
#include <vector>

namespace df {

class Engine;

// Puts the local ad network and game services into the engine, reading the settings (with
// the user's file from the data directory), and checks the settings with --check-content.
class ServicesLaunch {
  public:
    static void Startup(Engine& engine);
    static void CheckSettings(std::vector<std::string>& problems);
    static void Register();
};

}  // namespace df
