/*
 * Walks a list of attack entries in a loop and starts one attack of BOSS_1 for each. AttackCo
 * waits the entry's delay, then until the boss can act and the game is in Playing, draws a
 * candidate, starts it and waits for it to finish before moving on. It learns of the finish by
 * watching the boss's own flags, so each attack started here must lower its flag for the schedule
 * to continue.
 */
#include "enemies/bosses/Boss1AttackOrder.h"

#include "enemies/bosses/BOSS_1.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "session/GameManager.h"

namespace df {

void Boss1AttackOrder::Reflect(Reflector<Boss1AttackOrder>& r) {
    r.Field("BossTarget", &Boss1AttackOrder::BossTarget);
    r.Field("attackOrders", &Boss1AttackOrder::attackOrders);
    r.Field("current", &Boss1AttackOrder::current);
    r.Operation("Play", &Boss1AttackOrder::Play);
}

void Boss1AttackOrder::OnEnable() {
    // A target set in the scene wins; otherwise the boss on the same object is used.
    if (!BossTarget) {
        BossTarget = GetComponent<BOSS_1>();
    }
}

void Boss1AttackOrder::Play() {
    // Stopping the old routine first keeps two schedules from driving one boss. current is kept,
    // so a restart resumes at the same entry.
    StopRoutine(AttackCoWork);
    AttackCoWork = StartRoutine(AttackCo());
}

Routine Boss1AttackOrder::AttackCo() {
    while (true) {
        if (attackOrders.empty() || !BossTarget) {
            co_return;
        }
        // The remainder keeps a current set beyond the list in range: 7 with 3 entries reads entry
        // 1.
        const AttackOrder& entry = attackOrders[current % attackOrders.size()];
        co_await WaitForSeconds(Random::Range(entry.delayMin, entry.delayMax));
        BOSS_1* boss = BossTarget.get();
        if (!boss) {
            co_return;
        }
        // The boss is looked up afresh at every step: it may leave the scene while we wait.
        co_await WaitUntil([this] {
            const BOSS_1* b = BossTarget.get();
            return !b || (b->isPlayerInRange && !b->isMeleeAttacking);
        });
        // A missing boss ends this wait, and the check below then ends the routine. A dead boss is
        // held here without attacking.
        co_await WaitWhile([this] {
            const BOSS_1* b = BossTarget.get();
            return b && (b->isDead || !GameManager::Instance ||
                         GameManager::Instance->State() != GameState::Playing);
        });
        boss = BossTarget.get();
        if (!boss || attackOrders.empty()) {
            co_return;
        }
        // Read again by index, because the list may have changed during the waits. An empty
        // candidate list becomes None, which starts nothing and passes to the next entry.
        const auto& list = attackOrders[current % attackOrders.size()].attackRandomList;
        const Attacks pick =
            list.empty() ? Attacks::None : list[Random::Range(0, static_cast<int>(list.size()))];
        // Points at the boss's flag for the chosen attack, so that one wait below serves them all.
        // It stays null for None and for ThrowStone, which waits a fixed second instead.
        bool BOSS_1::*flag = nullptr;
        switch (pick) {
            case Attacks::Disappear:
                boss->DisappearShowAction();
                flag = &BOSS_1::disapearing;
                break;
            case Attacks::ThrowStone:
                boss->ThrowStoneCoAction();
                co_await WaitForSeconds(1);
                break;
            case Attacks::SpeedAttack:
                boss->SpeedAttackCoAction();
                flag = &BOSS_1::isAttackSpeed;
                break;
            case Attacks::SuperAttack:
                boss->SuperAttackCoAction();
                flag = &BOSS_1::isSuperAttacking;
                break;
            case Attacks::FallingObjAttack:
                boss->FallingObjectAttackCoAction();
                flag = &BOSS_1::isFallingObjectAttack;
                break;
            case Attacks::FlyingAttack:
                // The three flying attacks share this action and its flag and differ only in the
                // two arguments.
                boss->FlyingAttackCoAction(false, false);
                flag = &BOSS_1::isFlyingAttack;
                break;
            case Attacks::FlyingThrow:
                boss->FlyingAttackCoAction(true, false);
                flag = &BOSS_1::isFlyingAttack;
                break;
            case Attacks::FlyingSpreadBullet:
                boss->FlyingAttackCoAction(false, true);
                flag = &BOSS_1::isFlyingAttack;
                break;
            case Attacks::TornadoAttack:
                boss->TORNADOAttackCoAction();
                flag = &BOSS_1::isTornadoAttacking;
                break;
            case Attacks::Boomerang:
                boss->BoomerangAttackCoAction();
                flag = &BOSS_1::isBoomerangeAttacking;
                break;
            default:
                break;
        }
        if (flag) {
            // Gives the started action a frame to raise its flag; tested at once, a flag still
            // down would look like a finished attack.
            co_await NextFrame();
            co_await WaitWhile([this, flag] {
                const BOSS_1* b = BossTarget.get();
                return b && b->*flag;
            });
        }
        current = (current + 1) % static_cast<int>(attackOrders.size());
    }
}

DF_REGISTER_COMPONENT(Boss1AttackOrder);

}  // namespace df
