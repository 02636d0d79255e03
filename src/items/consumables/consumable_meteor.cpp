/*
 * Aims, launches and resolves the Meteor. While it is aimed, the ground hook draws the circle,
 * highlights the living enemies in it and stores counts by type, which the overlay panel reads
 * back. Using it fixes the damage, radius and landing point in one variables record and hands that
 * to an ActiveConsumable. From then on strike_update works from this record alone: states 0 to 5
 * are the fall, the impact effects, the shadow's removal, the strike, the return of spd to 1 and
 * the removal from the active list.
 */
#include "src/items/consumables/consumable_meteor.h"

#include <map>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/instance.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/audio/sonavel/sonavel_sound.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/buffs.h"
#include "src/combat/combat_ui.h"
#include "src/combat/damage.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/effects/eff_meteor_strike.h"
#include "src/combat/effects/eff_shadow.h"
#include "src/combat/o_combatant.h"
#include "src/core/data/struct_fields.h"
#include "src/core/text/numberstring.h"
#include "src/graphics/camera.h"
#include "src/graphics/easing_sf.h"
#include "src/graphics/o_colorfade.h"
#include "src/graphics/visual_effects.h"
#include "src/items/consumables/active_consumable.h"
#include "src/items/consumables/consumable_info.h"
#include "src/items/consumables/consumable_targeting.h"
#include "src/items/consumables/consumable_targeting_overlay.h"
#include "src/items/consumables/consumables.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/startup/game_globals.h"
#include "src/text/glossary.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext.h"
#include "src/tools/auto_screenshotter.h"
#include "src/ui/core/trellane_frames.h"

namespace skirmada {

using namespace engine;

// Reads WEEK at each call, so the description shows the current figure: in week 10 it is 100 + 2 x
// 10 = 120. A meteor already falling keeps the value that meteor_use stored.
double consumable_meteor_get_damage() { return 100 + 2 * WEEK.number(); }

// Both the preview and meteor_use call this, so the drawn circle and the struck one have the same
// size for the same relics. An extra_radius of 1 gives 1000 x (1 + 1) = 2000.
double consumable_meteor_get_radius() {
  if (!relic_owned("r_cosmic_geode")) return 1000;
  return 1000 * (1 + relic_get_variables("r_cosmic_geode")["extra_radius"].number());
}

namespace {

// Callers test the result for null, because an id collected earlier may have lost its instance by
// the time it is looked up.
o_combatant* fighter(const Value& id) { return instance_get<o_combatant>(id); }

// Every fighter in the strike circle that passes the test, in instance order.
std::vector<Value> in_circle(const Value& vars, bool (*test)(const o_combatant&)) {
  // The circle comes from the record's x, y and radius, not from the live aim point, and it gets
  // the same vertical squash as the targeting preview. The test is a plain function pointer, so a
  // lambda passed here cannot capture anything.
  std::vector<Value> out;
  const Value ids =
      consumable_targeting_get_combatant_instances_in_radius(vars["x"], vars["y"], vars["radius"]);
  for (const Value& id : array_items(ids)) {
    if (const o_combatant* f = fighter(id); f && test(*f)) out.push_back(id);
  }
  return out;
}

// Works in two passes over the circle: damage to living enemies, then the throw for whoever is
// still alive. Each call deals the damage again, so the caller relies on state 3 being seen for a
// single step.
void strike(const Value& vars) {
  const Value effect = vars["meteor_strike_instance"];
  const Value x = vars["x"], y = vars["y"], radius = vars["radius"];
  // The smoke rings depend on the effect instance still being there. Destroying it here means a
  // later call would find none and draw no second pair.
  if (instance_exists(effect)) {
    eff_smoke_spawn_ground_ring(x, y, 20, radius * Value(0.5), 0, 10000, 1.5, true, 0.3);
    eff_smoke_spawn_ground_ring(x, y, 20, radius * Value(0.5), 0, 10000, 1, true, 0.3);
    instance_destroy(effect);
  }
  const std::vector<Value> enemies =
      in_circle(vars, [](const o_combatant& f) { return f.team == 1 && f.alive; });
  // Ownership is asked again at the moment of the strike, while the radius was fixed on use. The
  // two can differ if the relic changes hands during the fall.
  const bool geode = relic_owned("r_cosmic_geode");
  for (const Value& enemy : enemies) {
    o_combatant* f = fighter(enemy);
    if (!f) continue;
    // The combatant id is taken out before any damage, so the buff and the tally do not depend on
    // what take_damage does to the fighter.
    const Value combatant_id = f->combatant_id;
    // The buff goes on before take_damage, so it is already in place when this meteor's own damage
    // is dealt.
    if (geode) buff_apply(combatant_id, relic_get_variables("r_cosmic_geode")["buff_struct"]);
    struct_increment(JUGGLER_ENEMIES_STRUCK, combatant_id, 1);
    take_damage(enemy, -4, vars["damage"]);
  }
  // The circle is searched a second time because the damage may have killed some of the enemies.
  // The new list leaves out the dead and takes in both teams, so the player's own fighters are
  // thrown too, though they took no damage.
  const std::vector<Value> standing = in_circle(vars, [](const o_combatant& f) { return f.alive; });
  for (const Value& id : standing) {
    o_combatant* f = fighter(id);
    if (!f) continue;
    // The direction runs from the impact point to the fighter, so everyone flies outwards. The
    // speed is 1.15 times the fighter's own knock speed, so a knock speed of 100 gives 115.
    f->get_thrown(point_direction(x.number(), y.number(), f->x, f->y), f->get_knock_speed() * 1.15,
                  0.35);
    if (f->team == 1) stun_target(id, 0, 2);
  }
}

// One battle step of the strike, on the ActiveConsumable.
Value strike_update(const Value& self, Args) {
  // This is the same record that meteor_use built, so every vars.set below is still there on the
  // next step.
  const Value vars = self["variables"];
  // Advancing comes first, so the switch acts on the state as it stands after this step's time has
  // been counted.
  active_consumable_state_advance(vars);
  switch (static_cast<int64_t>(vars["state"].number())) {
    case 0: {
      const Value shadow = vars["shadow_instance"];
      if (auto* s = instance_get<eff_shadow>(shadow)) {
        // The timer is divided by 1 because state 0 lasts 1 second in state_maxtimes; a longer
        // fall needs both numbers changed. The cubic ease keeps the shadow small for most of the
        // fall: halfway, 0.5 cubed x 1000 gives a radius of 125.
        s->radius = ease_in_cubic_sf(0, vars["radius"].number(), vars["state_timer"].number() / 1);
      }
      break;
    }
    case 1: {
      const double x = vars["x"].number(), y = vars["y"].number();
      // The id is kept in the record so that strike can place its smoke and remove the effect two
      // states later.
      vars.set("meteor_strike_instance",
               instance_create_depth(x, y, 0, eff_meteor_strike_object()));
      spawn_colorfade(16777215, 0.8, 0, 0.2);
      camera_shake(3);
      // The sound started in meteor_use normally covers the impact as well. The separate impact
      // sound is played only when that one does not exist.
      if (!sonavel_sound_exists("sfx_consumable_meteor_hit")) {
        sonavel_play(asset_get_index("snd_meteor_impact"));
      }
      eff_spawn_explosion(x, y + 1, 100, 2, 4235519, false);
      // spd stays at 0 through the shadow's removal and the strike, until state 4 puts it back to
      // 1.
      vars.set("spd", 0);
      break;
    }
    case 2:
      if (instance_exists(vars["shadow_instance"])) instance_destroy(vars["shadow_instance"]);
      break;
    case 3:
      strike(vars);
      break;
    case 4:
      vars.set("spd", 1);
      break;
    default: {
      const Value active = CONSUMABLES_ACTIVE;
      // Runs from the end so that deleting an entry does not shift the ones still to be visited.
      // Entries are matched by identity, so another meteor in the list stays.
      for (int64_t i = static_cast<int64_t>(array_length(active)) - 1; i >= 0; --i) {
        if (active.at(i).same(self)) array_delete(active, static_cast<double>(i), 1);
      }
      break;
    }
  }
  return Value();
}

// Takes the aim point as it is at this moment, so targeting must already have placed it.
Value meteor_use(const Value&, Args) {
  gameplay_frame_flash("r_cosmic_geode", 1);
  consumable_consume("meteor");
  unpause_game();
  sonavel_play("sfx_consumable_meteor_hit");
  const Vec2* pos = struct_cast<Vec2>(CONSUMABLE_TARGETING_POS);
  // The coordinates are copied out because the aim point is one shared object that is overwritten
  // in place; a later aim must not move a meteor that is already falling.
  const Value x = pos->x, y = pos->y;
  // state_maxtimes has one entry per state of strike_update, in the same order, so adding a state
  // means changing both. The effect field holds -4 until state 1 stores a real instance.
  const Value vars = struct_create({{"damage", consumable_meteor_get_damage()},
                                    {"radius", consumable_meteor_get_radius()},
                                    {"state", 0},
                                    {"x", x},
                                    {"y", y},
                                    {"state_timer", 0},
                                    {"spd", 0.02},
                                    {"state_maxtimes", array_of({1, 0, 0.3, 0, 0.8, 0})},
                                    {"meteor_strike_instance", -4}});
  vars.set("shadow_instance",
           instance_create_depth(x.number(), y.number(), 0, eff_shadow_object()));
  struct_new<ActiveConsumable>(vars, function_value(strike_update));
  return Value();
}

// Has to run before the first ground preview, which writes into targeting_variables. It also gives
// the overlay an empty count record to read until then.
Value meteor_targeting_start(const Value& self, Args) {
  self.set("targeting_variables", struct_create({{"num_enemies_captured", struct_create()}}));
  return Value();
}

Value meteor_targeting_draw_ground(const Value& self, Args) {
  const double radius = consumable_meteor_get_radius();
  // Two layers share one radius: a faint filled ellipse at alpha 0.2, then the ring sprite at full
  // alpha over its edge.
  consumable_targeting_draw_ground_radius(radius, 255, 0.2);
  consumable_targeting_draw_ground_radius(radius, 255, 1, false,
                                          asset_get_index("sp_consumable_targeting_ring"));
  const Vec2* pos = struct_cast<Vec2>(CONSUMABLE_TARGETING_POS);
  const Value shader = asset_get_index("shd_highlight");
  // The filter is used for its side effect. It sets the highlight shader on living enemies but
  // returns true for every fighter, so the list it yields is not narrowed to enemies.
  const Value highlight = function_value([shader](const Value&, Args args) {
    if (o_combatant* f = instance_get<o_combatant>(args[0]); f && f->team == 1 && f->alive) {
      f->shader_override = shader;
    }
    return Value(true);
  });
  const Value ids =
      consumable_targeting_get_combatant_instances_in_radius(pos->x, pos->y, radius, highlight);
  // Counted by type first, then written once per type.
  std::map<std::string, double> by_type;
  for (const Value& id : array_items(ids)) {
    if (const o_combatant* f = instance_get<o_combatant>(id)) by_type[engine::string(f->type)] += 1;
  }
  // A new record replaces the old one at each draw, so a type that has left the circle loses its
  // entry and the overlay reads 0 for it.
  const Value counts = struct_create();
  for (const auto& [type, n] : by_type) struct_set(counts, type, n);
  self["targeting_variables"].set("num_enemies_captured", counts);
  return Value();
}

}  // namespace

void consumable_asteroid_setup() {
  loctext_set_sort_key("consumables");
  // The text is filled in two stages. Here {0} and {1} receive the keyword markup, and {0} brings
  // in the named placeholder {damage_amount}, which the description function fills with the
  // current damage each time it is called.
  skd_loctext_setup(
      "consumable_meteor_description",
      engine::string(Value("Calls down a meteor that deals {0} damage to all enemies in a location "
                           "of your choosing, with its damage increasing each round. Zarav struck "
                           "will be {1} but unharmed."),
                     Value(keyword_variable("{damage_amount}")), Value(keyword("Thrown"))),
      "The description for the Meteor consumable.");
  skd_loctext_setup("consumable_meteor_targeting", "DUDE. Where you gonna send this meteor?",
                    "This message appears when you activate the meteor consumable and need to "
                    "choose its destination.");
  const Value glossary = array_of({"gt_thrown"});
  const Value description = function_value([](const Value&, Args) {
    return Value(loctext_fill(
        "consumable_meteor_description",
        struct_create(
            {{"damage_amount", numberstring_add_commas(consumable_meteor_get_damage())}})));
  });
  // Registered as a function so that each targeting panel gets a newly built overlay frame.
  const Value overlay =
      function_value([](const Value&, Args) { return consumable_targeting_enemy_overlay(); });
  struct_new<ConsumableInfo>(
      struct_create({{"id", "meteor"},
                     {"name", "Meteor"},
                     {"input_id", "c_meteor"},
                     {"icon", asset_get_index("sp_consumable_meteor")},
                     {"glossary", glossary},
                     {"description", description},
                     {"failure_message", "consumable_failure_battle_only"},
                     {"discount_relic", "r_cosmic_geode"},
                     {"empowerment_relic", "r_cosmic_geode"},
                     {"targeting_message", "consumable_meteor_targeting"},
                     {"targetable", true},
                     {"variables", struct_create({{"damage", 1}, {"targeting_radius", 1}})},
                     {"usable_function", consumable_battle_only_usable()},
                     {"targeting_start", function_value(meteor_targeting_start)},
                     {"targeting_draw_ground", function_value(meteor_targeting_draw_ground)},
                     {"targeting_attachment_frame", overlay},
                     {"use_function", function_value(meteor_use)}}));
}

}  // namespace skirmada
