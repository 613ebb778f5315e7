#include <string>

#include <gtest/gtest.h>

#include "ShippedTemplate.h"
#include "platform/ui/Text.h"
#include "services/LBItemList.h"

namespace df::test {
namespace {

std::string TextOf(const GameObject& row, const std::string& child) {
    for (const Transform* t : row.transform().children()) {
        if (t->gameObject()->name() == child) {
            const auto* text = t->gameObject()->GetComponent<ui::Text>();
            return text ? text->text : "(no text)";
        }
    }
    return "(no " + child + ")";
}

// The shipped list adds one row of its shipped row template to its grid for each score, with
// the player's name, rank and score in the row's own texts.
TEST(ShippedLeaderboardListTest, EachScoreBecomesARowInTheGrid) {
    Engine engine;
    GameObject* list = PlaceShippedTemplate("templates/services/LeaderboardList", {0, 0});
    ASSERT_NE(list, nullptr);
    engine.Step();
    auto* builder = list->GetComponent<LBItemList>();
    ASSERT_NE(builder, nullptr);
    ASSERT_TRUE(builder->_gridLBView);
    ASSERT_NE(builder->SetLeaderboardUI("", "Ann", "1", "900"), nullptr);
    ASSERT_NE(builder->SetLeaderboardUI("", "Bo", "2", "750"), nullptr);
    const Transform& grid = builder->_gridLBView->transform();
    ASSERT_EQ(grid.childCount(), 2);
    const GameObject& second = *grid.GetChild(1)->gameObject();
    EXPECT_EQ(TextOf(second, "Name"), "Bo");
    EXPECT_EQ(TextOf(second, "Rank"), "2");
    EXPECT_EQ(TextOf(second, "Score"), "750");
    EXPECT_EQ(TextOf(*grid.GetChild(0)->gameObject(), "Name"), "Ann");
}

}  // namespace
}  // namespace df::test
