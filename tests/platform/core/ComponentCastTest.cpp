#include <gtest/gtest.h>

#include "platform/core/Engine.h"

namespace df::test {
namespace {

// A second base puts the interface away from the component's own address, so a remembered
// answer must carry the offset.
class IProbe {
  public:
    virtual ~IProbe() = default;
    virtual int Mark() const = 0;
};
class Probe : public Component, public IProbe {
  public:
    int mark = 0;
    int Mark() const override { return mark; }
};
class Plain : public Component {};

TEST(ComponentCastTest, RememberedLookupsFindTheSameComponentsAsACastOnEveryObject) {
    Engine engine;
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Plain>();
    Probe* probeA = a->AddComponent<Probe>();
    probeA->mark = 1;
    GameObject* b = GameObject::Create("b");
    Probe* probeB = b->AddComponent<Probe>();
    probeB->mark = 2;
    GameObject* plainOnly = GameObject::Create("plain");
    plainOnly->AddComponent<Plain>();

    // The first round learns, the second answers from what was learnt.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(a->GetComponent<IProbe>(), static_cast<IProbe*>(probeA));
        EXPECT_EQ(b->GetComponent<IProbe>(), static_cast<IProbe*>(probeB));
        EXPECT_EQ(b->GetComponent<IProbe>()->Mark(), 2);
        EXPECT_EQ(a->GetComponent<Probe>(), probeA);
        EXPECT_EQ(plainOnly->GetComponent<IProbe>(), nullptr);
        EXPECT_EQ(b->GetComponent<Plain>(), nullptr);
        EXPECT_EQ(a->GetComponents<Component>().size(), 2u);
    }
}

}  // namespace
}  // namespace df::test
