/*
 * Offers two separate ways to ask for slow motion, which share no state. slomo_flash appends a
 * pulse to an array that belongs to the battle controller and does no counting itself.
 * spawn_slomo_flash instead creates an instance that counts itself down at each step and destroys
 * itself.
 */
#include "src/graphics/visual_effects.h"

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "src/core/instances/instance_create.h"
#include "src/core/time/ql_delta_time.h"

namespace skirmada {

using namespace engine;

const StructType& SlomoPulse::type_info() {
  static const StructType t("SlomoPulse", nullptr,
                            {ENGINE_FIELD(SlomoPulse, duration), ENGINE_FIELD(SlomoPulse, speed),
                             ENGINE_FIELD(SlomoPulse, timer)},
                            struct_factory<SlomoPulse>);
  return t;
}

void slomo_flash(const Value& duration, const Value& speed) {
  const Value controller = object_get_index("o_gameplay");
  if (!object_exists(controller)) return;
  const Value d = duration.is_undefined() ? Value(0.25) : duration;
  const Value s = speed.is_undefined() ? Value(0.25) : speed;
  with(controller, [&](Instance& battle) {
    const Value pulses = battle.get("slomo_pulses");
    // This return leaves the lambda for one controller only, so further controllers still get
    // their pulse.
    if (!pulses.is_array()) return;
    // A new SlomoPulse is made for each controller, so no two of them share a timer.
    array_push(pulses, Value(struct_new<SlomoPulse>(d, s)));
  });
}

Value o_slomo_flash_register() {
  return object_register<o_slomo_flash>(
      "o_slomo_flash",
      {.vars = {ENGINE_VAR(o_slomo_flash, timer), ENGINE_VAR(o_slomo_flash, maxtime),
                ENGINE_VAR(o_slomo_flash, speed_set)}});
}

Value o_slomo_flash_object() { return object_of<o_slomo_flash>(); }

void o_slomo_flash::on_create() {
  timer = 0.25;
  maxtime = 0.25;
  speed_set = 0.15;
}

void o_slomo_flash::on_step() {
  // At 60 steps a second a timer of 0.25 lasts about 15 steps; one that starts at zero or below
  // ends at its first step.
  timer = timer - SECONDS_SINCE_UPDATE;
  if (timer <= Value(0)) instance_destroy(id);
}

namespace {

Value slomo_flash_marker(const Value& timer) {
  // The check stands before the creation, so a refused call leaves no marker behind.
  if (!timer.is_numeric()) {
    throw EngineError("spawn_slomo_flash :: the flash needs a time in seconds");
  }
  const Value flash = instance_create(o_slomo_flash_object());
  if (auto* f = instance_get<o_slomo_flash>(flash)) {
    // These replace the values that on_create sets; maxtime keeps its 0.25 whatever the timer is.
    f->timer = timer;
    f->speed_set = 0;
  }
  return flash;
}

}  // namespace

void spawn_slomo_flash(const Value& timer) { slomo_flash_marker(timer); }

void spawn_slomo_flash(const Value& timer, const Value& speed_set) {
  const Value flash = slomo_flash_marker(timer);
  // This has to come after the helper, which sets speed_set to 0.
  if (auto* f = instance_get<o_slomo_flash>(flash)) f->speed_set = speed_set;
}

}  // namespace skirmada
