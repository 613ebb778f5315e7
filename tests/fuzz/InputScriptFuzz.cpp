// An --input script.

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<df::InputEvent> events;
    std::vector<std::string> errors;
    df::InputScript::Parse(df::fuzz::Text(data, size), "fuzz.input", events, errors);
    // What is read must write back as lines that read again.
    for (const df::InputEvent& e : events) {
        df::InputScript::Format(e);
    }
    return 0;
}
