/*
 * Defines the consumable with the id clumpy_potion, which is aimed in two steps: the first press
 * captures the living dudes around the aimed point, the second teleports them to a new one. The
 * steps share self's targeting_variables, where state 0 means choosing a group and 1 means
 * choosing where to send it. The overlay highlights the group and redraws the dudes; phone_use
 * moves the state on or calls send, which places the group, buffs it and spends one consumable.
 * CONSUMABLE_TARGETING_POS must hold a Vec2 by the time the overlay or a press reads it.
 */
#include "src/items/consumables/burner_phone.h"

#include <map>
#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/sprite.h"
#include "engine/world/instance.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/battle/arena.h"
#include "src/combat/buffs.h"
#include "src/combat/buffs_temp_health.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/o_all_zuvov.h"
#include "src/combat/o_combatant.h"
#include "src/core/data/custom_sorter.h"
#include "src/core/geometry/vec2.h"
#include "src/graphics/draw_fullscreen.h"
#include "src/graphics/view.h"
#include "src/graphics/view_conversions.h"
#include "src/graphics/visual_effects.h"
#include "src/items/consumables/consumable_info.h"
#include "src/items/consumables/consumable_targeting.h"
#include "src/items/consumables/consumable_targeting_overlay.h"
#include "src/items/consumables/consumables.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/text/glossary.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext.h"
#include "src/ui_kit/skd_infostream.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kCyan = 16776960;

Value capture_shader() { return asset_get_index("shd_highlight"); }

bool living_dude(const o_combatant* f) { return f && f->team == 0 && f->alive; }

// Lists the living team 0 combatants within radius of the aimed point. With highlight set, the
// filter also marks each match through shader_override, which the overlay reads afterwards to
// decide how to draw it; a press passes false and leaves the drawing state alone.
Value capture(const Value& radius, bool highlight) {
  const Vec2* pos = struct_cast<Vec2>(CONSUMABLE_TARGETING_POS);
  const Value shader = capture_shader();
  const Value filter = function_value([highlight, shader](const Value&, Args args) {
    o_combatant* f = instance_get<o_combatant>(args[0]);
    if (!living_dude(f)) return Value(false);
    if (highlight) f->shader_override = shader;
    return Value(true);
  });
  return consumable_targeting_get_combatant_instances_in_radius(pos->x, pos->y, radius, filter);
}

// Fresh containers at each start of aiming, so a group or draw order left from an earlier aim is
// not reused.
Value phone_targeting_start(const Value& self, Args) {
  self.set("targeting_variables", struct_create({{"state", 0},
                                                 {"zuvov_teleporting", array_create(0)},
                                                 {"dude_instance_order", array_create(0)},
                                                 {"num_zuvov_captured", struct_create()}}));
  return undefined;
}

Value phone_targeting_message(const Value& self, Args) {
  const Value state = self["targeting_variables"]["state"];
  const bool choosing = state.is_undefined() || state == Value(0);
  return Value(loctext(choosing ? "consumable_burner_phone_targeting_choose"
                                : "consumable_burner_phone_targeting_send"));
}

Value phone_targeting_gui_overlay(const Value& self, Args) {
  const Value tv = self["targeting_variables"];
  const Vec2* pos = struct_cast<Vec2>(CONSUMABLE_TARGETING_POS);
  const double gx = x_to_gui(pos->x.number()), gy = y_to_gui(pos->y.number());
  // Drawn before everything else in the overlay; the dudes are drawn again at the end so that they
  // stand above it.
  draw_fullscreen_color(0.4, 0);
  Value order = tv["dude_instance_order"];
  if (!order.is_array()) {
    order = array_create(0);
    tv.set("dude_instance_order", order);
  }
  // The list is filled on the first overlay call of an aim and kept after that, so the dudes keep
  // one drawing order even if their depth changes meanwhile.
  if (array_length(order) == 0) {
    with<o_combatant>(o_all_zuvov_object(), [&](o_combatant& f) {
      const Value record = f.combatant_struct;
      if (record.is_struct_value() && record["hp"] > Value(0)) {
        array_push(order, struct_create({{"instance", f.id.value()}, {"depth", f.depth}}));
      }
    });
    sort_by(order, "depth", false);
    if (array_length(order) == 0) {
      consumable_targeting_clear();
      return undefined;
    }
  }
  const Value shader = capture_shader();
  if (tv["state"] == Value(0)) {
    consumable_targeting_draw_ground_radius(self["variables"]["radius"], kCyan, 1, true,
                                            asset_get_index("sp_consumable_targeting_ring"));
    const Value captured = capture(self["variables"]["radius"], true);
    // Counts the captured dudes per type: two of one type and one of another give 2 and 1. The map
    // starts a type it has not met at 0.
    std::map<std::string, double> by_type;
    for (const Value& id : array_items(captured)) {
      if (const o_combatant* f = instance_get<o_combatant>(id)) by_type[engine::string(f->type)]++;
    }
    const Value counts = struct_create();
    for (const auto& [type, n] : by_type) struct_set(counts, type, n);
    tv.set("num_zuvov_captured", counts);
    tv.set("zuvov_teleporting", captured);
  } else {
    // The group was fixed by the first press; only the target point still moves. The highlight is
    // set again on each call, and a line joins each member to the point.
    const Value group = tv["zuvov_teleporting"];
    for (const Value& id : array_items(group)) {
      o_combatant* f = instance_get<o_combatant>(id);
      // Members can vanish between the two presses, so the stored ids are checked again at each
      // use.
      if (!f || !instance_exists(id)) continue;
      f->shader_override = shader;
      draw_line_width_colour(x_to_gui(f->x), y_to_gui(f->y), gx, gy, 6, kCyan, kCyan);
    }
  }
  // Brings room-sized sprite scales to GUI size: with a ratio of 0.5, a draw scale of 2 becomes 1.
  const double ratio = GUI_VIEW_RATIO.number();
  for (const Value& entry : array_items(order)) {
    o_combatant* f = instance_get<o_combatant>(entry["instance"]);
    if (!f || !instance_exists(entry["instance"])) continue;
    const bool highlighted = f->shader_override == shader;
    if (highlighted) shader_set(shader);
    draw_sprite_ext(f->sprite, f->subimage, x_to_gui(f->xdraw), y_to_gui(f->ydraw),
                    f->xscale_draw * ratio, f->yscale_draw * ratio, f->rotation, 16777215, 1);
    if (highlighted) shader_reset();
  }
  return undefined;
}

void send(const Value& self) {
  const Value tv = self["targeting_variables"];
  sonavel_play(sound_fallback("sfx_consumable_burner_phone_send", "snd_mildpickup"));
  const Vec2* pos = struct_cast<Vec2>(CONSUMABLE_TARGETING_POS);
  const double tx = pos->x.number(), ty = pos->y.number();
  // Read from the definition by id, so the clumpy_potion definition has to exist by then. The
  // relic is looked up once for the whole group.
  const Value temp_health = consumable_get("clumpy_potion")["variables"]["temp_health"];
  const bool relic = relic_owned("dudeplicator");
  const Value group = tv["zuvov_teleporting"];
  for (const Value& id : array_items(group)) {
    o_combatant* f = instance_get<o_combatant>(id);
    if (!f || !instance_exists(id)) continue;
    // Called before x and y change, while the dude still stands at the place it leaves.
    eff_spawn_teleport_ghost(id, 97535);
    f->flash = 1.1;
    // Each dude lands up to 3 percent of the arena's size from the point on either axis, so a
    // group does not pile up on one spot: in an arena 2000 wide that is at most 60 to each side.
    f->x = tx + random_range(-0.03, 0.03) * ARENA_WIDTH.number();
    f->y = ty + random_range(-0.03, 0.03) * ARENA_HEIGHT.number();
    // Motion and stun from before the jump are cleared, so a dude in mid-knockback does not carry
    // on from its new place.
    f->z_speed = 0;
    f->stun_timer = 0;
    f->knock_speed = 0;
    eff_smoke_spawn_ground_ring(f->x, f->y, f->z + f->height * 0.5, f->radius, kCyan, 1000, 1,
                                true);
    buff_apply_temp_health_percent(f->combatant_id, "burner_phone", temp_health, 0);
    f->fixed_target_reset();
    if (relic) {
      const Value v = relic_get("dudeplicator")["effects"]["variables"];
      buff_apply(f->combatant_id,
                 struct_create({{"id", "dudeplicator"},
                                {"duration", v["duration"]},
                                {"color", 16777120},
                                {"stats", struct_create({{"attack_speed", v["attack_speed_boost"]},
                                                         {"damage", v["damage_boost"]},
                                                         {"crit_chance", v["crit_boost"]},
                                                         {"visual_scale_modifier", 0.2}})}}));
      gameplay_frame_flash("dudeplicator", v["duration"]);
    }
  }
  // One consumable is spent for the whole group. This comes after the effects, so a use that the
  // relic spares has still teleported everyone.
  consumable_consume("clumpy_potion");
  slomo_flash(0.5, 0.1);
  spawn_color_flash(kCyan, 0.5);
}

Value phone_use(const Value& self, Args) {
  const Value tv = self["targeting_variables"];
  if (tv["state"] == Value(0)) {
    // Captured anew at the press, so the group matches the aimed point at that moment and not at
    // the last overlay call.
    const Value captured = capture(self["variables"]["radius"], false);
    tv.set("zuvov_teleporting", captured);
    if (array_length(captured) > 0) {
      sonavel_play(sound_fallback("sfx_consumable_burner_phone_select", "sfx_ui_click"));
      tv.set("state", 1);
    } else {
      // The state stays 0, so the player can choose again.
      sonavel_play("sfx_ui_click");
      skd_infostream_spawn(Value(loctext("consumable_burner_phone_no_valid_zuvov")), 13887992);
    }
    return undefined;
  }
  send(self);
  return undefined;
}

}  // namespace

void consumable_burner_phone_setup() {
  // The two Values fill {0} and {1}; {variables|temp_health|percent} gets no argument here and
  // names the temp_health entry of the variables below.
  skd_loctext_setup(
      "consumable_burner_phone_description",
      engine::string("Teleports a group of Zarav to a location of your choosing and "
                     "grants them {0} equal to {variables|temp_health|percent} of "
                     "their {1} that lasts until depleted.",
                     Value(keyword("Temporary Health")), Value(keyword_stat("hpmax"))),
      "The description text fo the Burner Phone consumable.");
  skd_loctext_setup("consumable_burner_phone_targeting_choose",
                    "Choose a group of Zarav to teleport.",
                    "This message appears when you need to select which Zarav to teleport using "
                    "the Burner Phone.");
  skd_loctext_setup("consumable_burner_phone_targeting_send", "Send Zarav!",
                    "Once you have selected a group of Zarav to teleport, this message appears "
                    "instructing you to choose where to send them.");
  skd_loctext_setup("consumable_burner_phone_no_valid_zuvov", "No valid Zarav selected.",
                    "This message appears when there are no valid Zarav selected to teleport "
                    "using the Burner Phone.");
  const Value overlay =
      function_value([](const Value&, Args) { return consumable_targeting_dude_overlay(); });
  // The id must match the text that send passes to consumable_get and consumable_consume, and the
  // names under variables are the ones that send, the overlay and phone_use read.
  struct_new<ConsumableInfo>(
      struct_create({{"id", "clumpy_potion"},
                     {"input_id", "c_phone"},
                     {"name", "Burner Phone"},
                     {"glossary", array_of({"gt_temphealth", "hpmax"})},
                     {"variables", struct_create({{"temp_health", 0.25}, {"radius", 1300}})},
                     {"icon", asset_get_index("sp_consumable_burner_phone")},
                     {"discount_relic", "dudeplicator"},
                     {"empowerment_relic", "dudeplicator"},
                     {"description", "consumable_burner_phone_description"},
                     {"failure_message", "consumable_failure_battle_only"},
                     {"usable_function", consumable_battle_only_usable()},
                     {"targetable", true},
                     {"targeting_start", function_value(phone_targeting_start)},
                     {"targeting_message", function_value(phone_targeting_message)},
                     {"targeting_attachment_frame", overlay},
                     {"targeting_gui_overlay", function_value(phone_targeting_gui_overlay)},
                     {"use_function", function_value(phone_use)}}));
}

}  // namespace skirmada
