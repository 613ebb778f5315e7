/*
 * Steps a pair of neighbouring objects along a list on a countdown. Start shows the first pair,
 * and Update moves current on and hands it to ShowPlatformer, which hides the whole list before
 * showing two entries.
 */
#include "platforms/ShowHidePlatformer.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace df {

void ShowHidePlatformer::Reflect(Reflector<ShowHidePlatformer>& r) {
    r.Field("sound", &ShowHidePlatformer::sound);
    r.Field("platformers", &ShowHidePlatformer::platformers);
    r.Field("showTime", &ShowHidePlatformer::showTime);
    r.Field("ASource", &ShowHidePlatformer::ASource);
    r.Field("isStop", &ShowHidePlatformer::isStop);
    r.Operation("ShowPlatformer", &ShowHidePlatformer::ShowPlatformer);
}

void ShowHidePlatformer::Start() {
    timer = showTime;
    current = 0;
    ShowPlatformer(0);
}

void ShowHidePlatformer::ShowPlatformer(int i) {
    const int n = static_cast<int>(platformers.size());
    if (n == 0) {
        return;
    }
    for (const Ref<GameObject>& p : platformers) {
        GameObject::SetActive(p, false);
    }
    // An index from outside the row is folded into it rather than read past the end.
    i = ((i % n) + n) % n;
    GameObject::SetActive(platformers[static_cast<size_t>(i)], true);
    if (ASource) {
        ASource->PlayOneShot(sound, 1);
    }
    // The second one shown is the previous entry, wrapping at the start: with four entries, index
    // 2 shows 2 and 1, and index 0 shows 0 and 3.
    GameObject::SetActive(platformers[static_cast<size_t>(i == 0 ? n - 1 : i - 1)], true);
}

void ShowHidePlatformer::Update() {
    if (isStop) {
        return;
    }
    if (timer > 0) {
        timer -= Time::deltaTime();
        return;
    }
    timer = showTime;
    // ShowPlatformer does not touch current, so a pair shown by an outside call lasts until this
    // step goes on from the old index.
    current = platformers.empty() ? 0 : (current + 1) % static_cast<int>(platformers.size());
    ShowPlatformer(current);
}

DF_REGISTER_COMPONENT(ShowHidePlatformer);

}  // namespace df
