/*
 * Writes input events to a text file in the InputScript form, after a seed line. Open comes first;
 * until then, and after Close, Write does nothing.
 */
#include "platform/input/InputRecorder.h"

#include "platform/core/Log.h"
#include "platform/input/InputScript.h"

namespace df {

bool InputRecorder::Open(const std::string& path, unsigned seed, std::string& error) {
    Close();
    out_.open(path, std::ios::binary | std::ios::trunc);
    if (!out_) {
        error = path + ": cannot be written";
        return false;
    }
    path_ = path;
    out_ << "# input recorded by dartfall; replay with --input\n";
    out_ << "seed " << seed << "\n";
    out_.flush();
    return true;
}

void InputRecorder::Close() {
    if (out_.is_open()) {
        out_.close();
    }
}

void InputRecorder::Write(const std::vector<InputEvent>& events) {
    if (!out_.is_open() || events.empty()) {
        return;
    }
    for (const InputEvent& e : events) {
        out_ << InputScript::Format(e) << '\n';
    }
    out_.flush();
    // Checked after the flush, when buffered write errors have surfaced. Closing makes later calls
    // return early, so the error is logged once.
    if (!out_) {
        Log::Error(path_ + ": recording stopped, the file cannot be written");
        Close();
    }
}

}  // namespace df
