/*
 * Picks fighters for callers by walking the live instances of an object, or by reading
 * LIVING_ENEMY_INSTANCES, and answers one id, a list or a ranked queue. The walks go through
 * each_fighter, which visits nothing when the object does not exist. A search for one winner
 * starts from noone and replaces it as better fighters turn up, so an empty field answers noone.
 * Random picks first gather ids in a temporary list, which pick_and_destroy frees. The nearest
 * enemy is the one search narrowed through TargetGrid.
 */
#include "src/combat/target_queries.h"

#include <cmath>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "engine/world/self_scope.h"
#include "src/battle/o_enemy.h"
#include "src/combat/combatant.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/instance_parsing.h"
#include "src/combat/o_all_zuvov.h"
#include "src/combat/o_combatant.h"
#include "src/combat/target_grid.h"
#include "src/core/lists/ds_list.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/roster.h"

namespace skirmada {

using namespace engine;

namespace {

// The fighter's record hp, or 0 when it has no record.
Value hp_of(const o_combatant& f) {
  const Combatant* r = f.record();
  return r ? r->hp : Value(0);
}
// A fighter that passes has a record, since hp_of gives 0 without one.
// get_random_living_dude_instance reads record() without a null check on the strength of this.
bool living(const o_combatant& f) { return hp_of(f) > Value(0); }

// Calls body on every live fighter of the object (and its children), in instance order.
template <class F>
void each_fighter(const Value& object, F&& body) {
  if (!object_exists(object)) return;
  with<o_combatant>(object, [&](o_combatant& f) { body(f); });
}

// The priority is either hp or the distance between centres; the radius is not taken off here,
// unlike in get_nearest_enemy. With by_hp set, x and y are not used, so that caller passes zeros.
Value enemies_priority(bool include_invulnerable, bool by_hp, double x, double y) {
  const Value queue = ds_priority_create();
  each_fighter(o_enemy_object(), [&](o_combatant& e) {
    if (!include_invulnerable && e.invulnerable) return;
    if (!living(e)) return;
    ds_priority_add(queue, e.id.value(), by_hp ? hp_of(e) : Value(point_distance(e.x, e.y, x, y)));
  });
  return queue;
}

// A random entry of the list of the ids (none when empty); the list is destroyed.
Value pick_and_destroy(const Value& list) {
  // The size is tested first so that an empty list gives noone, and the entry is read before the
  // list that holds it is destroyed.
  const Value result = ds_list_size(list) > 0 ? ds_list_get_random(list) : Value(noone);
  ds_list_destroy(list);
  return result;
}

}  // namespace

Value get_living_enemies_list_copy() {
  const Value list = ds_list_create();
  ds_list_copy(list, LIVING_ENEMY_INSTANCES);
  return list;
}

Value get_nearest_enemies_priority(const Value& x, const Value& y,
                                   const Value& include_invulnerable) {
  return enemies_priority(static_cast<bool>(include_invulnerable), false, x.number(), y.number());
}

Value get_enemies_priority_by_hp(const Value& include_invulnerable) {
  return enemies_priority(static_cast<bool>(include_invulnerable), true, 0, 0);
}

// Ranks by distance to the edge, so a large enemy can beat one whose centre is closer: at 500 with
// radius 40 the distance is 460, at 480 with radius 10 it is 470, and the first wins. The margin
// is taken off every distance alike, so it shifts them against the 999999 limit but does not
// reorder them.
Value get_nearest_enemy(const Value& x, const Value& y, const Value& extra_margin) {
  const double margin = extra_margin.is_undefined() ? 0 : extra_margin.number();
  Value best = noone;
  Value smallest = 999999;
  auto consider = [&](o_combatant& e) {
    if (!living(e)) return;
    const Value d = point_distance(e.x, e.y, x.number(), y.number()) - (e.radius + margin);
    if (d < smallest) {
      smallest = d;
      best = e.id.value();
    }
  };
  if (TargetGrid* enemies = TargetGrid::of(o_enemy_object())) {
    // The same visit over the enemies that can win it, in the same order.
    std::vector<o_combatant*> near;
    // The margin goes in as the query radius and the untouched starting value of smallest as the
    // limit, so the grid measures what consider measures. The tie slack keeps near-equal enemies
    // among the candidates, and consider then settles them in visiting order.
    enemies->nearest_candidates(
        x.number(), y.number(), margin, smallest.number(), enemies->tie_slack(),
        [](const o_combatant& e) { return living(e); }, near);
    for (o_combatant* e : near) consider(*e);
  } else {
    each_fighter(o_enemy_object(), consider);
  }
  return best;
}

Value get_farthest_enemy(const Value& x, const Value& y) {
  Value best = noone;
  Value largest = 0;
  each_fighter(o_enemy_object(), [&](o_combatant& e) {
    if (!living(e)) return;
    const Value d = point_distance(e.x, e.y, x.number(), y.number());
    // With a start of 0, the >= lets an enemy standing exactly on the point be chosen when no
    // other is farther away.
    if (d >= largest) {
      largest = d;
      best = e.id.value();
    }
  });
  return best;
}

Value get_best_fit_hostile(const Value& amount) {
  const o_combatant* self = self_instance_as<o_combatant>("get_best_fit_hostile");
  if (!self) return noone;
  Value best = noone;
  Value gap = 1000000;
  each_fighter(self->hostile_object, [&](o_combatant& f) {
    if (!living(f)) return;
    // The gap ignores its sign, so too much and too little hp count alike: for an amount of 50,
    // foes with 30 and 65 hp have gaps of 20 and 15, and the second is chosen.
    const Value d = std::fabs((hp_of(f) - amount).number());
    if (d < gap) {
      gap = d;
      best = f.id.value();
    }
  });
  return best;
}

Value get_most_injured_roster_dude() {
  Value best = noone;
  Value lowest = 1;
  each_fighter(o_roster_dude_object(), [&](o_combatant& d) {
    const Combatant* r = d.record();
    if (!r) return;
    // Since lowest starts at 1 and equality passes, a dude at full health is answered when nobody
    // is hurt. Fractions of 1, 0.4 and 0.4 give the third dude.
    if (r->hp_percent <= lowest && r->hp_percent > Value(0)) {
      lowest = r->hp_percent;
      best = d.id.value();
    }
  });
  return best;
}

Value get_random_enemy_instance() {
  const double n = ds_list_size(LIVING_ENEMY_INSTANCES);
  if (n <= 0) return noone;
  // irandom includes both ends, so n - 1 is the last valid index: 3 entries draw 0, 1 or 2. The
  // entry is returned without testing its hp here.
  return ds_list_find_value(LIVING_ENEMY_INSTANCES, irandom(n - 1));
}

Value get_random_living_dude_instance(const Value& all_dudes, const Value& injured_only) {
  const bool injured = static_cast<bool>(injured_only);
  const Value list = ds_list_create();
  each_fighter(static_cast<bool>(all_dudes) ? o_all_zuvov_object() : o_roster_dude_object(),
               [&](o_combatant& d) {
                 if (!living(d)) return;
                 if (injured && !(d.record()->hp_percent < Value(1))) return;
                 ds_list_add(list, d.id.value());
               });
  return pick_and_destroy(list);
}

Value get_random_conscious_dude_instance_of_type(const Value& type_id) {
  const Value list = ds_list_create();
  const Value ids = dude_type_get_dude_ids(type_id);
  // When the answer is not an array the list stays empty and the result is noone. Ids that lead to
  // no fighter are skipped in the loop.
  if (ids.is_array()) {
    for (double i = 0; i < array_length(ids); ++i) {
      const o_combatant* f = combatant_instance(combatant_get_instance(array_get(ids, i)));
      if (f && living(*f)) ds_list_add(list, f->id.value());
    }
  }
  return pick_and_destroy(list);
}

}  // namespace skirmada
