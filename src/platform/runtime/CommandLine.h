#pragma once

#include <optional>
#include <string>
#include <vector>

namespace df {

// The game's command line. Parse() never exits: it reports problems for the caller to print.
struct CommandLine {
    bool headless = false;
    std::string scene;
    std::optional<int> level;
    std::string map;
    std::optional<long> frames;
    std::string inputFile;
    std::string recordFile;
    std::string traceFile;
    std::vector<std::string> traceGroups;  // empty: every group
    std::string overviewFile;              // with --level or --map; runs headless
    std::string screenshotFile;
    std::optional<long> screenshotFrame;
    std::string dataDir;
    std::string contentDir;  // replaces the shipped content folders
    std::optional<unsigned> seed;
    std::optional<double> clockOffsetHours;  // moves the reward clock
    bool checkContent = false;
    std::string tiledProjectFile;  // write the Tiled project that names our templates
    bool help = false;

    // False with `error` set when an argument is unknown, missing its value or out of range.
    static bool Parse(const std::vector<std::string>& args, CommandLine& out, std::string& error);
    static const char* Usage();
};

}  // namespace df
