#include "src/run/jump_to_round_food.h"

#include <cstdint>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"
#include "src/core/data/array_random.h"
#include "src/items/food/food.h"
#include "src/zuvov/dude.h"

namespace skirmada {

using namespace engine;

void jump_to_round_feed_random_type() {
  // A roster where every type but the basic one has eaten has no one to feed: the draw below
  // would never end, so the meal is skipped.
  bool any = false;
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(ROSTER_ORDER)); ++i) {
    const Value type = ROSTER_ORDER.at(i);
    if (type != Value("basic") && !dude_type_has_consumed_food(type)) any = true;
  }
  if (!any) return;
  Value type;
  do {
    do {
      type = array_get_random(ROSTER_ORDER);
    } while (type == Value("basic"));
  } while (dude_type_has_consumed_food(type));
  const Value food_type = array_get_random(FOOD_TYPE_IDS);
  const Value secondary = array_get_random(FOOD_SECONDARY_STATS);
  food_consume(Value(struct_new<Food>(food_type, secondary)), type);
}

}  // namespace skirmada
