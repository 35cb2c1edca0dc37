// Tests for the switched-off text filter, letter-run splitting and the word-list split rule.
#include "content/online/TextFilter.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/io/Base64.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"
#include "menus/widgets/ScrollTextField.h"

namespace {

// Checks that SenticasFilter returns text untouched and reports no matches, whether called
// directly or through the setters that write into UI elements. The helpers behind it still do real
// work and are tested separately: one cuts text into ASCII letter runs with byte offsets, the
// other decodes a Base64 word list and sorts its entries into two lists. The tests share no state
// and can run in any order.
TEST(SenticasFilterTest, PassesEveryTextThroughUnchangedAndFindsNothing) {
    const std::string cases[] = {
        "",
        "letters",
        "Mixed Case Words and 123 digits!",
        "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x80\x81text",  // CJK with U+3001
        "<b>rich</b> <color=#FF0000>markup</color>",
        std::string("embedded\0nul", 12),
        "\xFF\xFE ill-formed bytes",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(SenticasFilter::GetFilteredText(text), text);
        std::vector<SenticasFilter::MatchInfo> matches{{"stale", 3}};
        EXPECT_FALSE(SenticasFilter::ContainsSenticasWord(text, matches));
        EXPECT_TRUE(matches.empty());  // a new list, not the caller's old one
        // For the text "letters" the match passed in really is there at offset 0, and the text
        // must still come back whole.
        EXPECT_EQ(SenticasFilter::ApplyFilter(text, {{"letters", 0}}), text);
    }
}

TEST(SenticasFilterTest, SetFilteredTextWritesTheTextIntoEachElementKind) {
    engine::Harness harness;
    auto* plain = engine::GameObject::Create("Plain")->AddComponent<engine::ui::Text>();
    auto* rich = engine::GameObject::Create("Rich")->AddComponent<engine::ui::Text>();
    rich->SetRichText(true);
    auto* field = engine::GameObject::Create("Field")->AddComponent<ScrollTextField>();
    // The field is created bare, so its inner Text is attached by hand before the filter writes
    // through it.
    field->textObject = engine::GameObject::Create("Inner")->AddComponent<engine::ui::Text>();

    SenticasFilter::SetFilteredText(plain, "plain words");
    SenticasFilter::SetFilteredRichText(rich, "<b>bold</b> words");
    SenticasFilter::SetFilteredText(field, "scrolled words");
    EXPECT_EQ(plain->GetText(), "plain words");
    EXPECT_EQ(rich->GetText(), "<b>bold</b> words");
    EXPECT_EQ(field->Text(), "scrolled words");
}

TEST(SenticasFilterTest, NullElementsAreIgnored) {
    // The cast picks the overload, since a bare nullptr would fit both the Text and the
    // ScrollTextField version. There is nothing to expect afterwards: the test passes if the calls
    // return.
    SenticasFilter::SetFilteredText(static_cast<engine::ui::Text*>(nullptr), "x");
    SenticasFilter::SetFilteredRichText(nullptr, "x");
    SenticasFilter::SetFilteredText(static_cast<ScrollTextField*>(nullptr), "x");
}

TEST(SenticasFilterTest, SplitTextToWordsFindsAsciiLetterRuns) {
    struct Case {
        std::string text;
        std::vector<std::pair<std::string, int>> words;
    };
    // In "Hello, World!" the comma and space take offsets 5 and 6, so World starts at 7. In the
    // last case the accented letter fills bytes 3 and 4 and the space byte 5, which puts ok at 6;
    // counting characters would give 5.
    const Case cases[] = {
        {"", {}},
        {"123 !?", {}},
        {"abc", {{"abc", 0}}},
        {"Hello, World!", {{"Hello", 0}, {"World", 7}}},
        {"a1b2", {{"a", 0}, {"b", 2}}},
        {"snake_case-word", {{"snake", 0}, {"case", 6}, {"word", 11}}},
        // Non-ASCII letters break a run; offsets are bytes of the UTF-8 text.
        {"caf\xC3\xA9 ok", {{"caf", 0}, {"ok", 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto found = SenticasFilter::SplitTextToWords(c.text);
        // The sizes must agree before the loop, which indexes both lists with the same i.
        ASSERT_EQ(found.size(), c.words.size());
        for (size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].Word, c.words[i].first);
            EXPECT_EQ(found[i].Index, c.words[i].second);
        }
    }
}

TEST(SenticasFilterTest, WordListSplitsAtIdeographicCommaBySingleOrMultiByte) {
    const std::string comma = "\xE3\x80\x81";
    const std::string kanji = "\xE6\x97\xA5\xE6\x9C\xAC";
    // Almost all ASCII, but its one two-byte letter sends the whole entry to the multi-byte list.
    // It keeps its capital C there, while BadWord is lower-cased in the single-byte list.
    const std::string accented = "Caf\xC3\xA9";
    // Leading, doubled and trailing separators make empty entries, which are dropped.
    std::string plain =
        comma + "BadWord" + comma + comma + kanji + comma + "x y" + comma + accented + comma;
    std::vector<std::string> single, multi;
    // The text splits into seven pieces, three of them empty, which leaves two entries for each
    // list. A space does not split, so "x y" stays one entry.
    SenticasFilter::SplitWordList(engine::Base64::Encode(plain), single, multi);
    EXPECT_EQ(single, (std::vector<std::string>{"badword", "x y"}));
    EXPECT_EQ(multi, (std::vector<std::string>{kanji, accented}));  // kept as written

    // Both vectors still hold the entries from the call above, so finding them empty shows that
    // undecodable input clears them and does not leave old words behind.
    SenticasFilter::SplitWordList("not base64 !!", single, multi);
    EXPECT_TRUE(single.empty());
    EXPECT_TRUE(multi.empty());
}

// Compares addresses, not contents: each accessor must return a reference to the same list on
// every call, so a reference taken earlier still names the current list.
TEST(SenticasFilterTest, PackagedListsAreStableAcrossReads) {
    const auto* single = &SenticasFilter::SingleByteWords();
    const auto* multi = &SenticasFilter::MultiByteWords();
    EXPECT_EQ(single, &SenticasFilter::SingleByteWords());
    EXPECT_EQ(multi, &SenticasFilter::MultiByteWords());
}

}  // namespace
