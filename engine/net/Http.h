// HTTP transfers over libcurl, pumped once per frame; completions arrive on the main thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class HttpResult {
    InProgress,
    Success,
    ConnectionError,      // no HTTP answer: refused, unreachable, bad scheme, timed out
    ProtocolError,        // an answer with a status of 400 or more
    DataProcessingError,  // the answer could not be taken as it is (too large)
};

const char* ToString(HttpResult result);

struct HttpResponse {
    HttpResult result = HttpResult::InProgress;
    long responseCode = 0;  // HTTP status; 0 when no status arrived
    std::string error;      // empty on success
    std::vector<uint8_t> body;

    std::string BodyText() const { return std::string(body.begin(), body.end()); }
};

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

namespace internal {
struct HttpTransfer;
}

// A handle on one transfer. The transfer lives on while the handle or the pump holds it.
class HttpRequest {
public:
    explicit HttpRequest(std::shared_ptr<internal::HttpTransfer> transfer);

    bool IsDone() const;
    // 0 to 1 of the announced length; 0 while the length is unknown, 1 once done.
    float DownloadProgress() const;
    float UploadProgress() const;
    // Valid once IsDone.
    const HttpResponse& Response() const;
    // Stops the transfer; neither callback runs afterwards. No effect once done.
    void Cancel();

private:
    std::shared_ptr<internal::HttpTransfer> transfer;
};

using HttpRequestPtr = std::shared_ptr<HttpRequest>;

struct HttpRequestOptions {
    std::string method = "GET";  // GET, PUT or POST
    std::string url;
    HttpHeaders headers;  // sent in this order
    std::vector<uint8_t> body;
    // Whole-transfer limit in seconds; 0 leaves only the no-answer limit.
    double timeoutSeconds = 0;
    // Off for requests whose headers carry credentials: libcurl would resend them to whatever
    // host a redirect names. A redirect answer then arrives as it is (3xx).
    bool followRedirects = true;
    std::function<void(float)> onProgress;  // download progress, on the main thread
    std::function<void(const HttpResponse&)> onComplete;
};

class Http {
public:
    // A longer answer is dropped and reported as DataProcessingError.
    static constexpr size_t kMaxDownloadBytes = 8u * 1024u * 1024u;
    // A transfer that receives nothing for this long fails with code 0.
    static constexpr double kNoAnswerSeconds = 60.0;

    // Only http and https URLs are fetched; any other fails as a ConnectionError with code 0.
    // Callbacks never run before the call returns: results come in the Events phase.
    static HttpRequestPtr Send(HttpRequestOptions options);
    static HttpRequestPtr Get(std::string url, std::function<void(float)> onProgress,
                              std::function<void(const HttpResponse&)> onComplete);
    static HttpRequestPtr Put(std::string url, std::vector<uint8_t> body, HttpHeaders headers,
                              double timeoutSeconds,
                              std::function<void(const HttpResponse&)> onComplete);
    // Follows no redirect: the backend's calls carry its tokens in their headers.
    static HttpRequestPtr PostJson(std::string url, std::string json, HttpHeaders headers,
                                   std::function<void(const HttpResponse&)> onComplete);

    // Runs `work` on the main thread at the next delivery of finished transfers.
    static void Defer(std::function<void()> work);

    // One step of every transfer and delivery of what finished. The Events-phase hook calls it;
    // it never waits for the network.
    static void Pump();
    static size_t ActiveCount();
    // Cancels every transfer, drops deferred work and closes idle connections; no callback runs.
    static void CancelAll();

    // The URL without its query string and fragment, for logs: query strings carry tokens.
    static std::string UrlForLog(std::string_view url);

    // Shortens the no-answer limit for tests; 0 or less restores the default.
    static void SetNoAnswerSecondsForTests(double seconds);
};

}  // namespace engine
