/*
 * Turns script text into input events and events back into text. Load reads a file and hands it to
 * Parse, which cuts the text into lines, drops comments, checks seed lines itself and gives the
 * rest to ParseLine. Events gather in a local list and reach the caller, sorted by frame, only if
 * every line was good. ReadSeed is a separate pass that looks only for the seed, and Format writes
 * the lines that ParseLine reads.
 */
#include "platform/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/input/KeyNames.h"

namespace df {
namespace {

// Larger frame numbers are typing mistakes; no run lasts that long.
constexpr long kMaxFrame = 1'000'000'000L;
// A file that is no script at all would otherwise give a line of problems for each of its lines.
constexpr std::size_t kMaxReportedLines = 10;
constexpr std::string_view kSeedWord = "seed";

// Cuts at spaces, tabs and '\r', so files with Windows line ends read the same. The pieces are
// views into `line`, whose text must outlive them.
std::vector<std::string_view> Split(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) {
            ++i;
        }
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
            ++i;
        }
        if (i > start) {
            out.push_back(line.substr(start, i - start));
        }
    }
    return out;
}

template <class T>
bool ParseWhole(std::string_view s, T& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    // The number must fill the whole piece: "12x" stops at 'x' and fails. from_chars also refuses
    // a leading '+', and a '-' for unsigned types.
    return ec == std::errc() && ptr == end;
}

bool ParseCoordinate(std::string_view s, float& out) {
    // from_chars accepts "inf" and "nan" for floats, so those are turned away here.
    return ParseWhole(s, out) && std::isfinite(out);
}

// Reads one non-empty line; returns the problem, or an empty string when the line is good.
std::string ParseLine(std::string_view line, std::vector<InputEvent>& out) {
    // tokens[0] exists because Parse skips blank lines. Events are pushed only after the whole
    // line has passed, so a bad line adds none.
    const std::vector<std::string_view> tokens = Split(line);
    long frame = 0;
    if (!ParseWhole(tokens[0], frame) || frame < 0 || frame > kMaxFrame) {
        // A line that does not even start with a number may be from a file that is not a
        // script at all: it is not repeated in the message.
        const bool number = tokens[0].find_first_not_of("+-0123456789") == std::string_view::npos;
        return (number ? "\"" + std::string(tokens[0]) + "\" is not a frame number"
                       : std::string("the line does not start with a frame number")) +
               " (0 to " + std::to_string(kMaxFrame) + ")";
    }
    if (tokens.size() < 2) {
        return "an action (press, release, click, down, up or move) must follow the frame";
    }
    const std::string_view verb = tokens[1];
    InputEvent e;
    e.frame = frame;
    if (verb == "press" || verb == "release") {
        if (tokens.size() < 3) {
            return std::string(verb) + " needs a key name";
        }
        // Key names may hold spaces ("Left Ctrl").
        std::string name(tokens[2]);
        // Joins the name with single spaces, whatever blanks the line had: "12 press Left   Ctrl"
        // looks up "Left Ctrl".
        for (size_t i = 3; i < tokens.size(); ++i) {
            name += ' ';
            name += tokens[i];
        }
        // Storing the canonical spelling keeps later lookups and recordings uniform; an empty
        // result means the name is unknown.
        e.key = KeyNames::Canonical(name);
        if (e.key.empty()) {
            return "unknown key \"" + name + "\"";
        }
        e.kind = verb == "press" ? InputEvent::Kind::Press : InputEvent::Kind::Release;
        out.push_back(std::move(e));
        return {};
    }
    const bool click = verb == "click";
    if (!click && verb != "down" && verb != "up" && verb != "move") {
        return "unknown action \"" + std::string(verb) +
               "\" (expected press, release, click, down, up or move)";
    }
    if (tokens.size() != 4 && tokens.size() != 5) {
        return std::string(verb) + " needs <x> <y> and an optional pointer id";
    }
    if (!ParseCoordinate(tokens[2], e.position.x) || !ParseCoordinate(tokens[3], e.position.y)) {
        return "\"" + std::string(tokens[2]) + " " + std::string(tokens[3]) +
               "\" is not a canvas position";
    }
    if (tokens.size() == 5 && (!ParseWhole(tokens[4], e.pointerId) || e.pointerId < 0 ||
                               e.pointerId > InputScript::kMaxPointerId)) {
        return "\"" + std::string(tokens[4]) + "\" is not a pointer id (0 to " +
               std::to_string(InputScript::kMaxPointerId) + ")";
    }
    // A click pushes the down here and shares the final push for its up, both with the same frame,
    // position and id.
    if (click) {
        e.kind = InputEvent::Kind::PointerDown;
        out.push_back(e);
        e.kind = InputEvent::Kind::PointerUp;
    } else if (verb == "down") {
        e.kind = InputEvent::Kind::PointerDown;
    } else if (verb == "up") {
        e.kind = InputEvent::Kind::PointerUp;
    } else {
        e.kind = InputEvent::Kind::PointerMove;
    }
    out.push_back(e);
    return {};
}

std::string FormatNumber(float v) {
    char buf[32];
    // Without a precision, to_chars gives the shortest text that reads back as the same float, so
    // recorded positions lose nothing.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

}  // namespace

// Returns the first well-formed seed line and passes over everything else, malformed seed lines
// included; reporting those is left to Parse. A file that cannot be opened gives no lines, hence
// no seed.
std::optional<unsigned> InputScript::ReadSeed(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string_view> words =
            Split(std::string_view(line).substr(0, line.find('#')));
        unsigned seed = 0;
        if (words.size() == 2 && words[0] == kSeedWord && ParseWhole(words[1], seed)) {
            return seed;
        }
    }
    return std::nullopt;
}

bool InputScript::Load(const std::string& path, std::vector<InputEvent>& out,
                       std::vector<std::string>& errors) {
    std::error_code ec;
    // Checked first because on some systems a folder opens as a stream without an error. The
    // error_code form keeps a failed check from throwing.
    if (std::filesystem::is_directory(path, ec)) {
        errors.push_back(path + ": is a folder, not an input script");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back(path + ": cannot be read");
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path, out, errors);
}

bool InputScript::Parse(std::string_view text, const std::string& fileName,
                        std::vector<InputEvent>& out, std::vector<std::string>& errors) {
    std::vector<InputEvent> events;
    bool ok = true;
    size_t bad = 0;
    size_t lineNumber = 0;
    size_t pos = 0;
    // `<=` lets the text after the last newline count as a line, even when empty. The final pass
    // sets pos to size + 1, which ends the loop.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        const size_t hash = line.find('#');
        if (hash != std::string_view::npos) {
            line = line.substr(0, hash);
        }
        if (Split(line).empty()) {
            continue;
        }
        const std::vector<std::string_view> words = Split(line);
        unsigned seed = 0;
        // A seed line is only checked here and its value dropped: "seed 42" passes, while "seed",
        // "seed 4 2" and "seed -1" are reported.
        const std::string problem = words.front() != kSeedWord ? ParseLine(line, events)
                                    : words.size() == 2 && ParseWhole(words[1], seed)
                                        ? std::string()
                                        : std::string("\"seed\" takes one whole number");
        if (!problem.empty()) {
            // Counts every bad line but stores only the first ten messages: 13 bad lines give ten
            // entries and then "3 more lines are wrong".
            if (++bad <= kMaxReportedLines) {
                errors.push_back(fileName + ": line " + std::to_string(lineNumber) + ": " +
                                 problem);
            }
            ok = false;
        }
    }
    if (bad > kMaxReportedLines) {
        errors.push_back(fileName + ": " + std::to_string(bad - kMaxReportedLines) +
                         " more lines are wrong");
    }
    if (!ok) {
        return false;
    }
    // Frames are absolute, so lines out of order still mean one thing.
    std::stable_sort(events.begin(), events.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
    // The sort before this is stable, so events of one frame keep their file order and a click's
    // down stays ahead of its up. Frames 5, 2, 5 become 2, 5, 5.
    out.insert(out.end(), events.begin(), events.end());
    return true;
}

std::string InputScript::Format(const InputEvent& e) {
    std::string line = std::to_string(e.frame) + " ";
    switch (e.kind) {
        case InputEvent::Kind::Press:
            return line + "press " + e.key;
        case InputEvent::Kind::Release:
            return line + "release " + e.key;
        case InputEvent::Kind::PointerDown:
            line += "down ";
            break;
        case InputEvent::Kind::PointerUp:
            line += "up ";
            break;
        case InputEvent::Kind::PointerMove:
            line += "move ";
            break;
    }
    line += FormatNumber(e.position.x) + " " + FormatNumber(e.position.y);
    // Pointer 0 is what ParseLine assumes when no id is given, so it is left out: "12 down 640
    // 360" for the mouse, "12 down 640 360 3" for finger 3.
    if (e.pointerId != 0) {
        line += " " + std::to_string(e.pointerId);
    }
    return line;
}

}  // namespace df
