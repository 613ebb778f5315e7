/*
 * Shows a tutorial picture while the game clock stands still: Awake publishes the instance and
 * hides the panel, Open sets the time scale to 0 and Close sets it to 1.
 */
#include "dialogs/Tutorial.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "player/Player.h"
#include "session/GameManager.h"
#include "sound/SoundManager.h"

namespace df {

void Tutorial::Reflect(Reflector<Tutorial>& r) {
    r.Field("ImageTut", &Tutorial::ImageTut);
    r.Field("Panel", &Tutorial::Panel);
    r.Field("sound", &Tutorial::sound);
    r.Operation("Close", &Tutorial::Close);
}

void Tutorial::Awake() {
    Instance = this;
    GameObject::SetActive(Panel, false);
}

void Tutorial::Open(const SpriteRef& image) {
    if (Player* hero = GameManager::HeroOrNull()) {
        // Only the horizontal speed is cleared, so a jump or fall goes on once the panel closes.
        hero->velocity.x = 0;
    }
    SoundManager::PlaySfx(sound);
    if (ImageTut) {
        ImageTut->sprite = image;
    }
    GameObject::SetActive(Panel, true);
    Time::SetTimeScale(0);
}

void Tutorial::Close() {
    GameObject::SetActive(Panel, false);
    Time::SetTimeScale(1);
}

DF_REGISTER_COMPONENT(Tutorial);

}  // namespace df
