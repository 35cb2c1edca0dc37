// Two-language text switch: English captured on enable, Japanese by system language.
#include "menus/locale/LocalizeText.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/FakeApplication.h"
#include "engine/testing/Harness.h"
#include "engine/ui/DefaultControls.h"

namespace {

using engine::GameObject;
using engine::ui::DefaultControls;

// Builds a text label with a LocalizeText on it, changes the fake system language and checks what
// the label shows after a frame. The component takes the label's own text as English when it is
// enabled, and the stepped frame is what applies a language.
class LocalizeTextTest : public ::testing::Test {
protected:
    LocalizeText* Make(const std::string& japaneseText) {
        GameObject* canvas = DefaultControls::CreateCanvas("Canvas");
        GameObject* go = DefaultControls::CreateText(canvas->GetTransform(), "Label", "Start");
        // The object is off while the component is added, so the Japanese text is in place before
        // enabling captures "Start".
        go->SetActive(false);
        auto* c = go->AddComponent<LocalizeText>();
        c->japanese.text = japaneseText;
        go->SetActive(true);
        text = go->GetComponent<engine::ui::Text>();
        return c;
    }
    engine::Harness harness;
    engine::FakeApplication app;
    engine::ui::Text* text = nullptr;
};

TEST_F(LocalizeTextTest, FollowsTheSystemLanguageEveryFrame) {
    app.SetSystemLanguage("ja");
    auto* c = Make("スタート");
    EXPECT_EQ(c->english.text, "Start");
    harness.Step();
    EXPECT_EQ(text->GetText(), "スタート");
    app.SetSystemLanguage("en");
    harness.Step();
    EXPECT_EQ(text->GetText(), "Start");
}

TEST_F(LocalizeTextTest, EmptyJapaneseLeavesTheElementAlone) {
    app.SetSystemLanguage("ja");
    Make("");
    // Written after enabling, so a component that restored its captured text would be caught.
    text->SetText("Set elsewhere");
    harness.Step();
    EXPECT_EQ(text->GetText(), "Set elsewhere");
}

}  // namespace
