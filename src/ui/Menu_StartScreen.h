#pragma once

#include <string>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace df {

namespace ui {
class Text;
}

// The card shown while a level begins: which level this is.
class Menu_StartScreen : public Component {
  public:
    Ref<ui::Text> worldTxt;

    void Start() override;

    static std::string LevelCaption(int levelPlaying);
    // A stage of the stage reward by its map's name: "STAGE: Coin Run".
    static std::string StageCaption(const std::string& stageMap);

    static void Reflect(Reflector<Menu_StartScreen>& r);
};

}  // namespace df
