#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "session/FloatingTextParameter.h"

namespace df {

class GameObject;

// Shows short messages over world positions (gates say what they need this way).
class FloatingTextManager : public Component {
  public:
    static inline Ref<FloatingTextManager> Instance;

    Ref<GameObject> FloatingText;

    // Texts kept ready in the level's pool; more messages at once reuse the oldest.
    static constexpr int kPoolSize = 6;

    void Awake() override { Instance = this; }
    void Start() override;
    void ShowText(const FloatingTextParameter& para, Vector2 ownerPosition);

    static void Reflect(Reflector<FloatingTextManager>& r);
};

}  // namespace df
