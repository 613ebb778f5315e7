#pragma once

#include <functional>
#include <string>

#include "platform/core/Event.h"

namespace df {

// What the game asks of the device outside its own world: opening an outside address and
// quitting. Headless runs and tests only record the request; a window hands addresses to
// the opener it installs (the desktop's).
class Application {
  public:
    using UrlOpener = std::function<void(const std::string& url)>;

    // Opens an http or https address; anything else is logged and left alone.
    static void OpenURL(const std::string& url);
    static bool IsWebAddress(const std::string& url);
    // Percent-escapes everything but the unreserved characters (letters, digits, "-._~"),
    // so the text can stand as one query value.
    static std::string EscapeURL(const std::string& text);
    // The last address asked for, "" when none (tests, logs).
    static const std::string& lastOpenedURL();
    static void SetUrlOpener(UrlOpener opener);

    // Asks the runner to stop after the current frame.
    static void Quit();
    static bool quitRequested();

    // The window lost the focus (raised by the runner; never headless).
    static inline Event<> focusLost;

    // Forgets the last address and a quit request (tests; a new run).
    static void Reset();
};

}  // namespace df
