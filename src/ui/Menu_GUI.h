/*
 * Declares the display component, which subscribes to collected scrolls in Awake and unsubscribes
 * in OnDestroy.
 */
#pragma once

#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace df {

class GameObject;

namespace ui {
class Image;
class Text;
}  // namespace ui

// The in-level display: score, coins, darts, lives, the hero's head and the scrolls found.
class Menu_GUI : public Component {
  public:
    static inline Ref<Menu_GUI> Instance;
    // Sizes the flag array in ShowStars; a further scroll also needs its own flag and a case in
    // ScrollCollectAnim.
    static constexpr int kScrolls = 3;

    Ref<ui::Text> bulletText;
    Ref<ui::Text> coinText;
    Ref<ui::Text> liveTxt;
    Ref<ui::Text> ScoreText;
    Ref<ui::Image> playerHeadIcon;
    Ref<GameObject> scrollGroup;
    bool isScroll1Collected = false;
    bool isScroll2Colltected = false;
    bool isScroll3Collected = false;
    // In scroll order: index 0 belongs to scroll 1.
    std::vector<Ref<GameObject>> stars;
    // True until Start has run; OnEnable leaves the stars alone that long.
    bool firstPlay = true;

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

    void ScrollCollectAnim(int ID, bool noAnimation);

    static void Reflect(Reflector<Menu_GUI>& r);

  private:
    int scrollSubscription_ = 0;
    void ShowStars();
};

}  // namespace df
