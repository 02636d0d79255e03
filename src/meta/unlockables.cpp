#include "src/meta/unlockables.h"

#include "src/meta/collectibles_by_tier.h"

namespace skirmada {

using namespace engine;

void unlockables_add_to_run_start() {}

bool unlockable_item_is_unlocked(const Value& item, bool excluding_current) {
  if (!item.is_struct_value()) return false;
  const Value benchmark = item["benchmark"];
  if (!benchmark.is_numeric()) return false;
  const Value state = item["collectible_state"];
  const Value tier = item["tier"].is_undefined() ? Value(1) : item["tier"];
  double count = 0;
  if (state == Value("discovered")) {
    count = collectibles_get_num_discovered(excluding_current);
  } else if (state == Value("silver_star")) {
    count = collectibles_get_num_silver_stars_tier(excluding_current, tier);
  } else if (state == Value("gold_star")) {
    count = collectibles_get_num_gold_stars_tier(excluding_current, tier);
  } else {
    return false;
  }
  return count >= benchmark.number();
}

}  // namespace skirmada
