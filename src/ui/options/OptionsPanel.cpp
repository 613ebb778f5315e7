/*
 * Builds the options window from code and keeps its captions equal to the values held in
 * GameOptions. Awake creates the widgets, fills them and hides the window; Open and Close then
 * only switch that window on and off. A click either changes a stored option and redraws, or
 * starts a capture that Update finishes with a later key or pad press. At most one capture waits
 * at a time, held as an action index in capturingKey_ or capturingPad_, with -1 for none. Display
 * options are also passed to Screen on the spot.
 */
#include "ui/options/OptionsPanel.h"

#include <string_view>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "sound/SoundManager.h"

namespace df {
namespace {

constexpr Color kInk{0.23f, 0.16f, 0.10f, 1};
constexpr Color kAssistInk{0.75f, 0.12f, 0.08f, 1};
constexpr Color kBackdrop{0, 0, 0, 0.75f};
constexpr float kCardWidth = 1120;
constexpr float kCardHeight = 660;
constexpr float kRowHeight = 50;
// Rows 50 high placed every 60 leave a gap of 10 between neighbours.
constexpr float kRowStep = 60;
// Offsets count from the card's centre and grow towards the bottom: the title sits at -285 and the
// Back button at 285, inside a card reaching 330 either way.
constexpr float kFirstRowY = -160;
constexpr float kHeaderY = -225;
constexpr int kCaptionSize = 20;
constexpr int kHeaderSize = 24;
// Build pairs these by index with its arrays of toggles, texts and names, so all four must keep
// the same order and length.
constexpr const char* kAssistOnlyLabels[] = {"Game speed", "Unlimited darts", "No damage"};

// Both anchors and the pivot sit at the middle, so x and y are measured from the parent's centre
// to the new object's centre. That is why a caption placed at 0, 0 lands in the middle of its
// button.
GameObject* Place(GameObject* parent, const std::string& name, float x, float y, float w, float h) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetParent(&parent->transform(), false);
    auto* rt = o->AddComponent<ui::RectTransform>();
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = {x, y};
    rt->sizeDelta = {w, h};
    return o;
}

std::string OnOff(bool on) {
    return on ? "On" : "Off";
}

// Keys the capture never takes: the arrows stay what they are.
bool Capturable(std::string_view key) {
    // A refused arrow does not end the capture; the row goes on waiting for another key.
    return key != "Left" && key != "Right" && key != "Up" && key != "Down";
}

}  // namespace

// Only Open and Close are exposed as operations. The row buttons need no entry here because
// AddButton and AddRowButton wire them directly to member functions.
void OptionsPanel::Reflect(Reflector<OptionsPanel>& r) {
    r.Field("panelSprite", &OptionsPanel::panelSprite);
    r.Field("buttonSprite", &OptionsPanel::buttonSprite);
    r.Operation("Open", &OptionsPanel::Open);
    r.Operation("Close", &OptionsPanel::Close);
}

void OptionsPanel::Awake() {
    Instance = this;
    // Build has to run before Refresh, which writes into the texts Build creates. The window is
    // hidden last, while this component stays on the outer object.
    Build();
    Refresh();
    window_->SetActive(false);
}

void OptionsPanel::OnDestroy() {
    // Another panel may have taken over Instance in its own Awake; only the current holder clears
    // it.
    if (Instance.get() == this) {
        Instance = nullptr;
    }
}

void OptionsPanel::Open() {
    SoundManager::Click();
    // Forgetting an old capture before the redraw keeps a "press a key" prompt from reappearing.
    // The redraw is needed as well, since Update skips a closed panel and the captions may be out
    // of date.
    capturingKey_ = capturingPad_ = -1;
    Refresh();
    window_->SetActive(true);
}

void OptionsPanel::Close() {
    SoundManager::Click();
    capturingKey_ = capturingPad_ = -1;
    window_->SetActive(false);
}

bool OptionsPanel::isOpen() const {
    // Before Awake has built the window this is false.
    return window_ && window_->activeSelf();
}

void OptionsPanel::Build() {
    GameObject* root = gameObject();
    GameObject* window = GameObject::Create("Window");
    window->transform().SetParent(&root->transform(), false);
    auto* wrt = window->AddComponent<ui::RectTransform>();
    // Anchored to the parent's opposite corners with no extra size, the backdrop covers the whole
    // parent whatever its dimensions.
    wrt->anchorMin = {0, 0};
    wrt->anchorMax = {1, 1};
    wrt->sizeDelta = {0, 0};
    window->AddComponent<ui::Image>()->color = kBackdrop;  // takes every tap behind the card
    window_ = window;

    GameObject* card = Place(window, "Card", 0, 0, kCardWidth, kCardHeight);
    card->AddComponent<ui::Image>()->sprite = panelSprite;
    AddLabel(card, "Title", 0, -285, 600, "OPTIONS", 40, true);

    // Controls, left half.
    AddLabel(card, "Controls", -290, kHeaderY, 480, "CONTROLS", kHeaderSize, true);
    AddLabel(card, "KeyHeader", -270, kHeaderY + 32, 150, "key", 16, false);
    AddLabel(card, "PadHeader", -100, kHeaderY + 32, 170, "gamepad", 16, false);
    // One row per action, the first at -160 + 20 = -140 and the next at -80. The captions start
    // empty and Refresh fills them in.
    for (int a = 0; a < GameOptions::kActionCount; ++a) {
        const std::string name = GameOptions::kActionNames[static_cast<size_t>(a)];
        const float y = kFirstRowY + 20 + kRowStep * static_cast<float>(a);
        AddLabel(card, name + "Label", -440, y, 140, name, kCaptionSize, true);
        keyTexts_[static_cast<size_t>(a)] =
            AddRowButton(card, name + "Key", -270, y, 150, a, &OptionsPanel::CaptureKey);
        padTexts_[static_cast<size_t>(a)] =
            AddRowButton(card, name + "Pad", -100, y, 170, a, &OptionsPanel::CapturePadButton);
    }
    // The reset button takes the slot after six rows, at -140 + 360 = 220. A seventh action would
    // get the same y and overlap it, so adding one means moving this button.
    AddButton(card, "ResetControls", -270, kFirstRowY + 20 + kRowStep * 6, 300, "Reset controls",
              &OptionsPanel::ResetControls);

    // Display and assists, right half.
    AddLabel(card, "Display", 280, kHeaderY, 480, "DISPLAY", kHeaderSize, true);
    AddLabel(card, "FullScreenLabel", 170, kFirstRowY, 220, "Full screen (F11)", kCaptionSize,
             false);
    fullScreenText_ =
        AddButton(card, "FullScreen", 390, kFirstRowY, 160, "", &OptionsPanel::ToggleFullScreen);
    AddLabel(card, "IntegerLabel", 170, kFirstRowY + kRowStep, 220, "Integer scaling", kCaptionSize,
             false);
    integerText_ = AddButton(card, "IntegerScaling", 390, kFirstRowY + kRowStep, 160, "",
                             &OptionsPanel::ToggleIntegerScaling);
    AddLabel(card, "VSyncLabel", 170, kFirstRowY + 2 * kRowStep, 220, "Vsync", kCaptionSize, false);
    vsyncText_ = AddButton(card, "VSync", 390, kFirstRowY + 2 * kRowStep, 160, "",
                           &OptionsPanel::ToggleVSync);

    // Three display rows and a gap of 20 put the note at -160 + 180 + 20 = 40, and the assist rows
    // follow at 100, 160 and 220.
    const float assistY = kFirstRowY + 3 * kRowStep + 20;
    ui::Text* note = AddLabel(card, "Assist", 280, assistY, 500, kAssistNote, 18, true);
    note->color = kAssistInk;
    void (OptionsPanel::*toggles[])() = {&OptionsPanel::NextGameSpeed,
                                         &OptionsPanel::ToggleUnlimitedDarts,
                                         &OptionsPanel::ToggleNoDamage};
    Ref<ui::Text>* texts[] = {&speedText_, &dartsText_, &damageText_};
    const char* names[] = {"GameSpeed", "UnlimitedDarts", "NoDamage"};
    for (size_t i = 0; i < std::size(toggles); ++i) {
        const float y = assistY + kRowStep * static_cast<float>(i + 1);
        ui::Text* label = AddLabel(card, std::string(names[i]) + "Label", 170, y, 220,
                                   kAssistOnlyLabels[i], kCaptionSize, false);
        label->color = kAssistInk;
        *texts[i] = AddButton(card, names[i], 390, y, 160, "", toggles[i]);
    }

    AddButton(card, "Back", 0, 285, 220, "BACK", &OptionsPanel::Close);
}

ui::Text* OptionsPanel::AddLabel(GameObject* parent, const std::string& name, float x, float y,
                                 float w, const std::string& text, int size, bool bold) {
    GameObject* o = Place(parent, name, x, y, w, kRowHeight);
    auto* t = o->AddComponent<ui::Text>();
    t->text = text;
    t->fontSize = size;
    t->bold = bold;
    t->color = kInk;
    t->alignment = TextAlign::MiddleCenter;
    // Captions lie on top of their buttons, so they must let the pointer through for the button to
    // receive the click.
    t->raycastTarget = false;
    return t;
}

ui::Text* OptionsPanel::AddButton(GameObject* parent, const std::string& name, float x, float y,
                                  float w, const std::string& caption,
                                  void (OptionsPanel::*click)()) {
    GameObject* o = Place(parent, name, x, y, w, kRowHeight);
    o->AddComponent<ui::Image>()->sprite = buttonSprite;
    o->AddComponent<ui::Button>()->onClick.AddListener([this, click] { (this->*click)(); });
    return AddLabel(o, "Caption", 0, 0, w, caption, kCaptionSize, true);
}

// Like AddButton, but the listener keeps its own copy of the action index, because Build's loop
// variable is long gone when the click comes.
ui::Text* OptionsPanel::AddRowButton(GameObject* parent, const std::string& name, float x, float y,
                                     float w, int action, void (OptionsPanel::*click)(int)) {
    GameObject* o = Place(parent, name, x, y, w, kRowHeight);
    o->AddComponent<ui::Image>()->sprite = buttonSprite;
    o->AddComponent<ui::Button>()->onClick.AddListener(
        [this, click, action] { (this->*click)(action); });
    return AddLabel(o, "Caption", 0, 0, w, "", kCaptionSize, true);
}

std::string OptionsPanel::KeyCaption(int action) const {
    if (action == capturingKey_) {
        return kPressKey;
    }
    const std::string key = GameOptions::Key(static_cast<GameOptions::Action>(action));
    // An action may lack a bound key, an arrow or both. Key "A" with arrow "Left" reads "A /
    // Left"; when one is missing the other stands alone, without the slash.
    const std::string arrow = GameOptions::kArrowKeys[static_cast<size_t>(action)];
    // The arrows always work beside the bound key; the row says so.
    return key.empty() ? arrow : arrow.empty() ? key : key + " / " + arrow;
}

std::string OptionsPanel::PadCaption(int action) const {
    if (action == capturingPad_) {
        return kPressButton;
    }
    return GameOptions::PadButtonLabel(
        GameOptions::PadButton(static_cast<GameOptions::Action>(action)));
}

// Redraws every caption from GameOptions and the capture state, so a handler changes the state
// first and calls this last.
void OptionsPanel::Refresh() {
    for (int a = 0; a < GameOptions::kActionCount; ++a) {
        if (keyTexts_[static_cast<size_t>(a)]) {
            keyTexts_[static_cast<size_t>(a)]->SetText(KeyCaption(a));
        }
        if (padTexts_[static_cast<size_t>(a)]) {
            padTexts_[static_cast<size_t>(a)]->SetText(PadCaption(a));
        }
    }
    fullScreenText_->SetText(OnOff(GameOptions::FullScreen()));
    integerText_->SetText(OnOff(GameOptions::IntegerScaling()));
    vsyncText_->SetText(OnOff(GameOptions::VSync()));
    speedText_->SetText(std::to_string(GameOptions::GameSpeed()) + "%");
    dartsText_->SetText(OnOff(GameOptions::UnlimitedDarts()));
    damageText_->SetText(OnOff(GameOptions::NoDamage()));
}

void OptionsPanel::Update() {
    if (!isOpen()) {
        return;
    }
    const InputSystem* input = InputSystem::Get();
    // The click that started a capture is not its answer.
    if (input && (capturingKey_ >= 0 || capturingPad_ >= 0) &&
        Engine::Current().frameCount() > captureFrame_) {
        // Presses are tried in order until BindPadButton accepts one. If it accepts none,
        // capturingPad_ stays set and the next frame tries again.
        if (capturingPad_ >= 0) {
            for (const std::string& control : input->padPresses()) {
                if (GameOptions::BindPadButton(static_cast<GameOptions::Action>(capturingPad_),
                                               control)) {
                    capturingPad_ = -1;
                    break;
                }
            }
        } else if (input->padPresses().empty()) {
            // Reached only in a frame without pad presses: a pad button also arrives as the key it
            // is mapped to, and would otherwise be bound here as if typed.
            for (const InputEvent& e : input->frameEvents()) {
                if (e.kind == InputEvent::Kind::Press && Capturable(e.key) &&
                    GameOptions::BindKey(static_cast<GameOptions::Action>(capturingKey_), e.key)) {
                    capturingKey_ = -1;
                    break;
                }
            }
        }
    }
    // The store may change under the panel (F11, another screen): it always shows the store.
    Refresh();
}

void OptionsPanel::CaptureKey(int action) {
    SoundManager::Click();
    // Dropping the other kind of capture keeps at most one waiting, which Update relies on: it
    // looks at keys only when no pad capture is set.
    capturingPad_ = -1;
    capturingKey_ = capturingKey_ == action ? -1 : action;  // a second click gives up
    // Update accepts input only from a later frame. A click in frame 100 can be answered from
    // frame 101 on.
    captureFrame_ = Engine::Current().frameCount();
    Refresh();
}

void OptionsPanel::CapturePadButton(int action) {
    SoundManager::Click();
    capturingKey_ = -1;
    // As with keys, clicking the waiting row again cancels the capture and leaves its binding
    // alone.
    capturingPad_ = capturingPad_ == action ? -1 : action;
    captureFrame_ = Engine::Current().frameCount();
    Refresh();
}

void OptionsPanel::ResetControls() {
    SoundManager::Click();
    // A capture left waiting would let the next press overwrite a binding that was just reset.
    capturingKey_ = capturingPad_ = -1;
    GameOptions::ResetControls();
    Refresh();
}

void OptionsPanel::ToggleFullScreen() {
    SoundManager::Click();
    GameOptions::SetFullScreen(!GameOptions::FullScreen());
    // OptionsSystem applies the stored display options only once, on its first frame, so a later
    // change has to be handed to Screen here. The same holds for integer scaling and vsync below.
    Screen::SetFullScreen(GameOptions::FullScreen());
    Refresh();
}

void OptionsPanel::ToggleIntegerScaling() {
    SoundManager::Click();
    GameOptions::SetIntegerScaling(!GameOptions::IntegerScaling());
    Screen::SetIntegerScaling(GameOptions::IntegerScaling());
    Refresh();
}

void OptionsPanel::ToggleVSync() {
    SoundManager::Click();
    GameOptions::SetVSync(!GameOptions::VSync());
    Screen::SetVSync(GameOptions::VSync());
    Refresh();
}

void OptionsPanel::NextGameSpeed() {
    SoundManager::Click();
    const auto& speeds = GameOptions::kGameSpeeds;
    // A stored speed that is not in the list leaves this at 0, so the click picks the first speed.
    size_t next = 0;
    for (size_t i = 0; i < speeds.size(); ++i) {
        if (speeds[i] == GameOptions::GameSpeed()) {
            // The remainder wraps the last speed to the first: with three speeds, index 2 gives (2
            // + 1) % 3 = 0.
            next = (i + 1) % speeds.size();
        }
    }
    GameOptions::SetGameSpeed(speeds[next]);
    Refresh();
}

void OptionsPanel::ToggleUnlimitedDarts() {
    SoundManager::Click();
    // Assists are only stored; unlike the display options, nothing else is told about the change
    // here.
    GameOptions::SetUnlimitedDarts(!GameOptions::UnlimitedDarts());
    Refresh();
}

void OptionsPanel::ToggleNoDamage() {
    SoundManager::Click();
    GameOptions::SetNoDamage(!GameOptions::NoDamage());
    Refresh();
}

DF_REGISTER_COMPONENT(OptionsPanel);

}  // namespace df
