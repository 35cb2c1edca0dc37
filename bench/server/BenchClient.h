// A blocking client of the stand-in server for the server benchmarks: one per thread.
#pragma once

#include <httplib.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace bench {

using Json = nlohmann::json;

// JSON requests go through Call, which adds the token that Login stored; the blob transfers in
// Upload and Download use http directly and send no token. Failures come back as empty values or
// false.
class BenchClient {
public:
    // Keep-alive lets successive requests reuse one connection, so timings need not include a new
    // connect each time. The timeouts are in seconds.
    BenchClient(const std::string& host, int port) : http(host, port) {
        http.set_keep_alive(true);
        http.set_tcp_nodelay(true);
        http.set_connection_timeout(10);
        http.set_read_timeout(60);
    }

    // The answer's "data", or empty on any failure (no answer, status, envelope).
    std::optional<Json> Call(const std::string& path, const Json& body) {
        httplib::Headers headers;
        // Before the first successful Login there is no token, and the header is left out.
        if (!entityToken.empty()) headers.emplace("X-EntityToken", entityToken);
        auto res = http.Post(path.c_str(), headers, body.dump(), "application/json");
        if (!res || res->status != 200) return std::nullopt;
        // The false turns parse exceptions off: malformed text becomes a discarded value, which
        // fails the is_object test below.
        Json reply = Json::parse(res->body, nullptr, false);
        if (!reply.is_object() || !reply.contains("data") || !reply["data"].is_object())
            return std::nullopt;
        return reply["data"];
    }

    bool Login(const std::string& customId) {
        auto data =
            Call("/Client/LoginWithCustomID", {{"CustomId", customId}, {"CreateAccount", true}});
        if (!data) return false;
        // The token sits in an object of the same name. If either level is missing the result is
        // empty and Login returns false; a failed Call leaves the previous token in place.
        entityToken = data->value("EntityToken", Json::object()).value("EntityToken", "");
        return !entityToken.empty();
    }

    // Upload URL, PUT, and the published item; the item's id, or empty.
    std::string Upload(const std::string& title, const std::string& bytes,
                       const std::string& contentType = "CustomTask") {
        auto urls = Call("/Catalog/CreateUploadUrls", {{"Files", {{{"FileName", "t.oct"}}}}});
        if (!urls || !(*urls)["UploadUrls"].is_array() || (*urls)["UploadUrls"].empty()) return "";
        Json u = (*urls)["UploadUrls"][0];
        std::string url = u.value("Url", "");
        // http already knows host and port, so just the part from "/blobs/" on is requested, query
        // included. The item below stores the full URL.
        size_t path = url.find("/blobs/");
        if (path == std::string::npos) return "";
        auto put =
            http.Put(url.substr(path).c_str(), {{"comp", "blob"}, {"x-ms-blob-type", "blockblob"}},
                     bytes, "application/octet-stream");
        if (!put || put->status != 201) return "";
        Json item = {{"Type", "ugc"},
                     {"Title", {{"NEUTRAL", title}}},
                     {"Description", {{"NEUTRAL", "bench"}}},
                     {"ContentType", contentType},
                     {"Contents",
                      {{{"Id", u.value("Id", "")}, {"Type", "TaskOfficialCustom"}, {"Url", url}}}}};
        // Creates and publishes the item in one request, after the PUT has succeeded.
        auto created = Call("/Catalog/CreateDraftItem", {{"Item", item}, {"Publish", true}});
        if (!created) return "";
        return (*created).value("Item", Json::object()).value("Id", "");
    }

    // The bytes at a download URL of this server, or empty on failure.
    std::optional<std::string> Download(const std::string& url) {
        size_t path = url.find("/blobs/");
        if (path == std::string::npos) return std::nullopt;
        auto res = http.Get(url.substr(path).c_str());
        if (!res || res->status != 200) return std::nullopt;
        return res->body;
    }

    httplib::Client http;
    std::string entityToken;
};

// Uses the steady clock, so changes to the system time do not distort a measurement.
inline double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

}  // namespace bench
