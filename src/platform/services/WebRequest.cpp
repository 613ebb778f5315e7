/*
 * Hands each request to the installed transport and reports the result before Get returns; the
 * transport and the last address are shared by all callers.
 */
#include "platform/services/WebRequest.h"

#include "platform/core/Log.h"

namespace df {
namespace {
WebRequest::Transport g_transport;
std::string g_lastRequestUrl;
}  // namespace

void WebRequest::Get(const std::string& url, const Done& done) {
    g_lastRequestUrl = url;
    // Stays the logged reason when no transport is set or the transport fails without giving one.
    std::string error = "no web client in this build";
    const bool ok = g_transport ? g_transport(url, error) : false;
    if (!ok) {
        Log::Info("web request " + url + " failed: " + error);
    }
    if (done) {
        done(ok);
    }
}

void WebRequest::SetTransport(Transport transport) {
    g_transport = std::move(transport);
}

const std::string& WebRequest::lastURL() {
    return g_lastRequestUrl;
}

void WebRequest::Reset() {
    g_transport = {};
    g_lastRequestUrl.clear();
}

}  // namespace df
