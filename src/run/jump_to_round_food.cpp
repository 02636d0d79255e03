#include "src/run/jump_to_round_food.h"

#include <cstdint>

#include "engine/core/array.h"
#include "engine/core/value.h"
#include "src/core/data/array_random.h"
#include "src/zuvov/dude.h"

namespace skirmada {

using namespace engine;

namespace {

bool has_eaten(const Value&) { return false; }

}  // namespace

void jump_to_round_feed_random_type() {
  bool any = false;
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(ROSTER_ORDER)); ++i) {
    const Value type = ROSTER_ORDER.at(i);
    if (type != Value("basic") && !has_eaten(type)) any = true;
  }
  if (!any) return;
  Value type;
  do {
    do {
      type = array_get_random(ROSTER_ORDER);
    } while (type == Value("basic"));
  } while (has_eaten(type));
}

}  // namespace skirmada
