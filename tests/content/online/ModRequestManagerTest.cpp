// Upload jobs and downloads against a scripted backend that records every request.
#include "content/online/ModRequestManager.h"

#include <gtest/gtest.h>

#include <thread>

#include "content/online/UgcUploadHelper.h"
#include "engine/core/GameObject.h"
#include "engine/io/Files.h"
#include "engine/io/KeyValueStore.h"
#include "engine/net/BackendClient.h"
#include "engine/net/Http.h"
#include "engine/testing/Harness.h"
#include "engine/testing/RealTimeSteps.h"
#include "tests/engine/net/ScriptedHttpPeer.h"

namespace {

using engine::backend::BackendClient;
using engine::backend::BackendError;
using engine::backend::CatalogItem;
using engine::backend::Json;
using engine::testing::ScriptedHttpPeer;

// Takes the text between the first two spaces of the request line: "PUT /blob/a.oct?sig=x
// HTTP/1.1" gives "/blob/a.oct?sig=x", with the query still on it.
std::string PathOf(const std::string& request) {
    size_t a = request.find(' ');
    size_t b = request.find(' ', a + 1);
    return request.substr(a + 1, b - a - 1);
}

// Cuts at the first blank line, so line breaks inside the body are kept. The 4 skips the blank
// line's own "\r\n\r\n"; a request without one gives "".
std::string BodyOf(const std::string& request) {
    size_t head = request.find("\r\n\r\n");
    return head == std::string::npos ? "" : request.substr(head + 4);
}

// Wraps data in the code, status and data object that the client expects around each successful
// backend answer.
std::string Envelope(const Json& data) {
    return ScriptedHttpPeer::Reply(200,
                                   Json{{"code", 200}, {"status", "OK"}, {"data", data}}.dump());
}

// Has no behaviour of its own; it only gives the download test a component to start coroutines on.
struct Runner : engine::Component {};

// A test calls StartBackend, starts a job built by Job, steps frames until Ends shows an outcome,
// and then reads from the peer which requests arrived and in what order.
class ModRequestManagerTest : public ::testing::Test {
protected:
    void SetUp() override { engine::KeyValueStore::ResetForTests(); }
    void TearDown() override {
        // Runs while the peer is still alive, since members are destroyed after TearDown; no
        // transfer is left when the peer goes.
        engine::Http::CancelAll();
        engine::KeyValueStore::ResetForTests();
    }

    // A backend that hands out upload URLs on itself, takes PUTs (failing those whose path
    // holds `failPut`), and creates the item.
    void StartBackend(std::vector<std::string> urlFileNames, std::string failPut = "") {
        // The name list and failPut are captured by value, because the handler keeps answering
        // after StartBackend has returned.
        peer = std::make_unique<ScriptedHttpPeer>([this, urlFileNames, failPut](
                                                      ScriptedHttpPeer& p, int fd,
                                                      const std::string& req) {
            std::string path = PathOf(req);
            if (path == "/Client/LoginWithCustomID") {
                ScriptedHttpPeer::Send(
                    fd,
                    Envelope({{"SessionTicket", "s"},
                              {"PlayFabId", "P1"},
                              {"EntityToken",
                               {{"EntityToken", "e"},
                                {"Entity", {{"Id", "E1"}, {"Type", "title_player_account"}}}}}}));
            } else if (path == "/Catalog/CreateUploadUrls") {
                // The URLs follow urlFileNames and not the names in the request, which lets a test
                // hand out a name the job does not hold. Ids come from the position: "file0",
                // "file1".
                Json urls = Json::array();
                for (size_t i = 0; i < urlFileNames.size(); ++i)
                    urls.push_back({{"FileName", urlFileNames[i]},
                                    {"Id", "file" + std::to_string(i)},
                                    {"Url", p.Url("/blob/" + urlFileNames[i] + "?sig=x")}});
                ScriptedHttpPeer::Send(fd, Envelope({{"UploadUrls", urls}}));
            } else if (path.rfind("/blob/", 0) == 0) {
                // The empty check has to come first: find("") matches at 0 in any path, so without
                // it the default failPut would fail each PUT.
                bool fail = !failPut.empty() && path.find(failPut) != std::string::npos;
                ScriptedHttpPeer::Send(fd, ScriptedHttpPeer::Reply(fail ? 500 : 201, ""));
            } else if (path == "/Catalog/CreateDraftItem") {
                // Sends the submitted item back with an id added, so a test can recognise the
                // created item in the complete callback.
                Json item = Json::parse(BodyOf(req))["Item"];
                item["Id"] = "NEWITEM";
                ScriptedHttpPeer::Send(fd, Envelope({{"Item", item}}));
            } else {
                ScriptedHttpPeer::Send(fd, ScriptedHttpPeer::Reply(404, ""));
            }
        });
        // The address must be set before the login below, which makes that login request 0 in the
        // peer's list; the tests count the upload's requests from 1.
        engine::KeyValueStore::SetString(BackendClient::kBaseUrlKey, peer->Url(""));
        bool done = false;
        // Both callbacks set done, so the wait ends on either outcome and does not run to its time
        // limit after a refused login.
        BackendClient::LoginWithCustomID(
            {"me"}, [&](auto&) { done = true; }, [&](auto&) { done = true; });
        ASSERT_TRUE(StepUntil([&] { return done; }));
    }

    bool StepUntil(const std::function<bool()>& condition, double seconds = 10) {
        return engine::StepUntilRealTime(harness, condition, seconds);
    }

    std::string WriteFile(const std::string& name, const std::string& bytes) {
        std::string path = harness.TempRoot() + "/" + name;
        // Copied through iterators, so zero bytes in the content reach the file.
        engine::Files::WriteAllBytes(path, std::vector<uint8_t>(bytes.begin(), bytes.end()));
        return path;
    }

    // Paths in the order the peer recorded them, with the login first and queries included.
    std::vector<std::string> Paths() {
        std::vector<std::string> out;
        for (auto& r : peer->Requests()) out.push_back(PathOf(r));
        return out;
    }

    // Counts instead of flags, so that a callback running twice for one job shows up as 2.
    struct Ends {
        int completes = 0, errors = 0;
        std::optional<CatalogItem> item;
        std::optional<BackendError> error;
    };

    // The callbacks keep a reference to ends, so it must outlive the job. Tests declare it before
    // the job and wait for an outcome before it leaves scope.
    std::shared_ptr<UgcUploadInfo> Job(Ends& ends, std::vector<UgcFile> files) {
        auto job = std::make_shared<UgcUploadInfo>();
        job->title = "My task";
        job->description = "Hard";
        job->contentType = "CustomTask";
        job->displayVersion = "1.0.0";
        job->ugcFiles = std::move(files);
        job->uploadCompleteCallback = [&ends](const CatalogItem& i) {
            ++ends.completes;
            ends.item = i;
        };
        // The error is empty when a file step failed, so the count and not the error tells whether
        // the job failed.
        job->uploadErrorCallback = [&ends](const std::optional<BackendError>& e) {
            ++ends.errors;
            ends.error = e;
        };
        return job;
    }

    engine::Harness harness;
    std::unique_ptr<ScriptedHttpPeer> peer;
};

TEST_F(ModRequestManagerTest, TwoFilesArePutUnchangedThenOneItemNamesBoth) {
    StartBackend({"a.oct", "b.opl"});
    // The length 12 is needed because the text starts with a zero byte; without it the string
    // would be empty. The zero, the 0xff and the line break check that the bytes are sent
    // unchanged.
    std::string bytesA("\x00\x01\xff\r\n binary", 12), bytesB = "second file";
    Ends ends;
    ModRequestManager::StartUploadFiles(
        Job(ends, {UgcFile("TaskOfficialCustom", WriteFile("a.oct", bytesA)),
                   UgcFile("Playlist", WriteFile("b.opl", bytesB))}));
    ASSERT_TRUE(StepUntil([&] { return ends.completes + ends.errors > 0; }));
    EXPECT_EQ(ends.completes, 1);
    EXPECT_EQ(ends.errors, 0);
    ASSERT_TRUE(ends.item);
    EXPECT_EQ(ends.item->Id, "NEWITEM");

    auto requests = peer->Requests();
    auto paths = Paths();
    // One login, one URL request, two PUTs and one item.
    ASSERT_EQ(paths.size(), 5u);
    EXPECT_EQ(paths[1], "/Catalog/CreateUploadUrls");
    EXPECT_EQ(paths[4], "/Catalog/CreateDraftItem");  // only once both PUTs were answered
    // The two PUTs may arrive in either order, so each is matched to its bytes by its path.
    for (int i : {2, 3}) {
        const std::string& put = requests[size_t(i)];
        EXPECT_EQ(put.rfind("PUT ", 0), 0u);
        // The line breaks on both sides match a whole header line, so "comp: blob" inside some
        // other header would not count.
        EXPECT_NE(put.find("\r\ncomp: blob\r\n"), std::string::npos);
        EXPECT_NE(put.find("\r\nx-ms-blob-type: blockblob\r\n"), std::string::npos);
        EXPECT_LT(put.find("\r\ncomp: blob"), put.find("\r\nx-ms-blob-type"));
        EXPECT_EQ(BodyOf(put), PathOf(put).find("a.oct") != std::string::npos ? bytesA : bytesB);
    }
    Json urlRequest = Json::parse(BodyOf(requests[1]));
    // The request carries bare file names in job order, without the folders the files were read
    // from.
    EXPECT_EQ(urlRequest["Files"], Json::parse(R"([{"FileName":"a.oct"},{"FileName":"b.opl"}])"));
    Json draft = Json::parse(BodyOf(requests[4]));
    // One request both creates and publishes the item; with five requests in all, no separate
    // publish call follows.
    EXPECT_EQ(draft["Publish"], true);
    const Json& item = draft["Item"];
    EXPECT_EQ(item["Type"], "ugc");
    // Title and description go out as maps from language to text, here with the single key
    // NEUTRAL.
    EXPECT_EQ(item["Title"], Json::parse(R"({"NEUTRAL":"My task"})"));
    EXPECT_EQ(item["Description"], Json::parse(R"({"NEUTRAL":"Hard"})"));
    EXPECT_EQ(item["ContentType"], "CustomTask");
    EXPECT_EQ(item["DisplayVersion"], "1.0.0");
    // A job without tags sends an empty list, not null and not a missing key.
    EXPECT_EQ(item["Tags"], Json::array());
    ASSERT_EQ(item["Contents"].size(), 2u);
    // Each content joins two sources: Id and Url come from the answer to CreateUploadUrls, Type
    // comes from the UgcFile with that name. The order is that of the job's files.
    EXPECT_EQ(item["Contents"][0]["Id"], "file0");
    EXPECT_EQ(item["Contents"][0]["Type"], "TaskOfficialCustom");
    EXPECT_EQ(item["Contents"][0]["Url"], peer->Url("/blob/a.oct?sig=x"));
    EXPECT_EQ(item["Contents"][1]["Id"], "file1");
    EXPECT_EQ(item["Contents"][1]["Type"], "Playlist");
}

TEST_F(ModRequestManagerTest, FileStepFailuresEndTheJobOnceWithoutAnItem) {
    struct Case {
        const char* name;
        std::vector<std::string> urlNames;
        std::string failPut;
        bool secondFileMissing;
        // How many requests must reach /blob/. When one PUT fails, both were still sent, so 2.
        // When b.opl cannot be read, a.oct was already on its way, so 1.
        size_t puts;
    };
    for (const Case& c : {
             // The answer names a file the job does not hold: no PUT for it or after it.
             Case{"unknown name", {"x.oct", "a.oct"}, "", false, 0},
             Case{"one PUT fails", {"a.oct", "b.opl"}, "b.opl", false, 2},
             Case{"file cannot be read", {"a.oct", "b.opl"}, "", true, 1},
         }) {
        SCOPED_TRACE(c.name);
        // Each case gets its own peer and a new login, so the recorded paths belong to this case
        // alone.
        StartBackend(c.urlNames, c.failPut);
        std::string b = harness.TempRoot() + "/b.opl";
        // The temporary root is shared by all cases, and an earlier case leaves b.opl there; the
        // unreadable-file case needs it gone.
        std::filesystem::remove(b);
        if (!c.secondFileMissing) WriteFile("b.opl", "B");
        Ends ends;
        ModRequestManager::StartUploadFiles(
            Job(ends,
                {UgcFile("TaskOfficialCustom", WriteFile("a.oct", "A")), UgcFile("Playlist", b)}));
        ASSERT_TRUE(StepUntil([&] { return ends.errors > 0; }));
        harness.StepFrames(30);  // let any other transfer of the job finish
        // Frames alone may pass faster than an answer travels. The sleep gives it real time to
        // arrive and the frames after it deliver it, so a second error or a late item would be
        // counted below.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        harness.StepFrames(5);
        EXPECT_EQ(ends.errors, 1);
        EXPECT_EQ(ends.completes, 0);
        EXPECT_FALSE(ends.error);  // a file step carries no backend error
        auto paths = Paths();
        EXPECT_EQ(std::count(paths.begin(), paths.end(), "/Catalog/CreateDraftItem"), 0);
        EXPECT_EQ(size_t(std::count_if(paths.begin(), paths.end(),
                                       [](auto& p) { return p.rfind("/blob/", 0) == 0; })),
                  c.puts);
        // Cancelled before the peer and this case's Ends go away, since the job's callbacks refer
        // to Ends.
        engine::Http::CancelAll();
        peer.reset();
    }
}

TEST_F(ModRequestManagerTest, DownloadReportsProgressThenTheFirstContentsBytes) {
    // Only "/first" has a body. Any other path gets a 404, so fetching the second content instead
    // would fail the first case.
    ScriptedHttpPeer blobs([](ScriptedHttpPeer&, int fd, const std::string& req) {
        bool ok = PathOf(req) == "/first";
        ScriptedHttpPeer::Send(fd, ScriptedHttpPeer::Reply(ok ? 200 : 404, ok ? "payload" : ""));
    });
    auto* object = engine::GameObject::Create("Downloader");
    auto* runner = object->AddComponent<Runner>();
    struct Case {
        const char* name;
        std::vector<engine::backend::CatalogContent> contents;
        // No value means that the callback must receive none either; bytes and type are present or
        // absent together.
        std::optional<std::string> bytes, type;
        // False only for the item without contents, which completes before any progress. A missing
        // blob or a file URL still reports 0 before it fails.
        bool progress;
    };
    for (const Case& c : {
             Case{"first content",
                  {{"1", "TaskOfficialCustom", blobs.Url("/first")},
                   {"2", "Other", blobs.Url("/second")}},
                  "payload",
                  "TaskOfficialCustom",
                  true},
             Case{"no content", {}, std::nullopt, std::nullopt, false},
             Case{"missing blob",
                  {{"1", "TaskOfficialCustom", blobs.Url("/gone")}},
                  std::nullopt,
                  std::nullopt,
                  true},
             Case{"not http",
                  {{"1", "TaskOfficialCustom", "file:///etc/passwd"}},
                  std::nullopt,
                  std::nullopt,
                  true},
         }) {
        SCOPED_TRACE(c.name);
        CatalogItem item;
        item.Contents = c.contents;
        std::vector<float> progress;
        int completions = 0;
        std::optional<std::vector<uint8_t>> bytes;
        std::optional<std::string> type;
        runner->StartCoroutine(ModRequestManager::DownloadCatalogItem(
            item, [&](float p) { progress.push_back(p); },
            [&](const auto& b, const auto& t) {
                ++completions;
                bytes = b;
                type = t;
            }));
        ASSERT_TRUE(StepUntil([&] { return completions > 0; }));
        // The completion must come once on success and on failure alike; the extra frames give a
        // second one the chance to show.
        harness.StepFrames(3);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(bytes.has_value(), c.bytes.has_value());
        // Read only when both sides hold a value; a difference in presence has already been
        // reported by the check before.
        if (bytes && c.bytes) EXPECT_EQ(std::string(bytes->begin(), bytes->end()), *c.bytes);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(!progress.empty(), c.progress);
        // Only the first report is fixed, at exactly 0; how many follow depends on the transfer.
        if (!progress.empty()) EXPECT_EQ(progress.front(), 0.0f);
    }
    engine::Object::Destroy(object);
}

TEST_F(ModRequestManagerTest, StagingFolderHoldsOnlyTheNextUpload) {
    std::string staging = UgcUploadHelper::UploadFolderPath();
    // A nested folder next to a loose file shows that clearing goes below the top level.
    engine::Files::CreateDirectories(staging + "/old/deeper");
    WriteFile("x", "old");
    engine::Files::WriteAllBytes(staging + "/stale.oct", std::vector<uint8_t>{1});
    engine::Files::WriteAllBytes(staging + "/old/deeper/f", std::vector<uint8_t>{1});
    std::string source = WriteFile("task.oct", "content");
    UgcUploadHelper::PrepareFilesForUpload({source});
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(staging))
        names.push_back(e.path().filename().string());
    // The iterator lists folders as well as files, so a leftover "old" folder would appear here
    // too.
    EXPECT_EQ(names, std::vector<std::string>{"task.oct"});
    EXPECT_EQ(engine::Files::ReadAllText(staging + "/task.oct"), "content");
    // The source is copied into the staging folder, not moved, so the player's own file stays
    // where it was.
    EXPECT_TRUE(engine::Files::Exists(source));
}

}  // namespace
