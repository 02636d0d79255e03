// The Vevizodaz's registration and its head: the set-up that builds the body, the step that runs
// the re-grab cycle and the runs around the rim, and the head's three methods.

#include "src/battle/bosses/vevizodaz.h"

#include <cstdint>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/instance.h"
#include "engine/world/self_scope.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/animal.h"
#include "src/battle/arena.h"
#include "src/battle/damage_collision.h"
#include "src/battle/enemies/enemy_definition.h"
#include "src/battle/scoreboard_source_info.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/global_buffs.h"
#include "src/combat/o_combatant.h"
#include "src/core/data/array_basics.h"
#include "src/core/geometry/directions.h"
#include "src/core/geometry/vec2.h"
#include "src/core/lists/ds_list.h"
#include "src/core/patterns/state_manager.h"
#include "src/core/random/chance.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/camera.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr int kBodySegments = 20;
// The body lies on the ellipse of this ground radius, in units of the arena's width.
constexpr double kRingRadius = 0.75;
const char* const kSpeedBuffId = "vevizodaz_speed";

// Takes the fighter from the given self when that resolves to a combatant, otherwise from the
// running instance. The result can still be null, and the hooks check for it before touching
// anything.
o_combatant* fighter_of(const Value& self) {
  if (o_combatant* f = combatant_instance(self)) return f;
  return self_instance_as<o_combatant>("vevizodaz hook");
}

double num(const o_combatant& f, const char* name) { return real(f.get(name)); }

StateManager* states_of(const o_combatant& h) { return struct_cast<StateManager>(h.get("states")); }

// Without a state machine the head counts as re-attaching, so the charge around the rim is not
// entered by mistake.
int64_t state_of(const o_combatant& h) {
  const StateManager* s = states_of(h);
  return s ? static_cast<int64_t>(real(s->state)) : VEVIZODAZ_REATTACH;
}

// A listed segment that stands and has hit points left.
o_combatant* living_segment(const Value& id) {
  o_combatant* s = combatant_instance(id);
  return s && real_gt(s->record_hp(), 0) ? s : nullptr;
}

bool is_split(const o_combatant& s) {
  return real_eq(real(s.get("state")), VEVIZODAZ_SEGMENT_SPLIT);
}

// The first living segment in chain order that lies detached, or nullptr.
o_combatant* first_detached(const Value& segments) {
  // Chain order matters: the detached segment closest to the head in the list is found first, so
  // the body is rebuilt from the front.
  const int64_t n = static_cast<int64_t>(array_length_safe(segments));
  for (int64_t i = 0; i < n; ++i) {
    o_combatant* s = living_segment(segments.at(i));
    if (s && is_split(*s)) return s;
  }
  return nullptr;
}

// Starts the run around the rim: speeds up the enemies, picks a length and a sense of rotation and
// changes the state. head_step does the running, and removes the speed buff once the state is back
// at re-attaching.
void encircle_begin(o_combatant& h) {
  global_buff_apply(h.get("global_speed_buff"));
  StateManager* states = states_of(h);
  // The length is drawn anew for each run, 4 to 6 s, and set before advancing so that the state
  // starts with it.
  states->set_maxtime(1, random_range(4, 6));
  h.set("encircle_direction", choose({-1, 1}));
  states->advance(VEVIZODAZ_ENCIRCLE);
  // Refills the quota now, so the cycle after the run begins with a full count of 3 to 5 grabs.
  h.set("num_segments_to_grab", irandom_range(3, 5));
  // Asks head_step to play the start sound once, on the first step it handles as a run.
  h.set("encircle_start_pending", true);
}

// Begins one grab: the head dashes at the first detached segment. When nothing lies detached the
// body is whole and the run starts instead; when there are no segments left, neither happens.
void segment_reattach(o_combatant& h) {
  h.set("segment_instance_reattaching", noone);
  const Value segments = h.get("segments");
  o_combatant* target = first_detached(segments);
  if (target) {
    h.set("segment_instance_reattaching", target->id.value());
    if (auto* tracker = struct_cast<DamageCollision>(h.get("collision_tracker"))) {
      tracker->set_active();
    }
    // The grab is charged to the quota when the dash starts; segment_reattach_end then reads what
    // is left of it.
    h.set("num_segments_to_grab", num(h, "num_segments_to_grab") - 1);
    h.dash_start(target->id.value());
  } else if (!array_empty(segments)) {
    vevizodaz_call(h, "encircle_begin");
  }
}

// Closes a grab and chooses what follows. A whole body starts the run, a quota above zero brings
// the next grab at once, and a spent quota brings a pause. With a quota of 3, the count goes 2, 1,
// 0: three grabs in a row, then a rest of about 4 s.
void segment_reattach_end(o_combatant& h) {
  // The segment is told before the search below, so that first_detached sees the state this call
  // leaves it in. It may have died during the dash, in which case there is no instance to tell.
  if (const o_combatant* s = combatant_instance(h.get("segment_instance_reattaching"))) {
    vevizodaz_call(*s, "enter_gap_close");
  }
  h.set("segment_instance_reattaching", noone);
  const Value segments = h.get("segments");
  if (!first_detached(segments) && !array_empty(segments)) {
    vevizodaz_call(h, "encircle_begin");
  } else if (real_gt(num(h, "num_segments_to_grab"), 0)) {
    // Zero makes the timer due in the next step of the head that finds it re-attaching.
    h.set("segment_reattachment_timer", 0);
  } else {
    h.set("num_segments_to_grab", irandom_range(3, 5));
    h.set("segment_reattachment_timer", vary(h.get("segment_reattachment_maxtime"), 0.2));
  }
}

// Flings every surviving segment out to its own point of an even ring, in random order.
void split_body(o_combatant& h) {
  h.set("segment_reattachment_timer", h.get("segment_reattachment_maxtime"));
  // The copy is shuffled in place of the list itself, whose order is the chain order that
  // first_detached relies on.
  const Value shuffled = array_clone_shallow(h.get("segments"));
  const int64_t n = static_cast<int64_t>(array_length(shuffled));
  if (n == 0) return;
  // Spacing follows the number of survivors: 18 segments stand 20 degrees apart, at 0, 20 and so
  // on up to 340. The early return above keeps the division away from zero.
  const double step = 360.0 / static_cast<double>(n);
  array_shuffle_ext(shuffled);
  const double reach = kRingRadius * real(ARENA_WIDTH), ratio = real(ARENA_RATIO);
  for (int64_t k = 0; k < n; ++k) {
    o_combatant* s = combatant_instance(shuffled.at(k));
    if (!s) continue;
    const double a = static_cast<double>(k) * step;
    // Nothing is moved here. The segment gets its state, a timer at zero and the start and end
    // points of its flight; the end point lies on an ellipse around (0, 0).
    s->set("state", Value::int64(VEVIZODAZ_SEGMENT_SPLIT));
    s->set("split_timer", 0);
    s->set("split_xstart", s->x);
    s->set("split_ystart", s->y);
    s->set("split_xtarget", lengthdir_x(reach, a));
    s->set("split_ytarget", lengthdir_y(reach, a) * ratio);
  }
}

void prune_body(const o_combatant& h) {
  const Value segments = h.get("segments");
  // Walks backwards so that a deletion does not shift entries still to be looked at.
  for (int64_t i = static_cast<int64_t>(array_length_safe(segments)) - 1; i >= 0; --i) {
    const o_combatant* s = combatant_instance(segments.at(i));
    if (!s || real_le(s->record_hp(), 0)) array_delete(segments, i, 1);
  }
}

// The point the head runs at: far ahead along the tangent of the rim circle at its bearing.
void encircle_target(o_combatant& h) {
  const double ratio = real(ARENA_RATIO);
  // Dividing y by the ratio undoes the flattening of the screen, so the bearing is a true ground
  // angle. The result is flattened again at the end.
  const double bearing = point_direction(0, 0, h.x, h.y / ratio);
  const double rim = 0.5 * real(ARENA_WIDTH);
  // The sign sets the sense of rotation. At bearing 0 with a width of 4000 and direction 1, the
  // ground target is (2000, -3500), up the screen; with -1 it is (2000, 3500). Since head_step
  // recomputes it on each step of the run, the head keeps turning and follows the rim instead of
  // leaving along a straight line.
  const double ahead = 3500 * num(h, "encircle_direction");
  const double tx = lengthdir_x(rim, bearing) + lengthdir_x(ahead, bearing + 90);
  const double ty = lengthdir_y(rim, bearing) + lengthdir_y(ahead, bearing + 90);
  h.x_target = tx;
  h.y_target = ty * ratio;
}

// Runs the head's cycle: drop dead segments, deal contact damage, let the state timer run, then
// either wait for the next grab or run around the rim. The order matters, because the later parts
// rely on a list without dead segments and on a state that is already up to date.
Value head_step(const Value& self, Args) {
  o_combatant* head = fighter_of(self);
  if (!head) return undefined;
  o_combatant& h = *head;
  StateManager* states = states_of(h);
  if (!states) return undefined;
  camera_set_bias_instance(h.id.value());
  prune_body(h);
  // Contact hurts only while the head dashes at a segment or runs around the rim. The damage is
  // refreshed before each update so that changes to dps_realtime take effect.
  if (instance_exists(h.dash_target) || state_of(h) == VEVIZODAZ_ENCIRCLE) {
    if (auto* tracker = struct_cast<DamageCollision>(h.get("collision_tracker"))) {
      tracker->damage = h.dps_realtime;
      tracker->update();
    }
  }
  const bool finished = states->update(true);
  // A state that has run out its time leads back to re-attaching, whichever it was.
  if (finished) states->advance(VEVIZODAZ_REATTACH);
  // Published before the branches below, so a run that starts in one of them shows up here on the
  // next step.
  VEVIZODAZ_STATE = states->state;
  if (state_of(h) == VEVIZODAZ_REATTACH) {
    global_buff_expire_id("enemy", kSpeedBuffId);
    // A head that has lost its whole body goes no further: it neither grabs nor starts a run.
    if (array_empty(h.get("segments"))) {
      states->timer = 0;
      return undefined;
    }
    // True only on the step in which a run has just ended, so the body is flung apart once per
    // run. split_body also winds the grab timer up to its full 4 s.
    if (finished) split_body(h);
    const double timer = num(h, "segment_reattachment_timer") - real(SLOMO_SECONDS);
    h.set("segment_reattachment_timer", timer);
    if (real_le(timer, 0)) {
      // Wound up before the call, or the grab would be due again on every step of the dash. When
      // the dash ends sooner, segment_reattach_end replaces this value.
      h.set("segment_reattachment_timer", vary(h.get("segment_reattachment_maxtime"), 0.2));
      vevizodaz_call(h, "segment_reattach");
    }
  }
  // A separate test rather than an else, since the state is read again and a run begun just above
  // can start moving in the same step.
  if (state_of(h) == VEVIZODAZ_ENCIRCLE) {
    if (static_cast<bool>(h.get("encircle_start_pending"))) {
      h.set("encircle_start_pending", false);
      combatant_sound_play("sfx_vevizodaz_train_start");
    }
    h.trait_behavior_override = true;
    encircle_target(h);
    h.xscale = get_xscale_for_direction(point_direction(h.x, h.y, h.x_target, h.y_target));
    h.move_towards_target();
  }
  return undefined;
}

// Builds the head's state and then its body. The variables come first, because the hooks and the
// stored methods read them by name.
Value head_setup(const Value& self, Args) {
  o_combatant* head = fighter_of(self);
  if (!head) return undefined;
  o_combatant& h = *head;
  const Value id = h.id.value();
  h.x = 0;
  h.y = 0;
  const Value states = Value(struct_new<StateManager>());
  StateManager* sm = struct_cast<StateManager>(states);
  sm->set_maxtime(0, -1);
  sm->set_maxtime(1, 5);
  sm->state = Value::int64(VEVIZODAZ_REATTACH);
  h.set("states", states);
  h.set("encircle_direction", 1);
  h.stun_immune = true;
  h.throw_immune = true;
  const Value segments = array_create(0);
  h.set("segments", segments);
  h.set("collision_tracker",
        Value(struct_new<DamageCollision>(id, VEVIZODAZ_CHARGE_SCOREBOARD_SOURCE)));
  h.set("segment_instance_reattaching", noone);
  h.set("segment_reattachment_maxtime", 4);
  // The first grab is due after 2 s, half the usual pause of 4 s.
  h.set("segment_reattachment_timer", 2);
  h.set("num_segments_to_grab", irandom_range(3, 5));
  // The head's actions are stored as methods bound to its id, which lets other code start them by
  // name through vevizodaz_call.
  h.set("segment_reattach_end", method(id, [](const Value& s, Args) {
          if (o_combatant* f = fighter_of(s)) segment_reattach_end(*f);
          return undefined;
        }));
  h.set("global_speed_buff", struct_create({{"id", kSpeedBuffId},
                                            {"stack_max", 0},
                                            {"duration", 0},
                                            {"global_type", "enemy"},
                                            {"stats", struct_create({{"speed", 3}})}}));
  h.set("encircle_start_pending", false);
  // The body: 20 segments on 20 distinct points of the outer ring, in random order along it;
  // the chain order is the spawn order.
  const double spacing = 1.4 * h.radius;
  // Each new segment follows the one spawned before it, and the first follows the head. The link
  // moves on only after a successful spawn, so a segment that fails to appear leaves no hole in
  // the chain.
  Value link = id;
  const Value angles = ds_list_create();
  // The angles lie 18 degrees apart. Each is removed when drawn, so no two segments share a point.
  for (int i = 0; i < kBodySegments; ++i) ds_list_add(angles, i * 360.0 / kBodySegments);
  const double reach = kRingRadius * real(ARENA_WIDTH), ratio = real(ARENA_RATIO);
  for (int i = 0; i < kBodySegments; ++i) {
    const Value record = animal_generate("vevizodaz_segment");
    // Without a record for the segment type the loop stops, and the head keeps the segments
    // spawned so far.
    if (!record.is_struct_value()) break;
    const double a = real(ds_list_get_random(angles, true));
    const Value segment =
        enemy_spawn(record["id"], lengthdir_x(reach, a), lengthdir_y(reach, a) * ratio);
    o_combatant* s = combatant_instance(segment);
    if (!s) continue;
    s->set("follow_distance", spacing);
    s->set("following", link);
    link = segment;
    array_push(segments, segment);
  }
  // The list is not freed on its own and has to be destroyed on the way out, also after the early
  // break.
  ds_list_destroy(angles);
  h.set("encircle_begin", method(id, [](const Value& s, Args) {
          if (o_combatant* f = fighter_of(s)) encircle_begin(*f);
          return undefined;
        }));
  h.set("segment_reattach", method(id, [](const Value& s, Args) {
          if (o_combatant* f = fighter_of(s)) segment_reattach(*f);
          return undefined;
        }));
  return undefined;
}

// One row of the registration table in init_vevizodaz: the id and text key of a damage source, its
// icon, and the global variable that receives the finished source.
struct SourceText {
  const char* id;
  const char* key;
  Value* global;
  Value icon;
};

}  // namespace

// Calls the method stored on the instance under that name. If the variable holds no method,
// nothing happens and nothing is reported, so a misspelt name goes unnoticed.
void vevizodaz_call(const Instance& instance, const char* name) {
  const Value m = instance.get(name);
  if (m.is_method()) method_call(m, {});
}

// Has to run before a head is spawned: head_setup hands the charge source created here to its
// collision tracker and generates its body from the segment type defined at the end.
void init_vevizodaz() {
  LOCTEXT->sort_key_default = "vevizodaz_scoreboard";
  skd_loctext_setup("vevizodaz_sb_mortar", "Vevizodaz Mortar",
                    "The scoreboard entry for the Vevizodaz's Mortars, which will show up under "
                    "your Zarav' 'Damage Taken' section.");
  skd_loctext_setup("vevizodaz_sb_charge", "Vevizodaz Charge",
                    "The scoreboard entry for the Vevizodaz's Charge attack, which will show up "
                    "under your Zarav' 'Damage Taken' section.");
  skd_loctext_setup("vevizodaz_sb_shock", "Vevizodaz Shock",
                    "The scoreboard entry for the Vevizodaz's Shock attack, which will show up "
                    "under your Zarav' 'Damage Taken' section.");
  const SourceText sources[] = {
      {"vevizodaz_mortar", "vevizodaz_sb_mortar", &VEVIZODAZ_MORTAR_SCOREBOARD_SOURCE,
       assets_sprite_find("sp_vevizodaz_mortar_shell")},
      {"vevizodaz_shock", "vevizodaz_sb_shock", &VEVIZODAZ_SHOCK_SCOREBOARD_SOURCE,
       assets_sprite_find("sp_scoreboard_vevizodaz_shock")},
      {"vevizodaz_charge", "vevizodaz_sb_charge", &VEVIZODAZ_CHARGE_SCOREBOARD_SOURCE,
       asset_get_index(assets_enemy_icon_name("vevizodaz"))},
  };
  for (const SourceText& s : sources) {
    *s.global = Value(struct_new<ScoreboardSourceInfo>(Value(s.id), Value(s.key), s.icon));
  }
  // No state is known until a head has taken its first step.
  VEVIZODAZ_STATE = undefined;
  const Value feet = Value(struct_new<Vec2>(604, 1249));
  const Value head = enemy_definition(
      "vevizodaz", 604, 1249, sound_fallback("sfx_combat_vevizodaz_bite", "sfx_thegoat_headbutt"),
      {{"height_modifier", 1},
       {"left", 270},
       {"visual_scale", 1.2},
       {"get_thrown_sound", "sfx_animal_vevizodaz_thrown"},
       {"hpmax", 2000},
       {"stun_resistance", 1000000},
       {"throw_resistance", 1},
       {"attack_speed", 0.85},
       {"dps", 30},
       {"cleave", 5},
       {"throw_chance", 0.35},
       {"throw_targets", 15},
       {"visual_scale_modifier", 1.1},
       {"speed", 2.25},
       {"starting_week", 100},
       {"traits", array_of({"t_vevizodaz"})},
       {"on_setup", function_value(head_setup)},
       {"on_step", function_value(head_step)}});
  struct_set(head, "foot_position", feet);
  enemy_type_define("vevizodaz", "The Vevizodaz", head);
  // The id must match the one head_setup passes to animal_generate, or the head is left without a
  // body.
  enemy_type_define("vevizodaz_segment", "Vevizodaz Segment",
                    vevizodaz_segment_definition(
                        Value(struct_new<Vec2>(604, 1249)),
                        hit_sounds_preferred("sfx_thegoat_headbutt", {"sfx_impact_club"})));
}

}  // namespace skirmada
