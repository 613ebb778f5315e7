#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace df {

class GameObject;

// The small panel that says the coins do not suffice.
class NotEnoughCoins : public Component {
  public:
    static inline Ref<NotEnoughCoins> Instance;

    Ref<GameObject> Panel;

    void Awake() override;
    void Start() override;

    void ShowUp();
    void Close();

    static void Reflect(Reflector<NotEnoughCoins>& r);
};

}  // namespace df
