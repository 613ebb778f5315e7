/*
 * Turns actions into the names of the inputs that trigger them. Fill finds the braced words in a
 * text and asks For about each one, and For picks the pad or the keyboard by the device used last.
 */
#include "values/ButtonPrompt.h"

#include <cctype>

#include "platform/input/InputSystem.h"

namespace df {

bool ButtonPrompt::UsingGamepad() {
    const InputSystem* input = InputSystem::Get();
    return input && input->lastInputFromGamepad();
}

std::string ButtonPrompt::For(GameOptions::Action action) {
    // An action out of range gives an empty text, which also keeps the table lookups below in
    // bounds.
    if (action < 0 || action >= GameOptions::kActionCount) {
        return {};
    }
    if (UsingGamepad()) {
        return GameOptions::PadButtonLabel(GameOptions::PadButton(action));
    }
    const std::string key = GameOptions::Key(action);
    return key.empty() ? GameOptions::kArrowKeys[action] : key;
}

std::string ButtonPrompt::Fill(const std::string& format) {
    std::string out;
    size_t i = 0;
    while (i < format.size()) {
        const size_t open = format.find('{', i);
        // In "Press {jump}!" open is 6 and close is 11, so the word is the 4 characters from 7.
        // Without a complete pair the rest is copied unchanged.
        const size_t close = open == std::string::npos ? open : format.find('}', open);
        if (close == std::string::npos) {
            out += format.substr(i);
            break;
        }
        out += format.substr(i, open - i);
        std::string word = format.substr(open + 1, close - open - 1);
        bool known = false;
        for (int a = 0; a < GameOptions::kActionCount; ++a) {
            std::string name = GameOptions::kActionNames[static_cast<size_t>(a)];
            for (char& c : name) {
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            // Only the action's name is lowered, so "{Jump}" does not match.
            if (name == word) {
                out += For(static_cast<GameOptions::Action>(a));
                known = true;
                break;
            }
        }
        if (!known) {
            out += format.substr(open, close - open + 1);  // not ours: left as written
        }
        i = close + 1;
    }
    return out;
}

}  // namespace df
