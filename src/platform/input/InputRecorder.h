#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "platform/input/InputEvent.h"

namespace df {

// Writes a run's input as a script that replays it (--record).
class InputRecorder {
  public:
    // False, with the reason in `error`, when the file cannot be written.
    // Starts the file with the run's random seed, which its replay needs.
    bool Open(const std::string& path, unsigned seed, std::string& error);
    void Close();
    bool isOpen() const { return out_.is_open(); }
    // Appends one frame's events; flushed at once so a crash keeps what came before it.
    void Write(const std::vector<InputEvent>& events);

  private:
    std::ofstream out_;
    std::string path_;
};

}  // namespace df
