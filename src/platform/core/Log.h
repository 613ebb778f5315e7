#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace df {

// The engine log: plain lines to stderr and, once a data directory is known, to a file there.
// Tests install a listener to read what was said.
class Log {
  public:
    enum class Level { Info, Warning, Error };

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(Level level, std::string_view message);

    // The log file rotates at this size: the full one becomes "<path>.1" (replacing the one
    // before), so the last two files are kept.
    static constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;

    // Appends every later line to this file; an empty path closes it. Every line in it ends
    // with a newline, also after a run that stopped halfway through a line.
    static void OpenFile(const std::string& path);
    // Lines below this level do not reach stderr (the file and the listener get all of them).
    static void SetConsoleLevel(Level level);
    // Each line then begins with "frame N: ", N from `frame` (headless runs: a line is tied to
    // the frame of the trace it belongs to). Pass nullptr to stop.
    static void SetFrameSource(std::function<long()> frame);
    // Receives every line; pass nullptr to remove. Used by tests.
    using Listener = std::function<void(Level, std::string_view)>;
    static void SetListener(Listener listener);
};

}  // namespace df
