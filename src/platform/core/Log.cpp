#include "platform/core/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace df {
namespace {

struct LogState {
    std::ofstream file;
    Log::Level consoleLevel = Log::Level::Info;
    Log::Listener listener;
};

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

void Log::Write(Level level, std::string_view message) {
    LogState& state = State();
    if (level >= state.consoleLevel) {
        std::cerr << Prefix(level) << message << '\n';
    }
    if (state.file.is_open()) {
        state.file << Prefix(level) << message << '\n';
        state.file.flush();
    }
    if (state.listener) {
        state.listener(level, message);
    }
}

void Log::OpenFile(const std::string& path) {
    LogState& state = State();
    if (state.file.is_open()) {
        state.file.close();
    }
    if (!path.empty()) {
        state.file.open(path, std::ios::app);
    }
}

void Log::SetConsoleLevel(Level level) {
    State().consoleLevel = level;
}

void Log::SetListener(Listener listener) {
    State().listener = std::move(listener);
}

}  // namespace df
