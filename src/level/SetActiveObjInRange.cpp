#include "level/SetActiveObjInRange.h"

#include <algorithm>
#include <set>

#include "platform/core/ComponentCast.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/physics2d/Collider2D.h"
#include "player/Player.h"
#include "session/GameManager.h"

namespace df {

namespace {

// How far the hero is from an object: from the nearest edge of its colliders when it has any,
// so a long dead zone or zoom area stays on while the hero is in or near it.
float PlanarDistance(const GameObject& o, Vector2 hero) {
    const Vector3 p = o.transform().position();
    float best = Vector2::Distance({p.x, p.y}, hero);
    for (const auto& component : o.components()) {
        // Every listed piece's components, several times a second: the remembered cast.
        const Collider2D* c = ComponentCast::To<Collider2D>(component.get());
        if (!c) {
            continue;
        }
        const Rect b = c->bounds();
        const Vector2 nearest{Mathf::Clamp(hero.x, b.xMin(), b.xMax()),
                              Mathf::Clamp(hero.y, b.yMin(), b.yMax())};
        best = std::min(best, Vector2::Distance(nearest, hero));
    }
    return best;
}

}  // namespace

void SetActiveObjInRange::Reflect(Reflector<SetActiveObjInRange>& r) {
    r.Field("distanceActiveContainer", &SetActiveObjInRange::distanceActiveContainer);
    r.Field("listGameObjects", &SetActiveObjInRange::listGameObjects);
    r.Field("childrenOfLayers", &SetActiveObjInRange::childrenOfLayers);
    r.Operation("CheckDistance", &SetActiveObjInRange::CheckDistance);
}

void SetActiveObjInRange::Start() {
    if (listGameObjects.empty()) {
        filledItself_ = true;
        FillList();
    }
}

void SetActiveObjInRange::FillList() {
    // Pieces it already keeps stay on the list, the ones it has switched off among them, and
    // those stay asleep.
    std::set<const GameObject*> kept;
    std::set<const GameObject*> sleeping;
    for (size_t i = 0; i < listGameObjects.size(); ++i) {
        if (const GameObject* o = listGameObjects[i].get()) {
            kept.insert(o);
            if (i < asleep_.size() && asleep_[i]) {
                sleeping.insert(o);
            }
        }
    }
    listGameObjects.clear();
    asleep_.clear();
    const auto listed = [&](const GameObject* o) {
        return !o->isDestroying() && (o->activeSelf() || kept.count(o) > 0);
    };
    if (!childrenOfLayers.empty()) {
        for (Transform* layer : transform()->children()) {
            const GameObject* group = layer->gameObject();
            if (std::find(childrenOfLayers.begin(), childrenOfLayers.end(), group->name()) ==
                childrenOfLayers.end()) {
                continue;
            }
            for (Transform* piece : layer->children()) {
                GameObject* o = piece->gameObject();
                if (listed(o)) {
                    listGameObjects.emplace_back(o);
                    asleep_.push_back(sleeping.count(o) > 0);
                }
            }
        }
        return;
    }
    gameObject()->ForEachInTree([&](GameObject* o) {
        if (o != gameObject() && (o->activeInHierarchy() || kept.count(o) > 0) &&
            !o->isDestroying()) {
            listGameObjects.emplace_back(o);
            asleep_.push_back(sleeping.count(o) > 0);
        }
    });
}

void SetActiveObjInRange::IOnRespawn() {
    // A respawn swaps guarded pieces for fresh copies; the list it found itself takes them in
    // once the swap is done, so they too sleep when far.
    if (filledItself_) {
        Invoke("FillList", &SetActiveObjInRange::FillList, 0);
    }
}

void SetActiveObjInRange::IPlay() {
    // The first check waits for the delayed calls of this frame: switched off in the middle of
    // the broadcast, a piece would still hear IPlay while inactive.
    CancelInvoke("CheckDistance");
    InvokeRepeating("CheckDistance", &SetActiveObjInRange::CheckDistance, 0, kCheckInterval);
}

void SetActiveObjInRange::IGameOver() {
    CancelInvoke("CheckDistance");
}

void SetActiveObjInRange::CheckDistance() {
    if (!GameManager::Instance || GameManager::Instance->State() != GameState::Playing) {
        return;
    }
    const Player* hero = GameManager::HeroOrNull();
    if (!hero) {
        return;
    }
    const Vector3 h = hero->transform()->position();
    asleep_.resize(listGameObjects.size(), false);
    for (size_t i = 0; i < listGameObjects.size(); ++i) {
        const Ref<GameObject>& o = listGameObjects[i];
        if (!o || o->isDestroying()) {
            continue;
        }
        // Only what it put to sleep wakes: a piece that switched itself off (a block broken
        // on the ground, a used trap) stays off, or it would come back and break again.
        const bool nearHero = PlanarDistance(*o, {h.x, h.y}) < distanceActiveContainer;
        if (nearHero && asleep_[i]) {
            asleep_[i] = false;
            o->SetActive(true);
        } else if (!nearHero && o->activeSelf()) {
            asleep_[i] = true;
            o->SetActive(false);
        }
    }
}

DF_REGISTER_COMPONENT(SetActiveObjInRange);

}  // namespace df
