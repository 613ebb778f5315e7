#include "sound/Sound3DObject.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

namespace df {

void Sound3DObject::Reflect(Reflector<Sound3DObject>& r) {
    r.Field("loop3DSound", &Sound3DObject::loop3DSound);
    r.Field("ascr", &Sound3DObject::ascr);
}

void Sound3DObject::Awake() {
    // The player is the object's own; a scene that does not name it means that one.
    if (!ascr) {
        ascr = GetComponent<AudioSource>();
    }
}

void Sound3DObject::Start() {
    if (!ascr || !loop3DSound) {
        return;
    }
    ascr->clip = loop3DSound;
    ascr->Play();
}

DF_REGISTER_COMPONENT(Sound3DObject);

}  // namespace df
