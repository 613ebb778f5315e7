#pragma once

#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace df {

class GameObject;

// Carries the equipped character into every level; the level's session manager swaps the
// placed hero for it. The first character is the default one.
class CharacterHolder : public Component {
  public:
    static inline Ref<CharacterHolder> Instance;

    Ref<GameObject> CharacterPicked;
    std::vector<Ref<GameObject>> Characters;

    void Awake() override;

    // Reads the equipped character back from the store.
    void GetPickedCharacter();

    static void Reflect(Reflector<CharacterHolder>& r);
};

}  // namespace df
