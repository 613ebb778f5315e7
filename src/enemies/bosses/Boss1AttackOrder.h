/*
 * Defines the data of an attack schedule and the component that plays it. Scene data is read
 * through FieldTraits into AttackOrder entries, which Boss1AttackOrder steps through with current.
 * Attack names in that data are matched to the Attacks enum.
 */
#pragma once

#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace df {

class BOSS_1;

enum class Attacks : int {
    None = 0,
    Disappear = 1,
    ThrowStone = 2,
    SpeedAttack = 3,
    SuperAttack = 4,
    FallingObjAttack = 5,
    FlyingAttack = 6,
    FlyingThrow = 7,
    FlyingSpreadBullet = 8,
    TornadoAttack = 9,
    Boomerang = 10,
};

}  // namespace df

// A new attack needs an enumerator, its name here and a case in AttackCo; without the case it
// falls to the default and does nothing.
DF_ENUM_NAMES(df::Attacks, None, Disappear, ThrowStone, SpeedAttack, SuperAttack, FallingObjAttack,
              FlyingAttack, FlyingThrow, FlyingSpreadBullet, TornadoAttack, Boomerang);

namespace df {

// One entry of the boss's schedule: a pause, then one attack drawn from the candidates.
struct AttackOrder {
    float delayMin = 1;
    float delayMax = 2;
    // Listing an attack twice doubles its chance of being drawn.
    std::vector<Attacks> attackRandomList;
};

// In scene files: {"delayMin": 1, "delayMax": 2, "attackRandomList": ["Disappear", ...]}.
template <>
struct FieldTraits<AttackOrder> {
    static bool Read(const nlohmann::json& j, AttackOrder& v, const LoadContext& ctx) {
        if (!j.is_object()) {
            ctx.Error("expected an object, got " + field_detail::TypeName(j));
            return false;
        }
        // Starts from the present value, so keys left out keep what they had, such as a delayMin
        // of 1.
        AttackOrder out = v;
        bool ok = true;
        for (const auto& [key, value] : j.items()) {
            LoadContext part = ctx;
            part.place = ctx.place + "." + key;
            if (key == "delayMin") {
                // Read stands before "&& ok" so that it still runs after an earlier failure, and
                // each bad key is reported in one pass.
                ok = FieldTraits<float>::Read(value, out.delayMin, part) && ok;
            } else if (key == "delayMax") {
                ok = FieldTraits<float>::Read(value, out.delayMax, part) && ok;
            } else if (key == "attackRandomList") {
                ok = FieldTraits<std::vector<Attacks>>::Read(value, out.attackRandomList, part) &&
                     ok;
            } else {
                part.Error("unknown field");
                ok = false;
            }
        }
        // One bad key leaves v wholly unchanged rather than half filled.
        if (ok) {
            v = out;
        }
        return ok;
    }
    // An entry holds only numbers and enum values, no object references, so the clone map is not
    // needed.
    static void Copy(const AttackOrder& a, AttackOrder& b, const CloneMap&) { b = a; }
};

// Decides which special attack the first boss performs next, and when.
class Boss1AttackOrder : public Component {
  public:
    Ref<BOSS_1> BossTarget;
    std::vector<AttackOrder> attackOrders;
    RoutineHandle AttackCoWork;
    int current = 0;

    void OnEnable() override;
    void Play();

    static void Reflect(Reflector<Boss1AttackOrder>& r);

  private:
    Routine AttackCo();
};

}  // namespace df
