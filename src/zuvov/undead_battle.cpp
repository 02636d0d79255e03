#include "src/zuvov/undead_battle.h"

namespace skirmada {

using namespace engine;

Value lich_get_thrall_target() { return undefined; }
void lich_damage_deliver() {}
void mummy_doom_trigger(const Value& /*trigger*/) {}

}  // namespace skirmada
