/*
 * Turns the argument list into a CommandLine record in one pass from left to right, then checks
 * the combinations that no single option can judge. Parsing stops at the first problem with a
 * message in `error`; `out` may then already hold the options read before it. An option that takes
 * a value consumes the next word, so that word is not read as an option itself. A repeated option
 * replaces its earlier value. Numbers and trace groups have their own helpers, and the group names
 * come from GameHooks.
 */
#include "platform/runtime/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <sstream>

#include "platform/runtime/GameHooks.h"

namespace df {
namespace {

// The whole text has to be one number: "12x" fails because from_chars stops at the x, and "" fails
// because nothing converts. Leading spaces and a plus sign are refused too. `out` changes only on
// success, and both limits are inclusive.
template <class T>
bool ParseNumber(const std::string& text, T min, T max, T& out) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < min || value > max) {
        return false;
    }
    out = value;
    return true;
}

// About a thousand years: far enough for any test, near enough that dates stay sane.
constexpr double kMaxClockOffsetHours = 1e7;

// "hero,enemies": each a known group, none twice.
bool ParseTraceGroups(const std::string& text, std::vector<std::string>& out, std::string& error) {
    const std::vector<std::string>& known = GameHooks::TraceGroups();
    std::string all;
    for (const std::string& g : known) {
        all += (all.empty() ? "" : ",") + g;
    }
    // Starting from empty lets a second --trace-fields replace the first list instead of adding to
    // it.
    out.clear();
    std::istringstream in(text);
    // "hero,,audio" yields an empty group in the middle, which is looked up like any other name. A
    // trailing comma adds nothing: "hero," yields just "hero".
    for (std::string group; std::getline(in, group, ',');) {
        if (std::find(known.begin(), known.end(), group) == known.end()) {
            error = "--trace-fields: unknown group \"" + group + "\" (the groups are " + all + ")";
            return false;
        }
        // A repeated group is dropped without an error, so "hero,audio,hero" becomes hero, audio
        // in the order first named.
        if (std::find(out.begin(), out.end(), group) == out.end()) {
            out.push_back(group);
        }
    }
    // Only an empty text ends up here with no group; Parse already turns that down when it fetches
    // the value.
    if (out.empty()) {
        error = "--trace-fields needs one or more of " + all;
        return false;
    }
    return true;
}

}  // namespace

// This text is written apart from the chain of comparisons in Parse, so a new option has to be
// added in both places.
const char* CommandLine::Usage() {
    return "usage: dartfall [options]\n"
           "  --headless             no window and no audio device; frames run back to back\n"
           "  --scene NAME|FILE      start in this scene instead of build position 0\n"
           "  --level N              enter level N as the level map does\n"
           "  --map FILE             play this Tiled map as the level\n"
           "  --frames N             quit after N frames\n"
           "  --input FILE           scripted input (\"<frame> press|release <key>\",\n"
           "                         \"<frame> click|down|up <x> <y>\")\n"
           "  --record FILE          write this run's input in the same format\n"
           "  --trace FILE           one JSON object per frame\n"
           "  --trace-fields LIST    only these groups in the trace (session,hero,camera,\n"
           "                         enemies,projectiles,objects,audio)\n"
           "  --screenshot FILE --at N   write a PNG of frame N (also when headless)\n"
           "  --overview FILE        with --level or --map: a PNG of the whole level (with\n"
           "                         --input, the hero's path through the replay too)\n"
           "  --data-dir DIR         where the store and logs live\n"
           "  --content DIR          use DIR (and DIR/generated) as the content folders\n"
           "  --seed N               random seed (headless default 1)\n"
           "  --clock-offset HOURS   move the local clock by HOURS (may be negative or\n"
           "                         fractional); headless runs start at 2026-01-05 10:00\n"
           "  --check-content        load and check every scene, template and map\n"
           "  --tiled-project FILE   write a Tiled project naming every level piece (and\n"
           "                         objecttypes.xml beside it, for Tiled 1.8)\n"
           "  --help                 this text\n";
}

bool CommandLine::Parse(const std::vector<std::string>& args, CommandLine& out,
                        std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Fetches the word after the current option and moves `i` onto it, so the loop goes on
        // behind it. The word is taken even when it starts with a dash, which is what lets
        // "--clock-offset -5" work. An empty word counts as missing.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--check-content") {
            out.checkContent = true;
        } else if (a == "--help" || a == "-h") {
            // Only sets the flag: parsing goes on, so a bad argument after --help still makes
            // Parse return false.
            out.help = true;
        } else if (a == "--scene") {
            if (!value(out.scene))
                return false;
        } else if (a == "--tiled-project") {
            if (!value(out.tiledProjectFile))
                return false;
        } else if (a == "--map") {
            if (!value(out.map))
                return false;
        } else if (a == "--input") {
            if (!value(out.inputFile))
                return false;
        } else if (a == "--record") {
            if (!value(out.recordFile))
                return false;
        } else if (a == "--trace") {
            if (!value(out.traceFile))
                return false;
        } else if (a == "--trace-fields") {
            if (!value(v))
                return false;
            if (!ParseTraceGroups(v, out.traceGroups, error))
                return false;
        } else if (a == "--overview") {
            if (!value(out.overviewFile))
                return false;
            // An overview run is headless even without --headless on the command line.
            out.headless = true;
        } else if (a == "--screenshot") {
            if (!value(out.screenshotFile))
                return false;
        } else if (a == "--data-dir") {
            if (!value(out.dataDir))
                return false;
        } else if (a == "--content") {
            if (!value(out.contentDir))
                return false;
        } else if (a == "--level") {
            int n = 0;
            if (!value(v))
                return false;
            // The limits admit 1 and 9999 and refuse 0 and 10000. `n` is local, so out.level is
            // untouched by a refused value.
            if (!ParseNumber(v, 1, 9999, n)) {
                error = "--level takes a level number from 1, got \"" + v + "\"";
                return false;
            }
            out.level = n;
        } else if (a == "--frames") {
            long n = 0;
            if (!value(v))
                return false;
            // Zero is accepted and stored, which differs from leaving the option out: then
            // out.frames has no value.
            if (!ParseNumber(v, 0L, std::numeric_limits<long>::max(), n)) {
                error = "--frames takes a whole number of frames, got \"" + v + "\"";
                return false;
            }
            out.frames = n;
        } else if (a == "--at") {
            long n = 0;
            if (!value(v))
                return false;
            if (!ParseNumber(v, 0L, std::numeric_limits<long>::max(), n)) {
                error = "--at takes a frame number, got \"" + v + "\"";
                return false;
            }
            out.screenshotFrame = n;
        } else if (a == "--seed") {
            unsigned n = 0;
            if (!value(v))
                return false;
            // A minus sign is refused rather than wrapped round, since from_chars does not take
            // one for unsigned types.
            if (!ParseNumber(v, 0u, std::numeric_limits<unsigned>::max(), n)) {
                error = "--seed takes a whole number, got \"" + v + "\"";
                return false;
            }
            out.seed = n;
        } else if (a == "--clock-offset") {
            double h = 0;
            if (!value(v))
                return false;
            if (!ParseNumber(v, -kMaxClockOffsetHours, kMaxClockOffsetHours, h)) {
                // The cast to long makes the limit print as 10000000, without the decimals
                // to_string gives a double.
                error = "--clock-offset takes a number of hours within +-" +
                        std::to_string(static_cast<long>(kMaxClockOffsetHours)) + ", got \"" + v +
                        "\"";
                return false;
            }
            out.clockOffsetHours = h;
        } else {
            // There are no positional arguments, so a stray word ends here as well.
            error = "unknown argument \"" + a + "\"";
            return false;
        }
    }
    // The combination checks wait until all arguments are read, so --at may come before or after
    // --screenshot. They test whether the optional holds a value, not what it is, so a given 0
    // counts as given.
    if (!out.screenshotFile.empty() && !out.screenshotFrame) {
        error = "--screenshot needs --at N (the frame to capture)";
        return false;
    }
    if (out.screenshotFrame && out.screenshotFile.empty()) {
        error = "--at goes with --screenshot FILE";
        return false;
    }
    if (!out.overviewFile.empty() && !out.level && out.map.empty()) {
        error = "--overview needs --level N or --map FILE (the level to draw)";
        return false;
    }
    // Frames count from 1; a shot of a frame the run never reaches would silently not happen.
    if (out.screenshotFrame && out.frames && *out.screenshotFrame > *out.frames) {
        // The last frame itself is allowed: with --frames 100, --at 100 passes and --at 101 fails.
        error = "--at " + std::to_string(*out.screenshotFrame) + " is beyond --frames " +
                std::to_string(*out.frames) + ": that frame is never drawn";
        return false;
    }
    // Both name the level to play, so an overview run too takes exactly one of them.
    if (out.level && !out.map.empty()) {
        error = "--level and --map cannot be used together";
        return false;
    }
    return true;
}

}  // namespace df
