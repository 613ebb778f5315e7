#include "platform/core/Application.h"

#include "platform/core/Log.h"

namespace df {
namespace {
std::string g_lastUrl;
Application::UrlOpener g_opener;
bool g_quit = false;
}  // namespace

void Application::OpenURL(const std::string& url) {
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

void Application::Reset() {
    g_lastUrl.clear();
    g_quit = false;
}

}  // namespace df
