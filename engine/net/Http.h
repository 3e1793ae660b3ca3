#pragma once
// HTTP requests on libcurl. The transfer runs on one background thread shared
// by all requests; its result is handed to the main thread at the start of a
// frame (the input step), when the request becomes done. So a routine can
// `co_await request;` and then read it, and no game code ever sees another
// thread.
//
//     auto r = engine::Http::get("http://example.com/list.xml", {.timeoutSeconds = 10});
//     co_await r;
//     if (r->ok()) use(r->body());
//
// Only HTTPS addresses are fetched, or plain HTTP to the loopback host
// (addressProblem); a redirect is followed (at most 5) only to an address
// the same rule allows, so no download ever leaves it.
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/Operation.h"

namespace engine {

struct HttpOptions {
    // The whole request, connecting included, in real seconds; above 0.
    double timeoutSeconds = 30;
    // The largest response body accepted, in bytes; a longer one fails the
    // request and its bytes are dropped.
    std::size_t maxBytes = 8u * 1024 * 1024;
};

class HttpRequest : public Operation {
public:
    const std::string& method() const { return method_; }
    const std::string& url() const { return url_; }

    // The results, set when the request becomes done (main thread).
    // The response's status code; 0 when no response arrived.
    int status() const { return status_; }
    // Empty on success; else why it failed: "HTTP 404", "timed out after 5 s",
    // "response larger than 8388608 bytes", or the transport's own message.
    const std::string& error() const { return error_; }
    // The response bytes. Kept for an HTTP error status (the server's error
    // page); empty when the transfer itself failed.
    const std::string& body() const { return body_; }
    // Done, the transfer worked and the status is 2xx.
    bool ok() const { return isDone() && error_.empty(); }

    // Blocks the calling thread until the transfer has ended or maxSeconds of
    // wall time have passed; true when it has ended. The request still becomes
    // done only at the next frame. For tools and tests: the game never blocks.
    bool waitTransfer(double maxSeconds = 60) const;

    // Made by Http::get / Http::post.
    HttpRequest(std::string method, std::string url) : method_(std::move(method)), url_(std::move(url)) {}

private:
    friend class HttpClient;

    std::string method_;
    std::string url_;
    int status_ = 0;
    std::string error_;
    std::string body_;

    // Set by the transfer thread when the transfer ends.
    mutable std::mutex endedMutex_;
    mutable std::condition_variable endedSignal_;
    bool ended_ = false;
};

class Http {
public:
    // The rule for every address the game fetches: HTTPS to any host, plain
    // HTTP only to the loopback host (127.0.0.1, [::1], localhost). The
    // address is parsed by libcurl's own URL parser, the one the transfer
    // uses, and the rule applies to the host it finds, so a text such as
    // "http://127.0.0.1:@elsewhere" (user "127.0.0.1" on elsewhere) is
    // refused. "" when allowed, else the reason.
    static std::string addressProblem(const std::string& url);

    static std::shared_ptr<HttpRequest> get(std::string url, HttpOptions options = {});
    // Sends `jsonBody` as is, with Content-Type application/json (UTF-8).
    static std::shared_ptr<HttpRequest> post(std::string url, std::string jsonBody, HttpOptions options = {});
};

}  // namespace engine
