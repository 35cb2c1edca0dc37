// InputField: content filters, character limit, typing and end of editing.
#include "engine/ui/InputField.h"

#include <vector>

#include "UiTestSupport.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/UiTest.h"

namespace engine::ui::testing {
namespace {

// Feeds text to an input field in three ways, by setting it from code, by typing into it directly
// and through injected keyboard input, and checks what the field keeps. Changes and finished edits
// are recorded in two separate lists. Typing needs a focused field, which the tests get by
// clicking it first, and injected input takes effect only when the harness steps a frame.
class InputFieldTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        field = DefaultControls::CreateInputField(CanvasRect(), "Name")->GetComponent<InputField>();
        field->OnValueChanged().AddListener([this](const std::string& s) { changes.push_back(s); });
        field->OnEndEdit().AddListener([this](const std::string& s) { ends.push_back(s); });
    }
    InputField* field = nullptr;
    std::vector<std::string> changes, ends;
};

TEST_F(InputFieldTest, TextIsFilteredByContentTypeAndLimit) {
    struct Case {
        InputField::ContentType type;
        int limit;
        const char* in;
        const char* out;
    };
    using T = InputField::ContentType;
    // A limit of 0 means no limit. The limit counts characters and not bytes: three two-byte
    // letters cut to 2 leave four bytes. A minus is kept only at the front, so "-12a-3" gives
    // "-123", and only the first decimal point survives.
    for (const Case& c :
         {Case{T::Standard, 0, "a\nb", "ab"}, Case{T::Standard, 3, "abcdef", "abc"},
          Case{T::Standard, 2, "\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9"},
          Case{T::IntegerNumber, 0, "-12a-3", "-123"}, Case{T::DecimalNumber, 0, "1.2.3", "1.23"},
          Case{T::Alphanumeric, 0, "a-b c1", "abc1"}}) {
        SCOPED_TRACE(c.in);
        // Limit and type are set before the text, so the text is filtered by this row's rules.
        field->SetCharacterLimit(c.limit);
        field->SetContentType(c.type);
        field->SetText(c.in);
        EXPECT_EQ(field->GetText(), c.out);
    }
    changes.clear();
    // Setting the text it already has raises no event, and neither does the quiet setter after it.
    field->SetText(field->GetText());  // unchanged
    field->SetTextWithoutNotify("5");
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(UiTest::TextOf("Name/Text"), "5");
}

TEST_F(InputFieldTest, TypingWhileFocusedThenReturnEndsTheEdit) {
    field->SetCharacterLimit(5);
    UiTest::Click("Name");
    ASSERT_TRUE(field->IsFocused());
    field->ProcessTypedText("<b>hello");
    // The markup counts towards the limit of 5: three characters for the tag leave room for "he".
    EXPECT_EQ(field->GetText(), "<b>he");
    // Typed markup is shown as typed.
    EXPECT_EQ(UiTest::DisplayedTextOf("Name/Text"), "<b>he");
    InputInjector::KeyDown(KeyCode::Backspace);
    harness.Step();
    InputInjector::KeyUp(KeyCode::Backspace);
    EXPECT_EQ(field->GetText(), "<b>h");
    InputInjector::KeyDown(KeyCode::Return);
    harness.Step();
    InputInjector::KeyUp(KeyCode::Return);
    EXPECT_FALSE(field->IsFocused());
    // Return ends the edit once, with the text as it stood after the backspace.
    EXPECT_EQ(ends, std::vector<std::string>{"<b>h"});
    EXPECT_EQ(changes.back(), "<b>h");
}

TEST_F(InputFieldTest, KeyboardTextReachesOnlyAFocusedField) {
    InputInjector::TextInput("ab");
    harness.Step();
    EXPECT_EQ(field->GetText(), "");  // not focused yet

    UiTest::Click("Name");
    ASSERT_TRUE(field->IsFocused());
    InputInjector::TextInput("Jo");
    // No frame passes between the two calls, so both pieces must arrive together and in order.
    InputInjector::TextInput("\xC3\xA9");  // a two-byte character typed in the same frame
    harness.Step();
    // The earlier "ab" was dropped and not saved up until the field gained focus.
    EXPECT_EQ(field->GetText(), "Jo\xC3\xA9");
    harness.Step();  // typed text lasts one frame
    EXPECT_EQ(field->GetText(), "Jo\xC3\xA9");
}

}  // namespace
}  // namespace engine::ui::testing
