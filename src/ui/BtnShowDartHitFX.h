#pragma once

#include <string>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEventData.h"

namespace df {

class GameObject;

// A tap effect on a button that asks another object to run one of its operations a moment
// later, so the effect is seen before the call's result.
class BtnShowDartHitFX : public Component {
  public:
    static constexpr const char* kCallFunction = "CallFunction";

    Ref<GameObject> dartFX;
    Ref<GameObject> targetScript;
    float timeCallFunction = 0.25f;
    std::string functionCall = "Play";

    void Start() override;
    void OnDisable() override;

    void CallFunction();

    static void Reflect(Reflector<BtnShowDartHitFX>& r);

  private:
    void OnClick(const ui::PointerEventData& data);
};

}  // namespace df
