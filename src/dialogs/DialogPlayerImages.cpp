/*
 * Publishes the portrait list through Instance when enabled and finds a set by number.
 */
#include "dialogs/DialogPlayerImages.h"

namespace df {

void DialogPlayerImages::Reflect(Reflector<DialogPlayerImages>& r) {
    r.Field("listPlayerImage", &DialogPlayerImages::listPlayerImage);
}

void DialogPlayerImages::OnEnable() {
    Instance = this;
}

// The first match wins. The pointer leads into listPlayerImage, so resizing that list can
// invalidate it.
const PlayerImage* DialogPlayerImages::GetListImage(int ID) const {
    for (const PlayerImage& set : listPlayerImage) {
        if (set.ID == ID) {
            return &set;
        }
    }
    return nullptr;
}

DF_REGISTER_COMPONENT(DialogPlayerImages);

}  // namespace df
