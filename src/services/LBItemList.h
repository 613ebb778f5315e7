#pragma once

#include <string>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace df {

class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui

// Builds the rows of a leaderboard list drawn by the game itself: the host clones the row
// template into the list for each entry. Nothing in the game feeds it yet.
class LBItemList : public Component {
  public:
    Ref<ui::Image> _AvtarIcon;
    Ref<ui::Text> _NameText;
    Ref<ui::Text> _RankText;
    Ref<ui::Text> _ScoreText;
    Ref<GameObject> _gridLBView;
    Ref<GameObject> LBMainContent;

    // One row; returns the new row's own LBItemList (nullptr without a row template).
    LBItemList* SetLeaderboardUI(const std::string& avtar_icon, const std::string& user_name,
                                 const std::string& rank_text, const std::string& score_text);

    static void Reflect(Reflector<LBItemList>& r);
};

}  // namespace df
