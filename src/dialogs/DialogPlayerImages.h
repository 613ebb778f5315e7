#pragma once

#include <vector>

#include "dialogs/PlayerImage.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace df {

// The portrait sets of every hero character, looked up by the character's number.
class DialogPlayerImages : public Component {
  public:
    static inline Ref<DialogPlayerImages> Instance;

    std::vector<PlayerImage> listPlayerImage;

    void OnEnable() override;
    const PlayerImage* GetListImage(int ID) const;

    static void Reflect(Reflector<DialogPlayerImages>& r);
};

}  // namespace df
