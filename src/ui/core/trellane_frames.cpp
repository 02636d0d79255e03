/*
 * Builds, replaces and starts the registry that the UI framework shares through TRELLANEFRAMES.
 * trellaneframes_unit_start frees the containers of an existing registry before putting a new one
 * in its place; trellaneframes_init falls back on it when there is none, then binds the methods,
 * provides a first cursor and creates the o_trellaneframes instance. trellaneframes_register has
 * the framework's type descriptions built, and new ids are checked against the registry's frames.
 */
#include "src/ui/core/trellane_frames.h"

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/method.h"
#include "engine/world/instance.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/struct_methods.h"
#include "src/core/log/tracelet.h"
#include "src/core/text/generate_consonumeric_string.h"
#include "src/input/actions/input_handler.h"
#include "src/ui/core/o_trellane_marker.h"
#include "src/ui/core/o_trellaneframes.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_delayed_methods.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/core/trellane_padding.h"
#include "src/ui/ql_scroller.h"
#include "src/ui/renderers/trellane_background_renderer.h"
#include "src/ui/renderers/trellane_circle_renderer.h"
#include "src/ui/renderers/trellane_easing_real_animator.h"
#include "src/ui/renderers/trellane_line_renderer.h"
#include "src/ui/renderers/trellane_rectangle_renderer.h"
#include "src/ui/renderers/trellane_renderers.h"
#include "src/ui/renderers/trellane_round_rect_renderer.h"
#include "src/ui/renderers/trellane_sprite_renderer.h"
#include "src/ui/renderers/trellane_text_renderer.h"
#include "src/ui/renderers/trellane_visual.h"
#include "src/ui/trellane_cursor.h"

namespace skirmada {

using namespace engine;

#define TF_F(member) ENGINE_FIELD(TrellaneFrames, member)

const StructType& TrellaneFrames::type_info() {
  // Built on the first call and shared by later ones; a member has to be listed here to count as a
  // field of the struct.
  static const StructType t("TrellaneFrames", nullptr,
                            {TF_F(input_mode),
                             TF_F(frames),
                             TF_F(tags),
                             TF_F(virtual_inputs_active),
                             TF_F(virtual_inputs),
                             TF_F(os_paused),
                             TF_F(temp_ids),
                             TF_F(callbacks),
                             TF_F(active_callback_event),
                             TF_F(callbacks_to_remove),
                             TF_F(changes),
                             TF_F(video_path),
                             TF_F(video_frame_loaded),
                             TF_F(total_seconds),
                             TF_F(seconds_delta),
                             TF_F(frame_number),
                             TF_F(takeover_stack),
                             TF_F(focus_stack),
                             TF_F(focus_frame),
                             TF_F(delayed_methods),
                             TF_F(post_draw_delayed_methods),
                             TF_F(active_frames),
                             TF_F(active_scrollers),
                             TF_F(cursors),
                             TF_F(cursor_debug_highlights),
                             TF_F(virtual_keyboard_active),
                             TF_F(ime_enabled),
                             TF_F(validate_cursors)},
                            struct_factory<TrellaneFrames>);
  return t;
}

#undef TF_F

// The three maps (`tags`, `temp_ids`, `callbacks`) are engine containers that release_containers
// has to destroy explicitly. `cursors` starts empty and is filled by trellaneframes_init or
// `_validate_cursors`.
TrellaneFrames::TrellaneFrames()
    : Struct(type_info()),
      frames(struct_create()),
      tags(ds_map_create()),
      virtual_inputs_active(array_of({})),
      virtual_inputs(struct_create()),
      temp_ids(ds_map_create()),
      callbacks(ds_map_create()),
      callbacks_to_remove(array_of({})),
      changes(struct_create()),
      takeover_stack(array_of({})),
      focus_stack(array_of({})),
      delayed_methods(array_of({})),
      post_draw_delayed_methods(array_of({})),
      active_frames(array_of({})),
      active_scrollers(array_of({})),
      cursors(array_of({})) {
  // Set as a field of its own, the method holds the registry weakly.
  set("validate_cursors", bind_method<&TrellaneFrames::_validate_cursors>(this));
}

// Matches the number of cursors to the number of input channels, adding and removing at the end
// only, so the remaining cursors keep their index. With 3 cursors and 1 channel, index 2 goes
// first, then index 1, and index 0 stays.
void TrellaneFrames::_validate_cursors() {
  const double n = num_input_channels();
  // A new cursor, made without a touch index, takes the number of cursors already there as its
  // player id.
  while (array_length(cursors) < n) array_push(cursors, Value(struct_new<TrellaneCursor>()));
  while (array_length(cursors) > n) {
    const Value last = cursors.at(static_cast<int64_t>(array_length(cursors) - 1));
    // Cleanup comes before the deletion, while the cursor can still be reached through the array.
    if (TrellaneCursor* c = struct_cast<TrellaneCursor>(last)) c->cleanup();
    array_delete(cursors, array_length(cursors) - 1, 1);
  }
}

namespace {

// Destroys the engine containers of a registry that is given up: the tag lists, the event
// records' lists and maps, and the three maps.
void release_containers(TrellaneFrames& old) {
  // Each handle is tested before use, so containers that were already destroyed are passed over.
  if (ds_exists(old.tags, ds_type_map)) {
    // The lists go before the map, because their handles are taken from its values and would be
    // lost with it.
    const Value lists = ds_map_values_to_array(old.tags);
    for (double i = 0; i < array_length(lists); ++i) {
      const Value list = array_get(lists, i);
      if (ds_exists(list, ds_type_list)) ds_list_destroy(list);
    }
    ds_map_destroy(old.tags);
  }
  if (ds_exists(old.callbacks, ds_type_map)) {
    const Value events = ds_map_values_to_array(old.callbacks);
    for (double i = 0; i < array_length(events); ++i) {
      const Value event = array_get(events, i);
      if (TrellaneCallbackEvent* e = struct_cast<TrellaneCallbackEvent>(event)) {
        // An event record ends the program on a second cleanup, so those already cleaned up are
        // left alone.
        if (!static_cast<bool>(e->cleaned_up)) e->cleanup();
      }
    }
    ds_map_destroy(old.callbacks);
  }
  if (ds_exists(old.temp_ids, ds_type_map)) ds_map_destroy(old.temp_ids);
}

}  // namespace

// Calling each type_info builds its static description now instead of at first use. A new struct
// type of the framework gets its line here.
void trellaneframes_register() {
  o_trellaneframes_register();
  o_trellane_marker_register();
  TrellaneFrames::type_info();
  Trellane::type_info();
  TrellaneBox::type_info();
  _TrellaneProperties::type_info();
  TrellaneIntendedPixels::type_info();
  TrellanePadding::type_info();
  TrellaneCallback::type_info();
  TrellaneCallbackEvent::type_info();
  TrellaneCallbackInfo::type_info();
  TLDelayedMethod::type_info();
  TrellaneVisual::type_info();
  TrellaneCursor::type_info();
  TrellaneRendererBase::type_info();
  TrellaneCustomRenderer::type_info();
  TrellaneTextRenderer::type_info();
  TrellaneTextBounds::type_info();
  TrellaneSpriteRenderer::type_info();
  TrellaneLineRenderer::type_info();
  TrellaneRectangleRenderer::type_info();
  TrellaneRoundRectRenderer::type_info();
  TrellaneCircleRenderer::type_info();
  TrellaneBackgroundRenderer::type_info();
  TrellaneEasingRealAnimator::type_info();
  QLScroller::type_info();
}

void trellaneframes_unit_start() {
  // Has to come before the assignment: replacing the registry drops its container handles without
  // destroying what they name. On the first start there is nothing to release.
  if (TRELLANEFRAMES) release_containers(*TRELLANEFRAMES);
  TRELLANEFRAMES = make_ref<TrellaneFrames>();
}

void trellaneframes_init() {
  // The program makes the registry when it loads; a start-up run without that makes it here.
  if (!TRELLANEFRAMES) trellaneframes_unit_start();
  tracelet_tag_set_level("TrellaneFrames", 2);
  tracelet_tag_set_verbose("TrellaneFrames", false);
  const Value registry(TRELLANEFRAMES);
  struct_bind_methods(registry);
  // Ensures one cursor from the start, before `_validate_cursors` matches them to the input
  // channels. A registry that already has cursors keeps them unchanged.
  if (array_length(TRELLANEFRAMES->cursors) == 0) {
    array_push(TRELLANEFRAMES->cursors, Value(struct_new<TrellaneCursor>()));
  }
  instance_create_depth(0, 0, 0, o_trellaneframes_object());
}

// Tries one random candidate per length, from 6 characters up, so each collision makes the next
// candidate one character longer: a clash at 6 leads to a try at 7. A lasting id is not reserved
// here and counts as taken only once a frame is stored under it.
std::string _trellaneframes_generate_id(const Value& temporary) {
  TrellaneFrames& reg = *TRELLANEFRAMES;
  const bool temp = static_cast<bool>(temporary);
  for (double length = 6;; ++length) {
    std::string id = generate_consonumeric_string(length);
    // A candidate is looked up without adding its name to the table.
    const int32_t hash = variable_find_hash(id);
    // A negative hash means that the name is not in the table, so no frame can be stored under it
    // and the lookup is skipped.
    if (hash >= 0 && reg.frames.struct_obj()->exists(hash)) continue;
    if (!temp) return id;
    // Only temporary ids are checked against temp_ids and recorded there, which keeps two of them
    // distinct even before their frames exist.
    if (!ds_map_exists(reg.temp_ids, Value(id))) {
      ds_map_set(reg.temp_ids, Value(id), true);
      return id;
    }
  }
}

}  // namespace skirmada
