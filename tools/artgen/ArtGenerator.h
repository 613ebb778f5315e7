#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "Sheet.h"

namespace df::artgen {

// Draws, checks and writes every sheet into one folder, plus index.json listing them.
class ArtGenerator {
  public:
    explicit ArtGenerator(std::string outputDir);

    // Throws ArtError on the first sheet that fails its check or cannot be written.
    void Run();

  private:
    void Emit(const Sheet& sheet, const std::string& kind);
    void Tiles();
    void Backgrounds();
    void Heroes();
    void Items();
    void Effects();
    void Enemies();
    void Ui();

    std::string dir_;
    nlohmann::ordered_json index_ = nlohmann::ordered_json::array();
};

}  // namespace df::artgen
