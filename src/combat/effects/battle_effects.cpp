/*
 * Starts the visual effects of battle: marks on fighters, zaps, giblets, explosions and screen
 * tints. Most functions take an instance from a tagged pool or create one, then fill its fields
 * and restart its timer, because a reused instance still carries values from its last use. Effects
 * that may be asked for repeatedly first look for a live one on the same target, through global
 * records keyed by the target's id as text or by a scan of the instances, and refresh it instead
 * of stacking another. After the spawn, the effect object runs on its own from the fields set
 * here.
 */
#include "src/combat/effects/battle_effects.h"

#include <string>
#include <string_view>

#include "engine/core/random.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "engine/world/self_scope.h"
#include "src/assets/sprites.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/buffs.h"
#include "src/combat/effects/eff_assassin_toxin.h"
#include "src/combat/effects/eff_body_backing.h"
#include "src/combat/effects/eff_color_overlay.h"
#include "src/combat/effects/eff_combatant_body.h"
#include "src/combat/effects/eff_explosion.h"
#include "src/combat/effects/eff_ghost_body_pulse.h"
#include "src/combat/effects/eff_giblet.h"
#include "src/combat/effects/eff_healing.h"
#include "src/combat/effects/eff_mind_spike.h"
#include "src/combat/effects/eff_static_beam.h"
#include "src/combat/effects/eff_stunned.h"
#include "src/combat/effects/eff_taunt.h"
#include "src/combat/effects/eff_teleport_ghost.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/struct_inherit.h"
#include "src/core/instances/instance_create.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/random/chance.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/camera.h"
#include "src/graphics/o_body_sprite.h"
#include "src/graphics/o_colorfade.h"
#include "src/graphics/o_overhead_sprite.h"
#include "src/graphics/visual_effects.h"
#include "src/settings/skd_settings.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kWhite = 16777215;

// Only undefined selects the fallback; 0 and false pass through as real choices. The result is a
// reference, often to a temporary made from a literal at the call, so it must be used or copied
// within the same expression, as the callers here do.
const Value& or_default(const Value& v, const Value& fallback) {
  return v.is_undefined() ? fallback : v;
}

// The sprites the effects name by role: the ghost pulse, the healing sparkle, and the marks of a
// fighter that taunts and of one that is taunted.
Value sprite(const char* name) { return assets_sprite_find(name); }

// The target's effect in a one-per-target record while it exists and is active, else nullptr.
template <class T>
T* live_entry(const Value& record, const Value& target) {
  // Records store entries under the target's id as text, so writers must build the key with
  // string(target) too. An id left over from an ended effect is filtered out by the existence
  // test.
  const Value entry = struct_get(record, string(target));
  return instance_exists(entry) ? instance_get<T>(entry) : nullptr;
}

// An instance taken from the pool, or nullptr.
template <class T>
T* from_pool(const char* tag) {
  return instance_get<T>(instance_get_from_pool(tag));
}

// Taken from the pool, or created at 0, 0.
template <class T>
T* take_or_create(const char* tag, const Value& object) {
  // The result may be a used instance with old field values, so callers write every field they
  // depend on rather than counting on creation defaults.
  if (T* t = from_pool<T>(tag)) return t;
  return instance_get<T>(instance_create(object));
}

// For callers that set the same fields whether the instance is new or reused; those that must tell
// the two apart use from_pool.
template <class T>
T* pooled_at(double x, double y, const Value& object, const char* tag) {
  return instance_get<T>(instance_create_pooled(x, y, object, tag));
}

}  // namespace

void eff_spawn_overhead_sprite(const Value& target, const Value& sprite_, const Value& color,
                               const Value& lifetime, const Value& scale) {
  // No live effect is looked for here, so two calls on one target give two sprites. The timer is
  // set back to 0 because a reused instance may have run out its time before.
  auto* e = take_or_create<o_overhead_sprite>("oh_spr", o_overhead_sprite_object());
  e->instance_target = target;
  e->color = color;
  e->sprite_index = sprite_;
  e->scale = or_default(scale, 1);
  e->maxtime = lifetime;
  e->timer = 0;
}

void eff_spawn_mind_spike(const Value& target) {
  if (!instance_exists(target)) return;
  if (auto* live = live_entry<eff_mind_spike>(MIND_SPIKE_SPRITES, target)) {
    // A repeated call only restarts the running spike; its team and duration stay as first set.
    live->timer = 0;
    return;
  }
  auto* e = pooled_at<eff_mind_spike>(0, 0, eff_mind_spike_object(), "mspike");
  e->timer = 0;
  e->instance_target = target;
  e->team = variable_instance_get(target, "team");
  // The mark lasts 0.25 on a fighter of team 0 and 0.4 on others.
  e->maxtime = e->team == Value(0) ? 0.25 : 0.4;
  // Stored last, so that the next call for this target finds the spike and refreshes it.
  struct_set(MIND_SPIKE_SPRITES, string(target), e->id.value());
}

void eff_spawn_teleport_ghost(const Value& combatant, const Value& color) {
  if (!instance_exists(combatant)) return;
  const auto field = [&](const char* name) { return variable_instance_get(combatant, name); };
  // The ghost appears where the fighter is drawn, which can differ from its position in the world;
  // the latter is kept separately in x_base and y_base.
  auto* e = pooled_at<eff_teleport_ghost>(real(field("xdraw")), real(field("ydraw")),
                                          eff_teleport_ghost_object(), "teleport_ghost");
  const Instance& c = *instance_get(combatant);
  e->timer = 0;
  e->x_base = c.x;
  e->y_base = c.y;
  e->sprite_index = field("sprite");
  e->image_index = real(field("subimage"));
  e->image_xscale = real(field("xscale_draw"));
  e->image_yscale = real(field("yscale_draw"));
  // Taken from the fighter's own depth, so the two keep a fixed draw order wherever the fighter
  // stands.
  e->depth = c.depth + 1;
  e->image_angle = real(field("rotation"));
  e->show_lines = field("team") == Value(0);
  // Team 0 ghosts show lines and live for the line duration; the others last for the ghost
  // duration. Both durations are the effect's own fields, so show_lines has to be set first.
  e->lifetime = static_cast<bool>(e->show_lines) ? e->line_duration : e->ghost_duration;
  e->color = or_default(color, kWhite);
}

void eff_spawn_ghost_fx(const Value& target, const Value& sprite_) {
  // The parameter is spelled sprite_ so that the helper sprite() can still be called in this
  // function.
  const Value shown = or_default(sprite_, sprite("sp_ghost_pulse"));
  // A fighter that is gone still gets its pulse, at the origin and following the id it was given;
  // finding no one to follow, the pulse ends on its next step.
  const bool present = instance_exists(target);
  const Value target_id = present ? variable_instance_get(target, "id") : target;
  eff_ghost_body_pulse* live = nullptr;
  with<eff_ghost_body_pulse>(eff_ghost_body_pulse_object(), [&](eff_ghost_body_pulse& p) {
    // A pulse counts as the same only if both fighter and sprite match, so one fighter can carry
    // pulses of different sprites at once. Returning true goes on with the scan and false ends it
    // at the match.
    if (p.instance_target != target_id || p.sprite_index != shown) return true;
    live = &p;
    return false;
  });
  if (live) {
    live->timer = 0;
    return;
  }
  // The position is read only while the fighter exists, as there is no instance to read it from
  // otherwise.
  const double x = present ? real(variable_instance_get(target, "x")) : 0;
  const double y = present ? real(variable_instance_get(target, "y")) : 0;
  auto* e = pooled_at<eff_ghost_body_pulse>(x, y, eff_ghost_body_pulse_object(), "i_gbp");
  e->instance_target = target_id;
  e->timer = 0;
  e->sprite_index = shown;
}

Value eff_spawn_taunt(const Value& target, const Value& duration, const Value& taunting_) {
  const bool taunting = static_cast<bool>(or_default(taunting_, true));
  // One marker serves each target for both roles. A call with the other role changes the live
  // marker in place: its sprite switches and its scale goes from 0.8 to 0.5 or back.
  auto* e = live_entry<eff_taunt>(INSTANCE_TAUNT_EFFECTS, target);
  const bool fresh = !e;
  if (fresh) e = take_or_create<eff_taunt>("taunts", eff_taunt_object());
  e->timer = 0;
  e->taunting = taunting;
  if (fresh) e->instance_target = target;
  e->maxtime = duration;
  e->sprite_index = sprite(taunting ? "sp_taunter" : "sp_taunted");
  e->scale = taunting ? 0.8 : 0.5;
  // Needed only for a marker just taken; a live one was found through this very entry. The id is
  // returned in both cases.
  if (fresh) struct_set(INSTANCE_TAUNT_EFFECTS, string(target), e->id.value());
  return e->id.value();
}

Value eff_spawn_toxin(const Value& target) {
  // Counted at each call, before the search for a marker, so a refresh also brings the number of
  // stacks up to date.
  const Value stacks =
      entity_get_buff_stacks(variable_instance_get(target, "combatant_id"), "a_toxin");
  // The record outlives battles: an entry is the target's only while its marker still follows
  // that target (ids are handed out again after an engine reset).
  auto* live = live_entry<eff_assassin_toxin>(INSTANCE_TOXIN_SPRITES, target);
  if (live && live->instance_target == target) {
    live->stacks = stacks;
    live->timer = 0;
    return undefined;
  }
  // A new marker starts at the instance on whose behalf the call runs, or at 0, 0 when there is
  // none, and not at the target's position.
  const Instance* caller = self_instance_for("eff_spawn_toxin");
  auto* e = pooled_at<eff_assassin_toxin>(caller ? caller->x : 0, caller ? caller->y : 0,
                                          eff_assassin_toxin_object(), "i_toxin");
  // Overwrites any entry under this key, including one whose marker now follows a different
  // target.
  struct_set(INSTANCE_TOXIN_SPRITES, string(target), e->id.value());
  e->instance_target = target;
  e->timer = 0;
  e->stacks = stacks;
  return e->id.value();
}

Value eff_spawn_body_sprite(const Value& target, const Value& sprite_, const Value& color,
                            const Value& maxtime, const Value& scale, const Value& rotation) {
  // Each target has a list here instead of a single entry, since sprites of different kinds may
  // show on it together; only the same sprite is refreshed.
  const Value list = struct_get(INSTANCE_BODY_SPRITES, string(target));
  for (double i = 0; i < array_length_safe(list); ++i) {
    const Value entry = list.at(static_cast<int64_t>(i));
    auto* live = instance_exists(entry) ? instance_get<o_body_sprite>(entry) : nullptr;
    if (live && live->sprite_index == sprite_) {
      // A refresh takes over the new rotation and restarts the time, while colour, scale and
      // duration stay as first given. A second deflection during the first thus turns the existing
      // mark towards the new ally. Undefined is returned, so callers that need the id get it only
      // from a fresh spawn.
      live->rotation = or_default(rotation, 0);
      live->timer = 0;
      return undefined;
    }
  }
  auto* e = take_or_create<o_body_sprite>("body_sprite", o_body_sprite_object());
  // Added to the target's list so that the search above finds this sprite on the next call.
  struct_array_push(INSTANCE_BODY_SPRITES, string(target), e->id.value());
  e->rotation = or_default(rotation, 0);
  e->instance_target = target;
  e->color = color;
  e->timer = 0;
  e->sprite_index = sprite_;
  e->maxtime = or_default(maxtime, 0.6);
  e->scale = or_default(scale, 1);
  return e->id.value();
}

void eff_spawn_healing(const Value& target, const Value& color, const Value& sprite_) {
  const Value tint = or_default(color, kWhite);
  const Value shown = or_default(sprite_, sprite("sp_healing"));
  // An identical healing that started within a quarter of a second absorbs the call.
  const Value list = struct_get(INSTANCE_HEALING_EFFECTS, string(target));
  for (double i = 0; i < array_length_safe(list); ++i) {
    const Value entry = list.at(static_cast<int64_t>(i));
    const auto* live = instance_exists(entry) ? instance_get<eff_healing>(entry) : nullptr;
    // Colour and sprite must both match. If the first healing is at 0.2 the call is dropped, and
    // at 0.3 a second effect starts beside it; the first one's timer is not touched either way.
    if (live && live->color == tint && live->sprite == shown && live->timer <= Value(0.25)) return;
  }
  auto* e = from_pool<eff_healing>("healing");
  if (e) {
    // Reset comes before the assignments below, so this call's colour, sprite and target stand
    // whatever it clears. A newly created instance skips it.
    e->reset();
  } else {
    e = instance_get<eff_healing>(instance_create(eff_healing_object()));
  }
  e->color = tint;
  e->sprite = shown;
  e->instance_target = target;
  // Entries are appended, as several healings may run on one target at a time.
  struct_array_push(INSTANCE_HEALING_EFFECTS, string(e->instance_target), e->id.value());
}

void eff_spawn_giblet(const Value& x, const Value& y, const Value& scale) {
  // A reused giblet has to be launched again by hand: upward speed, bounce count, and a push of
  // random strength in any direction. A new one gets only its scale here and leaves the rest to
  // its creation.
  if (auto* e = from_pool<eff_giblet>("giblets")) {
    e->x = real(x);
    e->y = real(y);
    e->scale = vary(scale, 0.2);
    // Scaled by gravity, so a change to GRAVITY changes the launch speed in the same proportion.
    e->z_speed = random_range(0.2, 0.3) * real(GRAVITY);
    e->bounces = 0;
    e->knock_speed = random_range(400, 1600);
    e->knock_direction = random_range(0, 360);
    // Counted on both paths, since a giblet from the pool is as live as a new one.
    NUM_GIBLETS = NUM_GIBLETS + 1;
    return;
  }
  auto* e = instance_get<eff_giblet>(instance_create(x, y, eff_giblet_object()));
  e->scale = vary(scale, 0.2);
  NUM_GIBLETS = NUM_GIBLETS + 1;
}

Value eff_spawn_stun(const Value& x, const Value& y, const Value& target) {
  // Without a target there is nothing to mark and nowhere to store the marker, so the caller gets
  // undefined.
  if (!instance_exists(target)) return undefined;
  auto* e = from_pool<eff_stunned>("stuns");
  if (e) {
    // Reset runs first, so the position and target written after it are the ones that stay.
    e->reset();
    e->x = real(x);
    e->y = real(y);
    e->instance_target = target;
  } else {
    e = instance_get<eff_stunned>(instance_create(x, y, eff_stunned_object()));
    e->instance_target = target;
  }
  // The target keeps the marker's id in stun_instance, which links the two from the fighter's
  // side; the effect holds the opposite link.
  variable_instance_set(target, "stun_instance", e->id.value());
  return e->id.value();
}

void eff_spawn_body_backing(const Value& target, const Value& sprite_, const Value& scale,
                            const Value& lifetime) {
  // The reused instance needs its timer set back as well; otherwise the two paths set the same
  // fields, so a new parameter has to be added to both.
  if (auto* e = from_pool<eff_body_backing>("body_backing")) {
    e->instance_target = target;
    e->timer = 0;
    e->sprite_index = sprite_;
    e->scale = or_default(scale, 1);
    e->lifetime = or_default(lifetime, 0.5);
    return;
  }
  auto* e = instance_get<eff_body_backing>(instance_create(eff_body_backing_object()));
  e->instance_target = target;
  e->sprite_index = sprite_;
  e->scale = or_default(scale, 1);
  e->lifetime = or_default(lifetime, 0.5);
}

void spawn_color_flash(const Value& color, const Value& alpha, const Value& duration) {
  // With full-screen flashes turned off in the settings the call does nothing. Otherwise an
  // omitted alpha means 1 and an omitted duration 0.25.
  if (!static_cast<bool>(FULLSCREEN_FLASHES)) return;
  spawn_colorfade(color, or_default(alpha, 1), 0, or_default(duration, 0.25));
}

void eff_spawn_explosion(const Value& x, const Value& y, const Value& z, const Value& scale,
                         const Value& color, const Value& slomo, const Value& shake) {
  // Slow motion is on unless the caller passes false, so a caller that sets off many explosions at
  // once has to turn it off itself.
  if (static_cast<bool>(or_default(slomo, true))) slomo_flash(0.2, 0.1);
  const Value amount = or_default(shake, 1);
  // An omitted shake counts as 1, while an explicit 0 or a negative amount leaves the camera
  // still.
  if (amount > Value(0)) camera_shake(amount);
  auto* e = pooled_at<eff_explosion>(real(x), real(y), eff_explosion_object(), "explosions");
  e->x = real(x);
  e->y = real(y);
  e->z = z;
  e->scale = or_default(scale, 1);
  // Follows the ground position with a fixed lead of 200: at y 300 the depth is -500, against -300
  // for a body left by eff_spawn_combatant_body at the same y.
  e->depth = -real(y) - 200;
  // Both undefined and a null pointer mean that no colour was given, and the field is then left
  // alone.
  if (!color.is_undefined() && !(color.is_ptr() && color.raw_pointer() == nullptr)) {
    e->color = color;
  }
  // All three counters go back to 0, so that a reused explosion plays from its first frame.
  e->timer = 0;
  e->frame_timer = 0;
  e->frame = 0;
  // A random turn and a random mirroring keep explosions side by side from looking alike.
  e->rotation = irandom(360);
  e->xscale = choose({-1, 1});
}

Value eff_spawn_color_overlay(const Value& color, const Value& alpha) {
  // Created fresh each time, not taken from a pool. No duration is set here, and the overlay's id
  // is returned so that the caller can reach it later.
  const Value overlay = instance_create(eff_color_overlay_object());
  auto* e = instance_get<eff_color_overlay>(overlay);
  e->color = or_default(color, 0);
  e->alpha = or_default(alpha, 1);
  return overlay;
}

void eff_spawn_combatant_body(const Value& combatant) {
  const Instance* c = instance_get(combatant);
  // Both tests are needed before the fighter is read: the pointer must be valid, and the instance
  // must also count as existing.
  if (!c || !instance_exists(combatant)) return;
  auto* e =
      instance_get<eff_combatant_body>(instance_create(c->x, c->y, eff_combatant_body_object()));
  e->sprite_index = variable_instance_get(combatant, "sprite");
  e->image_index = 1;
  e->image_xscale = real(variable_instance_get(combatant, "xscale_draw"));
  e->image_yscale = real(variable_instance_get(combatant, "yscale_draw"));
  // Depth is the negated y, so bodies are ordered by how far down the screen they lie: y 300 gives
  // -300 and y 400 gives -400.
  e->depth = -e->y;
}

namespace {

// An instance of the named effect object from its pool, moved to (x, y); nullptr while no object
// of that name is registered.
Instance* pooled_by_name(double x, double y, std::string_view object, const char* tag) {
  // The object is looked up by name at each call, so its class need not be known here. For the
  // same reason the callers set its own fields by name, through variable_instance_set.
  const Value obj = object_get_index(object);
  if (!object_exists(obj)) return nullptr;
  return instance_get(instance_create_pooled(x, y, obj, tag));
}

}  // namespace

void eff_spawn_anomaly_zap(const Value& source, const Value& target) {
  const Value sx = variable_instance_get(source, "x"), sy = variable_instance_get(source, "y");
  Instance* e = pooled_by_name(real(sx), real(sy), "eff_anomaly_zap", "anom_zap");
  // When the object is not registered the zap is skipped quietly.
  if (!e) return;
  const Value zap = e->id.value();
  e->x = real(sx);
  e->y = real(sy);
  // Height is copied once from the source, like the position, whereas the target is passed as an
  // instance for the effect to refer to.
  variable_instance_set(zap, "z", variable_instance_get(source, "z"));
  variable_instance_set(zap, "instance_target", target);
  variable_instance_set(zap, "timer", 0);
}

void eff_spawn_vozezer_zap(const Value& source, const Value& target, const Value& duration) {
  // Placed at 0, 0 because the zap is given both its ends as instances, not as coordinates.
  Instance* e = pooled_by_name(0, 0, "eff_vozezer_zap", "vozezer_zap");
  if (!e) return;
  const Value zap = e->id.value();
  variable_instance_set(zap, "instance_source", source);
  variable_instance_set(zap, "instance_target", target);
  variable_instance_set(zap, "timer", 0);
  // An omitted duration gives 0.15, the same as for the static beam below.
  variable_instance_set(zap, "duration", or_default(duration, 0.15));
}

void eff_spawn_static_beam(const Value& source, const Value& target, const Value& sprite,
                           const Value& duration) {
  auto* b = instance_get<eff_static_beam>(
      instance_create_pooled(0, 0, eff_static_beam_object(), "stat_beam"));
  if (!b) return;
  b->instance_source = source;
  b->instance_target = target;
  b->timer = 0;
  // Inside this function the parameter hides the helper sprite(), so a default sprite could not be
  // looked up here without renaming it.
  b->sprite = sprite;
  // The default is filled in before the conversion, so real() never receives undefined.
  b->duration = real(or_default(duration, 0.15));
}

}  // namespace skirmada
