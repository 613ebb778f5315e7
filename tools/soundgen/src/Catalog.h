#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Clip.h"
#include "ClipCheck.h"

namespace df::soundgen {

// Every generated file, mastered and checked, and the index the game reads to find them.
class Catalog {
  public:
    struct Entry {
        std::string path;  // relative to the output folder, e.g. "sfx/coin.wav"
        bool loops = false;
        double seconds = 0.0;
        int channels = 1;
        std::vector<std::uint8_t> wav;
        ClipCheck::Figures figures;
        std::vector<std::string> problems;  // each naming the file
    };

    // Checks a mastered clip and encodes its file. Problems are noted rather than thrown, so
    // one run reports them all. Safe to call from several threads.
    static Entry Make(const std::string& path, const Clip& clip, const ClipCheck::Rules& rules);
    void Add(Entry entry);

    const std::vector<Entry>& Entries() const { return entries_; }
    std::vector<std::string> Problems() const;
    std::string IndexJson() const;
    // One line per file: its length, peak and loudness, and for a loop its seam.
    std::string FiguresTable() const;

    // Writes every file and the index under `folder`, leaving files that are already the same
    // untouched and removing .wav files that no longer belong. Throws on a write that fails.
    void Write(const std::filesystem::path& folder) const;

  private:
    std::vector<Entry> entries_;
};

}  // namespace df::soundgen
