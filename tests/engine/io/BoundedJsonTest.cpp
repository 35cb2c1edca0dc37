// Bounded JSON parsing: the nesting limit, the tree-memory bound, and the field serialiser's
// use of both.
#include "engine/io/BoundedJson.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/io/JsonSerializer.h"

namespace engine {
namespace {

std::string Nested(int levels) {
    return std::string(size_t(levels), '[') + std::string(size_t(levels), ']');
}

// `count` copies of `element` in one array.
std::string Flood(const std::string& element, size_t count) {
    std::string text = "[";
    text.reserve(count * (element.size() + 1) + 2);
    for (size_t i = 0; i < count; ++i) {
        if (i) text += ',';
        text += element;
    }
    return text + "]";
}

TEST(BoundedJsonTest, NestingUpToTheLimitReadsAndOneLevelMoreIsRefused) {
    nlohmann::json out;
    std::string error;
    EXPECT_TRUE(ParseJsonBounded(Nested(128), out, &error));
    EXPECT_TRUE(ParseJsonBounded(R"({"a":)" + Nested(127) + "}", out, &error));
    for (const std::string& text : {Nested(129), R"({"a":)" + Nested(128) + "}", Nested(100000)}) {
        EXPECT_FALSE(ParseJsonBounded(text, out, &error)) << text.size();
        EXPECT_TRUE(out.is_discarded());
        EXPECT_NE(error.find("deeper than 128"), std::string::npos) << error;
    }
    // Brackets inside strings are text, not nesting.
    EXPECT_TRUE(ParseJsonBounded("[\"" + std::string(1000, '[') + "\"]", out));
}

TEST(BoundedJsonTest, FloodsPastTheMemoryBoundAreRefused) {
    // 16 MiB of each kind of small element: each would cost far more than the text as a tree.
    for (const std::string& element : {"[]", "{}", "\"\"", "0", "{\"k\":null}"}) {
        std::string text = Flood(element, (16u << 20) / (element.size() + 1));
        nlohmann::json out;
        std::string error;
        EXPECT_FALSE(ParseJsonBounded(text, out, &error)) << element;
        EXPECT_NE(error.find("too large"), std::string::npos) << error;
    }
    // Ordinary documents well inside the bound read, ordered ones too.
    nlohmann::ordered_json ordered;
    EXPECT_TRUE(ParseJsonBounded(Flood("{\"a\":1,\"b\":[1,2,3],\"c\":\"text\"}", 20000), ordered));
    EXPECT_EQ(ordered.size(), 20000u);
    // A tighter bound refuses what the default takes.
    JsonLimits tight;
    tight.maxTreeBytes = 1024;
    EXPECT_FALSE(ParseJsonBounded(Flood("0", 100), ordered, nullptr, tight));
}

TEST(BoundedJsonTest, InvalidTextIsRefusedWithAReason) {
    for (const char* text : {"", "[1,2", "{\"a\" 1}", "[1] [2]", "nul"}) {
        nlohmann::json out;
        std::string error;
        EXPECT_FALSE(ParseJsonBounded(text, out, &error)) << text;
        EXPECT_FALSE(error.empty());
    }
    EXPECT_TRUE(ParseJsonBounded<nlohmann::json>("[1]").is_array());
    EXPECT_TRUE(ParseJsonBounded<nlohmann::json>("[1").is_discarded());
}

struct Holder {
    std::vector<std::vector<int>> lists;
    AIM_FIELDS(Holder, lists)
};

TEST(BoundedJsonTest, TheFieldSerialiserRefusesDeepAndFloodedTextAsJsonError) {
    EXPECT_THROW(FromJson<Holder>(R"({"lists":)" + Nested(100000) + "}"), JsonError);
    EXPECT_THROW(FromJson<Holder>(R"({"lists":)" + Flood("[]", 5000000) + "}"), JsonError);
    EXPECT_EQ(FromJson<Holder>(R"({"lists":[[1,2],[]]})").lists.size(), 2u);
}

}  // namespace
}  // namespace engine
