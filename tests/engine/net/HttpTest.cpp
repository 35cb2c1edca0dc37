// Http: schemes, the download cap, the no-answer limit, progress, PUT headers, cancel.
#include "engine/net/Http.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "ScriptedHttpPeer.h"
#include "engine/core/Frame.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

using testing::ScriptedHttpPeer;

// Runs Http against a scripted local server and checks how each transfer ends. A request starts at
// the call, the peer answers on its own thread, and progress and completion callbacks run while
// the harness steps frames. StepUntil joins the two by stepping and sleeping in turn until a
// condition holds or time runs out, and Fetch builds a simple GET on it. The outcomes to tell
// apart are success, an error status from a server that answered, data that is refused, and a
// connection failure with code 0.
class HttpTest : public ::testing::Test {
protected:
    // The limit is static and would outlive the test. TearDown also runs after a failed assertion,
    // so the short value cannot leak.
    void TearDown() override { Http::SetNoAnswerSecondsForTests(0); }

    // Steps frames in real time: the peer answers from its own thread.
    bool StepUntil(const std::function<bool()>& condition, double seconds = 10) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // The condition is tested before the clock, so a result that arrives in the last step
        // still counts.
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            harness.Step();
            // A short sleep gives the peer's thread time to work, and keeps a quick frame loop
            // from spinning.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Returns an empty optional if no answer comes within the default ten seconds, so callers
    // assert on it before reading the result.
    std::optional<HttpResponse> Fetch(const std::string& url) {
        std::optional<HttpResponse> result;
        Http::Get(url, nullptr, [&](const HttpResponse& r) { result = r; });
        StepUntil([&] { return result.has_value(); });
        return result;
    }

    Harness harness;
};

TEST_F(HttpTest, OnlyHttpAndHttpsAreFetched) {
    // The list includes an address with no scheme and "httpx", which a test for the bare prefix
    // "http" would let through.
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/",
                            "javascript:alert(1)", "", "127.0.0.1:80/x", "httpx://127.0.0.1/"}) {
        SCOPED_TRACE(url);
        std::optional<HttpResponse> result;
        auto request = Http::Get(url, nullptr, [&](const HttpResponse& r) { result = r; });
        EXPECT_FALSE(result) << "callbacks never run before the call returns";
        // One frame is enough because refusing a scheme needs no network.
        harness.Step();
        ASSERT_TRUE(result);
        EXPECT_EQ(result->result, HttpResult::ConnectionError);
        EXPECT_EQ(result->responseCode, 0);
        EXPECT_TRUE(result->body.empty());
        EXPECT_TRUE(request->IsDone());
    }
}

TEST_F(HttpTest, SchemeIsMatchedWithoutRegardToLetterCase) {
    ScriptedHttpPeer peer([](ScriptedHttpPeer&, int fd, const std::string&) {
        ScriptedHttpPeer::Send(fd, ScriptedHttpPeer::Reply(200, "ok"));
    });
    std::string url = peer.Url("/a");
    url.replace(0, 4, "HTTP");
    auto result = Fetch(url);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->result, HttpResult::Success);
    EXPECT_EQ(result->BodyText(), "ok");
}

TEST_F(HttpTest, DownloadsPastEightMebibytesAreCorruptData) {
    constexpr size_t cap = Http::kMaxDownloadBytes;
    struct Case {
        const char* name;
        size_t size;
        bool announceLength;  // without it only the received count can stop the transfer
        HttpResult expected;
    };
    // The limit is inclusive: exactly cap bytes succeed, and one more fails. An announced length
    // lets the client refuse from the header, while an unannounced one has to be caught by
    // counting.
    for (const Case& c :
         {Case{"at the cap", cap, true, HttpResult::Success},
          Case{"one byte over, announced", cap + 1, true, HttpResult::DataProcessingError},
          Case{"one byte over, unannounced", cap + 1, false, HttpResult::DataProcessingError},
          Case{"far over, unannounced", cap * 2, false, HttpResult::DataProcessingError}}) {
        SCOPED_TRACE(c.name);
        ScriptedHttpPeer peer([&c](ScriptedHttpPeer&, int fd, const std::string&) {
            // With no Content-Length, the body runs until the connection closes, so the client
            // cannot know its size beforehand.
            std::string head = "HTTP/1.1 200 OK\r\nConnection: close\r\n";
            if (c.announceLength) head += "Content-Length: " + std::to_string(c.size) + "\r\n";
            ScriptedHttpPeer::Send(fd, head + "\r\n");
            ScriptedHttpPeer::Send(fd, std::string(c.size, 'x'));
            // Closes the sending side only, which marks the end of the body for a client that was
            // given no length.
            shutdown(fd, SHUT_WR);
        });
        auto result = Fetch(peer.Url("/big"));
        ASSERT_TRUE(result);
        EXPECT_EQ(result->result, c.expected) << result->error;
        if (c.expected == HttpResult::Success) {
            EXPECT_EQ(result->body.size(), c.size);
        } else {
            // A refused download hands over nothing, so a caller cannot mistake the part received
            // for the whole.
            EXPECT_TRUE(result->body.empty());
        }
    }
}

TEST_F(HttpTest, PeerThatNeverAnswersFailsWithCodeZero) {
    ScriptedHttpPeer peer([](ScriptedHttpPeer&, int, const std::string&) {});
    Http::SetNoAnswerSecondsForTests(0.3);
    auto start = std::chrono::steady_clock::now();
    std::optional<HttpResponse> get, post;
    Http::Get(peer.Url("/silent"), nullptr, [&](const HttpResponse& r) { get = r; });
    Http::PostJson(peer.Url("/silent"), "{}", {}, [&](const HttpResponse& r) { post = r; });
    ASSERT_TRUE(StepUntil([&] { return get && post; }));
    double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The lower bound shows that the limit ended the requests and not some earlier failure. The
    // upper one is loose, to allow for a slow machine. Both requests wait at the same time, so one
    // limit covers them.
    EXPECT_GE(waited, 0.3);
    EXPECT_LT(waited, 5.0);
    for (auto* r : {&get, &post}) {
        EXPECT_EQ((*r)->result, HttpResult::ConnectionError);
        EXPECT_EQ((*r)->responseCode, 0);
    }
}

TEST_F(HttpTest, PutTimeOutEndsASilentUpload) {
    ScriptedHttpPeer peer([](ScriptedHttpPeer&, int, const std::string&) {});
    std::optional<HttpResponse> result;
    // The 0.25 is this call's own time limit. The general no-answer limit is left alone here, so
    // it cannot be what ends the upload within the five seconds allowed.
    Http::Put(peer.Url("/blob"), {1, 2, 3}, {}, 0.25, [&](const HttpResponse& r) { result = r; });
    ASSERT_TRUE(StepUntil([&] { return result.has_value(); }, 5));
    EXPECT_EQ(result->result, HttpResult::ConnectionError);
    EXPECT_EQ(result->responseCode, 0);
}

TEST_F(HttpTest, DownloadProgressIsReportedWhileTheBodyArrives) {
    const std::string body(200000, 'p');
    // The pause after 100000 of 200000 bytes holds progress near one half for many frames, so both
    // the polled value and the callback can catch it between 0 and 1.
    ScriptedHttpPeer peer([&body](ScriptedHttpPeer& self, int fd, const std::string&) {
        ScriptedHttpPeer::Send(
            fd, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n");
        ScriptedHttpPeer::Send(fd, body.substr(0, body.size() / 2));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ScriptedHttpPeer::Send(fd, body.substr(body.size() / 2));
    });
    std::vector<float> reports;
    std::optional<HttpResponse> result;
    auto request = Http::Get(
        peer.Url("/slow"), [&](float p) { reports.push_back(p); },
        [&](const HttpResponse& r) { result = r; });
    bool sawMiddle = false;
    ASSERT_TRUE(StepUntil([&] {
        float p = request->DownloadProgress();
        // Checked on every pass, because the value in the middle is gone once the transfer is
        // done.
        if (!request->IsDone() && p > 0.f && p < 1.f) sawMiddle = true;
        return result.has_value();
    }));
    EXPECT_EQ(result->result, HttpResult::Success);
    EXPECT_EQ(result->BodyText(), body);
    EXPECT_TRUE(sawMiddle);
    ASSERT_FALSE(reports.empty());
    // Progress may repeat a value but must not go backwards.
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
    EXPECT_TRUE(
        std::any_of(reports.begin(), reports.end(), [](float p) { return p > 0 && p < 1; }));
}

TEST_F(HttpTest, PutSendsTheBodyAndHeadersInOrder) {
    ScriptedHttpPeer peer([](ScriptedHttpPeer&, int fd, const std::string&) {
        ScriptedHttpPeer::Send(fd, ScriptedHttpPeer::Reply(201, ""));
    });
    // The zero byte, the line break and 255 would come out damaged if the body were handled as
    // text anywhere on the way.
    std::vector<uint8_t> bytes = {0, 1, 2, 255, '\r', '\n', 7};
    std::optional<HttpResponse> result;
    Http::Put(peer.Url("/blob?sig=abc"), bytes, {{"comp", "blob"}, {"x-ms-blob-type", "blockblob"}},
              10000, [&](const HttpResponse& r) { result = r; });
    ASSERT_TRUE(StepUntil([&] { return result.has_value(); }));
    EXPECT_EQ(result->result, HttpResult::Success);
    EXPECT_EQ(result->responseCode, 201);
    auto requests = peer.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const std::string& raw = requests[0];
    // Searching backwards from position 0 can match only at the start, so this is a starts-with
    // test. The query must reach the server unchanged.
    EXPECT_EQ(raw.rfind("PUT /blob?sig=abc HTTP/1.1\r\n", 0), 0u);
    // The line break in front ties the match to the start of a header line, and the one behind it
    // to the whole value.
    size_t comp = raw.find("\r\ncomp: blob\r\n");
    size_t type = raw.find("\r\nx-ms-blob-type: blockblob\r\n");
    ASSERT_NE(comp, std::string::npos);
    ASSERT_NE(type, std::string::npos);
    EXPECT_LT(comp, type);
    // The first blank line ends the headers, and its four characters are skipped to reach the
    // body.
    std::string sent = raw.substr(raw.find("\r\n\r\n") + 4);
    EXPECT_EQ(sent, std::string(bytes.begin(), bytes.end()));
}

TEST_F(HttpTest, ErrorStatusKeepsItsCodeAndBody) {
    ScriptedHttpPeer peer([](ScriptedHttpPeer&, int fd, const std::string&) {
        ScriptedHttpPeer::Send(fd, ScriptedHttpPeer::Reply(404, "{\"code\":404}"));
    });
    auto result = Fetch(peer.Url("/missing"));
    ASSERT_TRUE(result);
    // The server did answer, so this is not a connection error, and the body stays available for
    // the details it carries.
    EXPECT_EQ(result->result, HttpResult::ProtocolError);
    EXPECT_EQ(result->responseCode, 404);
    EXPECT_EQ(result->BodyText(), "{\"code\":404}");
}

TEST_F(HttpTest, RefusedConnectionFailsWithCodeZero) {
    int port;
    {
        // Opening a peer and letting it go out of scope yields a port that was just free, where
        // nothing should be listening any more.
        ScriptedHttpPeer closed([](ScriptedHttpPeer&, int, const std::string&) {});
        port = std::stoi(closed.Url().substr(17));
    }
    auto result = Fetch("http://127.0.0.1:" + std::to_string(port) + "/");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->result, HttpResult::ConnectionError);
    EXPECT_EQ(result->responseCode, 0);
}

TEST_F(HttpTest, CancelledRequestRunsNoCallback) {
    ScriptedHttpPeer peer([](ScriptedHttpPeer&, int, const std::string&) {});
    // Long enough that a loaded machine still cancels before the limit ends the transfer.
    Http::SetNoAnswerSecondsForTests(0.4);
    bool completed = false;
    int progressAfterCancel = 0;
    bool cancelled = false;
    auto inFlight = Http::Get(
        peer.Url("/x"), [&](float) { progressAfterCancel += cancelled ? 1 : 0; },
        [&](const HttpResponse&) { completed = true; });
    auto early = Http::Get("ftp://x/", nullptr, [&](const HttpResponse&) { completed = true; });
    early->Cancel();  // its failure was waiting for the next frame
    // A few frames let the first request get under way, so that its cancel hits a running transfer
    // and not just a queued one.
    harness.StepFrames(3);
    inFlight->Cancel();
    cancelled = true;
    // Past the no-answer limit: a transfer still held would fail now.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    harness.StepFrames(3);
    EXPECT_FALSE(completed);
    EXPECT_EQ(progressAfterCancel, 0);
    EXPECT_TRUE(inFlight->IsDone());
    // Cancelling must also release the transfer, not merely silence its callbacks.
    EXPECT_EQ(Http::ActiveCount(), 0u);
}

TEST_F(HttpTest, HeadersWithLineBreaksAreRefused) {
    std::optional<HttpResponse> result;
    // Sent as it is, the line break would end the x-a header and turn the remainder into a second
    // one. The refusal arrives as a connection error on the next frame, like that of a bad scheme.
    Http::Put("http://127.0.0.1:1/", {}, {{"x-a", "b\r\nInjected: yes"}}, 10,
              [&](const HttpResponse& r) { result = r; });
    harness.Step();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->result, HttpResult::ConnectionError);
    EXPECT_EQ(result->responseCode, 0);
}

TEST_F(HttpTest, UrlForLogDropsQueryAndFragment) {
    EXPECT_EQ(Http::UrlForLog("http://h/blobs/ab?sig=secret"), "http://h/blobs/ab");
    // The cut is made at whichever mark comes first. Looking for the question mark alone would
    // leave "#frag" in the log.
    EXPECT_EQ(Http::UrlForLog("https://h/x#frag?y"), "https://h/x");
    EXPECT_EQ(Http::UrlForLog("http://h/plain"), "http://h/plain");
}

TEST_F(HttpTest, EngineResetDropsTransfersWithoutCallbacks) {
    ScriptedHttpPeer peer([](ScriptedHttpPeer&, int, const std::string&) {});
    bool called = false;
    Http::Get(peer.Url("/x"), nullptr, [&](const HttpResponse&) { called = true; });
    // Covers the second path to a callback: work queued for a later frame, with no transfer behind
    // it.
    Http::Defer([&] { called = true; });
    Runtime::Reset();
    EXPECT_EQ(Http::ActiveCount(), 0u);
    // Steps on after the reset, since a callback still queued would run in these frames.
    harness.StepFrames(2);
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace engine
