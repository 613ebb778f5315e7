#pragma once

#include <functional>
#include <string>

namespace df {

// A plain web request that reports only whether it got through. The engine carries no HTTP
// client: without a transport installed every request ends at once with an error. Tests
// install a transport that answers as they need.
class WebRequest {
  public:
    // Called once with true when the request ended without an error.
    using Done = std::function<void(bool ok)>;
    // Answers a request: ok or not, and why not.
    using Transport = std::function<bool(const std::string& url, std::string& error)>;

    static void Get(const std::string& url, const Done& done);
    static void SetTransport(Transport transport);
    // The last address asked for, "" when none (tests, logs).
    static const std::string& lastURL();
    // Forgets the transport and the last address (tests; a new run).
    static void Reset();
};

}  // namespace df
