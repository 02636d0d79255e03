#pragma once
// The UI registry: the one record of everything the UI framework keeps for the whole run. The
// frames by id, the tag index, the event bus and the callbacks waiting for removal, the change
// set that drives layout, the takeover and focus stacks, the two queues of delayed methods, the
// frames drawn and scrolled every frame, the UI cursors, the on-screen inputs and keyboard
// flags, the open video, and the UI clock that the rest of the game reads.
//
// There is one registry, TRELLANEFRAMES, made when the program loads (trellaneframes_unit_start)
// and never freed; the start-up then calls trellaneframes_init, which creates the driver object
// that runs the framework once per display frame. Everything happens on the main thread: work
// that would disturb a walk in progress is deferred to the driver (layout through the change
// set, callback removal through callbacks_to_remove, temporary ids for one driver frame).

#include <string>

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class TrellaneFrames : public engine::Struct {
 public:
  // 0 keyboard and mouse, 1 gamepad, 2 touch; -1 until the driver's first frame, which alone
  // writes it.
  engine::Value input_mode = -1;
  engine::Value frames;                  // struct: frame id -> frame
  engine::Value tags;                    // ds_map: tag -> ds_list of frame ids
  engine::Value virtual_inputs_active;   // array: the running on-screen virtual inputs
  engine::Value virtual_inputs;          // struct: input action id -> its on-screen virtual input
  engine::Value os_paused = false;       // the system has the application paused
  engine::Value temp_ids;                // ds_map: ids handed out as temporary this driver frame
  engine::Value callbacks;               // ds_map: event name -> TrellaneCallbackEvent
  engine::Value active_callback_event;   // the event being emitted, or undefined
  engine::Value callbacks_to_remove;     // array of TrellaneCallbackInfo whose removal waits
  engine::Value changes;                 // struct: frame id -> frame, the frames marked changed
  engine::Value video_path;              // the one open video, or undefined
  engine::Value video_frame_loaded = 0;  // frame_number when that video was opened
  engine::Value total_seconds = 0;       // UI clock: the sum of every seconds_delta
  engine::Value seconds_delta = 0;       // UI clock: the current driver frame, at most 0.1 s
  engine::Value frame_number = 0;        // UI clock: driver frames run (1 during the first)
  engine::Value takeover_stack;          // array: frames that took over input, latest first
  engine::Value focus_stack;             // array: the focus frame when each takeover began
  engine::Value focus_frame;             // the frame that holds the focus, or undefined
  engine::Value delayed_methods;         // array of TLDelayedMethod, run before drawing
  engine::Value post_draw_delayed_methods;  // array of TLDelayedMethod, run after drawing
  engine::Value active_frames;              // array: active top-level frames, back to front
  engine::Value active_scrollers;           // array: frames whose scroller steps every frame
  engine::Value cursors;  // array: one TrellaneCursor per input channel, by player id
  engine::Value cursor_debug_highlights = false;  // every cursor outlines the frame it hovers
  engine::Value virtual_keyboard_active = false;  // the on-screen keyboard is shown
  engine::Value ime_enabled = false;              // text input through the input method is wanted
  // Method, bound to the registry: keeps one cursor per input channel, appending cursors made
  // without a touch index while there are fewer, and cleaning up and removing the last while
  // there are more.
  engine::Value validate_cursors;

  TrellaneFrames();
  static const engine::StructType& type_info();

  // The body of validate_cursors.
  void _validate_cursors();
};

// The registry; null until trellaneframes_unit_start.
inline engine::Ref<TrellaneFrames> TRELLANEFRAMES;

// Registers the framework's objects and record types, for the start-up's registration table.
void trellaneframes_register();

// What the registry's unit settles when the program loads: a new TrellaneFrames in
// TRELLANEFRAMES. A registry made before is given up, and the engine containers it held are
// destroyed (tests start afresh this way).
void trellaneframes_unit_start();

// The framework's start-up, called once by the common start-up: the "TrellaneFrames" log tag at
// level 2 and not verbose, the registry's methods bound to it, cursor 0 (when the registry has
// no cursor yet), and the one driver instance at (0, 0), depth 0, which lives for the rest of
// the run.
void trellaneframes_init();

// A frame id that no registered frame uses: random consonants and digits from
// "0123456789bcdfghjklmnpqrstvwxz", beginning with a consonant, six characters at the first
// attempt and one more at each further one. With temporary true the id must also not have been
// handed out as temporary during this driver frame, and is reserved in temp_ids.
std::string _trellaneframes_generate_id(const engine::Value& temporary = engine::undefined);

}  // namespace skirmada
