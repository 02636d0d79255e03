// The Vozezer's abilities: the nova, the lightning, the gust and the teleport, each on its own
// cooldown, and the summoning of a wave onto its ring around the arena centre.

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/graphics/asset.h"
#include "engine/world/instance.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/animal.h"
#include "src/battle/arena.h"
#include "src/battle/bosses/the_vozezer.h"
#include "src/battle/bosses/the_vozezer_parts.h"
#include "src/battle/traveling_shockwave_spawn.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/damage.h"
#include "src/combat/effects/battle_effects.h"
#include "src/core/lists/ds_list.h"
#include "src/core/random/chance.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/camera.h"
#include "src/graphics/visual_effects.h"
#include "src/zuvov/o_dude.h"

namespace skirmada {

using namespace engine;

namespace {

// Counts the named cooldown down; true when it has run out.
bool cooldown_due(o_combatant& v, const char* name) {
  // The lowered value is stored even when the cooldown is due, so it stays at or below zero and
  // the attack would fire again on the next step unless the caller winds it up at once.
  const double left = vozezer_num(v, name) - real(SLOMO_SECONDS);
  v.set(name, left);
  return real_le(left, 0);
}

void add_to(o_combatant& v, const char* name, double seconds) {
  v.set(name, vozezer_num(v, name) + seconds);
}

// A list of the ids of the living dudes of the object, in instance order; the caller destroys it.
Value living_dudes(const Value& object) {
  const Value list = ds_list_create();
  with<o_combatant>(object, [&](o_combatant& d) {
    if (real_gt(d.record_hp(), 0)) ds_list_add(list, d.id.value());
  });
  return list;
}

// The point at that ground distance and direction from the arena centre.
void ring_point(double distance, double direction, double& x, double& y) {
  // The direction is an angle on the ground. Scaling only the y part by ARENA_RATIO turns the
  // ground circle into the ellipse seen on screen.
  x = real(ARENA_CENTER_X) + lengthdir_x(distance, direction);
  y = real(ARENA_CENTER_Y) + lengthdir_y(distance, direction) * real(ARENA_RATIO);
}

}  // namespace

// Strikes the living dudes wherever they stand: no distance is tested, and the radius of 4000
// belongs to the ring alone. Each takes a fifth of dps_realtime and is thrown straight away from
// the Vozezer. The attack and swing timers are wound up as well, and the swing timer makes
// vozezer_step show the swing frame.
void vozezer_nova_run_cooldown(o_combatant& v) {
  if (!cooldown_due(v, "nova_cooldown_timer")) return;
  v.attack_timer = v.attack_maxtime;
  v.swing_timer = v.swing_maxtime;
  add_to(v, "nova_cooldown_timer", vozezer_num(v, "nova_cooldown_max"));
  combatant_sound_play(sound_fallback("sfx_vozezer_nova", "sfx_combat_zombie_explode"));
  camera_shake(1, false);
  eff_vozezer_spawn_weak_aura();
  eff_vozezer_spawn_pushback(4000);
  slomo_flash(0.3, 0.1);
  const Value me = v.id.value();
  const double amount = 0.2 * v.dps_realtime;
  with<o_combatant>(o_dude_object(), [&](o_combatant& d) {
    if (!real_gt(d.record_hp(), 0)) return;
    deal_damage(d.id.value(), me, amount, -1, "", undefined, false, VOZEZER_NOVA_SCOREBOARD_SOURCE,
                false);
    d.get_thrown(point_direction(v.x, v.y, d.x, d.y));
  });
}

void vozezer_lightning_run_cooldown(o_combatant& v) {
  if (!cooldown_due(v, "lightning_cooldown")) return;
  const double maxcool = vozezer_num(v, "lightning_maxcool");
  add_to(v, "lightning_cooldown", real(vary(maxcool, 0.15)));
  const Value list = living_dudes(o_roster_dude_object());
  // The state numbers rise in the order of the fight, so this one comparison gives the cosmic
  // fight and its wave 16 bolts and the first phase and its wave 8.
  const int bolts = vozezer_states(v).state >= Value(VozezerState::TRANSITION) ? 16 : 8;
  const Value me = v.id.value();
  // One bolt carries 0.6 of the damage of a whole cooldown: with dps_realtime 100 and a maxcool of
  // 5, that is 300.
  const double amount = v.dps_realtime * maxcool * 0.6;
  for (int i = 0; i < bolts; ++i) {
    // A picked dude leaves the list, so no dude is struck twice in a volley. With 5 living dudes
    // and 8 bolts, 5 strike and the last 3 turns pass idly.
    if (ds_list_size(list) == 0) continue;
    const Value dude = ds_list_get_random(list, true);
    eff_spawn_vozezer_zap(me, dude, vary(maxcool, 0.15));
    deal_damage(dude, me, amount, -1, "", undefined, true, VOZEZER_LIGHTNING_SCOREBOARD_SOURCE);
  }
  ds_list_destroy(list);
}

void vozezer_shockwave_run_cooldown(o_combatant& v) {
  if (!cooldown_due(v, "shockwave_cooldown")) return;
  add_to(v, "shockwave_cooldown", vozezer_num(v, "shockwave_maxcool"));
  eff_vozezer_spawn_weak_aura();
  combatant_sound_play("sfx_vozezer_gust");
  v.swing_timer = v.swing_maxtime;
  const Value list = living_dudes(o_dude_object());
  // With no living dude there is nothing to aim at: the sound, the glow and the swing still play
  // and the cooldown is spent, but no shockwave leaves.
  if (ds_list_size(list) > 0) {
    const Value target = ds_list_get_random(list);
    const Instance* t = instance_get(target);
    const double direction = t ? point_direction(v.x, v.y, t->x, t->y) : 0;
    spawn_traveling_shockwave(v.x, v.y, v.team, 420, 4000, direction, 1, undefined, v.id.value(),
                              0.2 * v.dps_realtime, VOZEZER_WAVE_SCOREBOARD_SOURCE,
                              asset_get_index("sp_shockwave_boss"));
  }
  ds_list_destroy(list);
}

void vozezer_teleport_run_cooldown(o_combatant& v) {
  if (!cooldown_due(v, "teleport_cooldown")) return;
  // Unlike the other attacks this one sets its timer afresh, to either 1 s or the full cooldown,
  // so two jumps can follow each other closely.
  v.set("teleport_cooldown", choose({1, v.get("teleport_maxcool")}));
  const double cx = real(ARENA_CENTER_X), cy = real(ARENA_CENTER_Y);
  double direction = irandom(360);
  // Near the centre any direction will do. Farther out the landing point is kept to the opposite
  // half of the ring: standing right of the centre, the direction to it is 180, so the draw runs
  // from 90 to 270, the left half.
  if (point_distance(v.x, v.y, cx, cy) > 300) {
    const double to_centre = point_direction(v.x, v.y, cx, cy);
    direction = random_range(to_centre - 90, to_centre + 90);
  }
  const double radius = (vozezer_in_cosmic_form(v) ? 0.6 : 0.35) * real(ARENA_WIDTH);
  double x = 0, y = 0;
  ring_point(radius, direction, x, y);
  vozezer_teleport(v, x, y);
}

void vozezer_teleport(o_combatant& v, double x, double y) {
  v.set("bias_instance_timer", 0.5);
  v.flash = 1.5;
  // The ghost is given nothing but the instance's id, so it has to be spawned while the body still
  // stands at its old place.
  if (!vozezer_in_cosmic_form(v)) eff_spawn_teleport_ghost(v.id.value());
  combatant_sound_play(sound_fallback("sfx_vozezer_teleport", "sfx_warp_deck_teleport"));
  v.x = x;
  v.y = y;
}

void vozezer_wave_spawn(o_combatant& v, const Value& wave) {
  slomo_flash(1, 0.1);
  // The ids gathered here are what wave_step counts down: the wave state ends when none of them is
  // left alive.
  const Value ids = v.get("wave_enemy_ids");
  const Value type = wave["enemy_type"];
  const int quantity = static_cast<int>(real(wave["quantity"]));
  const double width = real(ARENA_WIDTH);
  const Value me = v.id.value();
  for (int i = 0; i < quantity; ++i) {
    const Value record = animal_generate(type);
    if (!record.is_struct_value()) break;  // no such enemy type: nothing to summon
    const double direction = irandom(360);
    const Value cid = record["id"];
    array_push(ids, cid);
    double distance = real(vary(0.3 * width, 0.2));
    // The cosmic form, whose radius is far larger, draws the distance again on a ring twice as
    // wide.
    if (vozezer_in_cosmic_form(v)) distance = real(vary(0.6 * width, 0.2));
    double x = 0, y = 0;
    ring_point(distance, direction, x, y);
    enemy_spawn(cid, x, y);
    const Value summoned = combatant_get_instance(cid);
    if (auto* e = instance_get<o_combatant>(summoned)) {
      e->flash = 1.5;
      eff_spawn_vozezer_zap(e->id.value(), me, 0.1);
    }
  }
  // Living dudes are scattered at directions of their own, not pushed outward from where they
  // stood, so a group is broken up by the summoning.
  with<o_combatant>(o_dude_object(), [&](o_combatant& d) {
    if (!real_gt(d.record_hp(), 0)) return;
    const double direction = irandom(360);
    double distance = real(vary(0.6 * width, 0.15));
    if (vozezer_in_cosmic_form(v)) distance = real(vary(0.8 * width, 0.15));
    eff_spawn_teleport_ghost(d.id.value());
    d.flash = 1.5;
    double px, py;
    ring_point(distance, direction, px, py);
    d.x = px;
    d.y = py;
  });
}

}  // namespace skirmada
