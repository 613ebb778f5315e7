/*
 * Keeps what the game registers with the runner in one state shared by the whole process. The Add
 * functions append and keep the order of registration, the Set functions replace, and the getters
 * hand out references into that state. There is no locking, so registration should be over before
 * the runner walks the lists.
 */
#include "platform/runtime/GameHooks.h"

#include <algorithm>

namespace df {
namespace {
struct HookState {
    std::vector<GameHooks::TraceWriter> trace;
    std::vector<std::pair<std::string, GameHooks::ContentCheck>> checks;
    GameHooks::Entry level;
    GameHooks::Entry map;
    std::vector<std::function<void(Engine&)>> startups;
    std::vector<std::string> traceGroups = GameHooks::TraceGroups();
};
// A static inside a function is built on first use. Registrations come from static initialisers in
// other source files, whose order is not fixed, and a plain global might not exist yet when they
// run.
HookState& State() {
    static HookState s;
    return s;
}
}  // namespace

void GameHooks::AddTraceWriter(TraceWriter writer) {
    State().trace.push_back(std::move(writer));
}
void GameHooks::AddContentCheck(std::string name, ContentCheck check) {
    State().checks.emplace_back(std::move(name), std::move(check));
}
// A second call replaces the first. Until one is made the entry is an empty function, which tests
// as false.
void GameHooks::SetLevelEntry(Entry entry) {
    State().level = std::move(entry);
}
void GameHooks::SetMapEntry(Entry entry) {
    State().map = std::move(entry);
}
void GameHooks::AddStartup(std::function<void(Engine&)> startup) {
    State().startups.push_back(std::move(startup));
}
const std::vector<std::string>& GameHooks::TraceGroups() {
    static const std::vector<std::string> groups = {"session",     "hero",    "camera", "enemies",
                                                    "projectiles", "objects", "audio"};
    return groups;
}
void GameHooks::SetTraceGroups(std::vector<std::string> groups) {
    State().traceGroups = std::move(groups);
}
bool GameHooks::TraceWants(const std::string& group) {
    const auto& wanted = State().traceGroups;
    return std::find(wanted.begin(), wanted.end(), group) != wanted.end();
}
const std::vector<GameHooks::TraceWriter>& GameHooks::traceWriters() {
    return State().trace;
}
const std::vector<std::pair<std::string, GameHooks::ContentCheck>>& GameHooks::contentChecks() {
    return State().checks;
}
const GameHooks::Entry& GameHooks::levelEntry() {
    return State().level;
}
const GameHooks::Entry& GameHooks::mapEntry() {
    return State().map;
}
const std::vector<std::function<void(Engine&)>>& GameHooks::startups() {
    return State().startups;
}

}  // namespace df
