/*
 * Carries out the Bottled Lightning as a timed sequence. lightning_use fixes the total damage and
 * the wanted number of enemies and stores them in the variables of an ActiveConsumable;
 * lightning_update then takes that record through the overlay's fade, the strike, a pause and the
 * damage. strike() writes the chosen enemies into the shared variables and damage() reads them
 * from there, so the states must keep their order. The setup registers the texts and the
 * definition that leads to the use.
 */
#include "src/items/consumables/consumable_lightning.h"

#include <algorithm>
#include <cmath>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/instance.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/battle/o_enemy.h"
#include "src/combat/combat_ui.h"
#include "src/combat/damage.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/effects/eff_color_overlay.h"
#include "src/combat/effects/eff_lightning_bolt.h"
#include "src/combat/o_combatant.h"
#include "src/combat/target_queries.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/array_random.h"
#include "src/core/instances/instance_create.h"
#include "src/core/text/numberstring.h"
#include "src/graphics/camera.h"
#include "src/graphics/easing_sf.h"
#include "src/graphics/view.h"
#include "src/items/consumables/active_consumable.h"
#include "src/items/consumables/consumable_info.h"
#include "src/items/consumables/consumables.h"
#include "src/items/relics.h"
#include "src/meta/achievement_progress.h"
#include "src/startup/game_globals.h"
#include "src/startup/view_globals.h"
#include "src/text/glossary.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext.h"
#include "src/tools/auto_screenshotter.h"
#include "src/ui/core/trellane_frames.h"

namespace skirmada {

using namespace engine;

// The total for the whole strike before any relic bonus, not the damage per enemy: 1300 when WEEK
// is 3. The use and the description both take it from here.
double lightning_bottle_get_damage() { return 1000 + 100 * WEEK.number(); }

namespace {

void strike(const Value& vars) {
  const Value sounds = sounds_fallback(array_of({"sfx_consumable_lightning_strike"}),
                                       array_of({"sfx_ui_combat_final_punch"}));
  sonavel_play(array_get_random(sounds));
  camera_shake(2 * (1 + 0.1 * VIEW_GUI_RATIO.number()));
  spawn_color_flash(16777215, 0.2);
  // A shuffled copy makes the first num_enemies entries a random pick without repeats and leaves
  // the source list's order alone.
  const Value list = get_living_enemies_list_copy();
  ds_list_shuffle(list);
  const double living = ds_list_size(list);
  // The count was drawn when the bottle was used, and enemies may have died since. If 5 were
  // wanted and 3 live, it drops to 3; with none living it becomes 0 and nothing is struck.
  if (living < vars["num_enemies"].number()) vars.set("num_enemies", living);
  // Tested after the clamp, so it means exactly one enemy struck out of at least 20 living. It is
  // only noted here; damage() reports the achievement.
  if (vars["num_enemies"] == Value(1) && living >= 20) vars.set("met_single_achievement", true);
  const Value struck = vars["enemies_to_damage"];
  for (double i = 0; i < vars["num_enemies"].number(); ++i) {
    const Value enemy = ds_list_find_value(list, i);
    array_push(struck, enemy);
    const Value bolt = instance_create(eff_lightning_bolt_object());
    if (auto* b = instance_get<eff_lightning_bolt>(bolt)) {
      // The target is set first because stand_on_target() takes no argument that would name the
      // enemy.
      b->instance_target = enemy;
      b->stand_on_target();
    }
  }
  // A ds_list is not freed by itself, so the copy is destroyed here; the chosen enemies live on in
  // the enemies_to_damage array.
  ds_list_destroy(list);
}

void damage(const Value& vars) {
  if (instance_exists(vars["overlay"])) instance_destroy(vars["overlay"]);
  instance_destroy(eff_lightning_bolt_object());
  // -4 is the engine's "no instance" value, so the record no longer refers to the destroyed
  // overlay.
  vars.set("overlay", -4);
  const Value struck = vars["enemies_to_damage"];
  const double n = static_cast<double>(array_length(struck));
  // Guards the division below when nobody was struck.
  if (n > 0) {
    // Split by the number actually struck: 1300 over 4 enemies is 325 each.
    const double share = vars["damage"].number() / n;
    for (const Value& enemy : array_items(struck)) {
      if (o_combatant* e = instance_get<o_combatant>(enemy); e && instance_exists(enemy)) {
        const double speed = e->get_knock_speed() * 0.2;
        // Throws the enemy roughly towards the view's centre, up to 100 degrees to either side. If
        // the centre lies at 90, the result is between -10 and 190.
        const double direction =
            point_direction(e->x, e->y, VIEW_CENTER_X.number(), VIEW_CENTER_Y.number()) +
            random_range(-100, 100);
        e->get_thrown(direction, speed, 0.3);
        // Must follow get_thrown(), so that the multiplier applies to the stun time as it stands
        // after the throw.
        e->stun_timer *= vars["stun_multiplier"].number();
      }
      take_damage(enemy, -4, share);
    }
  }
  if (static_cast<bool>(vars["met_single_achievement"])) {
    achievement_progress_set("you_in_particular", 1);
  }
}

Value lightning_update(const Value& self, Args) {
  const Value vars = self["variables"];
  // The state advances before the switch, so the case that runs is the one for the state just
  // reached.
  active_consumable_state_advance(vars);
  auto* overlay = instance_get<eff_color_overlay>(vars["overlay"]);
  switch (static_cast<int64_t>(vars["state"].number())) {
    case 0:
      // The divisor 0.3 equals the first entry of state_maxtimes, so the fade reaches 0.8 as the
      // state ends and the next state holds that value. Change the two together.
      if (overlay) overlay->alpha = ease_out_cubic_sf(0, 0.8, vars["state_timer"].number() / 0.3);
      break;
    case 1:
      if (overlay) overlay->alpha = 0.8;
      break;
    case 2:
      strike(vars);
      break;
    case 3:
      vars.set("spd", 0);
      break;
    case 4:
      damage(vars);
      break;
    default:
      // Past the damage state the record takes itself out of the active list, which ends the
      // effect.
      array_delete_element(CONSUMABLES_ACTIVE, self);
      break;
  }
  return undefined;
}

Value lightning_use(const Value&, Args) {
  sonavel_play("sfx_consumable_lightning_thunder");
  unpause_game();
  // The activation does not spend the item, so the use has to do it.
  consumable_consume("lightning_potion");
  // At least 1, so the range drawn from below is valid even with no enemies present.
  const double n = std::max(1.0, instance_number(o_enemy_object()));
  double stun_multiplier = 1;
  double total = lightning_bottle_get_damage();
  if (relic_owned("r_ion_storm")) {
    const Value v = relic_get_variables("r_ion_storm");
    // The bonus is a fraction added to 1: a damage_boost of 0.5 would turn 1300 into 1950.
    total *= 1 + v["damage_boost"].number();
    stun_multiplier += v["stun_boost"].number();
  }
  // The upper limit is either half the enemies, rounded up, or all of them, with equal chance.
  // With 7 enemies the count is drawn from 1 to 4 or from 1 to 7, so small counts with more damage
  // each come up more often.
  const double bound = choose({Value(std::ceil(n * 0.5)), Value(n)}).number();
  const double count = irandom_range(1, bound);
  struct_new<ActiveConsumable>(
      struct_create({{"damage", total},
                     {"stun_multiplier", stun_multiplier},
                     {"num_enemies", count},
                     {"met_single_achievement", false},
                     {"enemies_to_damage", array_create(0)},
                     {"state", 0},
                     {"state_timer", 0},
                     {"state_maxtimes", array_of({0.3, 0.35, 0, 0.5, 0, 0})},
                     {"spd", 0.01},
                     {"overlay", eff_spawn_color_overlay(0, 0)}}),
      function_value(lightning_update));
  return undefined;
}

}  // namespace

void consumable_lightning_setup() {
  loctext_set_sort_key("consumables");
  // The inserted {damage_amount} stays in the registered text as a placeholder; only {0}, {1} and
  // {2} are filled here.
  skd_loctext_setup(
      "consumable_lightning_potion_description",
      engine::string(Value("Deals {0} damage to enemies at random and {1} them for {2} second. The "
                           "damage is evenly split among enemies struck and increases each round."),
                     Value(keyword_variable("{damage_amount}")), Value(keyword("Stuns")),
                     Value(keyword_variable("1"))),
      "This is the description for the Bottled Lightning consumable.");
  // A function and not a fixed text, so the amount is worked out at each call and follows WEEK.
  const Value description = function_value([](const Value&, Args) {
    return Value(loctext_fill(
        "consumable_lightning_potion_description",
        struct_create(
            {{"damage_amount", numberstring_add_commas(lightning_bottle_get_damage())}})));
  });
  struct_new<ConsumableInfo>(
      struct_create({{"id", "lightning_potion"},
                     {"name", "Bottled Lightning"},
                     {"input_id", "c_lightning"},
                     {"icon", asset_get_index("sp_consumable_bottled_lightning")},
                     {"glossary", array_of({"gt_stun"})},
                     {"description", description},
                     {"failure_message", "consumable_failure_battle_only"},
                     {"discount_relic", "r_ion_storm"},
                     {"empowerment_relic", "r_ion_storm"},
                     {"variables", struct_create({{"stun_duration", 1}})},
                     {"usable_function", consumable_battle_only_usable()},
                     {"use_function", function_value(lightning_use)}}));
}

}  // namespace skirmada
