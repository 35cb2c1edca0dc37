// HudBuilder: objects, names, layout and event bindings of the HUD and the layout editor.
#include "scenes/hud/HudBuilder.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/AnimatedToggle.h"
#include "game/play/ButtonLayoutUI.h"
#include "game/play/Crosshair.h"
#include "game/play/DesktopPlayInput.h"
#include "game/play/GameButton.h"
#include "game/play/GameUI.h"
#include "game/play/LayoutButton.h"
#include "game/play/PauseUI.h"
#include "scenes/settings/SettingsWindowBuilder.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::ui::CanvasGroup;
using engine::ui::DefaultControls;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;

// Canvas units of a 1920x1080 reference screen, as the title screen uses.
constexpr Vector2 kReference{1920, 1080};
// Applies to the HUD canvas as a whole. The widgets on it are layered by the order BuildHud
// creates them, so moving a block there changes what covers what.
constexpr int kHudSortingOrder = 10;
constexpr int kEditorSortingOrder = 40;
// Hit markers sit 15 to 25 units out on the diagonals; each is a short bar.
constexpr Vector2 kHitMarkerSize{10, 10};
const Color kButtonColour(1, 1, 1, 0.35f);
const Color kPanelColour(0.05f, 0.06f, 0.08f, 0.85f);

// Callers use the result unchecked, so pass only objects that were made with a RectTransform.
RectTransform* RectOf(GameObject* go) {
    return go->GetTransformAs<RectTransform>();
}

// Both anchors and the pivot get the same point, so the position is the gap between that corner of
// the parent and the same corner of the object, and the size is absolute. For example, anchor {0,
// 1}, position {20, -20} and size {260, 40} cover 20 to 280 units from the left edge and 20 to 60
// units down from the top.
GameObject* Place(GameObject* go, Vector2 anchor, Vector2 position, Vector2 size) {
    RectTransform* r = RectOf(go);
    r->SetAnchors(anchor, anchor);
    r->SetPivot(anchor);
    r->SetAnchoredPosition(position);
    r->SetSizeDelta(size);
    return go;
}

// The on-screen buttons' corners: the stored positions are offsets from these (the shoot
// button on the left from the bottom-left corner, the others from the right-hand corners).
Vector2 ButtonAnchor(ButtonType type) {
    switch (type) {
        case ButtonType::ShootLeft:
            return {0, 0};
        case ButtonType::ShootRight:
        case ButtonType::Ads:
            return {1, 0};
        case ButtonType::Settings:
            return {1, 1};
    }
    // Reached only by a value outside the four cases, which is then placed from the centre of the
    // parent.
    return {0.5f, 0.5f};
}

// Each name must keep its six-letter "Button" prefix, because BuildButtonLayoutEditor skips six
// characters to form its own names. The fallback is exactly that prefix, so skipping it gives an
// empty string and stays inside the literal.
const char* ButtonName(ButtonType type) {
    switch (type) {
        case ButtonType::ShootLeft:
            return "ButtonShootLeft";
        case ButtonType::ShootRight:
            return "ButtonShootRight";
        case ButtonType::Ads:
            return "ButtonAds";
        case ButtonType::Settings:
            return "ButtonSettings";
    }
    return "Button";
}

// Light text over a dark strip reads against both the bright walls and the dark ceiling.
constexpr Color kHudTextColour{0.95f, 0.96f, 0.98f, 1.0f};
constexpr Color kHudStripColour{0.0f, 0.0f, 0.0f, 0.45f};

// The text is taken out of raycasts so that a label lying over a button cannot swallow the press.
// The same box serves as the size for creation and for Place, so the two agree.
Text* AddText(engine::Transform* parent, const std::string& name, const std::string& value,
              int size, Vector2 anchor, Vector2 position, Vector2 box,
              engine::ui::TextAnchor align = engine::ui::TextAnchor::MiddleCenter) {
    GameObject* go = DefaultControls::CreateText(parent, name, value, size, box);
    Place(go, anchor, position, box);
    auto* text = go->GetComponent<Text>();
    text->SetAlignment(align);
    text->SetRaycastTarget(false);
    text->SetColor(kHudTextColour);
    return text;
}

// Sets a size but no anchor, so the caller follows up with Place or Stretch where the position
// matters. Raycasts are off, which suits decoration only; something that must be pressed is made
// with CreateImage directly, as BuildGameButton does.
Image* AddImage(engine::Transform* parent, const std::string& name, Color colour, Vector2 size) {
    GameObject* go = DefaultControls::CreateImage(parent, name, size);
    auto* image = go->GetComponent<Image>();
    image->SetColor(colour);
    image->SetRaycastTarget(false);
    return image;
}

// A panel with its own canvas group, so its alpha follows a setting.
CanvasGroup* AddGroup(engine::Transform* parent, const std::string& name, Vector2 anchor,
                      Vector2 position, Vector2 size) {
    GameObject* go = GameObject::Create<RectTransform>(name, parent);
    Place(go, anchor, position, size);
    return go->AddComponent<CanvasGroup>();
}

// The object stays active and only its group is switched off. All three settings are needed: with
// alpha alone at 0, an invisible panel would still catch presses meant for what lies beneath it.
// Showing the panel means reversing all three.
void Hide(CanvasGroup* group) {
    group->SetAlpha(0);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
}

// Returns the Button component rather than the object, so that callers can chain OnClick and
// AddListener onto the call.
engine::ui::Button* AddButton(engine::Transform* parent, const std::string& name,
                              const std::string& label, Vector2 anchor, Vector2 position,
                              Vector2 size) {
    GameObject* go = DefaultControls::CreateButton(parent, name, label, size);
    Place(go, anchor, position, size);
    return go->GetComponent<engine::ui::Button>();
}

// A white disc, for the round crosshair centre.
engine::ui::SpritePtr CircleSprite() {
    // Built on the first call and then shared by the crosshair centre and each game button, so a
    // change to this sprite or its texture shows in all of them.
    static engine::ui::SpritePtr sprite = [] {
        constexpr int n = 64;
        auto texture = std::make_shared<engine::Texture2D>(n, n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // The half unit measures from the middle of the pixel, which keeps the disc
                // symmetric: with n = 64, column 0 gives -31.5 and column 63 gives 31.5.
                float dx = x + 0.5f - n / 2.0f, dy = y + 0.5f - n / 2.0f;
                // The radius is 32, so the limit is 1024. The corner pixel (0, 0) gives 992.25 +
                // 992.25 = 1984.5 and is transparent, while (0, 32) gives 992.25 + 0.25 = 992.5
                // and is white.
                bool inside = dx * dx + dy * dy <= (n / 2.0f) * (n / 2.0f);
                texture->SetPixel(x, y, Color(1, 1, 1, inside ? 1.0f : 0.0f));
            }
        // Runs once, after the loops have set all the pixels and before the sprite is made from
        // the texture.
        texture->Apply();
        return engine::ui::Sprite::Create(texture);
    }();
    return sprite;
}

// The root is a point of zero size at the middle of the canvas, and the parts are its children.
// Arms, centre and their bodies are created with zero size, so nothing of them shows until they
// are given one. Only the black outer images are stored in the component; each white "Body" is
// reachable as the child of its outer image.
Crosshair* BuildCrosshair(engine::Transform* canvas) {
    GameObject* root = GameObject::Create<RectTransform>("Crosshair", canvas);
    Place(root, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* crosshair = root->AddComponent<Crosshair>();
    for (int i = 0; i < 4; ++i) {
        Image* arm =
            AddImage(root->GetTransform(), "Arm" + std::to_string(i), Color::black(), {0, 0});
        AddImage(arm->GetTransform(), "Body", Color::white(), {0, 0});
        crosshair->crosshair.push_back(arm);
    }
    Image* center = AddImage(root->GetTransform(), "Center", Color::black(), {0, 0});
    AddImage(center->GetTransform(), "Body", Color::white(), {0, 0});
    crosshair->center = center;
    crosshair->circleCenter = CircleSprite();
    // The markers start with alpha 0, so they exist from the start but stay invisible until their
    // colour is changed.
    for (int j = 0; j < 4; ++j)
        crosshair->hitMarker.push_back(AddImage(root->GetTransform(),
                                                "HitMarker" + std::to_string(j), Color(1, 1, 1, 0),
                                                kHitMarkerSize));
    crosshair->hitEffectTime = 0.25f;
    return crosshair;
}

// A round, see-through button; GameButton places, sizes and shows it from the saved layout.
GameButton* BuildGameButton(engine::Transform* canvas, ButtonType type) {
    // Made with CreateImage and not AddImage, because AddImage turns raycasts off and the button
    // could then not be pressed.
    GameObject* go = DefaultControls::CreateImage(canvas, ButtonName(type), {100, 100});
    Place(go, ButtonAnchor(type), {0, 0}, {100, 100});
    auto* image = go->GetComponent<Image>();
    image->SetColor(kButtonColour);
    image->SetSprite(CircleSprite());
    auto* button = go->AddComponent<GameButton>();
    button->type = type;
    return button;
}

// Leaves the panel active but hidden, and stores its group in the GameUI. BuildHud reads that
// field straight afterwards to reach the PauseUI on the same object.
void BuildPausePanel(engine::Transform* canvas, GameUI* ui) {
    GameObject* panel = DefaultControls::CreatePanel(canvas, "PausePanel");
    panel->GetComponent<Image>()->SetColor(kPanelColour);  // covers the HUD's buttons
    auto* group = panel->AddComponent<CanvasGroup>();
    Hide(group);
    auto* pause = panel->AddComponent<PauseUI>();
    ui->pausePanel = group;
    engine::Transform* t = panel->GetTransform();
    AddText(t, "PauseTitle", "Paused", 64, {0.5f, 0.5f}, {0, 260}, {600, 90});
    const Vector2 size{420, 90};
    // The listeners capture this handle instead of the raw pointer and test it on each click, so a
    // click that arrives once the PauseUI is gone does nothing.
    engine::Ref<PauseUI> p = pause;
    // The four buttons are 90 high and 110 apart (120, 10, -100, -210), which leaves gaps of 20. A
    // further button would go at -320.
    AddButton(t, "ResumeButton", "Resume", {0.5f, 0.5f}, {0, 120}, size)
        ->OnClick()
        .AddListener([p] {
            if (p) p->Resume();
        });
    AddButton(t, "RestartButton", "Restart", {0.5f, 0.5f}, {0, 10}, size)
        ->OnClick()
        .AddListener([p] {
            if (p) p->Restart();
        });
    AddButton(t, "PauseSettingsButton", "Settings", {0.5f, 0.5f}, {0, -100}, size)
        ->OnClick()
        .AddListener([p] {
            if (p) p->Settings();
        });
    AddButton(t, "ExitButton", "Exit", {0.5f, 0.5f}, {0, -210}, size)->OnClick().AddListener([p] {
        if (p) p->Exit();
    });
}

}  // namespace

// Works from back to front: top strip and run values, crosshair, countdown, start overlay, game
// buttons, pause panel, settings window. Each part is stored in its GameUI field as it is made,
// and the button events are forwarded to that same component.
void BuildHud(GameObject* hud) {
    // The canvas name is the mark of an earlier build, so it must stay equal to the name given to
    // CreateCanvas below.
    if (!hud || GameObject::Find("HudCanvas")) return;
    GameUI* ui = hud->GetComponent<GameUI>();
    if (!ui) ui = hud->AddComponent<GameUI>();

    GameObject* canvasObject =
        DefaultControls::CreateCanvas("HudCanvas", kReference, kHudSortingOrder);
    engine::Transform* canvas = canvasObject->GetTransform();

    // Run values along the top edge.
    Image* strip = AddImage(canvas, "TopStrip", kHudStripColour, {1100, 160});
    // AddImage set only the size, so this pins the strip to the top edge. It is 160 high and so
    // also backs the task name, which runs from 95 to 135 units down.
    Place(strip->GetGameObject(), {0.5f, 1}, {0, 0}, {1100, 160});
    CanvasGroup* time = AddGroup(canvas, "TimePanel", {0.5f, 1}, {0, -20}, {300, 70});
    ui->timePanel = time;
    ui->textTimer =
        AddText(time->GetTransform(), "TimerText", "60.00", 52, {0.5f, 0.5f}, {0, 0}, {300, 70});
    // The endless mark left of the timer: a see-through plate holding the infinity sign.
    ui->infinityImage =
        AddImage(time->GetTransform(), "InfinityImage", Color(1, 1, 1, 0), {60, 60});
    // The timer panel is 300 wide, so -150 puts the middle of the plate on the panel's left edge,
    // covering -180 to -120. As a child of the panel it also follows the panel's alpha.
    Place(ui->infinityImage->GetGameObject(), {0.5f, 0.5f}, {-150, 0}, {60, 60});
    AddText(ui->infinityImage->GetTransform(), "InfinitySign", "\u221E", 52, {0.5f, 0.5f}, {0, 0},
            {60, 60});
    // Score, timer and accuracy are each 300 wide and centred at -330, 0 and 330, so they cover
    // -480 to -180, -150 to 150 and 180 to 480. The gaps of 30 close up if one panel is widened
    // alone.
    CanvasGroup* score = AddGroup(canvas, "ScorePanel", {0.5f, 1}, {-330, -25}, {300, 60});
    ui->scorePanel = score;
    ui->textScore =
        AddText(score->GetTransform(), "ScoreText", "0", 40, {0.5f, 0.5f}, {0, 0}, {300, 60});
    CanvasGroup* accuracy = AddGroup(canvas, "AccuracyPanel", {0.5f, 1}, {330, -25}, {300, 60});
    ui->accuracyPanel = accuracy;
    ui->textAccuracy = AddText(accuracy->GetTransform(), "AccuracyText", "0.00%", 40, {0.5f, 0.5f},
                               {0, 0}, {300, 60});
    CanvasGroup* fps = AddGroup(canvas, "FpsPanel", {0, 1}, {20, -20}, {260, 40});
    ui->fpsPanel = fps;
    ui->textFps = AddText(fps->GetTransform(), "FpsText", "", 26, {0.5f, 0.5f}, {0, 0}, {260, 40},
                          engine::ui::TextAnchor::MiddleLeft);
    ui->textTaskName = AddText(canvas, "TaskNameText", "", 30, {0.5f, 1}, {0, -95}, {900, 40});

    ui->crosshair = BuildCrosshair(canvas);

    Text* countdown = AddText(canvas, "CountdownText", "", 160, {0.5f, 0.5f}, {0, 180}, {400, 200});
    // Only the Text component is switched off; its object stays active, so enabling the component
    // is enough to show the countdown.
    countdown->SetEnabled(false);
    ui->textCountdown = countdown;

    // The start overlay: the first press of a shoot button hides it and starts the countdown.
    if (GameObject* old = ui->preStart.Get()) {
        old->SetActive(false);  // out of name lookups at once; gone at the frame's end
        engine::Object::Destroy(old);
    }
    GameObject* overlay = GameObject::Create<RectTransform>("PreStart", canvas);
    RectOf(overlay)->Stretch();
    // AddImage keeps the dim layer out of raycasts, so it darkens the view without taking presses.
    // Stretch replaces the zero size with the full overlay.
    AddImage(overlay->GetTransform(), "Dim", Color(0, 0, 0, 0.45f), {0, 0})
        ->GetGameObject()
        ->GetTransformAs<RectTransform>()
        ->Stretch();
    ui->textTaskNameArea = AddText(overlay->GetTransform(), "TaskNameArea", "", 56, {0.5f, 0.5f},
                                   {0, 140}, {1200, 80});
    AddText(overlay->GetTransform(), "StartHint", "Shoot to start", 40, {0.5f, 0.5f}, {0, 40},
            {900, 60});
    ui->preStart = overlay;

    // Buttons after the overlay, so they stay pressable above it.
    engine::Ref<GameUI> u = ui;
    // Both shoot buttons share the same two handlers, and the id passed by the event is handed on
    // unchanged to the GameUI. Press and release are wired as a pair.
    for (ButtonType type : {ButtonType::ShootLeft, ButtonType::ShootRight}) {
        GameButton* b = BuildGameButton(canvas, type);
        b->onClickInt.AddListener([u](int id) {
            if (u) u->ShootButton(id);
        });
        b->onReleaseInt.AddListener([u](int id) {
            if (u) u->ShootButtonUp(id);
        });
    }
    GameButton* ads = BuildGameButton(canvas, ButtonType::Ads);
    ads->onClick.AddListener([u] {
        if (u) u->AdsDown();
    });
    ads->onRelease.AddListener([u] {
        if (u) u->AdsUp();
    });
    GameButton* settings = BuildGameButton(canvas, ButtonType::Settings);
    settings->onClick.AddListener([u] {
        if (u) u->PauseGame();
    });

    // Comes after the game buttons so that the panel lies over them, and before the settings
    // window, which needs the pausePanel field set here and has to lie above the panel.
    BuildPausePanel(canvas, ui);
    // The settings window over the pause panel, opened by its Settings button.
    if (PauseUI* pause = ui->pausePanel ? ui->pausePanel->GetComponent<PauseUI>() : nullptr)
        pause->optionPanel =
            BuildSettingsWindow(canvas)->GetComponent<engine::ui::CanvasGroup>();

    // Made as an object of its own without a parent, so it belongs neither to the canvas nor to
    // `hud`.
    GameObject::Create("DesktopPlayInput")->AddComponent<DesktopPlayInput>();
}

GameObject* BuildButtonLayoutEditor(engine::Transform* parent) {
    GameObject* root = DefaultControls::CreatePanel(parent, "ButtonLayout");
    root->GetComponent<Image>()->SetColor(Color(0, 0, 0, 0.6f));
    auto* group = root->AddComponent<CanvasGroup>();
    Hide(group);
    auto* editor = root->AddComponent<ButtonLayoutUI>();
    engine::Transform* t = root->GetTransform();

    for (ButtonType type :
         {ButtonType::ShootLeft, ButtonType::ShootRight, ButtonType::Ads, ButtonType::Settings}) {
        // Skipping six characters turns "ButtonShootLeft" into "ShootLeft", which makes the name
        // "LayoutShootLeft".
        GameObject* go = DefaultControls::CreateImage(
            t, std::string("Layout") + (ButtonName(type) + 6), {100, 100});
        // Uses the same corner as BuildGameButton, so an offset means the same place in the editor
        // and in the HUD as long as both parents fill the screen.
        Place(go, ButtonAnchor(type), {0, 0}, {100, 100});
        Image* ring = AddImage(go->GetTransform(), "Ring", Color(1, 0.78f, 0.2f, 1), {0, 0});
        // Stretched over its parent, so the ring follows when the button is resized.
        RectOf(ring->GetGameObject())->Stretch();
        auto* b = go->AddComponent<LayoutButton>();
        b->type = type;
        b->image = go->GetComponent<Image>();
        b->ring = ring;
        editor->buttons.push_back(b);
    }

    GameObject* slider = DefaultControls::CreateSlider(t, "SizeSlider", {500, 30});
    Place(slider, {0.5f, 0.5f}, {0, 60}, {500, 30});
    auto* s = slider->GetComponent<engine::ui::Slider>();
    // The range of 50 to 400 includes the 100 units at which the buttons are created.
    s->SetMinValue(50);
    s->SetMaxValue(400);
    editor->sizeSlider = s;
    GameObject* toggle = engine::ui::AnimatedToggle::Create(t, "VisibleSwitch", {80, 40});
    Place(toggle, {0.5f, 0.5f}, {0, -10}, {80, 40});
    editor->visibleSwitch = toggle->GetComponent<engine::ui::AnimatedToggle>();

    engine::Ref<ButtonLayoutUI> e = editor;
    const Vector2 size{200, 70};
    // The buttons are 200 wide and 220 apart, which leaves gaps of 20.
    AddButton(t, "ApplyButton", "Apply", {0.5f, 0.5f}, {-220, -100}, size)
        ->OnClick()
        .AddListener([e] {
            if (e) e->Apply();
        });
    AddButton(t, "CancelButton", "Cancel", {0.5f, 0.5f}, {0, -100}, size)
        ->OnClick()
        .AddListener([e] {
            if (e) e->Cancel();
        });
    AddButton(t, "ResetButton", "Reset", {0.5f, 0.5f}, {220, -100}, size)
        ->OnClick()
        .AddListener([e] {
            if (e) e->Reset();
        });
    return root;
}

}  // namespace scenes
