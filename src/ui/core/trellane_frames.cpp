#include "src/ui/core/trellane_frames.h"

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/world/instance.h"
#include "src/core/text/generate_consonumeric_string.h"
#include "src/ui/core/o_trellaneframes.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_delayed_methods.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/core/trellane_padding.h"
#include "src/ui/ql_scroller.h"
#include "src/ui/renderers/trellane_animators.h"
#include "src/ui/renderers/trellane_renderers.h"
#include "src/ui/renderers/trellane_text_renderer.h"
#include "src/ui/renderers/trellane_visual.h"

namespace skirmada {

using namespace engine;

const StructType& TrellaneFrames::type_info() {
  static const StructType t(
      "TrellaneFrames", nullptr,
      {ENGINE_FIELD(TrellaneFrames, frames), ENGINE_FIELD(TrellaneFrames, temp_ids),
       ENGINE_FIELD(TrellaneFrames, tags), ENGINE_FIELD(TrellaneFrames, callbacks),
       ENGINE_FIELD(TrellaneFrames, active_callback_event),
       ENGINE_FIELD(TrellaneFrames, callbacks_to_remove), ENGINE_FIELD(TrellaneFrames, changes),
       ENGINE_FIELD(TrellaneFrames, active_frames), ENGINE_FIELD(TrellaneFrames, takeover_stack),
       ENGINE_FIELD(TrellaneFrames, focus_stack), ENGINE_FIELD(TrellaneFrames, focus_frame),
       ENGINE_FIELD(TrellaneFrames, active_scrollers),
       ENGINE_FIELD(TrellaneFrames, delayed_methods),
       ENGINE_FIELD(TrellaneFrames, post_draw_delayed_methods),
       ENGINE_FIELD(TrellaneFrames, total_seconds), ENGINE_FIELD(TrellaneFrames, seconds_delta),
       ENGINE_FIELD(TrellaneFrames, virtual_inputs), ENGINE_FIELD(TrellaneFrames, input_mode)},
      struct_factory<TrellaneFrames>);
  return t;
}

TrellaneFrames::TrellaneFrames()
    : Struct(type_info()),
      frames(struct_create()),
      temp_ids(ds_map_create()),
      tags(ds_map_create()),
      callbacks(ds_map_create()),
      callbacks_to_remove(array_of({})),
      changes(struct_create()),
      active_frames(array_of({})),
      takeover_stack(array_of({})),
      focus_stack(array_of({})),
      active_scrollers(array_of({})),
      delayed_methods(array_of({})),
      post_draw_delayed_methods(array_of({})),
      virtual_inputs(struct_create()) {}

namespace {

// Destroys the engine containers of a registry that is given up: the tag lists, the event
// records' lists and maps, and the three maps.
void release_containers(TrellaneFrames& old) {
  if (ds_exists(old.tags, ds_type_map)) {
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
        if (!static_cast<bool>(e->cleaned_up)) e->cleanup();
      }
    }
    ds_map_destroy(old.callbacks);
  }
  if (ds_exists(old.temp_ids, ds_type_map)) ds_map_destroy(old.temp_ids);
}

}  // namespace

void trellaneframes_register() {
  o_trellaneframes_register();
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
  TrellaneRendererBase::type_info();
  TrellaneCustomRenderer::type_info();
  TrellaneTextRenderer::type_info();
  TrellaneTextBounds::type_info();
  TrellaneEasingRealAnimator::type_info();
  QLScroller::type_info();
}

void trellaneframes_unit_start() {
  if (TRELLANEFRAMES) release_containers(*TRELLANEFRAMES);
  TRELLANEFRAMES = make_ref<TrellaneFrames>();
}

void trellaneframes_init() {
  if (!TRELLANEFRAMES) trellaneframes_unit_start();
  instance_create_depth(0, 0, 0, o_trellaneframes_object());
}

std::string _trellaneframes_generate_id(const Value& temporary) {
  TrellaneFrames& reg = *TRELLANEFRAMES;
  const bool temp = static_cast<bool>(temporary);
  for (double length = 6;; ++length) {
    std::string id = generate_consonumeric_string(length);
    if (reg.frames.struct_obj()->exists(id)) continue;
    if (temp) {
      if (ds_map_exists(reg.temp_ids, Value(id))) continue;
      ds_map_set(reg.temp_ids, Value(id), true);
    }
    return id;
  }
}

}  // namespace skirmada
