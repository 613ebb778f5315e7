/*
 * Formats messages into prefixed, newline-terminated lines and hands them to up to three sinks:
 * stderr, the log file and a listener. Info, Warning and Error go through Write, which does the
 * formatting once and then serves the sinks in that order. The sinks and the frame source live in
 * one shared state, which the setters and OpenFile change. The file sink counts the bytes it has
 * written, so that it can rotate without asking the file system on each message.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

namespace df {
namespace {

namespace fs = std::filesystem;

struct LogState {
    std::ofstream file;
    std::string path;
    std::uintmax_t fileBytes = 0;
    Log::Level consoleLevel = Log::Level::Info;
    Log::Listener listener;
    std::function<long()> frame;
};

// The state is built on first use, so logging also works from the initialiser of another static
// object.
LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(Log::Level level) {
    switch (level) {
        case Log::Level::Warning:
            return "warning: ";
        case Log::Level::Error:
            return "error: ";
        default:
            return "";
    }
}

}  // namespace

void Log::Info(std::string_view message) {
    Write(Level::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(Level::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(Level::Error, message);
}

namespace {

// One message may hold several lines; each gets the prefix, and trailing newlines are dropped
// so a message never leaves a blank line behind.
std::string LogFormatLines(const char* prefix, std::string_view message) {
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) {
        message.remove_suffix(1);
    }
    std::string out;
    size_t start = 0;
    while (true) {
        const size_t end = message.find('\n', start);
        std::string_view line = message.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        out += prefix;
        out += line;
        out += '\n';
        // The piece after the last newline ends the loop, so "a\n\nb" gives three lines, the
        // middle one holding the prefix alone. An empty message still gives one such line.
        if (end == std::string_view::npos) {
            return out;
        }
        start = end + 1;
    }
}

// The full file becomes "<path>.1"; a fresh one takes its place.
void LogRotateFile(LogState& state) {
    state.file.close();
    std::error_code ec;
    // The error code keeps a failed rename from throwing. The open below truncates either way, so
    // the byte count can restart at 0.
    fs::rename(state.path, state.path + ".1", ec);
    state.file.open(state.path, std::ios::trunc);
    state.fileBytes = 0;
}

void LogWriteToFile(LogState& state, const std::string& lines) {
    if (!state.file.is_open()) {
        return;
    }
    // An empty file is never rotated, so a message larger than the limit is written whole.
    // Otherwise the limit may be reached but not passed: at 1048570 bytes, 6 more fit and 7 rotate
    // first.
    if (state.fileBytes > 0 && state.fileBytes + lines.size() > Log::kMaxFileBytes) {
        LogRotateFile(state);
    }
    state.file << lines;
    // Flushing each message keeps it in the file if the process dies right after.
    state.file.flush();
    state.fileBytes += lines.size();
}

}  // namespace

void Log::Write(Level level, std::string_view message) {
    LogState& state = State();
    // The frame source is asked once per message, so all lines of a message carry the same number,
    // as in "frame 12: warning: ".
    const std::string prefix = state.frame
                                   ? "frame " + std::to_string(state.frame()) + ": " + Prefix(level)
                                   : std::string(Prefix(level));
    const std::string lines = LogFormatLines(prefix.c_str(), message);
    if (level >= state.consoleLevel) {
        std::cerr << lines;
    }
    LogWriteToFile(state, lines);
    if (state.listener) {
        // The listener gets the message as passed in, without prefix and with its trailing
        // newlines.
        state.listener(level, message);
    }
}

void Log::SetFrameSource(std::function<long()> frame) {
    State().frame = std::move(frame);
}

void Log::OpenFile(const std::string& path) {
    LogState& state = State();
    if (state.file.is_open()) {
        state.file.close();
    }
    state.path = path;
    state.fileBytes = 0;
    if (path.empty()) {
        return;
    }
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    bool endsInNewline = true;
    // The error code must be tested first, because file_size returns the largest possible value on
    // failure, such as for a file that does not exist yet.
    if (!ec && size > 0) {
        std::ifstream last(path, std::ios::binary);
        last.seekg(-1, std::ios::end);
        endsInNewline = last.get() == '\n';
        state.fileBytes = size;
    }
    state.file.open(path, std::ios::app);
    if (!endsInNewline) {
        // The last run stopped mid-line: close that line so ours starts on its own.
        state.file << '\n';
        state.file.flush();
        ++state.fileBytes;
    }
    if (state.fileBytes >= kMaxFileBytes) {
        LogRotateFile(state);
    }
}

void Log::SetConsoleLevel(Level level) {
    State().consoleLevel = level;
}

void Log::SetListener(Listener listener) {
    State().listener = std::move(listener);
}

}  // namespace df
