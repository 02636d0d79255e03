/*
 * Resolves an area hit in two phases: it first gathers the ids of the foes in range, then damages
 * them one by one. A target grid, where one exists for the hostile object, narrows the candidates,
 * and the same exact test decides with or without it. The cap on targets comes before the damage
 * is split, so the shares count only those kept. The list holds ids, not pointers, since a hit can
 * change which instances exist.
 */
#include "src/combat/area_damage.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/arena.h"
#include "src/combat/combatant.h"
#include "src/combat/damage.h"
#include "src/combat/damage_predicates.h"
#include "src/combat/hit_effects.h"
#include "src/combat/o_combatant.h"
#include "src/combat/target_grid.h"
#include "src/graphics/perspective.h"

namespace skirmada {

using namespace engine;

void deal_aoe_damage(const Value& source, const Value& damage_in, const Value& center_x,
                     const Value& center_y, const Value& area_radius, const Value& hit_sprite,
                     const Value& sound, const Value& relic_id, const Value& source_info,
                     const Value& split_damage, const Value& max_targets, const Value& can_crit,
                     const Value& perspective, const Value& force_crit) {
  o_combatant* s = combatant_instance(source);
  if (!s || !object_exists(s->hostile_object)) return;
  // An undefined can_crit counts as true. The chance and factor are read once here, before the
  // first hit, so nothing the hits set off alters them for later targets.
  const bool crits = can_crit.is_undefined() || static_cast<bool>(can_crit);
  const double chance = crits ? s->crit_chance_realtime : 0;
  const double factor = s->crit_damage_multiplier_realtime;
  const double cx = center_x.number(), cy = center_y.number(), r = area_radius.number();
  const bool ellipse = static_cast<bool>(perspective);
  const double ratio = ARENA_RATIO.number();

  Value hits = ds_list_create();
  auto consider = [&](o_combatant& c) {
    if (!c.alive) return;
    // The range first: it reads only the instance, so that the far ones never touch a record.
    const bool inside = ellipse ? perspective_in_range(c.x, c.y, cx, cy, r + c.radius, ratio)
                                : Value(point_distance(c.x, c.y, cx, cy) - c.radius) < Value(r);
    if (!inside) return;
    const Combatant* record = c.record();
    if (record && record->hp > Value(0)) ds_list_add(hits, c.id.value());
  };
  // The grid only preselects, so its reach may be too wide but never too narrow. The small margin
  // keeps rounding from dropping a foe on the edge: r 3 with a largest radius of 0.5 searches
  // 3.50135.
  if (TargetGrid* foes = TargetGrid::of(s->hostile_object)) {
    // The foes near enough to be inside: the circle holds the area with every foe's radius,
    // and the ellipse within its longer axis.
    const double reach =
        ellipse ? (std::fabs(r) + foes->max_abs_radius()) * std::max(1.0, std::fabs(ratio))
                : r + foes->max_radius();
    std::vector<o_combatant*> near;
    foes->within(cx, cy, reach * (1 + 1e-4) + 1e-3, near);
    for (o_combatant* c : near) consider(*c);
  } else {
    with<o_combatant>(s->hostile_object, consider);
  }

  if (!max_targets.is_undefined() && Value(ds_list_size(hits)) > max_targets) {
    const Value picked = ds_list_create();
    // Draws without repeats, as each pick leaves the list: with five hits and a maximum of 2, the
    // index comes from 0 to 4, then from 0 to 3. A maximum of 0 keeps nobody.
    while (ds_list_size(hits) > 0 && Value(ds_list_size(picked)) < max_targets) {
      const double at = irandom(ds_list_size(hits) - 1);
      ds_list_add(picked, ds_list_find_value(hits, at));
      ds_list_delete(hits, at);
    }
    ds_list_destroy(hits);
    hits = picked;
  }

  double damage = damage_in.number();
  const double count = ds_list_size(hits);
  if (static_cast<bool>(split_damage) && count > 0) damage /= count;

  const bool plays = sound.is_string() && !engine::string(sound).empty();
  for (double i = 0; i < count; ++i) {
    const Value target = ds_list_find_value(hits, i);
    o_combatant* t = combatant_instance(target);
    if (!t) continue;
    double amount = damage;
    // force_crit skips the roll and wins even over a false can_crit. With a factor of 1.5 and a
    // weakness of 0.2, a share of 30 becomes 51.
    const bool crit = static_cast<bool>(force_crit) || t->roll_being_crit(chance);
    if (crit) amount *= factor + t->crit_weakness_realtime;
    const Value code =
        take_damage(target, source, amount, crit, relic_id, false, source_info, undefined);
    if (!damage_succeeded(code)) continue;
    // Looked up again because the instance may be gone after take_damage.
    t = combatant_instance(target);
    if (!t) continue;
    if (hit_sprite != Value(-1)) {
      eff_spawn_hit(t->x, t->y, t->z + 0.5 * t->height, 0.6, target,
                    hit_sprite.is_undefined() ? assets_sprite_find("sp_hit") : hit_sprite);
    }
    if (plays) with(target, [&] { combatant_sound_play(sound); });
    if (code == Value(1)) t->get_thrown(point_direction(cx, cy, t->x, t->y));
  }
  ds_list_destroy(hits);
}

}  // namespace skirmada
