#pragma once

#include <string>
#include <vector>

#include "platform/core/Ref.h"

namespace df {

class GameObject;

// The game services' own screen, drawn in-game: a titled list of rows (a board and its best
// score, or an achievement and whether it is unlocked) and a close button. It survives scene
// switches and goes when closed.
class GameServicesScreen {
  public:
    static constexpr int kSortOrder = 29000;

    struct Row {
        std::string name;
        std::string value;
    };

    GameServicesScreen(const std::string& title, const std::vector<Row>& rows);
    ~GameServicesScreen();
    GameServicesScreen(const GameServicesScreen&) = delete;
    GameServicesScreen& operator=(const GameServicesScreen&) = delete;

    const std::string& title() const { return title_; }
    const std::vector<Row>& rows() const { return rows_; }
    GameObject* root() const { return root_.get(); }

  private:
    std::string title_;
    std::vector<Row> rows_;
    Ref<GameObject> root_;
};

}  // namespace df
