#pragma once

#include <array>
#include <string>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/SpriteRef.h"
#include "values/GameOptions.h"

namespace df {

class GameObject;
namespace ui {
class Text;
}  // namespace ui

// The Options panel of the home screen and the pause panel: controls (a key and a pad button
// for every action, and a reset), display (full screen, integer scaling, vsync) and the
// assists. Every choice goes to the store at once and takes effect at once; game speed applies
// when play resumes. It builds its rows itself under its own object, hidden until Open().
class OptionsPanel : public Component {
  public:
    static inline Ref<OptionsPanel> Instance;
    static constexpr const char* kAssistNote = "ASSIST - changes the game: scores are not sent";
    static constexpr const char* kPressKey = "press a key";
    static constexpr const char* kPressButton = "press a button";

    SpriteRef panelSprite;
    SpriteRef buttonSprite;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void Open();
    void Close();
    bool isOpen() const;

    // The row buttons, as a click on them does.
    void CaptureKey(int action);
    void CapturePadButton(int action);
    void ResetControls();
    void ToggleFullScreen();
    void ToggleIntegerScaling();
    void ToggleVSync();
    void NextGameSpeed();
    void ToggleUnlimitedDarts();
    void ToggleNoDamage();

    // The action waiting for a key or a pad button, -1 when none.
    int capturingKey() const { return capturingKey_; }
    int capturingPad() const { return capturingPad_; }
    // The caption each row shows now (tests read the panel as the player does).
    std::string KeyCaption(int action) const;
    std::string PadCaption(int action) const;

    static void Reflect(Reflector<OptionsPanel>& r);

  private:
    void Build();
    void Refresh();
    ui::Text* AddButton(GameObject* parent, const std::string& name, float x, float y, float w,
                        const std::string& caption, void (OptionsPanel::*click)());
    ui::Text* AddRowButton(GameObject* parent, const std::string& name, float x, float y, float w,
                           int action, void (OptionsPanel::*click)(int));
    ui::Text* AddLabel(GameObject* parent, const std::string& name, float x, float y, float w,
                       const std::string& text, int size, bool bold);

    Ref<GameObject> window_;
    std::array<Ref<ui::Text>, GameOptions::kActionCount> keyTexts_{};
    std::array<Ref<ui::Text>, GameOptions::kActionCount> padTexts_{};
    Ref<ui::Text> fullScreenText_;
    Ref<ui::Text> integerText_;
    Ref<ui::Text> vsyncText_;
    Ref<ui::Text> speedText_;
    Ref<ui::Text> dartsText_;
    Ref<ui::Text> damageText_;
    int capturingKey_ = -1;
    int capturingPad_ = -1;
    long captureFrame_ = -1;
};

}  // namespace df
