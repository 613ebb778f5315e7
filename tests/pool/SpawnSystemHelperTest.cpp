/*
 * Checks the object pool: which clone it hands out, in what state, and what it logs when it can't.
 * MakePool fills the preload lists and steps the engine once, which is when the clones are made;
 * after that the tests use the static functions, which work on the current instance and find
 * clones by template. LogCapture collects the messages, and Said looks for one by its full text.
 * The engine outlives the template, because members are destroyed in reverse order.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "pool/SpawnSystemHelper.h"

namespace df::test {
namespace {

// Counts its first activations, to show that handing out an active clone does not repeat them.
class StartCounter : public Component {
  public:
    int starts = 0;
    // Start runs once in a component's life, however often its object is switched on again.
    void Start() override { ++starts; }
};

class PoolTest : public ::testing::Test {
  protected:
    PoolTest() {
        spark = GameObject::CreateTemplate("Spark");
        spark->AddComponent<StartCounter>();
    }

    // One list entry per number, all for the same template: {3} asks for three clones, {1, 1} for
    // one clone twice, and {} gives a pool that has loaded nothing.
    SpawnSystemHelper* MakePool(std::vector<int> times) {
        GameObject* o = GameObject::Create("Pool");
        auto* pool = o->AddComponent<SpawnSystemHelper>();
        for (size_t i = 0; i < times.size(); ++i) {
            pool->objectsToPreload.emplace_back(spark.get());
        }
        pool->objectsToPreloadTimes = std::move(times);
        engine.Step();
        return pool;
    }

    bool Said(const std::string& line) const {
        for (const LogCapture::Line& l : log.lines) {
            if (l.text == line) {
                return true;
            }
        }
        return false;
    }

    Engine engine;
    std::unique_ptr<GameObject> spark;
    LogCapture log;
};

// With three clones, five requests give clones 0, 1, 2, 0, 1. A caller may therefore lose an
// object it is still using if the pool is too small.
TEST_F(PoolTest, HandsOutClonesInStrictRotationWhetherOrNotTheyAreStillActive) {
    SpawnSystemHelper* pool = MakePool({3});
    ASSERT_TRUE(pool->allObjectsLoaded);
    std::vector<GameObject*> seen;
    for (int i = 0; i < 5; ++i) {
        seen.push_back(SpawnSystemHelper::GetNextObject(spark.get(), true));
        ASSERT_NE(seen.back(), nullptr);
    }
    EXPECT_NE(seen[0], seen[1]);
    EXPECT_NE(seen[1], seen[2]);
    EXPECT_NE(seen[0], seen[2]);
    EXPECT_EQ(seen[3], seen[0]);  // still active, recycled anyway
    EXPECT_EQ(seen[4], seen[1]);
}

TEST_F(PoolTest, ClonesWaitInactiveAwayFromTheLevel) {
    MakePool({2});
    // Passing false leaves the clone as it waited, so its parking place can be read here.
    GameObject* clone = SpawnSystemHelper::GetNextObject(spark.get(), false);
    ASSERT_NE(clone, nullptr);
    EXPECT_FALSE(clone->activeSelf());
    EXPECT_EQ(clone->transform().position(), (Vector3{0, 100, 0}));
}

TEST_F(PoolTest, PlacesTheCloneBeforeActivatingIt) {
    MakePool({1});
    GameObject* clone = SpawnSystemHelper::GetNextObject(spark.get(), true, {2, 3});
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->activeInHierarchy());
    // The position is given in two dimensions; z becomes 0.
    EXPECT_EQ(clone->transform().position(), (Vector3{2, 3, 0}));
}

TEST_F(PoolTest, ReactivatingAnActiveCloneDoesNotStartItAgain) {
    MakePool({1});
    GameObject* clone = SpawnSystemHelper::GetNextObject(spark.get(), true);
    engine.Step();
    // A pool of one must hand out the same clone again. The step before this line lets its first
    // Start run, so a second one would show in the count.
    ASSERT_EQ(SpawnSystemHelper::GetNextObject(spark.get(), true), clone);
    engine.Step();
    EXPECT_EQ(clone->GetComponent<StartCounter>()->starts, 1);
}

TEST_F(PoolTest, PreloadingTwiceGrowsOnePool) {
    MakePool({1, 1});
    GameObject* a = SpawnSystemHelper::GetNextObject(spark.get(), false);
    GameObject* b = SpawnSystemHelper::GetNextObject(spark.get(), false);
    EXPECT_NE(a, b);
    // The third request comes back to the first clone, so the two entries made a single rotation
    // of exactly two.
    EXPECT_EQ(SpawnSystemHelper::GetNextObject(spark.get(), false), a);
}

// What a template that was never preloaded gets, per entry point.
TEST_F(PoolTest, ATemplateThatWasNeverPreloadedOnlyLogs) {
    // An empty pool still registers itself as the instance, so the calls below fail for want of
    // the template and not of a pool.
    MakePool({});
    const std::string id = " (ID:" + std::to_string(spark->GetInstanceID()) + ")";
    struct Case {
        const char* what;
        std::function<void()> call;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"hand out",
         [&] { EXPECT_EQ(SpawnSystemHelper::GetNextObject(spark.get(), true), nullptr); },
         "[SpawnSystem.GetNextPoolObject()] Object hasn't been preloaded: Spark" + id},
        {"hand out at",
         [&] {
             EXPECT_EQ(SpawnSystemHelper::GetNextObject(spark.get(), true, {1, 1}), nullptr);
         },
         "[SpawnSystem.GetNextPoolObject()] Object hasn't been preloaded: Spark" + id},
        {"unload", [&] { SpawnSystemHelper::UnloadObjects(spark.get()); },
         "[SpawnSystem.removeObjectsFromPool()] There aren't any preloaded object for: Spark" + id},
    };
    for (const Case& c : cases) {
        // The first two cases expect the same text, so without clearing the second would pass on
        // the first one's message.
        log.Clear();
        c.call();
        EXPECT_TRUE(Said(c.line)) << c.what;
    }
}

TEST_F(PoolTest, UnloadDestroysTheClonesAndForgetsThePool) {
    MakePool({2});
    Ref<GameObject> clone = SpawnSystemHelper::GetNextObject(spark.get(), false);
    SpawnSystemHelper::UnloadObjects(spark.get());
    // The clones are gone after a step, which the Ref shows by turning false.
    engine.Step();
    EXPECT_FALSE(clone);
    EXPECT_EQ(SpawnSystemHelper::GetNextObject(spark.get(), false), nullptr);
}

TEST_F(PoolTest, TheNewestPoolWinsAfterAWarning) {
    MakePool({1});
    SpawnSystemHelper* second = MakePool({});
    EXPECT_TRUE(Said("SpawnSystem: There should only be one instance of SpawnSystem per Scene!"));
    EXPECT_EQ(SpawnSystemHelper::instance.get(), second);
    // The first pool did load a clone, but requests go to the second, which has none.
    EXPECT_EQ(SpawnSystemHelper::GetNextObject(spark.get(), false), nullptr);
}

TEST_F(PoolTest, ListsOfDifferentLengthsLoadTheCommonPartAndSaySo) {
    // Built by hand, since MakePool makes both lists equally long.
    GameObject* o = GameObject::Create("Pool");
    auto* pool = o->AddComponent<SpawnSystemHelper>();
    pool->objectsToPreload = {spark.get(), spark.get()};
    pool->objectsToPreloadTimes = {2};
    engine.Step();
    EXPECT_TRUE(pool->allObjectsLoaded);
    GameObject* a = SpawnSystemHelper::GetNextObject(spark.get(), false);
    SpawnSystemHelper::GetNextObject(spark.get(), false);
    // Only the first entry has a count, so two clones exist and the third request returns to the
    // first of them.
    EXPECT_EQ(SpawnSystemHelper::GetNextObject(spark.get(), false), a);
    bool named = false;
    for (const LogCapture::Line& l : log.lines) {
        // Matches the start of the message, so the test does not depend on how it ends.
        named = named || l.text.find("Pool: SpawnSystemHelper: objectsToPreload has 2") == 0;
    }
    EXPECT_TRUE(named);
}

}  // namespace
}  // namespace df::test
