// Custom-task records: ids, ".oct" files, "tmdoc_" share codes and the outside inputs they refuse.
#include "content/customtasks/CustomTaskRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <regex>
#include <thread>

#include "engine/io/Base64.h"
#include "engine/io/Deflate.h"
#include "framework/storage/CompressedSerializer.h"
#include "tests/content/customtasks/CustomTaskFixture.h"

namespace {

using Records = CustomTaskRecords;

bool IsNewId(const std::string& id) {
    return std::regex_match(id, std::regex("loc_[0-9A-F]{64}"));
}

Records::RecordPtr Sample(std::string name = "Flick \"fast\"",
                          std::string description = "Line one\nline two") {
    const uint8_t blob[] = {0, 0, 0xC0, 0x3F, 10, 0, 0, 0};
    return Records::Create(std::move(name), std::move(description), "Reflex", blob);
}

// The string form of arbitrary JSON text, as a code from another program would be.
std::string CodeOfJson(const std::string& json) {
    return "tmdoc_" + engine::Base64::Encode(CompressedSerializer::Compress(json));
}

std::string RecordJson(const std::string& name, const std::string& original,
                       const std::string& id) {
    return "{\"taskName\":\"" + name + "\",\"description\":\"\",\"originalTaskId\":\"" + original +
           "\",\"taskId\":\"" + id + "\",\"parameters\":\"\"}";
}

const std::string kGoodId = "loc_" + std::string(64, 'A');

using CustomTaskRecordsTest = CustomTaskFixture;

TEST_F(CustomTaskRecordsTest, NewIdsAreLocAnd64UpperHexAndGivenIdsArePrefixed) {
    auto a = Sample();
    auto b = Sample();
    EXPECT_TRUE(IsNewId(a->TaskId())) << a->TaskId();
    // Made in the same second: the random part tells them apart.
    EXPECT_NE(a->TaskId(), b->TaskId());
    EXPECT_TRUE(IsNewId(Records::Create("n", "", "Reflex", {}, " \t ")->TaskId()));
    EXPECT_EQ(Records::Create("n", "", "Reflex", {}, "ABC")->TaskId(), "loc_ABC");
    EXPECT_EQ(Records::GetSHA256("abc"),
              "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
    // The blob is kept as its Base64 text and decodes back.
    EXPECT_EQ(a->Parameters(), "AADAPwoAAAA=");
    EXPECT_EQ(a->ParameterBytes().size(), 8u);
}

TEST_F(CustomTaskRecordsTest, ShareCodeRoundTripKeepsEveryCharacter) {
    auto record = Sample("Ziel «Übung» \"quoted\" back\\slash", "ünïcødé\nline \"two\"\t\\end");
    std::string code = Records::SerializeToString(*record);
    ASSERT_TRUE(code.starts_with("tmdoc_"));
    auto check = [&](const std::string& text) {
        auto back = Records::DeserializeFromVersionedString(text);
        ASSERT_TRUE(back) << text;
        EXPECT_EQ(back->TaskName(), record->TaskName());
        EXPECT_EQ(back->Description(), record->Description());
        EXPECT_EQ(back->OriginalTaskId(), "Reflex");
        EXPECT_EQ(back->TaskId(), record->TaskId());
        EXPECT_EQ(back->Parameters(), record->Parameters());
    };
    check(code);
    // Pasted from a chat: broken into lines, with spaces and tabs inside and after.
    std::string pasted;
    for (size_t i = 0; i < code.size(); ++i) {
        pasted += code[i];
        if (i % 17 == 5) pasted += "\r\n";
        if (i % 23 == 9) pasted += " \t ";
    }
    check(pasted + "  \n");
    // Anything before the header makes it an old code, which this is not.
    EXPECT_FALSE(Records::DeserializeFromVersionedString(" " + code));
    EXPECT_FALSE(Records::DeserializeFromVersionedString("\n" + code));
}

TEST_F(CustomTaskRecordsTest, FileNamePatternMatch) {
    for (auto [name, match] : std::vector<std::pair<std::string, bool>>{{"a.oct", true},
                                                                        {".oct", true},
                                                                        {"loc_1.oct", true},
                                                                        {"a.ooc", false},
                                                                        {"a.oct.tmp", false},
                                                                        {"aoct", false},
                                                                        {"", false}})
        EXPECT_EQ(Records::FileNamePatternMatch(name), match) << name;
}

TEST_F(CustomTaskRecordsTest, FilesAreSavedLoadedOldestFirstAndRemoved) {
    auto first = Sample("first");
    auto second = Sample("second");
    Records::SaveAsFile(*first);
    // File times tick in steps of a few milliseconds: equal times would leave the order to
    // the directory's.
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
    Records::SaveAsFile(*second);
    EXPECT_TRUE(std::filesystem::exists(Records::FilePath(*first)));
    EXPECT_EQ(std::filesystem::path(Records::FilePath(*first)).filename(),
              first->TaskId() + ".oct");
    auto loaded = Records::LoadAllFromFile();
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0]->TaskName(), "first");
    EXPECT_EQ(loaded[1]->TaskName(), "second");
    // The file holds exactly the bytes a share code carries.
    std::ifstream in(Records::FilePath(*first), std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(Records::SerializeToString(*first), "tmdoc_" + engine::Base64::Encode(bytes));

    EXPECT_TRUE(Records::RemoveFile(*first));
    EXPECT_FALSE(Records::RemoveFile(*first));
    ASSERT_EQ(Records::LoadAllFromFile().size(), 1u);
}

// Outside inputs that must give no record. Each is also placed in the folder as a ".oct" file.
struct BadInput {
    const char* what;
    std::string code;  // a share code; its bytes after the header make the file
};

std::vector<BadInput> BadCodes() {
    std::vector<BadInput> cases;
    cases.push_back({"not Base64", "tmdoc_@@@###"});
    cases.push_back({"Base64 of random bytes",
                     "tmdoc_" + engine::Base64::Encode(std::string("\x13\x99\xfe\x01\x77\x00\xab"
                                                                   "random bytes here"))});
    // Non-final empty stored blocks, over and over: the stream never reaches its end.
    std::string endless;
    for (int i = 0; i < 200; ++i) endless += std::string("\x00\x00\x00\xff\xff", 5);
    cases.push_back({"DEFLATE that never ends", "tmdoc_" + engine::Base64::Encode(endless)});
    cases.push_back(
        {"inflates past 16 MiB", "tmdoc_" + engine::Base64::Encode(engine::Deflate::Compress(
                                                std::string((size_t(16) << 20) + 1024, ' ')))});
    cases.push_back({"JSON array", CodeOfJson("[1,2,3]")});
    cases.push_back({"JSON of the wrong types",
                     CodeOfJson("{\"taskName\":5,\"taskId\":[],\"originalTaskId\":{}}")});
    cases.push_back({"not JSON", CodeOfJson("{\"taskName\":")});
    cases.push_back({"id with a separator", CodeOfJson(RecordJson("n", "Reflex", "loc_../x"))});
    cases.push_back({"id of dots", CodeOfJson(RecordJson("n", "Reflex", ".."))});
    cases.push_back(
        {"id without prefix", CodeOfJson(RecordJson("n", "Reflex", std::string(64, 'A')))});
    cases.push_back(
        {"original id with a separator", CodeOfJson(RecordJson("n", "../Reflex", kGoodId))});
    cases.push_back(
        {"original id with a backslash", CodeOfJson(RecordJson("n", "a\\\\b", kGoodId))});
    cases.push_back({"original id of dots", CodeOfJson(RecordJson("n", "..", kGoodId))});
    cases.push_back({"name over 200 characters",
                     CodeOfJson(RecordJson(std::string(201, 'x'), "Reflex", kGoodId))});
    return cases;
}

TEST_F(CustomTaskRecordsTest, BadShareCodesGiveNoRecord) {
    std::vector<BadInput> cases = BadCodes();
    cases.push_back({"empty", ""});
    cases.push_back({"white space only", " \t\r\n "});
    const std::string good = Records::SerializeToString(*Sample());
    for (size_t n = 0; n < good.size(); ++n) cases.push_back({"truncated", good.substr(0, n)});
    for (const BadInput& c : cases)
        EXPECT_FALSE(Records::DeserializeFromVersionedString(c.code))
            << c.what << ": " << c.code.substr(0, 80);
    // A name of exactly 200 characters (counted as characters, not bytes) is still a name.
    std::string longName;
    for (int k = 0; k < 200; ++k) longName += "\xc3\xbc";
    EXPECT_TRUE(Records::DeserializeFromVersionedString(
        CodeOfJson(RecordJson(longName, "Reflex", kGoodId))));
}

TEST_F(CustomTaskRecordsTest, BadOctFilesAreSkippedWithALogLineAndGoodOnesLoad) {
    auto good1 = Sample("good one");
    auto good2 = Sample("good two");
    Records::SaveAsFile(*good1);
    std::filesystem::create_directories(Folder());
    int i = 0;
    for (const BadInput& c : BadCodes()) {
        std::string text = c.code.substr(6);
        auto bytes = engine::Base64::TryDecode(text);
        std::string raw = bytes ? std::string(bytes->begin(), bytes->end()) : text;
        std::ofstream(Folder() + "/bad" + std::to_string(i++) + ".oct", std::ios::binary) << raw;
    }
    std::ofstream(Folder() + "/empty.oct").close();
    // A good record under another task's file name would outlive its deletion.
    std::filesystem::copy_file(Records::FilePath(*good1), Folder() + "/" + kGoodId + ".oct");
    Records::SaveAsFile(*good2);

    log.clear();
    GameList::InitializeList(TaskDefinitionCollection::LoadFromAssets());
    auto tasks = GameList::GetCustomTasks();
    ASSERT_EQ(tasks.size(), 2u);
    EXPECT_EQ(tasks[0]->TaskName(), "good one");
    EXPECT_EQ(tasks[1]->TaskName(), "good two");
    for (int k = 0; k < i; ++k) {
        std::string file = "bad" + std::to_string(k) + ".oct";
        EXPECT_TRUE(std::any_of(
            log.begin(), log.end(),
            [&](const std::string& line) { return line.find(file) != std::string::npos; }))
            << file << " has a log line";
    }
}

}  // namespace
