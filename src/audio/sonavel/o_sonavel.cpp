/*
 * Drives the sound library from the frame events of one instance. Create makes the lists and bound
 * methods that the other events rely on, Step advances babblers and clips, and End Step moves the
 * listener and counts down emitters waiting to be freed. The babbler pass in Step therefore
 * measures from the listener position stored by an earlier End Step. The emitter and timer lists
 * are parallel: an index means the same emitter in both.
 */
#include "src/audio/sonavel/o_sonavel.h"

#include "engine/audio/audio.h"
#include "engine/core/ds.h"
#include "engine/core/error.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/object.h"
#include "src/audio/sonavel/sonavel_babbler.h"
#include "src/audio/sonavel/sonavel_clip.h"
#include "src/audio/sonavel/sonavel_globals.h"
#include "src/graphics/view.h"
#include "src/ui/core/trellane_frames.h"

namespace skirmada {

using namespace engine;

Value o_sonavel_register() {
  return object_register<o_sonavel>(
      "o_sonavel",
      {.persistent = true,
       .vars = {ENGINE_VAR(o_sonavel, emitters_to_cleanup),
                ENGINE_VAR(o_sonavel, emitter_cleanup_timers), ENGINE_VAR(o_sonavel, babblers),
                ENGINE_VAR(o_sonavel, listener), ENGINE_VAR(o_sonavel, _update_babblers),
                ENGINE_VAR(o_sonavel, queued_clips),
                ENGINE_VAR(o_sonavel, update_listener_position)}});
}

Value o_sonavel_object() { return object_of<o_sonavel>(); }

o_sonavel* sonavel_driver() {
  o_sonavel* d = instance_get<o_sonavel>(SONAVEL_INSTANCE);
  return d && d->alive() ? d : nullptr;
}

void o_sonavel::on_create() {
  audio_falloff_set_model(audio_falloff_linear_distance_clamped);
  audio_listener_orientation(0, 1, 0, 0, 0, 1);
  emitters_to_cleanup = ds_list_create();
  emitter_cleanup_timers = ds_list_create();
  babblers = struct_create();
  listener = struct_create({{"x", 0}, {"y", 0}});
  // The method is bound to the id and looks the instance up when called, so it holds no pointer to
  // a driver that may be gone.
  _update_babblers = method(id, [](const Value& self, Args) -> Value {
    if (auto* d = instance_get<o_sonavel>(self)) d->update_babblers();
    return undefined;
  });
  queued_clips = ds_list_create();
  update_listener_position = method(id, [](const Value& self, Args) -> Value {
    if (auto* d = instance_get<o_sonavel>(self)) d->move_listener();
    return undefined;
  });
  // The count includes this instance, so the first driver sees 1 and passes.
  if (instance_number(o_sonavel_object()) > 1) {
    show_error("There can be only one Sonavel.", true);
  }
}

void o_sonavel::update_babblers() { _sonavel_update_babblers(*this); }

void o_sonavel::move_listener() {
  // The position is stored as well as sent to the engine, because the babbler pass reads it from
  // listener.
  listener.set("x", view_center_x());
  listener.set("y", view_center_y());
  audio_listener_position(real(listener["x"]), real(listener["y"]), real(SONAVEL_AUDIO_POSITION_Z));
}

void o_sonavel::on_step() {
  update_babblers();
  if (ds_list_empty(queued_clips)) return;
  for (double i = ds_list_size(queued_clips) - 1; i >= 0; --i) {
    const Value clip = ds_list_find_value(queued_clips, i);
    if (SonavelClip* c = sonavel_clip_cast(clip)) c->_svclip_update();
  }
  // Removal waits until the update pass is over, so clips stopped during that pass go in the same
  // Step. Walking from the end keeps a deletion from shifting entries still to be visited.
  for (double i = ds_list_size(queued_clips) - 1; i >= 0; --i) {
    const SonavelClip* c = sonavel_clip_cast(ds_list_find_value(queued_clips, i));
    if (c && c->status.number() == SonavelClipStatus::stopped) ds_list_delete(queued_clips, i);
  }
}

void o_sonavel::on_end_step() {
  move_listener();
  // Without TRELLANEFRAMES the step is 0 and the delays stand still. With 0.01 seconds left and a
  // step of 0.016, the timer reaches -0.006 and the emitter is freed.
  const double step = TRELLANEFRAMES ? real(TRELLANEFRAMES->seconds_delta) : 0;
  for (double i = ds_list_size(emitters_to_cleanup) - 1; i >= 0; --i) {
    const double t = real(ds_list_find_value(emitter_cleanup_timers, i)) - step;
    if (Value(t) <= Value(0)) {
      audio_emitter_free(ds_list_find_value(emitters_to_cleanup, i));
      // Both lists must lose the same index; deleting from one alone would pair later emitters
      // with the wrong timers.
      ds_list_delete(emitters_to_cleanup, i);
      ds_list_delete(emitter_cleanup_timers, i);
    } else {
      ds_list_set(emitter_cleanup_timers, i, t);
    }
  }
}

void o_sonavel::on_clean_up() {
  ds_list_destroy(queued_clips);
  ds_list_destroy(emitters_to_cleanup);
  ds_list_destroy(emitter_cleanup_timers);
}

}  // namespace skirmada
