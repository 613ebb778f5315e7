/*
 * Keeps a single holder alive across scene loads and turns the stored character id into an entry
 * of Characters. Awake does this once, so a later change of the stored id shows in CharacterPicked
 * only after another GetPickedCharacter.
 */
#include "session/CharacterHolder.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/store/PersistentStore.h"
#include "values/GlobalValue.h"

namespace df {

void CharacterHolder::Reflect(Reflector<CharacterHolder>& r) {
    r.Field("Characters", &CharacterHolder::Characters);
    r.Operation("GetPickedCharacter", &CharacterHolder::GetPickedCharacter);
}

void CharacterHolder::Awake() {
    // When a scene brings a second holder, the first one stays and the newcomer's whole object
    // goes.
    if (Instance && Instance.get() != this) {
        Engine::Current().Destroy(gameObject());
        return;
    }
    Instance = this;
    Engine::Current().DontDestroyOnLoad(gameObject());
    GetPickedCharacter();
}

void CharacterHolder::GetPickedCharacter() {
    // Cleared first, so an id that matches no entry leaves no pick, and GameManager then keeps the
    // placed hero.
    CharacterPicked.Reset();
    if (Characters.empty() || !Characters.front()) {
        return;
    }
    const int id = PersistentStore::Instance().GetInt(GlobalValue::ChoosenCharacterInstanceID,
                                                      Characters.front()->GetInstanceID());
    for (const Ref<GameObject>& c : Characters) {
        if (c && c->GetInstanceID() == id) {
            CharacterPicked = c;
            return;
        }
    }
}

DF_REGISTER_COMPONENT(CharacterHolder);

}  // namespace df
