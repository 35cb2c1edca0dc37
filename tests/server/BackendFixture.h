// Test fixture: the stand-in server on a free loopback port, and the real client pointed at it.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <variant>

#include "engine/io/KeyValueStore.h"
#include "engine/net/BackendClient.h"
#include "engine/net/Http.h"
#include "engine/testing/Harness.h"
#include "engine/testing/RealTimeSteps.h"
#include "server/UgcServer.h"

namespace server::testing {

using namespace engine::backend;

// Lets a test call the callback-based client as if it were blocking, against a server running in
// the same process. SetUp starts the server and stores its address under the key the client reads;
// each helper then starts a call and steps the harness until a callback has filled in an Outcome.
// Login acts for the whole client, so later calls run as the player who logged in last. Upload
// chains the calls needed to get a stored item, and Search fetches one page.
template <class T>
struct Outcome {
    std::optional<T> value;
    std::optional<BackendError> error;
    // This asks whether the optionals are filled, not what they hold, so an Outcome<bool> holding
    // false would also count as done.
    bool Done() const { return value || error; }
};

class BackendFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Stored settings are cleared first, so nothing left by an earlier test reaches this
        // client.
        engine::KeyValueStore::ResetForTests();
        ServerOptions options;
        // Port 0 lets the system pick a free port, so the address is known only after Start and is
        // stored after it.
        options.port = 0;
        options.dataFolder = harness.TempRoot() + "/server";
        ugc = std::make_unique<UgcServer>(options);
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(ugc->Start());
        engine::KeyValueStore::SetString(BackendClient::kBaseUrlKey, ugc->BaseUrl());
    }

    void TearDown() override {
        engine::Http::CancelAll();  // closes kept connections, which would hold the server
        ugc->Stop();
        // The stored address is dropped last, so that no later test talks to a stopped server.
        engine::KeyValueStore::ResetForTests();
    }

    bool StepUntil(const std::function<bool()>& condition, double seconds = 10) {
        // The limit is in real time, since answers cross a real socket and do not follow the
        // harness clock. The result is false if the time runs out.
        return engine::StepUntilRealTime(harness, condition, seconds);
    }

    // Runs one call to its end: `start(onSuccess, onError)`.
    template <class T, class Start>
    Outcome<T> Await(Start start) {
        // T has to be named by the caller, as in Await<LoginResult>, because it appears only in
        // the result and the callbacks.
        Outcome<T> out;
        start([&](const T& v) { out.value = v; }, [&](const BackendError& e) { out.error = e; });
        EXPECT_TRUE(StepUntil([&] { return out.Done(); })) << "no answer";
        return out;
    }

    Outcome<bool> AwaitDone(const std::function<void(DoneCallback, ErrorCallback)>& start) {
        Outcome<bool> out;
        // Calls of this kind succeed without a value, so true merely marks success; callers look
        // at error to tell the outcomes apart.
        start([&] { out.value = true; }, [&](const BackendError& e) { out.error = e; });
        EXPECT_TRUE(StepUntil([&] { return out.Done(); })) << "no answer";
        return out;
    }

    LoginResult Login(const std::string& deviceId) {
        AndroidDeviceLoginRequest request;
        request.AndroidDeviceId = deviceId;
        request.AndroidDevice = "Desktop";
        request.OS = "Linux";
        auto out = Await<LoginResult>([&](auto ok, auto fail) {
            BackendClient::LoginWithAndroidDeviceID(request, ok, fail);
        });
        EXPECT_TRUE(out.value) << (out.error ? out.error->GenerateErrorReport() : "");
        // A failed login is recorded as a test failure and yields an empty result, so the caller
        // carries on.
        return out.value.value_or(LoginResult{});
    }

    engine::HttpResponse Put(const std::string& url, const std::string& bytes) {
        std::optional<engine::HttpResponse> result;
        engine::Http::Put(url, std::vector<uint8_t>(bytes.begin(), bytes.end()),
                          {{"comp", "blob"}, {"x-ms-blob-type", "blockblob"}}, 10000,
                          [&](const engine::HttpResponse& r) { result = r; });
        EXPECT_TRUE(StepUntil([&] { return result.has_value(); }));
        // With no answer the caller gets a default response, so tests should check responseCode as
        // well as the body.
        return result.value_or(engine::HttpResponse{});
    }

    // Any HTTP status is returned as it came, which lets tests assert a 404.
    engine::HttpResponse Get(const std::string& url) {
        std::optional<engine::HttpResponse> result;
        engine::Http::Get(url, nullptr, [&](const engine::HttpResponse& r) { result = r; });
        EXPECT_TRUE(StepUntil([&] { return result.has_value(); }));
        return result.value_or(engine::HttpResponse{});
    }

    // Uploads one file and publishes (or only drafts) an item holding it.
    CatalogItem Upload(const std::string& title, const std::string& contentType,
                       const std::string& bytes, bool publish = true) {
        auto urls = Await<std::vector<UploadUrl>>([&](auto ok, auto fail) {
            BackendClient::CreateUploadUrls({title + ".bin"}, ok, fail);
        });
        EXPECT_TRUE(urls.value && urls.value->size() == 1);
        // This function returns a value, so ASSERT cannot be used; the early return keeps front()
        // off an empty list.
        if (!urls.value || urls.value->empty()) return {};
        const UploadUrl& url = urls.value->front();
        // The bytes go up before the item is created, so the item never refers to content that has
        // not been stored.
        EXPECT_EQ(Put(url.Url, bytes).responseCode, 201);
        CatalogItem item;
        item.Type = "ugc";
        item.Title["NEUTRAL"] = title;
        item.Description["NEUTRAL"] = "About " + title;
        item.ContentType = contentType;
        item.DisplayVersion = "1.0.0";
        // The id from the upload URL ties the item to the stored bytes.
        item.Contents.push_back({url.Id, "TaskOfficialCustom", url.Url});
        auto created = Await<CatalogItem>(
            [&](auto ok, auto fail) { BackendClient::CreateDraftItem(item, publish, ok, fail); });
        EXPECT_TRUE(created.value) << (created.error ? created.error->GenerateErrorReport() : "");
        return created.value.value_or(CatalogItem{});
    }

    // An empty token asks for the first page; to go on, pass the ContinuationToken of the page
    // before.
    Outcome<ItemPage> Search(const std::string& filter, const std::string& orderBy, int count,
                             const std::string& token = "", const std::string& phrase = "",
                             const std::string& select = "contents") {
        SearchItemsRequest request;
        request.Count = count;
        request.Filter = filter;
        request.OrderBy = orderBy;
        request.ContinuationToken = token;
        request.Search = phrase;
        request.Select = select;
        return Await<ItemPage>(
            [&](auto ok, auto fail) { BackendClient::SearchItems(request, ok, fail); });
    }

    static std::vector<std::string> Titles(const ItemPage& page) {
        std::vector<std::string> titles;
        // at() throws if an item has no NEUTRAL title, so the test fails rather than comparing an
        // empty string.
        for (auto& item : page.Items) titles.push_back(item.Title.at("NEUTRAL"));
        return titles;
    }

    // Declared before the server so that it is destroyed after it: the server's data folder lies
    // under the harness's temporary root.
    engine::Harness harness;
    std::unique_ptr<UgcServer> ugc;
};

}  // namespace server::testing
