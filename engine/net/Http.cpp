/*
 * Runs HTTP GETs and POSTs on one background thread, so the caller's frame does not wait for the
 * network. send() creates the request and submit() checks and queues it; the thread drives the
 * transfers through one curl multi handle and posts each Result to a hand-off queue. At the start
 * of a frame deliver() moves the queued results into their requests on the main thread. Requests
 * refused before they start take the same queue, so a caller sees them fail in the same way.
 * Redirects are followed by hand, so that each new address passes the same rule as the first.
 */
#include "engine/net/Http.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <list>
#include <thread>
#include <type_traits>
#include <vector>

#include <curl/curl.h>
#include <dlfcn.h>

#include "engine/core/HandOffQueue.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// What the transfer thread found out; moved into the request on the main thread.
struct Result {
    // Also a marker: redirected() sets it only when it ends the request itself, and work() tests
    // it to choose between that result and end().
    std::shared_ptr<HttpRequest> request;
    int status = 0;
    std::string error;
    std::string body;
};

// %g drops trailing zeros for the messages: 30.0 reads "30" and 2.5 reads "2.5".
std::string seconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", s);
    return buf;
}

constexpr long kMaxRedirects = 5;

// libcurl is opened on the first use, not at start: most runs fetch nothing,
// and the library with everything it pulls in would double the time to the
// menu. The calls below go through this table.
struct Curl {
    // decltype only takes the function's type and never refers to the function itself, so the
    // table creates no link-time need for libcurl.
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_global_cleanup) global_cleanup = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_free) free = nullptr;
    decltype(&::curl_multi_init) multi_init = nullptr;
    decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&::curl_multi_perform) multi_perform = nullptr;
    decltype(&::curl_multi_info_read) multi_info_read = nullptr;
    decltype(&::curl_multi_poll) multi_poll = nullptr;
    decltype(&::curl_multi_wakeup) multi_wakeup = nullptr;
    decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&::curl_slist_append) slist_append = nullptr;
    decltype(&::curl_slist_free_all) slist_free_all = nullptr;
    decltype(&::curl_url) url = nullptr;
    decltype(&::curl_url_cleanup) url_cleanup = nullptr;
    decltype(&::curl_url_set) url_set = nullptr;
    decltype(&::curl_url_get) url_get = nullptr;
    decltype(&::curl_url_strerror) url_strerror = nullptr;
    std::string error;  // why it could not be opened; empty when it was

    // Opened once (thread-safe); never closed, as curl's own threads may outlive any owner.
    static const Curl& get() {
        // A failed load is kept too: later calls see the same error and do not try again.
        static const Curl api = open();
        return api;
    }

private:
    static Curl open() {
        Curl c;
        void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            const char* why = dlerror();
            c.error = std::string("libcurl could not be loaded: ") + (why ? why : "libcurl.so.4 not found");
            return c;
        }
        // Keeps the first missing name as the error. Later pointers are still looked up and a
        // missing one stays null, so the table may be called through only while error is empty.
        auto bind = [&](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
            if (!fn && c.error.empty())
                c.error = std::string("libcurl has no ") + name + " (version 7.87 or newer is needed)";
        };
        bind(c.global_init, "curl_global_init");
        bind(c.global_cleanup, "curl_global_cleanup");
        bind(c.easy_init, "curl_easy_init");
        bind(c.easy_setopt, "curl_easy_setopt");
        bind(c.easy_getinfo, "curl_easy_getinfo");
        bind(c.easy_cleanup, "curl_easy_cleanup");
        bind(c.easy_strerror, "curl_easy_strerror");
        bind(c.free, "curl_free");
        bind(c.multi_init, "curl_multi_init");
        bind(c.multi_add_handle, "curl_multi_add_handle");
        bind(c.multi_remove_handle, "curl_multi_remove_handle");
        bind(c.multi_perform, "curl_multi_perform");
        bind(c.multi_info_read, "curl_multi_info_read");
        bind(c.multi_poll, "curl_multi_poll");
        bind(c.multi_wakeup, "curl_multi_wakeup");
        bind(c.multi_cleanup, "curl_multi_cleanup");
        bind(c.slist_append, "curl_slist_append");
        bind(c.slist_free_all, "curl_slist_free_all");
        bind(c.url, "curl_url");
        bind(c.url_cleanup, "curl_url_cleanup");
        bind(c.url_set, "curl_url_set");
        bind(c.url_get, "curl_url_get");
        bind(c.url_strerror, "curl_url_strerror");
        return c;
    }
};

const Curl& curl() { return Curl::get(); }

// One part of a parsed address ("" when it has none).
std::string urlPart(CURLU* u, CURLUPart part) {
    // curl allocates the text, so it is copied and then released with curl's own free. A part the
    // address lacks comes back as an error code and ends up as "".
    char* text = nullptr;
    if (curl().url_get(u, part, &text, 0) != CURLUE_OK || !text) return {};
    std::string out(text);
    curl().free(text);
    return out;
}

}  // namespace

// The one transfer thread and its queues. Started by the first request,
// stopped at exit.
class HttpClient {
public:
    // The constructor reaches the Curl table first, so the table is fully built before the client
    // and is destroyed after it; the destructor can still call through it.
    static HttpClient& instance() {
        static HttpClient client;
        return client;
    }

    // Each refusal goes through finishTransfer(), so waiters are released and the error arrives
    // with the next deliver(), not inside this call.
    void submit(std::shared_ptr<HttpRequest> request, std::string postBody, bool isPost, HttpOptions options) {
        if (!multi_) {
            finishTransfer({std::move(request), 0, curl().error, {}});
            return;
        }
        if (std::string problem = Http::addressProblem(request->url()); !problem.empty()) {
            finishTransfer({std::move(request), 0, "address refused: " + problem, {}});
            return;
        }
        // Written as a negation so that NaN, for which every comparison is false, is refused as
        // well.
        if (!(options.timeoutSeconds > 0)) {
            Result r{std::move(request),
                     0,
                     "the time-out must be above 0 seconds, not " + seconds(options.timeoutSeconds),
                     {}};
            finishTransfer(std::move(r));
            return;
        }
        {
            // The thread is started under the same lock as the push, so two first requests at once
            // cannot start two threads.
            std::lock_guard lock(mutex_);
            incoming_.push_back({std::move(request), std::move(postBody), isPost, options});
            if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
        }
        // curl allows this call from another thread. A wake-up sent while the worker is not
        // polling makes its next poll return at once, so a request queued just before the poll
        // does not sit out the full second.
        curl().multi_wakeup(multi_);
    }

    // Main thread: results become the requests' state, then they are done.
    void deliver() {
        // The request's fields are written here and not on the transfer thread, so main-thread
        // code can read them without a lock. All three are filled before finish() is called.
        std::vector<Result> ready;
        finished_.drain(ready, [](Result& r) {
            HttpRequest& q = *r.request;
            q.status_ = r.status;
            q.error_ = std::move(r.error);
            q.body_ = std::move(r.body);
            q.finish();
        });
    }

private:
    struct Pending {
        std::shared_ptr<HttpRequest> request;
        std::string postBody;
        bool isPost;
        HttpOptions options;
    };
    // Lives on the transfer thread from setup to the end of the transfer.
    struct Transfer {
        // curl holds raw pointers into this struct (the struct itself, errorText, the POST body),
        // so it must neither move nor die before release().
        Pending pending;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        std::string body;
        bool tooBig = false;
        std::string url;  // the request's, or the redirect's being followed
        long redirects = 0;
        char errorText[CURL_ERROR_SIZE] = {};
    };

    HttpClient() {
        if (!curl().error.empty()) return;
        curl().global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl().multi_init();
    }

    // The order matters: set the flag, wake the worker, join it, and only then destroy the multi
    // handle. The worker releases its easy handles on the way out, and none may still be attached
    // when the multi handle goes.
    ~HttpClient() {
        if (!multi_) return;
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        if (worker_.joinable()) {
            curl().multi_wakeup(multi_);
            worker_.join();
        }
        curl().multi_cleanup(multi_);
        curl().global_cleanup();
    }

    // Called for each chunk as it arrives. The limit is tested before the append: with maxBytes
    // 1000 and 900 held, a chunk of 100 is kept, while one of 200 stops the transfer and leaves
    // the body at 900.
    static std::size_t onBytes(char* data, std::size_t size, std::size_t count, void* user) {
        auto& t = *static_cast<Transfer*>(user);
        std::size_t n = size * count;
        if (t.body.size() + n > t.pending.options.maxBytes) {
            // curl reports the stop only as a write error; this flag lets end() name the real
            // reason.
            t.tooBig = true;
            return 0;  // makes curl stop the transfer
        }
        t.body.append(data, n);
        return n;
    }

    // Used for a new request and again for each redirect, with t.url already set in the second
    // case. Each call makes a fresh easy handle, so the time-out starts anew with every hop.
    void start(Transfer& t) {
        const HttpOptions& o = t.pending.options;
        CURL* e = t.easy = curl().easy_init();
        if (t.url.empty()) t.url = t.pending.request->url();
        curl().easy_setopt(e, CURLOPT_URL, t.url.c_str());
        curl().easy_setopt(e, CURLOPT_PRIVATE, &t);
        curl().easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl().easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
        curl().easy_setopt(e, CURLOPT_WRITEFUNCTION, &HttpClient::onBytes);
        curl().easy_setopt(e, CURLOPT_WRITEDATA, &t);
        // Rounded up because curl takes 0 as no time-out of this kind: 0.0004 s is 0.4 ms and
        // becomes 1. The cap of 1e6 s gives 1e9 ms, which fits even a 32-bit long.
        long ms = static_cast<long>(std::ceil(std::min(o.timeoutSeconds, 1e6) * 1000.0));
        curl().easy_setopt(e, CURLOPT_TIMEOUT_MS, ms);
        curl().easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, ms);
        // Ends a transfer early when the server announces too large a size; onBytes() catches
        // those that announce none. The clamp keeps a huge maxBytes from turning negative in the
        // signed curl_off_t.
        curl().easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE,
                           static_cast<curl_off_t>(std::min<std::size_t>(o.maxBytes, INT64_MAX)));
        // Redirects are followed here (redirected()), each checked against
        // the address rule; never file://, ftp:// and the like.
        curl().easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
        curl().easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl().easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        if (t.pending.isPost) {
            // curl does not copy the list; it has to live until release() frees it.
            t.headers = curl().slist_append(nullptr, "Content-Type: application/json; charset=utf-8");
            curl().easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
            // curl keeps this pointer without copying, so the body stays in t.pending. The size is
            // given explicitly, so a zero byte inside does not cut it short.
            curl().easy_setopt(e, CURLOPT_POSTFIELDS, t.pending.postBody.data());
            curl().easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.pending.postBody.size()));
        }
        curl().multi_add_handle(multi_, e);
    }

    // A redirect the rule allows restarts the transfer at its address
    // (true); one it refuses, or one too many, ends the request with the
    // reason in `r`.
    bool redirected(Transfer& t, CURLcode code, Result& r) {
        // With following switched off, a redirect arrives as a successful transfer with a 3xx
        // status, and curl offers the absolute address it would have gone to. A 3xx without one,
        // such as 304, returns false with `r` untouched, and end() reports it as an HTTP error.
        long status = 0;
        curl().easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        char* location = nullptr;
        if (code != CURLE_OK || status < 300 || status >= 400 ||
            curl().easy_getinfo(t.easy, CURLINFO_REDIRECT_URL, &location) != CURLE_OK || !location)
            return false;
        // The text belongs to the easy handle that release() destroys below, so it is copied
        // first.
        const std::string next = location;
        r.request = t.pending.request;
        r.status = static_cast<int>(status);
        // Five redirects are followed; the sixth makes the count 6 > 5 and ends the request.
        if (++t.redirects > kMaxRedirects) {
            r.error = "more than " + std::to_string(kMaxRedirects) + " redirects";
            return false;
        }
        if (std::string problem = Http::addressProblem(next); !problem.empty()) {
            r.error = "redirect to " + next + " refused: " + problem;
            return false;
        }
        // As browsers do: a 303, and a 301 or 302 after a POST, go on as a GET.
        if (t.pending.isPost && (status == 301 || status == 302 || status == 303)) t.pending.isPost = false;
        release(t);
        // release() frees the list but leaves the pointer, and start() sets a new one only for a
        // POST. Without this, a POST that became a GET would have its list freed twice.
        t.headers = nullptr;
        t.body.clear();
        t.tooBig = false;
        t.errorText[0] = '\0';
        t.url = next;
        start(t);
        return true;
    }

    // A status outside 200 to 299 sets the error but keeps the body: a 404 gives "HTTP 404"
    // together with the server's page. The status stays 0 when no response came.
    Result end(Transfer& t, CURLcode code) {
        Result r;
        r.request = t.pending.request;
        long status = 0;
        curl().easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        r.status = static_cast<int>(status);
        if (code == CURLE_OK) {
            r.body = std::move(t.body);
            if (status < 200 || status >= 300) r.error = "HTTP " + std::to_string(status);
        } else if (t.tooBig || code == CURLE_FILESIZE_EXCEEDED) {
            r.error = "response larger than " + std::to_string(t.pending.options.maxBytes) + " bytes";
        } else if (code == CURLE_OPERATION_TIMEDOUT) {
            r.error = "timed out after " + seconds(t.pending.options.timeoutSeconds) + " s";
        } else {
            // curl fills errorText only when it has details; otherwise the general text for the
            // code is used.
            r.error = t.errorText[0] ? t.errorText : curl().easy_strerror(code);
        }
        return r;
    }

    // The easy handle leaves the multi handle before it is destroyed, and the headers go last
    // because the handle refers to them. A null list is fine for a GET.
    void release(Transfer& t) {
        curl().multi_remove_handle(multi_, t.easy);
        curl().easy_cleanup(t.easy);
        curl().slist_free_all(t.headers);
    }

    // Runs on the submitting thread for refused requests and on the transfer thread for the
    // others. The result is queued before ended_ is set, so whoever wakes from waitTransfer() can
    // count on the next deliver() finding it. `q` keeps the request alive for the notify even if
    // it has been delivered and dropped by then.
    void finishTransfer(Result r) {
        std::shared_ptr<HttpRequest> q = r.request;
        finished_.post(std::move(r));
        {
            std::lock_guard lock(q->endedMutex_);
            q->ended_ = true;
        }
        q->endedSignal_.notify_all();
    }

    // Each round takes the new requests, lets curl do what it can without blocking, handles the
    // finished transfers, then sleeps in the poll.
    void work() {
        std::list<Transfer> active;  // stable addresses: curl holds pointers to them
        for (;;) {
            std::vector<Pending> fresh;
            {
                std::lock_guard lock(mutex_);
                if (stopping_) break;
                // Swapped out so that the lock is not held while the transfers are set up.
                fresh.swap(incoming_);
            }
            for (Pending& p : fresh) {
                active.emplace_back();
                active.back().pending = std::move(p);
                start(active.back());
            }
            int running = 0;
            curl().multi_perform(multi_, &running);
            int left = 0;
            while (CURLMsg* m = curl().multi_info_read(multi_, &left)) {
                if (m->msg != CURLMSG_DONE) continue;
                Transfer* t = nullptr;
                curl().easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &t);
                // Copied now, because the message becomes invalid once its handle is removed,
                // which redirected() may do.
                const CURLcode code = m->data.result;
                Result refused;
                // True means the same Transfer is running again on a new handle, so it stays in
                // the list.
                if (redirected(*t, code, refused)) continue;
                Result r = refused.request ? std::move(refused) : end(*t, code);
                release(*t);
                // Only after release(), as the handle still points into the element. `r` holds its
                // own reference to the request and outlives it.
                active.remove_if([t](const Transfer& x) { return &x == t; });
                finishTransfer(std::move(r));
            }
            // Returns on socket activity, when a curl timer is due, on a wake-up, or after 1000 ms
            // at the latest.
            curl().multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
        for (Transfer& t : active) release(t);
    }

    // Null when libcurl could not be loaded; submit() then refuses everything. Once the worker
    // runs, other threads may only wake it through this handle until it is joined.
    CURLM* multi_ = nullptr;
    // Guards incoming_, stopping_ and the start of worker_.
    std::mutex mutex_;
    std::vector<Pending> incoming_;
    HandOffQueue<Result> finished_;  // to the main thread
    bool stopping_ = false;
    std::thread worker_;
};

namespace {

// Hands finished transfers to the main thread at the start of each frame.
class HttpDelivery : public System {
public:
    explicit HttpDelivery(World&) {}
    void beginFrame() override { HttpClient::instance().deliver(); }
};

// `method` is copied into the request, not moved, because it is compared again below. Without a
// current world the request is still sent, but no delivery system is asked for here.
std::shared_ptr<HttpRequest> send(std::string method, std::string url, std::string body, HttpOptions options) {
    if (World* w = World::currentOrNull()) w->system<HttpDelivery>();
    auto request = std::make_shared<HttpRequest>(method, std::move(url));
    HttpClient::instance().submit(request, std::move(body), method == "POST", options);
    return request;
}

}  // namespace

// True means the transfer has ended, not that the request's fields are filled: that takes the next
// deliver(). The predicate covers spurious wake-ups and a transfer that ended before the wait
// began.
bool HttpRequest::waitTransfer(double maxSeconds) const {
    std::unique_lock lock(endedMutex_);
    return endedSignal_.wait_for(lock, std::chrono::duration<double>(maxSeconds), [this] { return ended_; });
}

// Returns "" for an address that may be fetched, otherwise the reason. It is applied to the first
// address and to each redirect, so an https page cannot lead on to plain HTTP on another host.
std::string Http::addressProblem(const std::string& url) {
    if (!curl().error.empty()) return curl().error;
    CURLU* u = curl().url();
    if (!u) return "cannot parse addresses";
    std::string problem;
    if (CURLUcode rc = curl().url_set(u, CURLUPART_URL, url.c_str(), 0); rc != CURLUE_OK) {
        problem = std::string("not an address (") + curl().url_strerror(rc) + ")";
    } else {
        const std::string scheme = urlPart(u, CURLUPART_SCHEME);
        std::string host = urlPart(u, CURLUPART_HOST);
        // Host names know no case.
        std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
        // The whole host is compared, so a longer name that merely starts with localhost does not
        // pass. curl gives an IPv6 host with its brackets, hence "[::1]".
        const bool loopback = host == "127.0.0.1" || host == "[::1]" || host == "localhost";
        if (scheme != "https" && scheme != "http") problem = "only https and http addresses are fetched, not " + scheme;
        else if (host.empty()) problem = "no host";
        else if (scheme == "http" && !loopback) problem = "plain HTTP goes only to the loopback host, not to " + host;
    }
    curl().url_cleanup(u);
    return problem;
}

std::shared_ptr<HttpRequest> Http::get(std::string url, HttpOptions options) {
    return send("GET", std::move(url), {}, options);
}

// The body is sent as it is under a JSON content type, so the caller must pass finished JSON in
// UTF-8.
std::shared_ptr<HttpRequest> Http::post(std::string url, std::string jsonBody, HttpOptions options) {
    return send("POST", std::move(url), std::move(jsonBody), options);
}

}  // namespace engine
