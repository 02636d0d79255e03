// The collection achievements, recomputed from the first tier's collectible records (this run's
// discoveries and stars included) at a run's end and on entering the main menu.

#include <cstdint>

#include "engine/core/array.h"
#include "src/items/relics/relic_groups.h"
#include "src/items/trinkets/trinkets.h"
#include "src/meta/achievements.h"
#include "src/meta/achievements/check_reads.h"
#include "src/meta/collectibles.h"
#include "src/meta/collectibles_by_tier.h"
#include "src/zuvov/dude_tag_queries.h"
#include "src/zuvov/dude_tags.h"
#include "src/zuvov/dude_type.h"

namespace skirmada {

using namespace engine;
using namespace achievement_checks;

namespace {

// Reads the first tier's record whatever tier is being played; the false lets stars won in the
// current run count.
bool gold(const Value& id) { return collectible_has_gold_star(id, false, 1); }

// An empty list passes, so a dude type whose relic group has no relics yet needs only its own star
// in the checks below.
bool all_gold(const Value& ids) {
  for (int64_t i = 0; i < length_of(ids); ++i) {
    if (!gold(ids.at(i))) return false;
  }
  return true;
}

// Counts first-tier discoveries, this run's included, as a double ready to be handed over as
// progress.
double count_discovered(const Value& ids) {
  double n = 0;
  for (int64_t i = 0; i < length_of(ids); ++i) n += collectible_is_discovered(ids.at(i)) ? 1 : 0;
  return n;
}

// A tag without a definition or without a dude_types array gives an empty array, so callers can
// loop without testing the result.
Value family_dude_types(const Value& family) {
  const Value tag = dude_tag_get(family);
  const Value types = tag.is_struct_value() ? tag.get("dude_types") : Value();
  return types.is_array() ? types : array_create(0);
}

// Family ids and dude type ids both serve as relic group ids here, so the same lookup covers the
// family's shared relics and each type's own. One missing gold star anywhere ends the walk.
bool _dude_family_has_all_collectibles(const Value& family) {
  if (!all_gold(group_relic_ids(family))) return false;
  const Value types = family_dude_types(family);
  for (int64_t i = 0; i < length_of(types); ++i) {
    if (!gold(types.at(i)) || !all_gold(group_relic_ids(types.at(i)))) return false;
  }
  return true;
}

}  // namespace

void collectibles_check_achievements() {
  const Value trinket_ids = TRINKET_IDS;
  const Value dude_type_ids = DUDE_TYPE_IDS;
  const Value family_ids = DUDE_TAG_IDS;
  // Each block sets a total counted afresh instead of adding to the old one, so running the checks
  // twice in a row gives the same progress. Achievements already complete are skipped and keep the
  // progress they have.
  if (!achievement_is_complete("universal_dude")) {
    const Value relics = group_relic_ids("universal");
    double n = 0;
    for (int64_t i = 0; i < length_of(relics); ++i) n += gold(relics.at(i)) ? 1 : 0;
    achievement_progress_set("universal_dude", n);
  }
  if (!achievement_is_complete("trinket_tinkerer")) {
    achievement_progress_set("trinket_tinkerer", count_discovered(trinket_ids));
  }
  if (!achievement_is_complete("im_every_dude")) {
    achievement_progress_set("im_every_dude", count_discovered(dude_type_ids));
  }
  if (!achievement_is_complete("ive_seen_too_much")) {
    achievement_progress_set("ive_seen_too_much", collectibles_get_num_discovered(false));
  }
  if (!achievement_is_complete("ive_seen_things")) {
    achievement_progress_set("ive_seen_things", collectibles_get_num_discovered(false));
  }
  if (!achievement_is_complete("dude_explorer")) {
    double families = 0;
    for (int64_t f = 0; f < length_of(family_ids); ++f) {
      const Value types = family_dude_types(family_ids.at(f));
      for (int64_t i = 0; i < length_of(types); ++i) {
        if (gold(types.at(i))) {
          families += 1;
          // One gold type is enough for a family: three gold types in the same family still add 1,
          // while a type listed under two families counts for both.
          break;
        }
      }
    }
    achievement_progress_set("dude_explorer", families);
  }
  if (!achievement_is_complete("dude_master")) {
    for (int64_t i = 0; i < length_of(dude_type_ids); ++i) {
      const Value type = dude_type_ids.at(i);
      // Both parts must hold for the same type: its own gold star and gold on all its relics. The
      // first such type settles it, and with none the progress is left untouched.
      if (gold(type) && all_gold(group_relic_ids(type))) {
        achievement_progress_set("dude_master", 1);
        break;
      }
    }
  }
  // The state of dude_master is read after the block above has had its chance to raise it, and the
  // nested family scan is put off until it is complete.
  if (achievement_is_complete("family_dude") || !achievement_is_complete("dude_master")) return;
  for (int64_t f = 0; f < length_of(family_ids); ++f) {
    if (_dude_family_has_all_collectibles(family_ids.at(f))) {
      achievement_progress_set("family_dude", 1);
      return;
    }
  }
}

}  // namespace skirmada
