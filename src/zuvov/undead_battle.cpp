#include "src/zuvov/undead_battle.h"

namespace skirmada {

using namespace engine;

void mummy_doom_trigger(const Value& /*trigger*/) {}

}  // namespace skirmada
