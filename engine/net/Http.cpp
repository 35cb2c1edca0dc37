// libcurl multi driver: one transfer per request, stepped from the Events phase of each frame.
#include "engine/net/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <unordered_map>

#include "engine/core/Frame.h"
#include "engine/core/Log.h"

namespace engine {

namespace internal {

// Runs HTTP requests without blocking the frame. Send validates the options, hands a curl easy
// handle to the shared multi handle and returns at once; Pump, called once per frame by a hook,
// moves the bytes, detects finished and silent transfers and then runs the callbacks. Curl's own
// callbacks just record data, progress and activity in the transfer, so user code runs outside
// curl and may start or cancel requests. Failures found before curl is involved wait in a list and
// are delivered by the next Pump, so completion is not reported from inside Send.
struct HttpTransfer {
    HttpRequestOptions options;
    HttpResponse response;
    CURL* easy = nullptr;
    // Curl keeps a pointer to this list, so it must outlive the easy handle's use of it; the
    // destructor frees it second.
    curl_slist* headerList = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    bool done = false;
    bool cancelled = false;
    bool overCap = false;
    float downloadProgress = 0;
    float uploadProgress = 0;
    // Starts below any real progress, so a transfer still running at its first Pump reports 0
    // once.
    float reportedProgress = -1;
    curl_off_t lastUploaded = 0;
    std::chrono::steady_clock::time_point lastActivity;

    ~HttpTransfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headerList) curl_slist_free_all(headerList);
    }
};

}  // namespace internal

namespace {

using internal::HttpTransfer;
using Clock = std::chrono::steady_clock;

// No lock guards this state, so requests must be made on the thread that calls Pump.
struct HttpState {
    CURLM* multi = nullptr;
    // Keyed by easy handle, because that is what curl reports on completion. The entry also keeps
    // the transfer alive while curl holds raw pointers into it.
    std::unordered_map<CURL*, std::shared_ptr<HttpTransfer>> active;
    // Transfers that ended before reaching curl (bad URL, bad header), delivered at next pump.
    std::vector<std::shared_ptr<HttpTransfer>> failedEarly;
    std::vector<std::function<void()>> deferred;
    int hookId = -1;
    bool resetRegistered = false;
    double noAnswerSeconds = Http::kNoAnswerSeconds;
};

HttpState& S() {
    static HttpState s;
    return s;
}

// The listener is registered once, but the hook has to be added again after each reset. Setting
// hookId back to -1 lets the next Send or Defer do that.
void EnsureHook() {
    auto& s = S();
    if (!s.resetRegistered) {
        s.resetRegistered = true;
        // A reset clears every frame hook and stands for a fresh engine: no transfer survives it.
        Runtime::AddResetListener([] {
            S().hookId = -1;
            Http::CancelAll();
        });
    }
    if (s.hookId < 0) s.hookId = Frame::AddHook(FramePhase::Events, [] { Http::Pump(); });
}

// Created on first use, and again after CancelAll has freed the previous handle.
CURLM* Multi() {
    auto& s = S();
    if (!s.multi) {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        s.multi = curl_multi_init();
    }
    return s.multi;
}

bool HasHttpScheme(std::string_view url) {
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

// CR or LF in a header would start a further header line, and a NUL would cut it short when passed
// as a C string.
bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos || text.find('\0') != text.npos;
}

size_t OnWrite(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<HttpTransfer*>(user);
    size_t n = size * count;
    t->lastActivity = Clock::now();
    // Checked before the append, so the body never grows past the cap even when the server
    // announces no length.
    if (t->response.body.size() + n > Http::kMaxDownloadBytes) {
        t->overCap = true;
        return 0;  // makes curl stop with CURLE_WRITE_ERROR
    }
    t->response.body.insert(t->response.body.end(), data, data + n);
    return n;
}

// Header contents are dropped; their arrival still counts as activity for the silence check in
// Pump.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    static_cast<HttpTransfer*>(user)->lastActivity = Clock::now();
    return size * count;
}

int OnProgress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal,
               curl_off_t ulNow) {
    auto* t = static_cast<HttpTransfer*>(user);
    // A total of 0 means the size is unknown, and the last progress value stays. With it known,
    // 250 of 1000 bytes gives 0.25.
    if (dlTotal > 0)
        t->downloadProgress = std::clamp(float(double(dlNow) / double(dlTotal)), 0.f, 1.f);
    if (ulTotal > 0)
        t->uploadProgress = std::clamp(float(double(ulNow) / double(ulTotal)), 0.f, 1.f);
    if (ulNow > t->lastUploaded) {
        // Bytes leaving count as life too: a long upload is not a silent peer.
        t->lastUploaded = ulNow;
        t->lastActivity = Clock::now();
    }
    return 0;
}

void FailEarly(const std::shared_ptr<HttpTransfer>& t, std::string error) {
    t->response.result = HttpResult::ConnectionError;
    t->response.responseCode = 0;
    t->response.error = std::move(error);
    S().failedEarly.push_back(t);
}

// Fills the response from curl's outcome.
void Finish(HttpTransfer& t, CURLcode code) {
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    auto& r = t.response;
    if (code == CURLE_OK) {
        r.responseCode = status;
        // Curl reports an HTTP error status as a completed transfer, so 404 arrives here and
        // becomes ProtocolError with its body kept. A 302 that was not followed counts as Success.
        if (status >= 400) {
            r.result = HttpResult::ProtocolError;
            r.error = "HTTP/1.1 " + std::to_string(status);
        } else {
            r.result = HttpResult::Success;
        }
    } else if (t.overCap || code == CURLE_FILESIZE_EXCEEDED) {
        r.responseCode = status;
        r.result = HttpResult::DataProcessingError;
        r.error = "Answer larger than " + std::to_string(Http::kMaxDownloadBytes) + " bytes";
        r.body.clear();
    } else {
        r.responseCode = 0;
        r.result = HttpResult::ConnectionError;
        r.error = t.errorBuffer[0] ? std::string(t.errorBuffer) : curl_easy_strerror(code);
        r.body.clear();
    }
    t.downloadProgress = 1;
    t.uploadProgress = 1;
}

// Erasing the map entry may drop a reference to t, so the caller must hold its own shared_ptr.
// Transfers that failed before getting an easy handle have nothing to detach.
void Detach(HttpTransfer& t) {
    if (!t.easy) return;
    curl_multi_remove_handle(Multi(), t.easy);
    S().active.erase(t.easy);
}

void Deliver(const std::shared_ptr<HttpTransfer>& t) {
    // Set before the callback runs, so IsDone is already true inside it and cancelling the same
    // request there does nothing.
    t->done = true;
    if (t->cancelled || !t->options.onComplete) return;
    // Moved out so that whatever the callback captured, perhaps its own request handle, is
    // released after the call instead of being held by the transfer.
    auto callback = std::move(t->options.onComplete);
    t->options.onProgress = nullptr;
    try {
        callback(t->response);
    } catch (const std::exception& e) {
        Log::Exception(e.what());
    }
}

}  // namespace

const char* ToString(HttpResult result) {
    switch (result) {
        case HttpResult::InProgress:
            return "InProgress";
        case HttpResult::Success:
            return "Success";
        case HttpResult::ConnectionError:
            return "ConnectionError";
        case HttpResult::ProtocolError:
            return "ProtocolError";
        case HttpResult::DataProcessingError:
            return "DataProcessingError";
    }
    return "Unknown";
}

HttpRequest::HttpRequest(std::shared_ptr<internal::HttpTransfer> t) : transfer(std::move(t)) {}

bool HttpRequest::IsDone() const {
    return transfer->done;
}
float HttpRequest::DownloadProgress() const {
    return transfer->downloadProgress;
}
float HttpRequest::UploadProgress() const {
    return transfer->uploadProgress;
}
const HttpResponse& HttpRequest::Response() const {
    return transfer->response;
}

// Ends the request without calling onComplete. The cancelled flag also covers a transfer that Pump
// has already collected: Deliver sees it and skips the callback.
void HttpRequest::Cancel() {
    auto& t = *transfer;
    if (t.done || t.cancelled) return;
    t.cancelled = true;
    Detach(t);
    std::erase(S().failedEarly, transfer);
    t.done = true;
    t.response.result = HttpResult::ConnectionError;
    t.response.responseCode = 0;
    t.response.error = "Request aborted";
    t.options.onComplete = nullptr;
    t.options.onProgress = nullptr;
}

HttpRequestPtr Http::Send(HttpRequestOptions options) {
    EnsureHook();
    auto t = std::make_shared<HttpTransfer>();
    t->options = std::move(options);
    t->lastActivity = Clock::now();
    auto handle = std::make_shared<HttpRequest>(t);
    // Refers into the transfer, as options has been moved from by now.
    const std::string& method = t->options.method;

    if (!HasHttpScheme(t->options.url)) {
        FailEarly(t, "Unsupported URL scheme: only http and https are fetched");
        return handle;
    }
    // The comparison is case-sensitive: "get" is refused.
    if (method != "GET" && method != "PUT" && method != "POST") {
        FailEarly(t, "Unsupported method " + method);
        return handle;
    }
    bool hasContentType = false;
    for (auto& [name, value] : t->options.headers) {
        if (name.empty() || HasLineBreak(name) || HasLineBreak(value) ||
            name.find(':') != std::string::npos) {
            FailEarly(t, "Invalid request header");
            return handle;
        }
        // Curl treats "Name:" with nothing after it as a request to leave that header out, hence
        // the separate form for empty values. The "Expect:" line further down uses this to
        // suppress the header.
        std::string line = name + ": " + value;
        if (value.empty()) line = name + ";";  // curl's form for a header with an empty value
        t->headerList = curl_slist_append(t->headerList, line.c_str());
        std::string lower = name;
        std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
        if (lower == "content-type") hasContentType = true;
    }
    // Without this, curl would label the body as form data.
    if (method != "GET" && !hasContentType)
        t->headerList = curl_slist_append(t->headerList, "Content-Type: application/octet-stream");
    // No "Expect: 100-continue" round trip before bodies.
    t->headerList = curl_slist_append(t->headerList, "Expect:");

    CURL* e = curl_easy_init();
    t->easy = e;
    curl_easy_setopt(e, CURLOPT_URL, t->options.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // The check above sees just the first URL; this holds redirect targets to the same schemes.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, t->options.followRedirects ? 1L : 0L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnWrite);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(kMaxDownloadBytes));
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headerList);
    // Limits the whole transfer, 2.5 giving 2500 ms. With 0 there is no such limit, but the
    // silence limit in Pump still applies.
    if (t->options.timeoutSeconds > 0)
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, long(t->options.timeoutSeconds * 1000.0));
    if (method == "POST" || method == "PUT") {
        // Changes just the method name; the body is sent by the POST path below.
        if (method == "PUT") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "PUT");
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(t->options.body.size()));
        // Curl does not copy the body, so options.body must stay unchanged until the transfer
        // ends. An empty body needs "" because a null pointer would make curl ask a read callback
        // for data.
        curl_easy_setopt(
            e, CURLOPT_POSTFIELDS,
            t->options.body.empty() ? "" : reinterpret_cast<char*>(t->options.body.data()));
    }
    if (curl_multi_add_handle(Multi(), e) != CURLM_OK) {
        FailEarly(t, "Cannot start the transfer");
        return handle;
    }
    // From here curl may use the raw pointers set above. No bytes move until Pump calls
    // curl_multi_perform.
    S().active.emplace(e, t);
    return handle;
}

HttpRequestPtr Http::Get(std::string url, std::function<void(float)> onProgress,
                         std::function<void(const HttpResponse&)> onComplete) {
    HttpRequestOptions options;
    options.url = std::move(url);
    options.onProgress = std::move(onProgress);
    options.onComplete = std::move(onComplete);
    return Send(std::move(options));
}

HttpRequestPtr Http::Put(std::string url, std::vector<uint8_t> body, HttpHeaders headers,
                         double timeoutSeconds,
                         std::function<void(const HttpResponse&)> onComplete) {
    HttpRequestOptions options;
    options.method = "PUT";
    options.url = std::move(url);
    options.body = std::move(body);
    options.headers = std::move(headers);
    options.timeoutSeconds = timeoutSeconds;
    options.onComplete = std::move(onComplete);
    return Send(std::move(options));
}

HttpRequestPtr Http::PostJson(std::string url, std::string json, HttpHeaders headers,
                              std::function<void(const HttpResponse&)> onComplete) {
    HttpRequestOptions options;
    options.method = "POST";
    options.url = std::move(url);
    options.body.assign(json.begin(), json.end());
    options.headers.emplace_back("Content-Type", "application/json");
    // The POST and its headers go to the given URL alone; a redirect answer reaches the callback
    // with its 3xx status.
    options.followRedirects = false;
    for (auto& h : headers) options.headers.push_back(std::move(h));
    options.onComplete = std::move(onComplete);
    return Send(std::move(options));
}

// The work runs in the next Pump, after that frame's completions. Work deferred from inside a Pump
// callback waits for the following one.
void Http::Defer(std::function<void()> work) {
    EnsureHook();
    S().deferred.push_back(std::move(work));
}

void Http::Pump() {
    auto& s = S();
    std::vector<std::shared_ptr<HttpTransfer>> finished;
    // Both lists are emptied before any callback runs, so entries that callbacks add are left for
    // the next Pump instead of changing a list being walked.
    finished.swap(s.failedEarly);
    auto deferred = std::move(s.deferred);
    s.deferred.clear();

    if (!s.active.empty()) {
        int running = 0;
        curl_multi_perform(Multi(), &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(Multi(), &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = s.active.find(msg->easy_handle);
            if (it == s.active.end()) continue;
            auto t = it->second;
            // Must come before Detach: the message belongs to curl and is not valid once the
            // handle is removed.
            Finish(*t, msg->data.result);
            Detach(*t);
            finished.push_back(t);
        }
        // Silence is judged after curl has read what was waiting, so a long frame does not by
        // itself fail a transfer whose answer had arrived. With a limit of 2 s, one idle for 2.1 s
        // fails and its partial body is dropped.
        auto now = Clock::now();
        auto limit = std::chrono::duration<double>(s.noAnswerSeconds);
        std::vector<std::shared_ptr<HttpTransfer>> silent;
        // Collected first, because Detach erases from the map being iterated.
        for (auto& [easy, t] : s.active)
            if (now - t->lastActivity > limit) silent.push_back(t);
        for (auto& t : silent) {
            Detach(*t);
            t->response = HttpResponse{};
            t->response.result = HttpResult::ConnectionError;
            t->response.error = "Request timed out: no answer";
            finished.push_back(t);
        }
    }

    // Progress first, then completions: callbacks may start or cancel other transfers.
    std::vector<std::shared_ptr<HttpTransfer>> progressing;
    // Finished transfers have left the map, so the final 1 set by Finish is not sent to onProgress
    // by itself.
    for (auto& [easy, t] : s.active)
        if (t->options.onProgress && t->downloadProgress != t->reportedProgress)
            progressing.push_back(t);
    for (auto& t : progressing) {
        // An earlier callback in this loop may have cancelled this transfer.
        if (t->cancelled || t->done || !t->options.onProgress) continue;
        t->reportedProgress = t->downloadProgress;
        try {
            t->options.onProgress(t->downloadProgress);
        } catch (const std::exception& e) {
            Log::Exception(e.what());
        }
    }
    // Early failures come first, then transfers curl has finished, then silent ones.
    for (auto& t : finished) Deliver(t);
    for (auto& work : deferred) {
        try {
            work();
        } catch (const std::exception& e) {
            Log::Exception(e.what());
        }
    }
}

// Early failures count until Pump collects them; deferred work is not counted.
size_t Http::ActiveCount() {
    return S().active.size() + S().failedEarly.size();
}

void Http::CancelAll() {
    auto& s = S();
    // A copy is needed because Cancel removes entries from both containers. No completion callback
    // runs, and deferred work is discarded.
    std::vector<std::shared_ptr<HttpTransfer>> all;
    for (auto& [easy, t] : s.active) all.push_back(t);
    for (auto& t : s.failedEarly) all.push_back(t);
    for (auto& t : all) HttpRequest(t).Cancel();
    s.failedEarly.clear();
    s.deferred.clear();
    // Also closes the connections kept for reuse, so no peer waits on an idle one.
    if (s.multi) {
        // Curl wants the easy handles removed before the multi handle is freed, which the cancel
        // loop has done.
        curl_multi_cleanup(s.multi);
        s.multi = nullptr;
    }
}

// Cuts the query and fragment, where tokens may travel: "/files/a.png?token=abc" becomes
// "/files/a.png". With neither present, the whole text is returned.
std::string Http::UrlForLog(std::string_view url) {
    size_t cut = url.find_first_of("?#");
    return std::string(url.substr(0, cut));
}

void Http::SetNoAnswerSecondsForTests(double seconds) {
    // Zero or a negative value restores the default limit.
    S().noAnswerSeconds = seconds > 0 ? seconds : kNoAnswerSeconds;
}

}  // namespace engine
