/*
 * Turns a level number into a difficulty plan, and a plan plus a cell count into a number of
 * blanks.
 */
#include "puzzle/LevelPlan.h"

#include <algorithm>
#include <cmath>

#include "config/GameplayConstants.h"

namespace {
constexpr int kPoolStep = 200;
}  // namespace

LevelPlan PlanForLevel(int level) {
    LevelPlan plan;
    if (level <= 10) {
        plan.idioms = 2;
    } else if (level <= 40) {
        plan.idioms = 3;
    } else if (level <= 120) {
        plan.idioms = 4;
    } else if (level <= 400) {
        plan.idioms = 5;
    } else if (level <= 1500) {
        plan.idioms = 5 + level % 2;
    } else {
        plan.idioms = 5 + level % 3;
    }
    // Logarithmic, so early levels harden fastest; it stays at 1 from level 3000 on.
    const double progress =
        std::min(1.0, std::log(static_cast<double>(std::max(1, level))) / std::log(3000.0));
    plan.blankShare = 0.28 + 0.22 * progress;
    const int raw = 400 + 4 * (std::max(1, level) - 1);
    // Integer division rounds down to whole steps: level 50 gives 596 and so 400, level 51 gives
    // 600.
    plan.pool = std::min(GameplayConstants::CommonUse, raw / kPoolStep * kPoolStep);
    return plan;
}

int BlankCount(const LevelPlan& plan, int cells) {
    const int wanted = static_cast<int>(std::lround(plan.blankShare * cells));
    // The inner max keeps the upper bound from falling below the lower, which std::clamp requires.
    return std::clamp(wanted, plan.idioms, std::max(plan.idioms, cells - 1));
}
