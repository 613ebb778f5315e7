// The player's own settings.json laid over the shipped one, then read as the services read it.

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/core/Settings.h"

// libFuzzer calls this once before the first input, so logging is quiet for the whole run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    df::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Static, since libFuzzer calls this function many times in one process and the path stays the
    // same.
    static const std::string shipped = std::string(DARTFALL_CONTENT_DIR) + "/settings.json";
    const std::string user = df::fuzz::WriteScratch("settings.json", df::fuzz::Text(data, size));
    std::vector<std::string> problems;
    // Use has to come before the reads below, which take no settings object.
    df::Settings::Use(df::Settings::Merge(shipped, user, problems));
    df::Settings::GetString("links.storePage");
    df::Settings::GetFloat("ads.placeholder.loadSeconds", 1.0f);
    df::Settings::GetInt("ads.placeholder.rewardAmount", 1);
    df::Settings::GetBool("ads.placeholder.rewardBeforeClose", true);
    return 0;
}
