#pragma once

#include <string>
#include <vector>

#include "common/IFollowCamera.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"

namespace df {

class AudioSource;
class GameObject;

// An arena: its enemies wait frozen or hidden until the hero walks in, the camera shows the
// look point under a warning, then the enemies come all at once or group after group, and
// the last one gone leaves the clean banner and, usually, a key.
class GroupEnemySystem : public Component {
  public:
    enum class SHOWENEMYTYPE { ShowAll, OneByOne };
    enum class GETKEYTYPE { KEY, NOKEY };
    struct GroupMiniEnemy {
        std::vector<Ref<GameObject>> miniGroup;
    };

    // Tuning, from the arena template and its placing.
    SHOWENEMYTYPE showEnemyType = SHOWENEMYTYPE::ShowAll;  // every group at once, or in turn
    std::vector<GroupMiniEnemy> EnemyGroup;                // the enemies, group by group
    // Group numbers from 1; the first also stands visible and frozen before the fight.
    std::vector<int> showOrderGroup;
    bool sendMessage = false;              // tells each released enemy to start
    std::string trySendAMessage = "Play";  // with this operation, then "IPlay"
    AudioClipPtr soundShowUp;              // as the hero walks in
    AudioClipPtr soundWarning;             // looped while the camera looks
    AudioClipPtr soundClean;               // when the last enemy is gone
    AudioClipPtr soundGetKey;
    Ref<GameObject> targetCameraLook;         // where the camera looks before the fight
    float moveCameraSpeed = 5;                // share of the way there (and back) per second
    GETKEYTYPE getKeyType = GETKEYTYPE::KEY;  // whether clearing it gives the level's key

    // Run-time state.
    bool isWorked = false;
    int currentGroup = 0;
    Ref<AudioSource> soundWarningScr;
    bool isCameraLooking = false;
    Ref<IFollowCamera> mainCamera;
    Vector3 mainCameraStartPoint;
    float moveCameraPercent = 0;
    bool moveCameraToTarget = true;
    std::vector<Ref<Component>> listMono;
    std::vector<Ref<GameObject>> listEnemyNeedKill;
    bool isFinishUse = false;
    bool isShowingNextGroup = false;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;

    void ShowAllEnemy();
    void KillTheLastEnemyEvent();

    // Whether the group switches `c` off and on: the game's own components, not the
    // engine's renderers, colliders, bodies, animators and sounds.
    static bool IsBehaviour(const Component& c);

    static void Reflect(Reflector<GroupEnemySystem>& r);

  private:
    Routine InitCo();
    Routine EnterCo();
    Routine ShowNextGroup();
    void CameraStep();
    void SendStartMessages(const GameObject& enemy) const;
    Component* CameraComponent() const;
};

// In scene files a group is {"miniGroup": ["#12", "#13"]}.
template <>
struct FieldTraits<GroupEnemySystem::GroupMiniEnemy> {
    static bool Read(const nlohmann::json& j, GroupEnemySystem::GroupMiniEnemy& v,
                     const LoadContext& ctx) {
        if (!j.is_object()) {
            ctx.Error("expected an object, got " + field_detail::TypeName(j));
            return false;
        }
        GroupEnemySystem::GroupMiniEnemy out = v;
        bool ok = true;
        for (const auto& [key, value] : j.items()) {
            LoadContext part = ctx;
            part.place = ctx.place + "." + key;
            if (key == "miniGroup") {
                ok = FieldTraits<std::vector<Ref<GameObject>>>::Read(value, out.miniGroup, part) &&
                     ok;
            } else {
                part.Error("unknown field");
                ok = false;
            }
        }
        if (ok) {
            v = std::move(out);
        }
        return ok;
    }
    static void Copy(const GroupEnemySystem::GroupMiniEnemy& a, GroupEnemySystem::GroupMiniEnemy& b,
                     const CloneMap& map) {
        FieldTraits<std::vector<Ref<GameObject>>>::Copy(a.miniGroup, b.miniGroup, map);
    }
};

}  // namespace df

DF_ENUM_NAMES(df::GroupEnemySystem::SHOWENEMYTYPE, ShowAll, OneByOne);
DF_ENUM_NAMES(df::GroupEnemySystem::GETKEYTYPE, KEY, NOKEY);
