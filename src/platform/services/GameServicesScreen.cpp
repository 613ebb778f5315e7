/*
 * Builds a titled list of name and value rows on its own panel and takes that panel down when the
 * object is destroyed. The widgets are made once, in the constructor, from the rows passed in.
 * Closing goes through GameServices, which owns the screen, so the button never deletes the panel
 * directly.
 */
#include "platform/services/GameServicesScreen.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/services/GameServices.h"
#include "platform/services/ScreenBuilder.h"
#include "platform/ui/Text.h"

namespace df {
namespace {

constexpr Color kServicesBackdrop{0.08f, 0.1f, 0.16f, 0.96f};
constexpr Color kServicesTitleColor = Color::white();
constexpr Color kNameColor{0.85f, 0.88f, 0.95f, 1};
constexpr Color kValueColor{1, 0.84f, 0.3f, 1};
constexpr float kFirstRow = 0.3f;
constexpr float kRowStep = 0.1f;

}  // namespace

GameServicesScreen::GameServicesScreen(const std::string& title, const std::vector<Row>& rows)
    : title_(title), rows_(rows) {
    GameObject* root = ScreenBuilder::Panel(title, kSortOrder, kServicesBackdrop);
    root_ = root;
    ScreenBuilder::Label(root, "Title", {0.5f, 0.14f}, {1000, 80}, title, 56, kServicesTitleColor);
    float y = kFirstRow;
    for (const Row& row : rows) {
        ScreenBuilder::Label(root, row.name, {0.32f, y}, {600, 50}, row.name, 34, kNameColor,
                             TextAlign::MiddleLeft);
        ScreenBuilder::Label(root, row.name + " Value", {0.72f, y}, {400, 50}, row.value, 34,
                             kValueColor, TextAlign::MiddleRight);
        // Rows sit at 0.3, 0.4, 0.5 and so on of the canvas height.
        y += kRowStep;
    }
    ScreenBuilder::Button(root, "Close", {0.5f, 1}, {0, -40}, {240, 76}, "Close", [] {
        if (GameServices* s = GameServices::Get()) {
            s->CloseScreen();
        }
    });
}

GameServicesScreen::~GameServicesScreen() {
    // The panel survives scene switches, so it is destroyed here, provided an engine is still
    // current.
    if (root_ && Engine::HasCurrent()) {
        Engine::Current().Destroy(root_.get());
    }
}

}  // namespace df
