/*
 * Checks which addresses Application hands to its opener, which one it remembers, and how long a
 * quit request lasts. Application keeps its state in static members, so the tests call Reset first
 * to drop what earlier ones left, and again at the end. A lambda stands in for the desktop's
 * opener and collects the addresses.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Application.h"

namespace df::test {
namespace {

TEST(Application, OpenedAddressesReachTheOpenerAndAreRemembered) {
    Application::Reset();
    std::vector<std::string> opened;
    Application::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
    Application::OpenURL("https://example.org/a");
    Application::OpenURL("https://example.org/b");
    // The opener captures the local vector by reference, so it has to be replaced before the
    // vector goes out of scope.
    Application::SetUrlOpener({});
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/a", "https://example.org/b"}));
    EXPECT_EQ(Application::lastOpenedURL(), "https://example.org/b");
    Application::Reset();
    EXPECT_EQ(Application::lastOpenedURL(), "");
}

// A settings file could name a program or a local file as well as a web page; only web pages
// reach the desktop's opener.
TEST(Application, OnlyWebAddressesAreOpened) {
    Application::Reset();
    std::vector<std::string> opened;
    Application::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "/usr/bin/xterm",
                            "ftp://example.org/a", "https://", "httpsx://example.org",
                            "HTTPS://example.org/store", "http://example.org/b"}) {
        Application::OpenURL(url);
    }
    Application::SetUrlOpener({});
    EXPECT_EQ(opened,
              (std::vector<std::string>{"HTTPS://example.org/store", "http://example.org/b"}));
    Application::Reset();
}

TEST(Application, AQuitRequestStaysUntilReset) {
    Application::Reset();
    EXPECT_FALSE(Application::quitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::quitRequested());
    Application::Reset();
    EXPECT_FALSE(Application::quitRequested());
}

}  // namespace
}  // namespace df::test
