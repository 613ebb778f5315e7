#pragma once

#include <string>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace df {

class GameObject;

namespace ui {
class Text;
}  // namespace ui

// The small panel that says the coins do not suffice, or, with its other message, that the
// stock bought is already full.
class NotEnoughCoins : public Component {
  public:
    static inline Ref<NotEnoughCoins> Instance;

    Ref<GameObject> Panel;
    // The panel's line; each way of showing it writes its own words there.
    Ref<ui::Text> message;
    std::string notEnoughMessage = "Not enough coins!";
    std::string stockFullMessage = "Your darts are full!";

    void Awake() override;
    void Start() override;

    void ShowUp();
    void ShowStockFull();
    void Close();

    static void Reflect(Reflector<NotEnoughCoins>& r);
};

}  // namespace df
