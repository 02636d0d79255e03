#pragma once
// The UI registry: every registered frame by id, the tag index, the event bus, the change set,
// the draw order of the top-level frames, the takeover and focus stacks, the frames whose
// scrollers step, the two queues of delayed methods, the UI clock, the on-screen virtual inputs
// and the input mode.
//
// There is one registry, TRELLANEFRAMES, made at start-up before any frame by
// trellaneframes_unit_start; trellaneframes_init then creates the driver object that runs the
// framework once per display frame.

#include <string>

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class TrellaneFrames : public engine::Struct {
 public:
  engine::Value frames;                     // struct: frame id -> frame
  engine::Value temp_ids;                   // ds_map: ids handed out as temporary ids
  engine::Value tags;                       // ds_map: tag -> ds_list of frame ids
  engine::Value callbacks;                  // ds_map: event name -> TrellaneCallbackEvent
  engine::Value active_callback_event;      // the event being emitted (innermost), or undefined
  engine::Value callbacks_to_remove;        // array of TrellaneCallbackInfo queued for removal
  engine::Value changes;                    // struct: frame id -> frame, the frames marked changed
  engine::Value active_frames;              // array: active frames without parent or top_level
  engine::Value takeover_stack;             // array of frames, the current takeover first
  engine::Value focus_stack;                // array: the focus frame when each takeover began
  engine::Value focus_frame;                // the frame holding the focus, or undefined
  engine::Value active_scrollers;           // array: the active frames that own a scroller
  engine::Value delayed_methods;            // array of TLDelayedMethod, run before drawing
  engine::Value post_draw_delayed_methods;  // array of TLDelayedMethod, run after drawing
  engine::Value total_seconds = 0.0;        // the UI clock
  engine::Value seconds_delta = 0.0;        // the clock step of the current display frame
  engine::Value virtual_inputs;             // struct: action id -> virtual input (with `state`)
  // 0 keyboard and mouse, 1 gamepad, 2 touch; -1 until the framework first sets a mode.
  engine::Value input_mode = -1;
  engine::Value cursors;  // array of TrellaneCursor, one per input channel (the player's index)
  engine::Value cursor_debug_highlights = false;  // outline every cursor's hovered frame

  TrellaneFrames();
  static const engine::StructType& type_info();

  // Keeps one cursor per input channel: appends cursors made without a touch index while there
  // are fewer, and cleans up and removes the last while there are more.
  void validate_cursors();
};

// The registry.
inline engine::Ref<TrellaneFrames> TRELLANEFRAMES;

// Registers the framework's object (the driver) and record types, for the start-up's
// registration table.
void trellaneframes_register();

// Makes the registry: a new, empty TRELLANEFRAMES. A registry made before is given up, and the
// engine containers it held are destroyed.
void trellaneframes_unit_start();

// Creates the driver object's one instance (which then lives for the run), making the registry
// first when there is none and giving it player 0's cursor when it has no cursor yet.
void trellaneframes_init();

// A fresh frame id: random consonants and digits, six characters at the first attempt and one
// more at each further one, until no frame is registered under it. A temporary id must not
// have been handed out as one before either, and is recorded in temp_ids.
std::string _trellaneframes_generate_id(const engine::Value& temporary = engine::undefined);

}  // namespace skirmada
