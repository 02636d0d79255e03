/*
 * Keeps one entry per sound id in the driver's babblers struct and steers its single voice by gain
 * alone. Callers add and remove instances; the driver's Step runs the update pass, which drops
 * instances that are gone, finds the nearest one left and sets the clip's gain. However a babbler
 * ends here, it goes through sonavel_babbler_stop, so the clip is stopped and the entry removed
 * together.
 */
#include "src/audio/sonavel/sonavel_babbler.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/guard.h"
#include "engine/core/math.h"
#include "engine/world/instance.h"
#include "src/audio/sonavel/o_sonavel.h"
#include "src/audio/sonavel/sonavel_clip.h"
#include "src/audio/sonavel/sonavel_globals.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/audio/sonavel/sonavel_sound.h"
#include "src/core/data/array_basics.h"
#include "src/core/lists/exists.h"
#include "src/core/log/assertions.h"

namespace skirmada {

using namespace engine;

namespace {

// Starting value of the nearest-distance search, so an instance farther away than this counts as
// this far.
constexpr double kFarthest = 5000;

// The one driver, or the fatal error.
o_sonavel& driver_or_fail() {
  o_sonavel* found = nullptr;
  with<o_sonavel>(o_sonavel_object(), [&](o_sonavel& d) { found = &d; });
  if (!found) show_error("No sonavel.", true);
  return *found;
}

SonavelBabbler* babbler_of(const o_sonavel& driver, const Value& sound_id) {
  const Value b = struct_get(driver.babblers, StrArg(sound_id));
  return struct_cast<SonavelBabbler>(b);
}

// Whether the instance exists (and is active), and where it stands.
bool instance_at(const Value& inst, double& x, double& y) {
  // An instance found directly must be both alive and active; any other value is resolved through
  // instance_exists and its x and y variables.
  if (const Instance* i = instance_get(inst)) {
    if (!i->alive() || !i->active()) return false;
    x = i->x;
    y = i->y;
    return true;
  }
  if (!instance_exists(inst)) return false;
  x = real(variable_instance_get(inst, "x"));
  y = real(variable_instance_get(inst, "y"));
  return true;
}

}  // namespace

const StructType& SonavelBabbler::type_info() {
  static const StructType t(
      "SonavelBabbler", nullptr,
      {ENGINE_FIELD(SonavelBabbler, sonavel_sound_id), ENGINE_FIELD(SonavelBabbler, falloff_min),
       ENGINE_FIELD(SonavelBabbler, falloff_max), ENGINE_FIELD(SonavelBabbler, clip),
       ENGINE_FIELD(SonavelBabbler, instances)},
      struct_factory<SonavelBabbler>);
  return t;
}

SonavelBabbler::SonavelBabbler() : Struct(type_info()) {}

SonavelBabbler::SonavelBabbler(const Value& sound_id, const Value& instance, const Value& fmin,
                               const Value& fmax)
    : Struct(type_info()) {
  sonavel_sound_id = sound_id;
  const SonavelSound* s = _sonavel_sound_find(sound_id);
  falloff_min = skirmada::exists(fmin) ? fmin : (s ? s->falloff_min : Value());
  falloff_max = skirmada::exists(fmax) ? fmax : (s ? s->falloff_max : Value());
  // Gain 0 keeps the voice from being heard before the babbler pass has measured a distance.
  clip = sonavel_play(sound_id, 0);
  instances = array_of({instance});
}

Value sonavel_babbler_play(const Value& instance, const Value& sound_id, const Value& falloff_min,
                           const Value& falloff_max) {
  // This test has to come before the assertion, which reads the sound's record through a pointer.
  if (!sonavel_sound_exists(sound_id)) {
    if (guard_on() && sound_id.is_string() && sound_id != Value("")) {
      guard_report(GuardKind::unknown_sound, "sonavel_babbler_play", sound_id.str());
    }
    return -1;
  }
  assert(_sonavel_sound_find(sound_id)->looping, "Sound", sound_id, "is not looping.");
  o_sonavel& driver = driver_or_fail();
  SonavelBabbler* b = babbler_of(driver, sound_id);
  if (!b) {
    const Ref<SonavelBabbler> made =
        make_ref<SonavelBabbler>(sound_id, instance, falloff_min, falloff_max);
    struct_set(driver.babblers, StrArg(sound_id), Value(made));
    return made->clip;
  }
  // An instance that joins twice is held once.
  array_push_unique(b->instances, instance);
  return b->clip;
}

void sonavel_babbler_remove_instance(const Value& sound_id, const Value& instance) {
  // Without a driver the block does not run, where sonavel_babbler_stop would raise its fatal
  // error.
  with<o_sonavel>(o_sonavel_object(), [&](o_sonavel& driver) {
    SonavelBabbler* b = babbler_of(driver, sound_id);
    if (!b) return;
    array_delete_element(b->instances, instance);
    if (array_empty(b->instances)) sonavel_babbler_stop(sound_id);
  });
}

bool sonavel_babbler_stop(const Value& sound_id) {
  o_sonavel& driver = driver_or_fail();
  if (SonavelBabbler* b = babbler_of(driver, sound_id)) {
    const Value clip = b->clip;
    sonavel_clip_stop(clip);
    // Do not use b after this line, as the entry being removed may be what keeps the babbler
    // alive.
    struct_remove(driver.babblers, StrArg(sound_id));
  }
  return true;
}

bool sonavel_babbler_has_instances(const Value& babbler) {
  const auto* b = struct_cast<SonavelBabbler>(babbler);
  if (!b) show_error("No babbler.", true);
  return !array_empty(b->instances);
}

void _sonavel_update_babblers(o_sonavel& driver) {
  // The keys are copied up front because sonavel_babbler_stop removes entries during the loop.
  const std::vector<std::string> keys = struct_get_names_list(driver.babblers);
  const double lx = real(driver.listener["x"]), ly = real(driver.listener["y"]);
  for (const std::string& key : keys) {
    const Value held = struct_get(driver.babblers, key);
    auto* b = struct_cast<SonavelBabbler>(held);
    if (!b) continue;
    // A clip counts as playing only once its status says so, so one still queued ends the babbler
    // just as a finished one does.
    if (!sonavel_clip_is_playing(b->clip)) {
      sonavel_babbler_stop(key);
      continue;
    }
    double closest = kFarthest;
    ArrayItems& list = array_items(b->instances);
    // Going from the last index down lets an erase shift only entries already checked. A
    // deactivated instance is dropped too and has to join again to count.
    for (size_t i = list.size(); i-- > 0;) {
      double ix = 0, iy = 0;
      if (instance_at(list[i], ix, iy)) {
        closest = std::min(closest, point_distance(lx, ly, ix, iy));
      } else {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
    if (list.empty()) {
      sonavel_babbler_stop(key);
    } else if (sonavel_clip_is_playing(b->clip)) {
      const double fmin = real(b->falloff_min);
      const double range = real(b->falloff_max) - fmin;
      const double past = closest - fmin;
      // With falloff 100 to 300, a nearest distance of 150 gives 1 - 50 / 200 = 0.75, 80 gives 1.1
      // clamped to 1, and 300 or more gives 0. Equal falloff distances would divide by zero, hence
      // the separate case.
      const double gain = range != 0 ? clamp(1 - past / range, 0, 1) : (past <= 0 ? 1 : 0);
      sonavel_clip_set_gain_mod(b->clip, gain);
    }
  }
}

}  // namespace skirmada
