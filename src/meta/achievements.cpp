#include "src/meta/achievements.h"

namespace skirmada {

void combat_ending_check_achievements(bool /*victory*/) {}
void achievements_check_loss() {}

}  // namespace skirmada
