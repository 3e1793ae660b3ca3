// HTTP against a local server on loopback: results arrive on the main thread
// at the next frame; failures are named and drop their bytes.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/net/Http.h"
#include "tests/support/LoopbackServer.h"

using namespace engine;

namespace {

// The routes the tests ask for, each giving one kind of answer: whole, with an error status, late,
// cut short, too long, or sent elsewhere.
class LocalServer {
public:
    // The routes are all registered before start(), so no request can arrive ahead of its handler.
    LocalServer() {
        httplib::Server& s = local_.server();
        s.Get("/hello",
              [](const httplib::Request&, httplib::Response& res) { res.set_content("hello world", "text/plain"); });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            // The 404 carries a body so that a test can tell an answer with an error status, which
            // keeps its body, from a failed transfer, which does not.
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        // Answers only when the test is over, long after any time-out.
        s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            local_.hold();
            res.set_content("late", "text/plain");
        });
        // Promises 100 bytes, sends 50, hangs up.
        s.Get("/truncated", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(100, "text/plain", [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                // The second call comes at offset 50, and returning false there drops the
                // connection with 50 of the 100 announced bytes still owed.
                if (offset > 0) return false;
                std::string half(50, 'x');
                sink.write(half.data(), half.size());
                return true;
            });
        });
        s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            // set_content announces the length, so the client can know of the 2000 bytes before
            // any of them arrive.
            res.set_content(std::string(2000, 'b'), "application/octet-stream");
        });
        // No length announced: the limit must be enforced as bytes arrive.
        s.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream",
                                             [](std::size_t offset, httplib::DataSink& sink) {
                                                 // Parts of 500 go out at offsets 0, 500, 1000 and
                                                 // 1500, and done() ends the body at 2000. Under a
                                                 // limit of 1000 the third part is the one that goes
                                                 // over.
                                                 if (offset >= 2000) {
                                                     sink.done();
                                                     return true;
                                                 }
                                                 std::string part(500, 'c');
                                                 sink.write(part.data(), part.size());
                                                 return true;
                                             });
        });
        // Redirects: back to this server, and away to plain HTTP elsewhere.
        s.Get("/home", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        s.Get("/away", [](const httplib::Request&, httplib::Response& res) {
            // Names under .invalid never resolve, so the test tells a refusal by the address rule
            // from a failed lookup by its message.
            res.set_redirect("http://example.invalid/hello");
        });
        s.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // Header and body are joined in one string, so a single comparison covers both.
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        local_.start();
    }
    std::string url(const std::string& path) const { return local_.url(path); }

private:
    testsupport::LoopbackServer local_;
};

// The server answers and the world's step delivers. Members are destroyed in reverse order, so the
// server goes before the world.
class HttpTest : public ::testing::Test {
protected:
    // Waits for the transfer thread, then runs the one frame that hands the
    // result over.
    void settle(const std::shared_ptr<HttpRequest>& r) {
        // The wait has to come first: a step taken while the transfer still runs would not deliver
        // it, and the isDone() check below would fail.
        ASSERT_TRUE(r->waitTransfer());
        world.step(0.02f);
        ASSERT_TRUE(r->isDone());
    }
    World world;
    LocalServer server;
};

// The wait and the step that settle() joins are kept apart here, to look at the request in
// between, when the transfer is over but nothing shows yet.
TEST_F(HttpTest, GetIsHandedOverOnTheMainThreadAtTheNextFrame) {
    auto r = Http::get(server.url("/hello"));
    ASSERT_TRUE(r->waitTransfer());
    EXPECT_FALSE(r->isDone());  // finished on the transfer thread, not yet delivered
    EXPECT_TRUE(r->body().empty());
    world.step(0.02f);
    ASSERT_TRUE(r->isDone());
    EXPECT_TRUE(r->ok());
    EXPECT_EQ(r->status(), 200);
    EXPECT_EQ(r->error(), "");
    EXPECT_EQ(r->body(), "hello world");
    EXPECT_EQ(r->method(), "GET");
}

// The body comes back with its spaces and quotes as written, which shows it is sent as given and
// not parsed and written anew.
TEST_F(HttpTest, PostSendsTheJsonBodyAsJson) {
    auto r = Http::post(server.url("/echo"), R"({"Language": 10, "AdsWLVersion": "-1"})");
    settle(r);
    EXPECT_TRUE(r->ok());
    EXPECT_EQ(r->body(), R"(application/json; charset=utf-8|{"Language": 10, "AdsWLVersion": "-1"})");
}

struct Failure {
    const char* what;
    std::string path;  // on the local server, unless a full URL
    HttpOptions options;
    // The last status the server sent, or 0 when no answer was received or the request was refused
    // before it was sent.
    int status;
    std::string error;  // exact, or only non-empty when "*"
    std::string body;
};

TEST_F(HttpTest, FailuresAreNamedAndNeverPassForSuccess) {
    // The status alone does not tell success: a body cut short or over the limit fails with 200,
    // since the status arrives before the body does. Only the 404 keeps its body, as that transfer
    // was complete. The refused connection is marked "*" because its wording is not pinned down
    // here.
    std::vector<Failure> cases = {
        {"not found", "/missing", {}, 404, "HTTP 404", "not here"},
        {"slower than the time-out", "/slow", {.timeoutSeconds = 0.2}, 0, "timed out after 0.2 s", ""},
        {"body cut short", "/truncated", {}, 200, "transfer closed with 50 bytes remaining to read", ""},
        {"announced body over the limit", "/big", {.maxBytes = 1000}, 200, "response larger than 1000 bytes", ""},
        {"streamed body over the limit",
         "/big-chunked",
         {.maxBytes = 1000},
         200,
         "response larger than 1000 bytes",
         ""},
        {"nobody listening", "http://127.0.0.1:1/", {}, 0, "*", ""},
        {"not an http address",
         "file:///etc/passwd",
         {},
         0,
         "address refused: only https and http addresses are fetched, not file",
         ""},
        {"plain HTTP elsewhere",
         "http://example.invalid/x",
         {},
         0,
         "address refused: plain HTTP goes only to the loopback host, not to example.invalid",
         ""},
        {"a redirect to plain HTTP elsewhere",
         "/away",
         {},
         302,
         "redirect to http://example.invalid/hello refused: plain HTTP goes only to the loopback host, not to "
         "example.invalid",
         ""},
        {"redirects without end", "/loop", {}, 302, "more than 5 redirects", ""},
        {"no time allowed", "/hello", {.timeoutSeconds = 0}, 0, "the time-out must be above 0 seconds, not 0", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A leading slash means a route on the local server; anything else is used as it stands.
        // front() needs a path that is not empty.
        auto r = Http::get(c.path.front() == '/' ? server.url(c.path) : c.path, c.options);
        // Addresses and time-outs that are refused outright take this way too, so they must also
        // count as transferred and be delivered by a step.
        settle(r);
        EXPECT_FALSE(r->ok());
        EXPECT_EQ(r->status(), c.status);
        if (c.error == "*") EXPECT_FALSE(r->error().empty());
        else EXPECT_EQ(r->error(), c.error);
        EXPECT_EQ(r->body(), c.body);
    }
}

// The rule is the URL parser's view of the host, not a text prefix.
TEST(HttpAddress, HttpsAnywherePlainHttpOnlyToTheLoopbackHost) {
    struct Case {
        const char* url;
        const char* problem;  // "" when allowed
    };
    // What stands before an @ is user information, so the loopback digits there are not the host.
    // A name that only begins with those digits is another host. Capitals in the scheme and host
    // change nothing, and the message gives the host in lower case. ftp is refused even to
    // loopback, because the scheme is judged as well.
    const Case cases[] = {
        {"https://cdn.example/a.png", ""},
        {"http://127.0.0.1:8080/a.png", ""},
        {"http://localhost/a.png", ""},
        {"http://[::1]:80/a.png", ""},
        {"http://127.0.0.1:@evil.example/a.png", "plain HTTP goes only to the loopback host, not to evil.example"},
        {"http://127.0.0.1.evil.example/a.png",
         "plain HTTP goes only to the loopback host, not to 127.0.0.1.evil.example"},
        {"http://user@evil.example/", "plain HTTP goes only to the loopback host, not to evil.example"},
        {"HTTP://EVIL.EXAMPLE/", "plain HTTP goes only to the loopback host, not to evil.example"},
        {"ftp://127.0.0.1/a.png", "only https and http addresses are fetched, not ftp"},
        {"https://", "not an address (No host part in the URL)"},
        {"", "not an address (Bad scheme)"},
    };
    for (const Case& c : cases) EXPECT_EQ(Http::addressProblem(c.url), c.problem) << c.url;
}

// The target is on the same loopback server, so plain HTTP is allowed, and the body is that of the
// final answer.
TEST_F(HttpTest, ARedirectTheRuleAllowsIsFollowed) {
    auto r = Http::get(server.url("/home"));
    settle(r);
    EXPECT_TRUE(r->ok()) << r->error();
    EXPECT_EQ(r->body(), "hello world");
}

// A body of 2000 bytes passes a limit of 2000; the same route fails under 1000 in the failure
// cases.
TEST_F(HttpTest, TheLimitIsInclusive) {
    auto r = Http::get(server.url("/big"), {.maxBytes = 2000});
    settle(r);
    EXPECT_TRUE(r->ok());
    EXPECT_EQ(r->body().size(), 2000u);
}

// Notes what happens before and after the wait, so the test can see on which side of it the
// routine stands.
class Fetcher : public Component {
    ZK_COMPONENT(Fetcher, Component)
public:
    std::vector<std::string> seen;
    // The pointer is taken by value, so the routine holds its own share of the request while it is
    // suspended.
    Routine fetch(std::shared_ptr<HttpRequest> r) {
        seen.push_back("asked");
        co_await r;
        seen.push_back("got " + r->body());
    }
};

TEST_F(HttpTest, ARoutineWaitsOnTheRequest) {
    auto& f = world.createObject("Fetcher").addComponent<Fetcher>();
    auto r = Http::get(server.url("/hello"));
    f.startRoutine("fetch", f.fetch(r));
    world.step(0.02f);
    // The end of the transfer does not resume the routine by itself: the log still holds one entry
    // here, and the step below adds the second, with the body ready to read.
    ASSERT_TRUE(r->waitTransfer());
    EXPECT_EQ(f.seen, (std::vector<std::string>{"asked"}));
    world.step(0.02f);
    EXPECT_EQ(f.seen, (std::vector<std::string>{"asked", "got hello world"}));
}

}  // namespace
