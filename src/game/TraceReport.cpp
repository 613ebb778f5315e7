/*
 * Fills one JSON trace line with a snapshot of the game. Write asks GameHooks which groups are
 * wanted and hands the same line to the writers in turn, each adding its own keys. The data comes
 * from singletons and live objects that may not exist at the time, so a reader of the trace must
 * expect keys to be missing as well as null. Registration with GameHooks happens during static
 * initialization.
 */
#include "game/TraceReport.h"

#include <string>

#include "common/ICanTakeDamage.h"
#include "common/ILevelMenus.h"
#include "common/ITraceable.h"
#include "movement/Controller2D.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/EnumNames.h"
#include "platform/core/LayerMask.h"
#include "platform/render/Camera.h"
#include "platform/runtime/GameHooks.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/RewardedAd.h"
#include "player/Player.h"
#include "session/GameManager.h"
#include "sound/SoundManager.h"
#include "ui/MainMenuHomeScene.h"
#include "ui/MenuManager.h"
#include "values/GlobalValue.h"

namespace df {
namespace {

using nlohmann::ordered_json;

constexpr const char* kEnemyLayer = "Enemies";

// The first open panel of `panels`, most in front first, by its object's name.
ordered_json OpenPanelOf(std::initializer_list<const Ref<GameObject>*> panels) {
    for (const Ref<GameObject>* p : panels) {
        // A panel that is on but sits under a hidden parent does not count as open.
        if (*p && (*p)->activeInHierarchy()) {
            return (*p)->name();
        }
    }
    return nullptr;
}

// Tries the level's menus first and the home scene's after them; null means neither has an open
// panel. The list order decides when several are open: with SaveMe and GamePause both up, SaveMe
// is named.
ordered_json OpenPanel() {
    Engine& engine = Engine::Current();
    if (const auto* m = engine.FindObjectOfType<MenuManager>()) {
        ordered_json open = OpenPanelOf(
            {&m->SaveMe, &m->Gameover, &m->GameFinish, &m->GamePause, &m->Loading, &m->Startmenu});
        if (!open.is_null()) {
            return open;
        }
    }
    if (const auto* h = engine.FindObjectOfType<MainMenuHomeScene>()) {
        return OpenPanelOf({&h->LoadingScreen, &h->Shop, &h->Settings, &h->LevelMap,
                            &h->WorldsChoose, &h->StartMenu});
    }
    return nullptr;
}

const char* AdShowing() {
    const AdNetwork* ads = AdNetwork::Get();
    const PlaceholderAd* ad = ads ? ads->showing() : nullptr;
    if (!ad) {
        return "none";
    }
    // An ad that is not a RewardedAd is reported as an interstitial, so a third kind would need
    // its own test here.
    return dynamic_cast<const RewardedAd*>(ad) ? "rewarded" : "interstitial";
}

void WriteSession(ordered_json& line) {
    GameManager* gm = GameManager::Instance.get();
    // Without a manager these four keys are absent, while the saved values below are still
    // written.
    if (gm) {
        // The state's value is the index, so the enum must count up from 0 in the order of its
        // names.
        line["state"] = EnumNames<GameState>::Get()[static_cast<size_t>(gm->State())];
        line["score"] = gm->PlayerScore;
        line["checkpoint"] = {gm->currentCheckpoint.x, gm->currentCheckpoint.y};
        line["hasKey"] = gm->isHasKey();
    }
    line["coins"] = GlobalValue::SavedCoins();
    line["lives"] = GlobalValue::SaveLives();
    line["bullets"] = GlobalValue::Bullets();
    line["levelHighest"] = GlobalValue::LevelHighest();
    line["levelPlaying"] = GlobalValue::levelPlaying;
    if (ILevelMenus::current) {
        line["saveMeCount"] = ILevelMenus::current->PaidContinues();
    }
    line["panel"] = OpenPanel();
    line["adShowing"] = AdShowing();
}

void WriteHero(ordered_json& line) {
    GameManager* gm = GameManager::Instance.get();
    Player* hero = gm && gm->Player ? gm->Player.get() : nullptr;
    // The controller is required too, as the contact flags come from it; without it the whole hero
    // key is left out.
    if (!hero || !hero->controller) {
        return;
    }
    const Vector3 p = hero->transform()->position();
    const CollisionInfo& c = hero->controller->collisions;
    line["hero"] = {{"x", p.x},
                    {"y", p.y},
                    {"vx", hero->velocity.x},
                    {"vy", hero->velocity.y},
                    {"below", c.below},
                    {"above", c.above},
                    {"left", c.left},
                    {"right", c.right},
                    {"wallSliding", hero->wallSliding},
                    {"facingRight", hero->isFacingRight},
                    {"isPlaying", hero->isPlaying()},
                    {"isDead", hero->isDead},
                    {"health", hero->Health()},
                    {"jumpsLeft", hero->numberOfJumpLeft},
                    {"blinking", hero->isBlinking},
                    {"godMode", hero->GodMode},
                    {"speedMultiplier", hero->mulSpeedc},
                    {"frozen", hero->isFrozen()},
                    {"wallDirX", hero->wallDirX},
                    {"fallingThroughPlatform", c.fallingThroughPlatform}};
}

void WriteCamera(ordered_json& line) {
    if (const Camera* cam = Camera::main()) {
        const Vector3 p = cam->transform()->position();
        line["camera"] = {{"x", p.x}, {"y", p.y}, {"size", cam->orthographicSize}};
    }
}

// The start of an entry: who it is (the placed template it is, or is part of) and where.
ordered_json EntryOf(const GameObject& o) {
    const GameObject* placed = &o;
    // Climbs to the nearest ancestor that has a template name, so a child part reports the id and
    // template of the piece it belongs to. If the climb ends at a root without one, the object
    // itself is used again.
    while (placed->templateName().empty() && placed->transform().parent()) {
        placed = placed->transform().parent()->gameObject();
    }
    if (placed->templateName().empty()) {
        placed = &o;
    }
    // The position is that of the object itself, even when the id and template come from an
    // ancestor.
    const Vector3 p = o.transform().position();
    ordered_json entry;
    // An id of 0 is written as null.
    entry["id"] =
        placed->mapObjectId() ? ordered_json(placed->mapObjectId()) : ordered_json(nullptr);
    entry["template"] = placed->templateName().empty() ? ordered_json(nullptr)
                                                       : ordered_json(placed->templateName());
    entry["x"] = p.x;
    entry["y"] = p.y;
    return entry;
}

// The hero, or the shooter's template (its name if it has none).
ordered_json OwnerName(const GameObject* owner) {
    if (!owner) {
        return nullptr;
    }
    // Tested before the template name, so the hero is called "hero" whatever template he came
    // from.
    if (owner->GetComponent<Player>()) {
        return "hero";
    }
    return owner->templateName().empty() ? ordered_json(owner->name())
                                         : ordered_json(owner->templateName());
}

void WritePieces(ordered_json& line) {
    const bool enemies = GameHooks::TraceWants("enemies");
    const bool objects = GameHooks::TraceWants("objects");
    const bool projectiles = GameHooks::TraceWants("projectiles");
    // The walk over the active objects is skipped when none of its three groups is wanted.
    if (!enemies && !objects && !projectiles) {
        return;
    }
    const int enemyLayer = LayerMask::NameToLayer(kEnemyLayer);
    Engine::Current().VisitActive([&](GameObject* o) {
        if (o->isDestroying()) {
            return true;
        }
        bool takesDamage = false;
        for (const auto& c : o->components()) {
            // Gathered on the way to the first ITraceable component; it matters only if the loop
            // finds none.
            takesDamage = takesDamage || dynamic_cast<const ICanTakeDamage*>(c.get());
            const auto* piece = dynamic_cast<const ITraceable*>(c.get());
            if (!piece) {
                continue;
            }
            const ITraceable::TraceGroup group = piece->traceGroup();
            const char* key = group == ITraceable::TraceGroup::Enemy    ? "enemies"
                              : group == ITraceable::TraceGroup::Object ? "objects"
                                                                        : "projectiles";
            // The return after this block applies even when the group is not wanted, so a
            // traceable projectile that can take damage does not slip into the enemies below.
            if (GameHooks::TraceWants(key)) {
                ordered_json entry = EntryOf(*o);
                if (group == ITraceable::TraceGroup::Projectile) {
                    entry["owner"] = OwnerName(piece->traceOwner());
                }
                piece->WriteTrace(entry);
                // Indexing a missing key gives null, which push_back turns into an array, so a
                // group with no pieces has no key at all.
                line[key].push_back(std::move(entry));
            }
            return true;  // one entry an object
        }
        // A creature that tells nothing more still shows where it is.
        if (enemies && takesDamage && o->layer() == enemyLayer) {
            ordered_json entry = EntryOf(*o);
            // A mirrored creature has a negative x scale; a scale of 0 counts as facing 1.
            entry["facing"] = o->transform().localScale().x < 0 ? -1 : 1;
            // Written as null so that the fields show up as unknown instead of being absent.
            for (const char* field : {"state", "effect", "health", "maxHealth"}) {
                entry[field] = nullptr;
            }
            line["enemies"].push_back(std::move(entry));
        }
        return true;
    });
}

void WriteAudio(ordered_json& line) {
    const AudioSource* music = SoundManager::Instance && SoundManager::Instance->musicAudio
                                   ? SoundManager::Instance->musicAudio.get()
                                   : nullptr;
    // Muted music is still listed, with gain 0; stopped music has no entry.
    if (music && music->clip && music->isPlaying()) {
        line["music"] = {{"clip", music->clip->name()}, {"gain", music->mute ? 0 : music->volume}};
    }
    if (const AudioSystem* audio = AudioSystem::Get()) {
        for (const AudioSystem::Started& s : audio->startedThisFrame()) {
            if (s.source != music) {
                line["sounds"].push_back(s.clip);
            }
        }
    }
}

}  // namespace

void TraceReport::Write(ordered_json& line) {
    if (GameHooks::TraceWants("session")) {
        WriteSession(line);
    }
    if (GameHooks::TraceWants("hero")) {
        WriteHero(line);
    }
    if (GameHooks::TraceWants("camera")) {
        WriteCamera(line);
    }
    // Asks about its three groups itself, unlike the other writers, which are asked about here.
    WritePieces(line);
    if (GameHooks::TraceWants("audio")) {
        WriteAudio(line);
    }
}

void TraceReport::Register() {
    GameHooks::AddTraceWriter(&TraceReport::Write);
}

namespace {
const bool kTraceRegistered [[maybe_unused]] = [] {
    TraceReport::Register();
    return true;
}();
}  // namespace

}  // namespace df
