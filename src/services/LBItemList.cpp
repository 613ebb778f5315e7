/*
 * One class plays two roles: the host supplies the row template and the grid, while the LBItemList
 * on each cloned row supplies the text fields to fill. SetLeaderboardUI clones, fills and returns
 * one row per call, and it does not remove earlier rows.
 */
#include "services/LBItemList.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace df {

void LBItemList::Reflect(Reflector<LBItemList>& r) {
    r.Field("_AvtarIcon", &LBItemList::_AvtarIcon);
    r.Field("_NameText", &LBItemList::_NameText);
    r.Field("_RankText", &LBItemList::_RankText);
    r.Field("_ScoreText", &LBItemList::_ScoreText);
    r.Field("_gridLBView", &LBItemList::_gridLBView);
    r.Field("LBMainContent", &LBItemList::LBMainContent);
}

LBItemList* LBItemList::SetLeaderboardUI(const std::string& avtar_icon,
                                         const std::string& user_name, const std::string& rank_text,
                                         const std::string& score_text) {
    if (!LBMainContent) {
        return nullptr;
    }
    // Without a grid the row is still made, just with no parent.
    Transform* grid = _gridLBView ? &_gridLBView->transform() : nullptr;
    GameObject* row = Engine::Current().Instantiate(*LBMainContent, grid, false);
    row->transform().SetLocalScale(Vector3::one());
    // The texts written below belong to the clone, not to this host. A template lacking the
    // component also yields nullptr, though its row has been created by then.
    LBItemList* item = row->GetComponent<LBItemList>();
    if (!item) {
        return nullptr;
    }
    if (item->_NameText) {
        item->_NameText->SetText(user_name);
    }
    if (item->_RankText) {
        item->_RankText->SetText(rank_text);
    }
    if (item->_ScoreText) {
        item->_ScoreText->SetText(score_text);
    }
    // The engine downloads nothing: the row keeps its template's picture.
    if (!avtar_icon.empty()) {
        Log::Info("leaderboard row: the picture " + avtar_icon + " is not downloaded");
    }
    return item;
}

DF_REGISTER_COMPONENT(LBItemList);

}  // namespace df
