/*
 * Runs an arena fight: enemies are put to sleep at the start, and the hero's entry sets off a
 * warning and a camera pan before they wake, all at once or group by group. InitCo disables the
 * enemies' behaviours, EnterCo holds the hero and waits while Update drives CameraStep, and
 * ShowAllEnemy or ShowNextGroup wakes them. From then on Update watches listEnemyNeedKill; once
 * nobody in it is active, it releases the next group or ends the fight. The order rests on
 * isCameraLooking, isWorked, isShowingNextGroup and isFinishUse.
 */
#include "enemies/groups/GroupEnemySystem.h"

#include "enemies/groups/GroupEnemySystemUI.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/physics2d/SpringJoint2D.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ScrollingQuad.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TilemapRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "player/Player.h"
#include "session/GameManager.h"
#include "sound/SoundManager.h"

namespace df {

namespace {
// In world units; each leg of the camera pan ends once it is this close.
constexpr float kArrived = 0.1f;
constexpr const char* kWrongOrder = "WRONG SET ORDER, MUST LOWER THAN OR EQUAL ENEMY GROUP NUMBER";

float DistanceXY(Vector3 a, Vector3 b) {
    return Vector2(a.x - b.x, a.y - b.y).magnitude();
}

// Collects first and returns a separate list, so callers do not walk the object's own component
// list while they switch things on and off.
std::vector<Component*> BehavioursOf(const GameObject& o) {
    std::vector<Component*> out;
    for (const auto& c : o.components()) {
        if (c && GroupEnemySystem::IsBehaviour(*c)) {
            out.push_back(c.get());
        }
    }
    return out;
}
}  // namespace

void GroupEnemySystem::Reflect(Reflector<GroupEnemySystem>& r) {
    r.Field("showEnemyType", &GroupEnemySystem::showEnemyType);
    r.Field("EnemyGroup", &GroupEnemySystem::EnemyGroup);
    r.Field("showOrderGroup", &GroupEnemySystem::showOrderGroup);
    r.Field("sendMessage", &GroupEnemySystem::sendMessage);
    r.Field("trySendAMessage", &GroupEnemySystem::trySendAMessage);
    r.Field("soundShowUp", &GroupEnemySystem::soundShowUp);
    r.Field("soundWarning", &GroupEnemySystem::soundWarning);
    r.Field("soundClean", &GroupEnemySystem::soundClean);
    r.Field("soundGetKey", &GroupEnemySystem::soundGetKey);
    r.Field("targetCameraLook", &GroupEnemySystem::targetCameraLook);
    r.Field("moveCameraSpeed", &GroupEnemySystem::moveCameraSpeed);
    r.Field("getKeyType", &GroupEnemySystem::getKeyType);
}

// Anything not derived from a listed engine class counts as behaviour. An engine component missing
// from the list would be switched off with the sleeping enemies, so a sleeping enemy might lose
// its picture or its body.
bool GroupEnemySystem::IsBehaviour(const Component& c) {
    static const ClassInfo* const kEngine[] = {
        &ClassRegistry::Of<Animator>(),
        &ClassRegistry::Of<AudioListener>(),
        &ClassRegistry::Of<AudioSource>(),
        &ClassRegistry::Of<Collider2D>(),
        &ClassRegistry::Of<Rigidbody2D>(),
        &ClassRegistry::Of<SpringJoint2D>(),
        &ClassRegistry::Of<Camera>(),
        &ClassRegistry::Of<LineRenderer>(),
        &ClassRegistry::Of<ParticleSystem>(),
        &ClassRegistry::Of<ScrollingQuad>(),
        &ClassRegistry::Of<SpriteRenderer>(),
        &ClassRegistry::Of<TilemapRenderer>(),
        &ClassRegistry::Of<ui::Button>(),
        &ClassRegistry::Of<ui::Canvas>(),
        &ClassRegistry::Of<ui::CanvasGroup>(),
        &ClassRegistry::Of<ui::Graphic>(),
        &ClassRegistry::Of<ui::RectTransform>(),
        &ClassRegistry::Of<ui::Slider>(),
    };
    for (const ClassInfo* engine : kEngine) {
        if (c.classInfo().IsA(*engine)) {
            return false;
        }
    }
    return true;
}

void GroupEnemySystem::Start() {
    mainCamera = IFollowCamera::current;
    StartRoutine(InitCo());
    // Looped, so the warning sounds for the whole pan until EnterCo stops it.
    AudioSource* source = gameObject()->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->clip = soundWarning;
    source->loop = true;
    source->volume = 1;
    soundWarningScr = source;
}

Routine GroupEnemySystem::InitCo() {
    co_await NextFrame();
    listEnemyNeedKill.clear();
    listMono.clear();
    for (const GroupMiniEnemy& group : EnemyGroup) {
        for (const Ref<GameObject>& enemy : group.miniGroup) {
            if (!enemy) {
                continue;
            }
            for (Component* c : BehavioursOf(*enemy)) {
                c->SetEnabled(false);
                listMono.push_back(c);
            }
            // One by one, the enemies are hidden and the kill list stays empty until a group is
            // released. Otherwise they stand visible but asleep, and all are listed at once.
            if (showEnemyType == SHOWENEMYTYPE::OneByOne) {
                enemy->SetActive(false);
            } else {
                enemy->SetActive(true);
                listEnemyNeedKill.push_back(enemy);
            }
        }
    }
    // An arena without an order has no first group to show; it still runs, and its first
    // release says what is wrong.
    const int first = showOrderGroup.empty() ? 0 : showOrderGroup[0];
    if (first >= 1 && first <= static_cast<int>(EnemyGroup.size())) {
        for (const Ref<GameObject>& enemy : EnemyGroup[static_cast<size_t>(first - 1)].miniGroup) {
            GameObject::SetActive(enemy, true);
        }
    }
}

void GroupEnemySystem::OnTriggerEnter2D(Collider2D* other) {
    Player* hero = GameManager::HeroOrNull();
    // The two flags keep a second entry, during the pan or after the release, from starting the
    // sequence again.
    if (isWorked || isCameraLooking || !other || !hero ||
        other->gameObject() != hero->gameObject()) {
        return;
    }
    StartRoutine(EnterCo());
}

Component* GroupEnemySystem::CameraComponent() const {
    return dynamic_cast<Component*>(mainCamera.get());
}

Routine GroupEnemySystem::EnterCo() {
    Ref<Player> hero = GameManager::HeroOrNull();
    hero->PausePlayer(true);
    SoundManager::PlaySfx(soundShowUp);
    if (!mainCamera) {
        mainCamera = IFollowCamera::current;
    }
    // Without the level camera there is nothing to pan; the fight starts at once.
    if (Component* cam = CameraComponent()) {
        // The camera's own component is switched off so that it does not work against the
        // positions set by CameraStep.
        cam->SetEnabled(false);
        mainCamera->SetFollowing(false);
        mainCameraStartPoint = cam->transform()->position();
        moveCameraPercent = 0;
        moveCameraToTarget = true;
        isCameraLooking = true;
    }
    if (GroupEnemySystemUI::Instance) {
        GroupEnemySystemUI::Instance->ShowWarning(true);
    }
    SoundManager::PauseMusic(true);
    if (soundWarningScr) {
        soundWarningScr->Play();
    }

    // CameraStep, called from Update, clears the flag. If no pan was started the loop is skipped.
    while (isCameraLooking) {
        co_await NextFrame();
    }

    if (Component* cam = CameraComponent()) {
        cam->SetEnabled(true);
        mainCamera->SetFollowing(true);
    }
    if (GroupEnemySystemUI::Instance) {
        GroupEnemySystemUI::Instance->ShowWarning(false);
    }
    SoundManager::PauseMusic(false);
    if (soundWarningScr) {
        soundWarningScr->Stop();
    }
    // Checked again because the hero may have gone during the frames spent waiting.
    if (hero) {
        hero->PausePlayer(false);
    }
    if (showEnemyType == SHOWENEMYTYPE::ShowAll) {
        ShowAllEnemy();
    } else {
        StartRoutine(ShowNextGroup());
    }
    // Set only now, since Update would otherwise find no active enemy during the pan and take the
    // fight for won.
    isWorked = true;
}

void GroupEnemySystem::Update() {
    if (isFinishUse) {
        return;
    }
    if (isCameraLooking) {
        CameraStep();
    }
    if (!isWorked) {
        return;
    }
    // An enemy is gone when it is destroyed or merely inactive, so one returned to a pool counts
    // as well.
    for (const Ref<GameObject>& enemy : listEnemyNeedKill) {
        if (enemy && enemy->activeInHierarchy()) {
            return;
        }
    }
    if (showEnemyType == SHOWENEMYTYPE::ShowAll) {
        KillTheLastEnemyEvent();
    } else {
        // While a group is still waking, the list may hold no living enemy and this starts a
        // routine every frame; isShowingNextGroup makes those extra ones return at once.
        StartRoutine(ShowNextGroup());
    }
}

void GroupEnemySystem::CameraStep() {
    Component* cam = CameraComponent();
    // If the camera vanishes mid-pan, clearing the flag lets EnterCo go on and release the hero.
    if (!cam) {
        isCameraLooking = false;
        return;
    }
    // A speed of zero or less would never arrive and keep the hero held for good.
    moveCameraPercent =
        moveCameraSpeed > 0 ? moveCameraPercent + moveCameraSpeed * Time::deltaTime() : 1.0f;
    // The percentage grows from 0 to 1 on each leg. At a speed of 0.5 and a target 10 units away,
    // a leg ends at 0.99, just under 2 seconds.
    const float t = Mathf::Clamp01(moveCameraPercent);
    const Vector3 s = mainCameraStartPoint;
    // Without a target the camera looks at its own start, so each leg is over in a single step.
    const Vector3 l = targetCameraLook ? targetCameraLook->transform().position() : s;
    Transform* at = cam->transform();
    if (moveCameraToTarget) {
        // Depth stays that of the start, which is why arrival is measured in x and y alone.
        at->SetPosition({s.x + (l.x - s.x) * t, s.y + (l.y - s.y) * t, s.z});
        if (DistanceXY(at->position(), l) < kArrived) {
            moveCameraToTarget = false;
            moveCameraPercent = 0;
        }
    } else {
        at->SetPosition({l.x + (s.x - l.x) * t, l.y + (s.y - l.y) * t, s.z});
        if (DistanceXY(s, at->position()) < kArrived) {
            isCameraLooking = false;
        }
    }
}

void GroupEnemySystem::SendStartMessages(const GameObject& enemy) const {
    enemy.SendMessage(trySendAMessage);
    enemy.SendMessage("IPlay");
}

void GroupEnemySystem::ShowAllEnemy() {
    for (const Ref<Component>& c : listMono) {
        if (!c) {
            continue;
        }
        c->SetEnabled(true);
        // Sent once per behaviour, so an enemy with two of them receives the messages twice.
        if (sendMessage) {
            SendStartMessages(*c->gameObject());
        }
    }
}

// Wakes the group that comes next in showOrderGroup. With three groups and the order 2, 1, 3,
// successive calls release EnemyGroup[1], [0] and [2]; the call after that ends the fight.
Routine GroupEnemySystem::ShowNextGroup() {
    if (isShowingNextGroup) {
        co_return;
    }
    isShowingNextGroup = true;
    if (currentGroup >= static_cast<int>(EnemyGroup.size())) {
        KillTheLastEnemyEvent();
        co_return;
    }
    // An order shorter than the groups, or naming group 0 or less, is as wrong as one naming
    // a group past the last: the arena stops here rather than reading past its lists.
    const int k = currentGroup < static_cast<int>(showOrderGroup.size())
                      ? showOrderGroup[static_cast<size_t>(currentGroup)]
                      : 0;
    if (k > static_cast<int>(EnemyGroup.size()) || k < 1) {
        Log::Error(gameObject()->name() + ": " + kWrongOrder);
        // isShowingNextGroup stays true, so later calls return at once and the error is logged
        // only once.
        co_return;
    }
    const std::vector<Ref<GameObject>> group = EnemyGroup[static_cast<size_t>(k - 1)].miniGroup;
    for (const Ref<GameObject>& enemy : group) {
        GameObject::SetActive(enemy, true);
    }
    for (const Ref<GameObject>& enemy : group) {
        if (!enemy) {
            continue;
        }
        // Held as Ref because the loop below waits between frames, and a component may be
        // destroyed in the meantime.
        std::vector<Ref<Component>> behaviours;
        for (Component* c : BehavioursOf(*enemy)) {
            behaviours.emplace_back(c);
        }
        for (const Ref<Component>& c : behaviours) {
            if (!c) {
                continue;
            }
            listMono.push_back(c);
            c->SetEnabled(true);
            // One frame passes per behaviour, so three enemies with two each take six frames to
            // wake. The component is checked again before it is messaged.
            co_await NextFrame();
            if (sendMessage && c) {
                SendStartMessages(*c->gameObject());
            }
        }
    }
    // Replaced only when the whole group is awake. Enemies killed before that are already
    // inactive, and an empty group makes Update move on to the next one.
    listEnemyNeedKill = group;
    currentGroup += 1;
    isShowingNextGroup = false;
}

void GroupEnemySystem::KillTheLastEnemyEvent() {
    Log::Info(gameObject()->name() + ": every enemy is gone");
    SoundManager::PlaySfx(soundClean);
    if (getKeyType == GETKEYTYPE::KEY && GameManager::Instance) {
        GameManager::Instance->SetIsHasKey(true);
        SoundManager::PlaySfx(soundGetKey);
    }
    if (GroupEnemySystemUI::Instance) {
        GroupEnemySystemUI::Instance->ShowClean();
    }
    // Stops Update for good, so the reward and the sounds come only once.
    isFinishUse = true;
}

DF_REGISTER_COMPONENT(GroupEnemySystem);

}  // namespace df
