/*
 * Runs one battle from set-up to clean-up through the events of a controller instance. Create
 * resets the battle's globals, puts the fighters on the field and announces the round. From then
 * on the begin step settles the frame's speed, the step moves GAMEPLAY_STATE along and does that
 * state's work, and the end step processes buffs and consumable aiming. The states are 0 before
 * combat, 1 combat, 2 and 3 the delay and screen of a victory, 4 and 5 those of a loss. Room end
 * and clean-up then reset what outlives the room.
 */
#include "src/battle/o_gameplay.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"
#include "engine/io/debug.h"
#include "engine/io/os.h"
#include "engine/world/object.h"
#include "src/audio/music.h"
#include "src/audio/sonavel/sonavel_clip.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/battle/animal.h"
#include "src/battle/arena.h"
#include "src/battle/arena_modifiers.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/gameplay_overlay.h"
#include "src/battle/matchup.h"
#include "src/battle/scoreboard.h"
#include "src/battle/the_vozezer.h"
#include "src/battle/traits.h"
#include "src/combat/battlefield_grid.h"
#include "src/combat/buffs.h"
#include "src/combat/combat_event_records.h"
#include "src/combat/combat_ui.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/global_buffs.h"
#include "src/combat/instance_parsing.h"
#include "src/combat/o_all_zuvov.h"
#include "src/combat/o_combatant.h"
#include "src/core/geometry/vec2.h"
#include "src/core/instances/instance_create.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/patterns/struct_pool.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/decals.h"
#include "src/graphics/depths.h"
#include "src/graphics/layer_sprites.h"
#include "src/graphics/ql_particle_tracker.h"
#include "src/input/actions/input_getters.h"
#include "src/input/actions/input_handler.h"
#include "src/input/onscreen/skd_cursor.h"
#include "src/items/consumables/active_consumable.h"
#include "src/items/consumables/consumable_targeting.h"
#include "src/items/consumables/consumables.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinket_binding.h"
#include "src/items/trinkets/trinkets.h"
#include "src/meta/achievements.h"
#include "src/meta/collectibles.h"
#include "src/platform/on_mobile.h"
#include "src/platform/platform_checks.h"
#include "src/platform/steam_layer.h"
#include "src/ranch/promoter.h"
#include "src/run/acts.h"
#include "src/run/run_stats.h"
#include "src/run/tiers.h"
#include "src/screens/round_end_screens.h"
#include "src/settings/setting_values.h"
#include "src/settings/settings_interpret.h"
#include "src/startup/game_globals.h"
#include "src/tools/auto_screenshotter.h"
#include "src/tools/custom_matchup.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/trellane_cursor.h"
#include "src/ui_kit/back_action.h"
#include "src/ui_kit/tooltips.h"
#include "src/zuvov/bard.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dentist_dude.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_body.h"
#include "src/zuvov/explorer_dude.h"
#include "src/zuvov/hacker.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/roster_order.h"
#include "src/zuvov/undead_battle.h"
#include "src/zuvov/undead_zuvov.h"
#include "src/zuvov/zuvov_recalculate_stats.h"

namespace skirmada {

using namespace engine;

namespace {

// Seconds a state lasts before it moves to the next number, with -1 for a state that no timer
// ends. So 0 runs into 1, 2 into 3 and 4 into 5, while combat and the two end screens stay until
// something else changes the state.
constexpr double kStateMaxtimes[6] = {1.25, -1, 0.75, -1, 1, -1};
constexpr double kSpawnSquash = 0.53;
constexpr int kSeparatorTries = 30;
constexpr double kSeparatorSpread = 2;
// Measured from a fighter's edge, not its centre: next to a fighter of radius 40, a spot closer
// than 240 to its centre is refused.
constexpr double kSeparatorClearance = 200;
constexpr double kKeypadZero = 96;

Value new_vec2(double x, double y) { return Value(struct_new<Vec2>(Value(x), Value(y))); }

// The live dude fighters that are not knocked out, in instance order.
std::vector<o_combatant*> conscious_dude_fighters() {
  // The plain pointers hold only while no fighter is destroyed, so a caller should use them at
  // once and not keep them across frames.
  std::vector<o_combatant*> out;
  with<o_combatant>(o_all_zuvov_object(), [&out](o_combatant& f) {
    if (!f.knocked_out) out.push_back(&f);
  });
  return out;
}

bool object_has_instance(std::string_view name) {
  // A name without a registered object gives a negative index and counts as having no instance, so
  // effects can be asked for by name in a program that lacks them.
  const Value obj = object_get_index(name);
  return obj.number() >= 0 && instance_exists(obj);
}

}  // namespace

// Frame time of the interface's clock, for timers that must not slow down with the battle. It is 0
// while no TRELLANEFRAMES exists.
double gameplay_ui_seconds() { return TRELLANEFRAMES ? TRELLANEFRAMES->seconds_delta.number() : 0; }

Value o_gameplay_register() {
  return object_register<o_gameplay>(
      "o_gameplay",
      {.vars = {ENGINE_VAR(o_gameplay, num_unconscious_zuvov_prior),
                ENGINE_VAR(o_gameplay, lich_timer), ENGINE_VAR(o_gameplay, cinematic_bars_timer),
                ENGINE_VAR(o_gameplay, cinematic_bars_color),
                ENGINE_VAR(o_gameplay, cinematic_bars_transition_timer),
                ENGINE_VAR(o_gameplay, cinematic_bars_transition_maxtime),
                ENGINE_VAR(o_gameplay, slomo_pulses), ENGINE_VAR(o_gameplay, state_timer),
                ENGINE_VAR(o_gameplay, state_maxtimes), ENGINE_VAR(o_gameplay, spawned_extras),
                ENGINE_VAR(o_gameplay, ending_ui_spawned),
                ENGINE_VAR(o_gameplay, get_random_arena_spawn_location),
                ENGINE_VAR(o_gameplay, _dude_get_spawn_location),
                ENGINE_VAR(o_gameplay, step_functions)}});
}

Value o_gameplay_object() { return object_of<o_gameplay>(); }

// ---------------------------------------------------------------------------------------------
// Set-up

void o_gameplay::set_up_state() {
  // 1-4: per-battle containers and flags.
  VICTORY_CASH_BONUS = struct_create();
  UNCONSCIOUS_DUDE_SHADOWS = struct_create();
  UNCONSCIOUS_DUDE_SPRITES = struct_create();
  INSTANCE_FORCEFIELDS = struct_create();
  JUGGLER_ENEMIES_STRUCK = struct_create();
  MIND_SPIKE_SPRITES = struct_create();
  EXPLOITS_GENERATED = 0;
  VOZEZER_STATE = undefined;
  // Read from the enemy records, which must therefore exist before this instance is created;
  // matchup_begin makes them before it changes rooms. dude_spawn_location picks its placement by
  // this flag.
  FIGHTING_VOZEZER = struct_exists(ANIMAL_IDS_BY_TYPE, "vozezer");
  GAME_SPEED_OVERRIDE = undefined;
  MUMMY_DOOMS_TRIGGERED = array_create(0);
  NUM_GIBLETS = 0;
  if (ds_exists(FLOOFBALL_HEALING, ds_type_map)) ds_map_clear(FLOOFBALL_HEALING);
  ds_list_clear(LIVING_ENEMY_INSTANCES);
  LIVING_ENEMY_INSTANCES_BY_TYPE = struct_create();
  INSTANCE_TAUNT_EFFECTS = struct_create();
  INSTANCE_HEALING_EFFECTS = struct_create();
  INSTANCE_BODY_SPRITES = struct_create();
  EXPLOIT_TIMER = 0;
  POSTMORTEM_STACKS = 0;
  BAD_CREDIT_DUDE_TYPE = trinket_get_dude_type("tr_bad_credit");
  FACE_TATTOO_TARGET = trinket_get_dude_type("tr_vampiric_tattoo");
  NEW_RUN_INFO = undefined;
  // 5-6: the bus before anything emits (the trait hooks join after its shuffle), stats before
  // hit points are filled.
  gameplay_callbacks_refresh();
  enemies_register_trait_callbacks();
  roster_order_refresh();
  zuvov_recalculate_stats();
  // 7-10
  num_unconscious_zuvov_prior = NUM_UNCONSCIOUS_ZUVOV;
  UNHOLY_GRAIL_DUDE_TYPE = undefined;
  if (relic_owned("r_unholy_grail")) UNHOLY_GRAIL_DUDE_TYPE = roster_get_prior_dude_type("lich");
  LICH_TRANSFER_TARGET = lich_get_thrall_target();
  LICH_TRANSFER_DUDE_IDS = array_create(0);
  if (!LICH_TRANSFER_TARGET.is_undefined()) {
    LICH_TRANSFER_DUDE_IDS = dude_type_get_dude_ids(LICH_TRANSFER_TARGET);
  }
  lich_timer = 0;
  BITE_STICKS_AVAILABLE = 0;
  EXPLORERS_ON_TEAM = roster_get_num_zuvov_of_type("explorer") > 0;
  EXPLORER_CANTEEN_SIPS_TOTAL = 0;
  EXPLORER_CANTEEN_SIPS_MAX = 0;
  HACKERS_ON_TEAM = roster_get_num_zuvov_of_type("hacker") > 0;
  CHEFS_ON_TEAM = roster_get_num_zuvov_of_type("chef") > 0;
  CHEF_BURGERS_MAX = 0;
  CHEF_BURGERS_TOTAL = 0;
  novocaine_surfaces_clear();
  explorer_surfaces_clear();
  bard_surfaces_clear();
  // 11-13
  arena_update_dimensions(WEEK);
  COMBAT_ENRAGE_STACKS = 0;
  KILL_SHOT = false;
  PAUSED = false;
  CONSUMABLE_COOLDOWN_TIMER = 0;
  MATCH_TIMER = 0;
  MATCH_TIMER_SLOMO = 0;
  consumable_targeting_clear();
  // 14-17
  cinematic_bars_timer = 0;
  cinematic_bars_color = static_cast<bool>(DARK_UI_MODE) ? 4276545 : 2883781;
  cinematic_bars_transition_timer = 0;
  cinematic_bars_transition_maxtime = 1;
  scoreboard_data_reset();
  DUDE_INSPECTOR_PREVIOUS = struct_create();
  NUM_ZUVOV_REMAINING_BY_TYPE = struct_create();
  ENTITIES_NEEDING_BUFF_VALUE_REFRESH = struct_create();
  NUM_ZUVOV_ACTIVE = 0;
  ZUVOV_ACTIVE = struct_create();
  NUM_BLOCK_INSTANCES = 0;
  NUM_HIT_INSTANCES = 0;
  // Counts the enemy records, since no enemy is on the field yet. It matches the field because
  // spawn_fighters makes one enemy for each record.
  NUM_ENEMIES_ACTIVE = struct_names_count(ANIMALS);
  ds_list_clear(BUFF_EXPIRATION_QUEUE);
  // 18: a boss round below 100 is fought at normal speed.
  COMBAT_SPEED_PRIOR = undefined;
  if (WEEK < Value(100) && round_has_boss(WEEK)) {
    // Only a speed above 1 is remembered. A player at speed 2 fights this round at 1, and
    // on_room_end puts the 2 back; with undefined here it leaves the speed alone.
    if (COMBAT_SPEED > Value(1)) COMBAT_SPEED_PRIOR = COMBAT_SPEED;
    COMBAT_SPEED = 1;
  }
  // 19-21
  if (!static_cast<bool>(CUSTOM_MATCHUP_MODE)) collectibles_increment_rounds_played();
  set_depth_default();
  NUM_COMBATANTS = 0;
  PREVIOUSLY_KNOCKED_OUT_ZUVOV = array_create(0);
  PREVIOUSLY_KNOCKED_OUT_ZUVOV_LOOKUP = struct_create();
  // 22: who sits out, who fights at full health.
  for (const std::string& id : struct_get_names_list(ZUVOV)) {
    const Value dude = struct_get(ZUVOV, id);
    if (dude["knockout_rounds"] > Value(0)) {
      array_push(PREVIOUSLY_KNOCKED_OUT_ZUVOV, Value(id));
      struct_set(PREVIOUSLY_KNOCKED_OUT_ZUVOV_LOOKUP, id, true);
    } else {
      dude_set_active(Value(id));
      combatant_hp_set_percent(dude, 1);
    }
  }
  // 23-24
  slomo_pulses = array_create(0);
  state_timer = 0;
  GAMEPLAY_STATE = Value::int64(0);
  state_maxtimes = array_create(0);
  for (double t : kStateMaxtimes) array_push(state_maxtimes, Value(t));
  spawned_extras = false;
  ending_ui_spawned = false;
}

void o_gameplay::spawn_fighters() {
  // 27: dudes in roster order, spartans after every other dude.
  const Value ids = DUDE_IDS;
  // Held back because, with the ab_roller relic, dude_spawn_location places a spartan beside a
  // dude of another type who already stands on the field. Spawned in roster order, an early
  // spartan would find nobody to stand next to.
  std::vector<Value> spartans;
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(ids)); ++i) {
    const Value dude_id = ids.at(i);
    const Value dude = dude_get(dude_id);
    if (dude_is_knocked_out(dude_id)) continue;
    if (dude["type"] == Value("spartan")) {
      spartans.push_back(dude);
      continue;
    }
    const Value p = dude_spawn_location(dude);
    dude_spawn(dude_id, p["x"], p["y"]);
  }
  for (const Value& dude : spartans) {
    const Value p = dude_spawn_location(dude);
    dude_spawn(dude["id"], p["x"], p["y"]);
  }
  // 28-29
  step_functions = array_create(0);
  for (const std::string& id : struct_get_names_list(ANIMALS)) {
    // An undefined spread counts as 1, the normal spawn area.
    const Value p = arena_spawn_location(undefined);
    enemy_spawn(Value(id), p["x"], p["y"]);
  }
}

void o_gameplay::on_create() {
  set_up_state();
  // 25: the drawn cursor, in a program that has one (its object and the players' inputs; a
  // battle set up on its own has neither).
  if (object_exists(object_get_index("o_ql_cursor")) && array_length(CURSOR) > 0) {
    skd_cursor_spawn();
  }
  // This method and the next one capture this, so they must not be called once the instance is
  // gone. A call without an argument passes undefined on.
  get_random_arena_spawn_location = method(id.value(), [this](const Value&, Args args) {
    return arena_spawn_location(args.size() > 0 ? args[0] : Value());
  });
  _dude_get_spawn_location = method(id.value(), [this](const Value&, Args args) {
    return dude_spawn_location(args.size() > 0 ? args[0] : Value());
  });
  // Has to follow set_up_state: the spawn points depend on the arena's size and on
  // FIGHTING_VOZEZER, and fighters are skipped by the knockouts settled there.
  spawn_fighters();
  // 30-31: the camera and the shadows, by name (they come with the display and visual effects).
  for (const char* name : {"o_gameplay_camera", "o_shadows"}) {
    if (const Value obj = object_get_index(name); object_exists(obj)) instance_create(obj);
  }
  combat_ui_spawn();
  // 32: the arena modifiers' set-up hooks run now, their step hooks every combat frame.
  const Value active = ARENA_MODIFIERS_ACTIVE;
  // Runs once the fighters stand, so a set-up hook can find them. A modifier id without a record,
  // or a record without effects, is passed over, and the two hooks are independent of each other.
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(active)); ++i) {
    const Value mod = arenamod_get(active.at(i));
    if (!mod.is_struct_value()) continue;
    const Value effects = mod["effects"];
    if (!effects.is_struct_value()) continue;
    const Value on_setup = struct_get(effects, "on_setup");
    const Value on_step = struct_get(effects, "on_step");
    if (on_setup.is_method()) on_setup();
    if (on_step.is_method()) array_push(step_functions, on_step);
  }
  // 33
  gameplay_callback_emit("on_round_start");
  // 34: texture prefetches do nothing on this system.
  // 35: a running Steam puts its timeline in the Playing mode.
  if (on_steam() && steam_layer_initialised()) steam_layer_timeline_set_game_mode(1);
}

// ---------------------------------------------------------------------------------------------
// Placement

Value o_gameplay::arena_spawn_location(const Value& spread_arg) const {
  const double spread = spread_arg.is_undefined() ? 1 : spread_arg.number();
  const double direction = irandom(360);
  // The square root spreads the points evenly over the disc, where a plain random factor would
  // crowd them at the centre. For an arena 1000 wide and spread 1, a roll of 0.25 gives 0.5 x 500
  // = 250, so a quarter of the points fall within half the radius.
  double distance = std::sqrt(random(1)) * ARENA_WIDTH.number() * 0.5 * spread;
  // Early rounds keep the fighters closer together. The factor is 0.6 up to round 2 and grows to 1
  // at round 6; on round 4, t is 0.5 and the distance is multiplied by 0.8.
  const double t = std::clamp((WEEK.number() - 2) / 4, 0.0, 1.0);
  distance *= 0.6 + (1 - 0.6) * t;
  // Angles are in degrees, and y grows downward, hence the minus. Squashing only the vertical part
  // turns the circle into a flat ellipse.
  return new_vec2(ARENA_CENTER_X.number() + distance * dcos(direction),
                  ARENA_CENTER_Y.number() - distance * dsin(direction) * kSpawnSquash);
}

Value o_gameplay::dude_spawn_location(const Value& dude) const {
  // The rules below are applied in turn and each may replace the point, so the last one that
  // applies decides: the separator modifier, then the vozezer fight, then the ab_roller relic.
  Value point = arena_spawn_location(1);
  if (arena_modifier_is_active("arenamod_separator")) {
    const std::vector<o_combatant*> others = conscious_dude_fighters();
    // The search ends at the first clear spot. After thirty blocked tries the last point is used
    // as it is, so a crowded field can't hold up the spawning. Spread 2 reaches twice as far as a
    // normal spawn to make room for the clearance.
    for (int attempt = 0; attempt < kSeparatorTries; ++attempt) {
      point = arena_spawn_location(kSeparatorSpread);
      const double px = point["x"].number(), py = point["y"].number();
      bool blocked = false;
      for (const o_combatant* f : others) {
        if (point_distance(f->x, f->y, px, py) < f->radius + kSeparatorClearance) {
          blocked = true;
          break;
        }
      }
      if (!blocked) break;
    }
  }
  if (static_cast<bool>(FIGHTING_VOZEZER)) {
    // The ring lies 0.7125 to 0.7875 arena widths out, where a normal spawn stays within 0.5. Any
    // clearance found by the separator search is given up, as the point is drawn anew.
    const double r = ARENA_WIDTH.number() * 0.75 * random_range(0.95, 1.05);
    const double direction = irandom(360);
    point = new_vec2(r * dcos(direction), -r * dsin(direction) * ARENA_RATIO.number());
  }
  if (dude.is_struct_value() && dude["type"] == Value("spartan") && relic_owned("ab_roller")) {
    // A ds list is not garbage collected, so it is destroyed below whether or not a candidate was
    // found. With no candidate, the point from the earlier rules stays.
    const Value candidates = ds_list_create();
    with<o_combatant>(o_all_zuvov_object(), [&candidates](o_combatant& f) {
      if (!f.knocked_out && f.type != Value("spartan")) ds_list_add(candidates, f.id.value());
    });
    if (ds_list_size(candidates) > 0) {
      // irandom includes its upper bound, hence the size minus one: three candidates give an index
      // from 0 to 2.
      const Value pick = ds_list_find_value(candidates, irandom(ds_list_size(candidates) - 1));
      if (auto* f = instance_get<o_combatant>(pick)) {
        // The gap starts at the chosen fighter's edge: a radius of 40 puts the spartan 90 to 140
        // from its centre, with no regard to the arena's bounds.
        const double gap = f->radius + random_range(50, 100);
        const double direction = random(360);
        point = new_vec2(f->x + gap * dcos(direction), f->y - gap * dsin(direction));
      }
    }
    ds_list_destroy(candidates);
  }
  return new_vec2(point["x"].number(), point["y"].number());
}

// Each skeleton first gets its own dude record, because dude_spawn_location and dude_spawn work
// from it. The count is cut to its whole part, so 2.7 spawns two, and the relic's counter rises by
// the same two.
void o_gameplay::skeleton_spawn(const Value& relic_id, const Value& count) const {
  const double n = std::trunc(count.number());
  for (double i = 0; i < n; ++i) {
    const Value skeleton = dude_generate("skeleton");
    const Value p = dude_spawn_location(skeleton);
    dude_spawn(skeleton["id"], p["x"], p["y"]);
  }
  gameplay_frame_increment_counter(relic_id, n);
}

// ---------------------------------------------------------------------------------------------
// Begin step

void o_gameplay::compute_speed() {
  // With KILL_SHOT set or combat over, a chosen speed below 1 counts as 1 and the consumables'
  // override is ignored. The slow-motion pulses and the later limits can still bring the result
  // under 1.
  const bool floor = static_cast<bool>(KILL_SHOT) || GAMEPLAY_STATE > Value(1);
  double base = COMBAT_SPEED.number();
  if (floor) base = std::max(base, 1.0);
  double speed = base, factor = 1;
  if (!static_cast<bool>(AUTO_SCREENSHOTTING) && slomo_pulses.is_array()) {
    // Pulses age on the interface's clock, so the slowdown they cause does not prolong them. A
    // faster battle shortens them: at combat speed 2, a pulse of 0.5 seconds is over in 0.25.
    const double step = gameplay_ui_seconds() * std::max(1.0, COMBAT_SPEED.number());
    // Walked backwards so that deleting a finished pulse does not shift one that is still to be
    // visited.
    for (int64_t i = static_cast<int64_t>(array_length(slomo_pulses)) - 1; i >= 0; --i) {
      const Value pulse = slomo_pulses.at(i);
      // Overlapping pulses don't multiply, the slowest one counts: 0.5 and 0.2 together give 0.2.
      // The speed is taken before the timer is checked, so a pulse still works in the frame in
      // which it ends.
      factor = std::min(factor, pulse["speed"].number());
      struct_set(pulse, "timer", pulse["timer"] + Value(step));
      if (pulse["timer"] >= pulse["duration"])
        array_delete(slomo_pulses, static_cast<double>(i), 1);
    }
  }
  speed *= factor;
  // Aiming a consumable, pausing, an open popup tooltip and the dude inspector all stop the battle
  // completely, whatever the pulses gave.
  if (consumable_targeting_active() || static_cast<bool>(PAUSED) || popup_tooltip_exists() ||
      tl_exists("dude_inspector")) {
    speed = 0;
  }
  if (!floor) {
    const Value override_speed = active_consumables_get_speed_override();
    if (!override_speed.is_undefined()) speed = std::min(override_speed.number(), speed);
  }
  if (!GAME_SPEED_OVERRIDE.is_undefined() && !static_cast<bool>(PAUSED)) {
    speed = std::min(speed, GAME_SPEED_OVERRIDE.number());
  }
  if (static_cast<bool>(KILL_SHOT) && !VOZEZER_STATE.is_undefined() &&
      (VOZEZER_STATE == Value(2) || VOZEZER_STATE == Value(3))) {
    const Value camera = object_get_index("o_gameplay_camera");
    if (camera.number() >= 0) {
      // The camera is reached by object name and holds the victim of the death blow. That instance
      // is checked for existence before its type is read, so a victim already gone sets no limit.
      with(camera, [&speed](Instance& c) {
        const Value blow = variable_instance_get(c.id.value(), "death_blow_instance");
        if (!blow.is_undefined() && instance_exists(blow) &&
            variable_instance_get(blow, "type") == Value("vozezer")) {
          speed = std::min(speed, 0.15);
        }
      });
    }
  }
  if (!static_cast<bool>(PAUSED)) {
    // The nuke sets the speed outright, replacing the result of the rules above, while the flesh
    // effect can only lower it. With both present the speed is 0.03.
    if (object_has_instance("o_nuke_controller")) speed = 0.03;
    if (object_has_instance("eff_willing_flesh")) speed = std::min(speed, 0.05);
  }
  SPD = speed;
  // These two come last because they overrule everything before them, and in this order an open
  // confirmation stops the battle even while screenshots are being taken.
  if (static_cast<bool>(AUTO_SCREENSHOTTING)) SPD = 0.001;
  if (skd_confirmation_exists()) SPD = 0;
}

void o_gameplay::on_begin_step() {
  // This timer counts interface seconds from the battle's first frame. The other one counts battle
  // seconds and only from the start of combat, and it is the one enrage goes by.
  MATCH_TIMER += gameplay_ui_seconds();
  if (GAMEPLAY_STATE >= Value(1)) MATCH_TIMER_SLOMO += SLOMO_SECONDS;
  // Must precede the lines below, which pass SPD on and test it.
  compute_speed();
  qlpt_set_speed(SPD);
  NUM_COMBATANTS = instance_number(o_combatant_object());
  combat_sound_adjust_gain();
  // A stopped battle earns no exploit time. The canteen totals start over on each running combat
  // frame and keep their last values while the speed is 0.
  if (GAMEPLAY_STATE == Value(1) && SPD > Value(0)) {
    exploit_timer_increment(SLOMO_SECONDS);
    EXPLORER_CANTEEN_SIPS_MAX = 0;
    EXPLORER_CANTEEN_SIPS_TOTAL = 0;
  }
  combat_event_pools_resolve();
  constructor_pool_resolve(APPLIED_BUFFS_POOL, APPLIED_BUFFS_TO_POOL);
  constructor_pool_resolve(LIFESTEAL_POOL, LIFESTEAL_TO_POOL);
  instance_pools_resolve();
}

// ---------------------------------------------------------------------------------------------
// Step: the state machine

void o_gameplay::on_step() {
  if (on_mobile() && os_is_paused() && tl_exists("combat_hotbar")) pause_game();
  CONSUMABLE_COOLDOWN_TIMER = std::max(0.0, (CONSUMABLE_COOLDOWN_TIMER - SLOMO_SECONDS).number());
  // The wait before combat counts battle seconds, so whatever stops the battle holds the wait too.
  // The other states count interface seconds, so slow motion doesn't stretch the delay before an
  // end screen.
  state_timer += GAMEPLAY_STATE == Value(0) ? SLOMO_SECONDS : Value(gameplay_ui_seconds());
  // Enrage: one stack per interval of combat on the tiers above the first, at most one a frame.
  // A tier without a positive interval never enrages.
  if (GAMEPLAY_STATE == Value(1) && TIER > Value(1)) {
    const double interval = combat_enrage_interval();
    if (interval > 0) {
      // With an interval of 30, 95 seconds of combat make 3 stacks due. If only 1 has been given,
      // this frame gives the second and the next frame the third.
      const double due = std::floor(MATCH_TIMER_SLOMO.number() / interval);
      if (COMBAT_ENRAGE_STACKS.number() < due) {
        COMBAT_ENRAGE_STACKS += 1;
        global_buff_apply(COMBAT_ENRAGE_BUFF);
        tl_event_emit("combat_enrage");
      }
    }
  }
  const int64_t state = static_cast<int64_t>(GAMEPLAY_STATE.number());
  // The state doubles as an index into the six durations, so GAMEPLAY_STATE must stay between 0
  // and 5.
  const double maxtime = state_maxtimes.at(state).number();
  if (maxtime != -1 && state_timer >= Value(maxtime)) {
    state_timer = 0;
    GAMEPLAY_STATE = Value::int64(state + 1);
    if (state + 1 == 1) {
      // The setting skips combat: on_combat_start is not emitted, and state 3 is entered without
      // the delay of state 2. state_work, at the end of this same step, then pays out and opens
      // the victory screen.
      if (static_cast<bool>(setting_get_value("auto_win"))) {
        gameplay_callback_emit("on_victory_start");
        GAMEPLAY_STATE = Value::int64(3);
        combat_ending_check_achievements(true);
        tl_destroy("combat_healthbars");
      } else {
        gameplay_callback_emit("on_combat_start");
        // The ids are gathered before any hook runs, since a hook may create or destroy fighters.
        // Each id is looked up again in its turn: one destroyed meanwhile is skipped, and one
        // spawned meanwhile gets no start event.
        std::vector<Value> fighters;
        with<o_combatant>(o_combatant_object(),
                          [&fighters](o_combatant& f) { fighters.push_back(f.id.value()); });
        for (const Value& fighter : fighters) {
          auto* f = instance_get<o_combatant>(fighter);
          if (!f) continue;
          if (f->on_combat_start.is_method()) f->on_combat_start();
          // Listeners can wait for a single type: a fighter of type "spartan" emits
          // "on_combat_start_spartan", with its id as the argument.
          gameplay_callback_emit("on_combat_start_" + engine::string(f->type), fighter);
        }
      }
    }
  }
  // In developer mode this key forces the loss path from any state.
  if (static_cast<bool>(DEVELOPER_MODE) && keyboard_check_pressed(kKeypadZero)) {
    GAMEPLAY_STATE = Value::int64(4);
  }
  // The fighters decide the battle when one of them falls, but a side can be empty without a
  // fall: a fight that fields no enemy, or a roster with no dude on the field. Such a battle is
  // decided by the same rule as soon as combat runs, never left in combat for good.
  if (GAMEPLAY_STATE == Value(1)) combat_check_ending();
  // Comes after the changes of state, so a new state does its first work in the frame it begins.
  state_work();
}

void o_gameplay::state_work() {
  switch (static_cast<int64_t>(GAMEPLAY_STATE.number())) {
    case 0:
      // The relic skeletons arrive halfway through the wait, after 1.25 / 2 = 0.625 battle
      // seconds, so they are on the field before combat starts. The flag keeps this to a single
      // time per battle.
      if (!static_cast<bool>(spawned_extras) && state_timer >= state_maxtimes.at(0) / Value(2)) {
        spawned_extras = true;
        const Value table = struct_create();
        if (relic_owned("living_hand")) {
          const Value v = relic_get_variables("living_hand");
          // One more skeleton for each full interval of rounds: with a base of 1 and an interval
          // of 10, round 25 gives 1 + 2 = 3.
          struct_set(table, "living_hand",
                     v["num_skeledudes"] + Value(std::floor((WEEK / v["interval"]).number())));
        }
        if (relic_owned("ancient_sword")) {
          struct_set(table, "ancient_sword",
                     relic_get_variables("ancient_sword")["num_skeledudes"]);
        }
        for (const std::string& relic : struct_get_names_list(table)) {
          skeleton_spawn(Value(relic), struct_get(table, relic));
        }
      }
      break;
    case 1: {
      const Value hooks = step_functions;
      for (int64_t i = 0; i < static_cast<int64_t>(array_length(hooks)); ++i) {
        const Value hook = hooks.at(i);
        if (hook.is_method()) hook();
      }
      const Value active = CONSUMABLES_ACTIVE;
      for (int64_t i = static_cast<int64_t>(array_length(active)) - 1; i >= 0; --i) {
        // An update may remove consumables, itself included. If the update at index 2 of three
        // removes two of them, one is left: index 1 is now past the end and skipped, and index 0
        // still gets its turn.
        if (i >= static_cast<int64_t>(array_length(active))) continue;
        const Value consumable = active.at(i);
        const Value update = consumable["update"];
        if (update.is_method()) update();
      }
      lich_timer += SLOMO_SECONDS;
      if (lich_timer >= LICH_INTERVAL) {
        // Subtracting the interval, not zeroing the timer, keeps the excess, so the average pace
        // doesn't depend on the frame rate. At most one delivery is made per frame, and any
        // backlog follows in the next ones.
        lich_timer -= LICH_INTERVAL;
        lich_damage_deliver();
      }
      const Value dooms = MUMMY_DOOMS_TRIGGERED;
      if (array_length(dooms) > 0) {
        // The length is read on every pass, so a doom added while another is triggered is handled
        // in the same frame. Only then is the list emptied.
        for (int64_t i = 0; i < static_cast<int64_t>(array_length(dooms)); ++i) {
          mummy_doom_trigger(dooms.at(i));
        }
        array_resize(dooms, 0);
      }
      gameplay_callback_emit("on_gameplay_step");
      break;
    }
    case 3:
      if (!static_cast<bool>(ending_ui_spawned)) {
        // Set before the payout, so the money is added once although this state runs every frame.
        // The flag is shared with the loss screen, so a battle opens only one of the two.
        ending_ui_spawned = true;
        // A promoter fight, or a battle without a matchup, adds no payout here. The cash is added
        // before the victory screen is built, so the screen is made with the new total in place.
        if (!CURRENT_MATCHUP.is_undefined() && !static_cast<bool>(PROMOTER_FIGHTING)) {
          const Value payout = CURRENT_MATCHUP["payout"];
          CASH += payout;
          run_stat_increment("fight_winnings", payout);
        }
        victory_ui_spawn();
      }
      break;
    case 5:
      if (!static_cast<bool>(ending_ui_spawned)) {
        ending_ui_spawned = true;
        loss_ui_spawn();
      }
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------------------------
// End step, room end, clean-up

void o_gameplay::on_end_step() {
  // Comparing once a frame joins several knockouts into one event. It goes out before the buff
  // processing below, so buffs that a listener changes are handled in the same frame.
  if (num_unconscious_zuvov_prior != NUM_UNCONSCIOUS_ZUVOV) {
    num_unconscious_zuvov_prior = NUM_UNCONSCIOUS_ZUVOV;
    gameplay_callback_emit("conscious_count_change");
  }
  global_buffs_process();
  buffs_process();
  // Types come before entities because refreshing a type only marks its entities, and the next
  // block does the actual refresh. In the opposite order those values would lag a frame behind.
  if (struct_names_count(TYPES_NEEDING_BUFF_VALUE_REFRESH) > 0) {
    for (const std::string& type : struct_get_names_list(TYPES_NEEDING_BUFF_VALUE_REFRESH)) {
      global_buff_type_mark_entities_for_refresh(Value(type));
    }
    TYPES_NEEDING_BUFF_VALUE_REFRESH = struct_create();
  }
  if (struct_names_count(ENTITIES_NEEDING_BUFF_VALUE_REFRESH) > 0) {
    entities_refresh_buff_values(entities_marked_for_buff_refresh());
    ENTITIES_NEEDING_BUFF_VALUE_REFRESH = struct_create();
  }
  consumable_targeting_input();
}

void o_gameplay::consumable_targeting_input() {
  // Over the interface the aim stays, and no press confirms or cancels it.
  if (!consumable_targeting_active() || combat_ui_under_cursor()) return;
  bool use = false;
  if (using_touchscreen()) {
    // The target is where the finger was last held.
    if (tl_cursor_held()) {
      consumable_targeting_set_pos(tl_cursor_x_world(), tl_cursor_y_world());
      return;
    }
    use = tl_cursor_released();
  } else {
    // With a mouse the aim follows the cursor on every frame and a press uses the consumable at
    // once. If both buttons go down in the same frame, the use wins over the cancel.
    consumable_targeting_set_pos(tl_cursor_x_world(), tl_cursor_y_world());
    if (tl_cursor_pressed()) {
      use = true;
    } else if (mouse_check_button_pressed(mb_right)) {
      sonavel_play("sfx_ui_click", Value(), 0.8);
      consumable_targeting_clear();
    }
  }
  if (!use) return;
  const Value info = consumable_get(CONSUMABLE_TARGETING_MODE);
  const Value use_function = info.is_struct_value() ? info["use_function"] : Value();
  // The consumable's own record is passed as self, so the function can read its fields. An id
  // without a record, or a record without a use function, does nothing.
  if (use_function.is_method()) method_call_with(use_function, info, {});
}

void o_gameplay::on_draw() { consumable_targeting_draw_ground(); }

void o_gameplay::on_draw_gui() { gameplay_overlay_draw_gui(*this); }

// Closes both end screens and the combat interface without asking how the battle ended, then
// empties the registries and lists that are global and would otherwise carry this battle's
// instances into the next.
void o_gameplay::on_room_end() {
  combat_ui_despawn();
  victory_ui_despawn();
  loss_ui_despawn();
  run_end_collectibles_ui_despawn();
  tl_destroy("victory_ui_gold");
  popup_tooltips_clear_all();
  buffs_clear();
  tl_destroy("steam_wishlist_ui_popup");
  tl_destroy("topright_gameplay_frame");
  // A sandbox battle leaves nothing of its composition behind. The enemy records end with every
  // battle: the round-end screens were built from them, and the scoreboard keeps its own counts.
  const bool sandbox = static_cast<bool>(CUSTOM_MATCHUP_MODE);
  if (sandbox) zuvov_clear();
  animals_clear();
  if (sandbox) relics_clear();
  INSTANCE_TAUNT_EFFECTS = struct_create();
  INSTANCE_HEALING_EFFECTS = struct_create();
  LIVING_ENEMY_INSTANCES_BY_TYPE = struct_create();
  ds_list_clear(LIVING_ENEMY_INSTANCES);
  ds_list_clear(BUFF_EXPIRATION_QUEUE);
  layersprite_delete_all();
  // No music clip plays headless: the gain is reset only on a clip that exists.
  if (sonavel_clip_cast(MUSIC_CLIP)) sonavel_clip_set_gain_mod(MUSIC_CLIP, 1);
  // The counterpart of the boss-round rule in set_up_state. Undefined means that there is nothing
  // to restore, and resetting it prevents a second restore.
  if (!COMBAT_SPEED_PRIOR.is_undefined()) {
    COMBAT_SPEED = COMBAT_SPEED_PRIOR;
    COMBAT_SPEED_PRIOR = undefined;
  }
}

void o_gameplay::on_clean_up() {
  instance_pools_clear();
  active_consumable_clear();
  decals_cleanup();
  tl_destroy("kill_feed");
  // The battle may have ended slowed or stopped, so particles outside it get their normal speed
  // back.
  qlpt_set_speed(1);
  grid_clear();
  // Collected last, when the pools, decals and grid above have been cleared.
  gc_collect();
}

}  // namespace skirmada
