/*
 * Records log lines in order through the listener set in the constructor, then lets a test count,
 * filter or clear them. Because the listener is a single setting that the destructor empties,
 * captures should not overlap.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"

namespace df::test {

// Every log line said while it lives.
class LogCapture {
  public:
    struct Line {
        Log::Level level;
        std::string text;
    };

    LogCapture() {
        // The callback holds this object's address, which is why copying is deleted. The text is
        // copied into a string because a view need not outlive the call.
        Log::SetListener([this](Log::Level level, std::string_view text) {
            lines.push_back({level, std::string(text)});
        });
    }
    ~LogCapture() { Log::SetListener(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // An empty `containing` is found in any text, so the default counts all lines of that level.
    int Count(Log::Level level, std::string_view containing = "") const {
        int n = 0;
        for (const Line& l : lines) {
            if (l.level == level && l.text.find(containing) != std::string::npos) {
                ++n;
            }
        }
        return n;
    }
    std::vector<std::string> At(Log::Level level) const {
        std::vector<std::string> out;
        for (const Line& l : lines) {
            if (l.level == level) {
                out.push_back(l.text);
            }
        }
        return out;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const Line& l : lines) {
            out.push_back(l.text);
        }
        return out;
    }
    std::vector<std::string> Warnings() const { return At(Log::Level::Warning); }
    std::vector<std::string> Errors() const { return At(Log::Level::Error); }
    void Clear() { lines.clear(); }

    std::vector<Line> lines;
};

}  // namespace df::test
