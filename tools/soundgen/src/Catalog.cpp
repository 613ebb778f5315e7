/*
 * Collects the encoded sounds with their check results and brings an output folder into line with
 * them. Make turns a clip into an entry without touching any catalog, Add stores it, and the
 * reports, the index and Write then go through the entries in the order they were added. Write
 * does not look at the recorded problems, so a caller that wants to hold back faulty sounds must
 * ask Problems() first.
 */
#include "Catalog.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>

#include "WavWriter.h"

namespace df::soundgen {

namespace {
constexpr const char* kIndexFile = "index.json";
// Write creates these folders and clears stale .wav files from them; a sound placed under any
// other folder is written but not cleaned up later.
const std::vector<std::string> kFolders = {"sfx", "music"};

// The first folder names the kind: "sfx/coin.wav" gives "sfx". Without a slash, find returns npos
// and the whole path comes back.
std::string Kind(const std::string& path) {
    return path.substr(0, path.find('/'));
}

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out.push_back('\\');
        }
        out.push_back(c);
    }
    return out + "\"";
}

std::vector<std::uint8_t> ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Comparing the bytes first leaves an unchanged file's modification time alone.
void WriteIfChanged(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    if (std::filesystem::exists(path) && ReadAll(path) == bytes) {
        return;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so a failure that shows up only then, such as a full
    // disk, is still caught by the test below.
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}
}  // namespace

Catalog::Entry Catalog::Make(const std::string& path, const Clip& clip,
                             const ClipCheck::Rules& rules) {
    const ClipCheck::Report report = ClipCheck::Check(clip, rules);
    Entry entry{
        path,           rules.loops, clip.Seconds(), clip.Channels(), WavWriter::Encode(clip),
        report.figures, {}};
    for (const std::string& problem : report.problems) {
        // The check's messages lack a subject, so the path completes them: "sfx/coin.wav is
        // empty".
        entry.problems.push_back(path + " " + problem);
    }
    return entry;
}

void Catalog::Add(Entry entry) {
    entries_.push_back(std::move(entry));
}

std::vector<std::string> Catalog::Problems() const {
    std::vector<std::string> problems;
    for (const Entry& entry : entries_) {
        problems.insert(problems.end(), entry.problems.begin(), entry.problems.end());
    }
    return problems;
}

std::string Catalog::IndexJson() const {
    std::string json =
        "{\n  \"sampleRate\": " + std::to_string(Clip::kSampleRate) + ",\n  \"files\": [";
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        char duration[32];
        std::snprintf(duration, sizeof duration, "%.3f", entry.seconds);
        // The separator goes before each entry, so no comma trails the last one, and an empty
        // catalog still gives a valid empty array.
        json += i == 0 ? "\n" : ",\n";
        json += "    {\"path\": " + Quoted(entry.path) + ", \"kind\": " + Quoted(Kind(entry.path)) +
                ", \"duration\": " + duration + ", \"loop\": " + (entry.loops ? "true" : "false") +
                ", \"channels\": " + std::to_string(entry.channels) + "}";
    }
    return json + "\n  ]\n}\n";
}

std::string Catalog::FiguresTable() const {
    std::string table;
    for (const Entry& entry : entries_) {
        const ClipCheck::Figures& f = entry.figures;
        char line[256];
        std::snprintf(line, sizeof line, "%-28s %7.2f s  %6.1f LUFS  peak %6.2f dBFS",
                      entry.path.c_str(), f.seconds, f.lufs, f.peakDbfs);
        table += line;
        if (entry.loops) {
            std::snprintf(line, sizeof line,
                          "  seam jump %.4f (limit %.4f), bend %.4f (limit %.4f)", f.seamJump,
                          f.seamJumpLimit, f.seamBend, f.seamBendLimit);
            table += line;
        }
        table += "\n";
    }
    return table;
}

void Catalog::Write(const std::filesystem::path& folder) const {
    // Paths written in this run, normalised as the directory listing is below, so that
    // "./out/sfx/coin.wav" and "out/sfx/coin.wav" compare equal.
    std::set<std::filesystem::path> kept;
    for (const std::string& sub : kFolders) {
        // Needed even with no entries, since directory_iterator throws on a folder that does not
        // exist.
        std::filesystem::create_directories(folder / sub);
    }
    for (const Entry& entry : entries_) {
        const std::filesystem::path path = folder / entry.path;
        std::filesystem::create_directories(path.parent_path());
        WriteIfChanged(path, entry.wav);
        kept.insert(path.lexically_normal());
    }
    // A sound renamed or dropped would otherwise linger and still ship.
    for (const std::string& sub : kFolders) {
        for (const auto& file : std::filesystem::directory_iterator(folder / sub)) {
            const std::filesystem::path path = file.path().lexically_normal();
            if (file.is_regular_file() && path.extension() == ".wav" && kept.count(path) == 0) {
                std::filesystem::remove(path);
            }
        }
    }
    // The index goes last: a failed sound write throws before this point, and before any stale
    // file is removed.
    const std::string json = IndexJson();
    WriteIfChanged(folder / kIndexFile, std::vector<std::uint8_t>(json.begin(), json.end()));
}

}  // namespace df::soundgen
