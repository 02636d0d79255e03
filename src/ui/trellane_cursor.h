#pragma once
// TrellaneCursor: the UI framework's pointer, and the functions through which the rest of the
// game reads and switches the cursors.
//
// The registry keeps one cursor per input channel in TRELLANEFRAMES.cursors, the index being the
// player; player 0's cursor also owns three touch cursors, so that four touch points act as
// independent pointers. Each update a cursor follows its source (its player's game cursor, or a
// touch device for touch cursors 1 to 3), finds the interactive frame under it (in touch mode
// also the nearest one within 30 pixels), tells frames when it begins and ends hovering them,
// turns the source's button into the press cycle 0 none, 1 pressed, 2 held, 3 released, clicks
// the frame under it at the press (frames inside a scroller are clicked by the scroller at a
// tap's release instead), and carries a drag-and-drop payload from a frame held still for 0.2
// seconds to the frame under it at the release.
//
// A cursor refers to frames without owning them; every use of a referenced frame first checks
// that its id is still registered, so a frame destroyed under a cursor gets no handler.
//
// The driver, once per display frame after the UI clock has advanced: validate_cursors, then
// update on each cursor of TRELLANEFRAMES.cursors in index order; after drawing, when
// cursor_debug_highlights is on, _highlight_hovering on each of them.

#include <string>

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class TrellaneCursor : public engine::Struct {
 public:
  engine::Value player_id;  // the input channel whose game cursor feeds the cursor
  engine::Value touch_id;   // 0 for player 0's cursor, 1 to 3 for touch cursors, else undefined
  engine::Value active = true;
  engine::Value state;                         // press-cycle code
  engine::Value trellane;                      // the frame under the cursor, or undefined
  engine::Value trellane_id = "";              // its id; "" when there is none
  engine::Value x = 0.0, y = 0.0;              // GUI pixels
  engine::Value x_world = 0.0, y_world = 0.0;  // the same point in room coordinates
  engine::Value x_press = 0.0, y_press = 0.0;
  engine::Value x_release = 0.0, y_release = 0.0;
  engine::Value x_change = 0.0, y_change = 0.0;  // the last position update's movement
  engine::Value click_timestamp = 0.0;           // UI clock at the last press
  engine::Value seconds_held = 0.0;              // time since the last press
  engine::Value touch_cursors;  // player 0's cursor: itself, then touch cursors 1 to 3
  engine::Value drag_and_drop_checked = false;  // the one drag check of this press was made
  engine::Value drag_and_drop_time_threshold = 0.2;
  engine::Value drag_and_drop_variables;  // the payload while a drag is in progress
  engine::Value drag_and_drop_trellane;   // the drag source
  engine::Value drag_and_drop_trellane_id = "";

  static const engine::StructType& type_info();
  // Player = the number of cursors in the registry; a touch index is allowed for player 0 only
  // (the assertion fails otherwise). Player 0's cursor without a touch index takes touch index
  // 0 and makes its touch cursors 1, 2 and 3.
  TrellaneCursor() : TrellaneCursor(engine::undefined) {}
  explicit TrellaneCursor(const engine::Value& touch_index);

  // A new struct with copies of touch_id, player_id, state, trellane_id, x, y, x_world,
  // y_world, click_timestamp and seconds_held, in this order.
  engine::Value snapshot();
  // Moves the cursor; x_change and y_change are the movement, 0 when the point is the same
  // (then the room position is not recomputed).
  void _set_position(double x, double y);
  // Outlines the hovered frame's edge box in green.
  void _highlight_hovering();
  // Clicks the frame under the cursor; without a frame, takes the focus away (unless locked).
  // With check_scroller on, a frame inside a scroller that does not intercept is left to the
  // scroller, unless the scroller host is overtaken while the frame is not.
  void _click_hover_frame(bool check_scroller = true);
  // Whether the scroller that the hovered frame lies in holds a press of this game cursor.
  bool _press_held_by_scroller() const;
  void _right_click_hover_frame();
  void _middle_click_hover_frame();
  void _hover_set(const engine::Value& frame);
  void _hover_unset();
  // Finds the frame under the cursor and moves the hover there.
  void _refresh_trellane();
  // Pressed or held.
  bool _held() const;
  // Moves the press cycle by the requested state (2 down, 0 up, or 1 and 3 as a game cursor
  // reports them), with the events, the click, the drag check and the drop.
  void _state_set(int requested);
  // The per-frame update: the source, the hover, the press cycle, player 0's right and middle
  // clicks, then the touch cursors.
  void update();
  void set_active(bool value = true);
  // Releases the cursor (with its events and drop) and ends its hover.
  void cleanup();

  engine::Value self() { return engine::Value(this); }

 private:
  // Player 0's own cursor (touch index 0), the one that owns the touch cursors.
  bool _is_player_zero_cursor() const;
  // Emits the cursor's own event name and then the plain one, with the cursor as the value.
  void _emit(const std::string& own, const char* plain);
};

// A new empty array, for a cursor's touch cursors.
engine::Value array_create_trellane_cursors();

// --- Queries ------------------------------------------------------------------------------------
// Every function addresses one cursor by a player index (0 when undefined) and an optional touch
// id: a touch id of 0 or more addresses player 0's touch cursor of that index, whatever the
// player; a negative one is dropped. An index that addresses no cursor answers as a cursor at
// rest: undefined, 0 or false; the setters do nothing.

engine::Value tl_cursor_get_struct(const engine::Value& player = engine::undefined,
                                   const engine::Value& touch = engine::undefined);
// The same as a C++ pointer, or nullptr.
TrellaneCursor* tl_cursor(const engine::Value& player = engine::undefined,
                          const engine::Value& touch = engine::undefined);
bool tl_cursor_is_dragging(const engine::Value& player = engine::undefined,
                           const engine::Value& touch = engine::undefined);
engine::Value tl_cursor_get_drag_variables(const engine::Value& player = engine::undefined,
                                           const engine::Value& touch = engine::undefined);
engine::Value tl_cursor_get_trellane(const engine::Value& player = engine::undefined,
                                     const engine::Value& touch = engine::undefined);
engine::Value tl_cursor_x(const engine::Value& player = engine::undefined,
                          const engine::Value& touch = engine::undefined);
engine::Value tl_cursor_y(const engine::Value& player = engine::undefined,
                          const engine::Value& touch = engine::undefined);
engine::Value tl_cursor_x_world(const engine::Value& player = engine::undefined,
                                const engine::Value& touch = engine::undefined);
engine::Value tl_cursor_y_world(const engine::Value& player = engine::undefined,
                                const engine::Value& touch = engine::undefined);
engine::Value tl_cursor_state(const engine::Value& player = engine::undefined,
                              const engine::Value& touch = engine::undefined);
// State 1.
bool tl_cursor_pressed(const engine::Value& player = engine::undefined,
                       const engine::Value& touch = engine::undefined);
// State 2, or pressed.
bool tl_cursor_held(const engine::Value& player = engine::undefined,
                    const engine::Value& touch = engine::undefined);
// State 3.
bool tl_cursor_released(const engine::Value& player = engine::undefined,
                        const engine::Value& touch = engine::undefined);
bool tl_cursor_is_active(const engine::Value& player = engine::undefined,
                         const engine::Value& touch = engine::undefined);
// set_active on the addressed cursor (active true when undefined).
void tl_cursor_set_active(const engine::Value& player = engine::undefined,
                          const engine::Value& touch = engine::undefined,
                          const engine::Value& active = engine::undefined);
// set_active on every player cursor (and through player 0's, its touch cursors).
void tl_cursors_set_active_all(const engine::Value& active = engine::undefined);

}  // namespace skirmada
