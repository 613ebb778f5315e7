/*
 * Keeps the process-wide record of the last web address opened and of a quit request. OpenURL
 * stores and logs an address that passes IsWebAddress, then hands it to the opener if one is
 * installed. Quit only raises a flag, which stays up until Reset.
 */
#include "platform/core/Application.h"

#include <cctype>

#include "platform/core/Log.h"

namespace df {
namespace {
std::string g_lastUrl;
Application::UrlOpener g_opener;
bool g_quit = false;
}  // namespace

bool Application::IsWebAddress(const std::string& url) {
    std::string scheme;
    for (const char c : url.substr(0, url.find(':'))) {
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    const std::size_t rest = scheme.size() + 3;
    return (scheme == "http" || scheme == "https") && url.size() > rest &&
           url.compare(scheme.size(), 3, "://") == 0;
}

std::string Application::EscapeURL(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // Unsigned, because a negative char would break isalnum and the kHex index; byte 0xE9
        // becomes "%E9".
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 0xF];
        }
    }
    return out;
}

void Application::OpenURL(const std::string& url) {
    // Only web pages go to the desktop's opener: a settings file could name a program or a
    // local file just as well.
    if (!IsWebAddress(url)) {
        Log::Warning("OpenURL: \"" + url + "\" is not an http or https address; not opened");
        return;
    }
    g_lastUrl = url;
    Log::Info("OpenURL: " + url);
    if (g_opener) {
        g_opener(url);
    }
}

const std::string& Application::lastOpenedURL() {
    return g_lastUrl;
}

void Application::SetUrlOpener(UrlOpener opener) {
    g_opener = std::move(opener);
}

void Application::Quit() {
    g_quit = true;
}

bool Application::quitRequested() {
    return g_quit;
}

// The installed opener stays.
void Application::Reset() {
    g_lastUrl.clear();
    g_quit = false;
}

}  // namespace df
