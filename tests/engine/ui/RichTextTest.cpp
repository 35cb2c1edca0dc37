// Rich-text tags parsed into runs; shown literally when rich text is off.
#include "engine/ui/RichText.h"

#include "UiTestSupport.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTest.h"

namespace engine::ui::testing {
namespace {

// Feeds tagged strings to RichTextParser and checks the runs Parse returns and the plain text
// StripTags leaves. With rich text off, Parse gives the typed string back as one unstyled run. The
// last test then follows the same switch through a Text component, in its displayed text and its
// width.
TEST(RichTextParserTest, TagsBecomeStyledRuns) {
    auto runs = RichTextParser::Parse(
        "Hi <b>bold <i>both</i></b><color=#FF000080>red</color><size=30>big</size>"
        "<sprite=2><sprite name=\"star\">!",
        true);
    ASSERT_EQ(runs.size(), 8u);
    EXPECT_EQ(runs[0].text, "Hi ");
    EXPECT_TRUE(runs[1].bold && !runs[1].italic);
    EXPECT_EQ(runs[1].text, "bold ");
    EXPECT_TRUE(runs[2].bold && runs[2].italic);
    EXPECT_EQ(runs[3].text, "red");
    EXPECT_TRUE(runs[3].hasColor);
    EXPECT_FLOAT_EQ(runs[3].color.r, 1.0f);
    // The last two of the eight hex digits are alpha: 80 is 128, about 0.502.
    EXPECT_NEAR(runs[3].color.a, 128 / 255.0f, 1e-6f);
    EXPECT_FALSE(runs[3].bold);
    EXPECT_EQ(runs[4].text, "big");
    EXPECT_FLOAT_EQ(runs[4].size, 30.0f);
    EXPECT_EQ(runs[5].spriteIndex, 2);
    EXPECT_EQ(runs[6].spriteName, "star");
    EXPECT_EQ(runs[7].text, "!");
    EXPECT_FALSE(runs[7].hasColor);
}

TEST(RichTextParserTest, WhatIsNotATagStaysText) {
    struct Case {
        const char* in;
        const char* shown;
    };
    // An unknown tag, a bad value or a closing tag with nothing open stays as text, while a valid
    // opening tag is removed even if never closed. In the last case the first < must not swallow
    // the <b> after it.
    for (const Case& c : {Case{"a < b > c", "a < b > c"}, Case{"<u>under</u>", "<u>under</u>"},
                          Case{"<color=nope>x</color>", "<color=nope>x</color>"},
                          Case{"x</b>", "x</b>"}, Case{"<size=abc>s", "<size=abc>s"},
                          Case{"<b>unclosed", "unclosed"}, Case{"1<2<b>3</b>", "1<23"}}) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(RichTextParser::StripTags(c.in), c.shown);
    }
}

class RichTextOffTest : public UiFixture {};

TEST_F(RichTextOffTest, PlayerTextWithRichTextOffShowsTheTags) {
    const std::string typed = "<color=#FF0000>GG</color> <b>me</b>";
    auto runs = RichTextParser::Parse(typed, false);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, typed);
    EXPECT_FALSE(runs[0].hasColor || runs[0].bold);

    GameObject* go = DefaultControls::CreateText(CanvasRect(), "Title", typed, 24, {2000, 40});
    auto* text = go->GetComponent<Text>();
    EXPECT_EQ(UiTest::DisplayedTextOf("Title"), "GG me");
    // Measured while the tags are still hidden, because SetRichText(false) changes the width: 35
    // characters are then laid out instead of 5.
    float styledWidth = text->PreferredWidth();
    text->SetRichText(false);
    EXPECT_EQ(UiTest::DisplayedTextOf("Title"), typed);
    EXPECT_EQ(UiTest::TextOf("Title"), typed);
    // The literal tags take room on the line.
    EXPECT_GT(text->PreferredWidth(), styledWidth * 2);
}

}  // namespace
}  // namespace engine::ui::testing
