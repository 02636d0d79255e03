#pragma once
// QLScroller: the framework's two-axis inertial scroller. It owns no graphics and no content:
// per axis it keeps a displayed offset that eases every frame toward a target offset, the target
// clamped into a range. Pointer drags, sticks, input actions and the mouse wheel move the target;
// a drag released in motion leaves a speed that keeps moving the target and decays; optionally
// the target settles onto a grid. Whoever owns the scroller moves its content by offset_change
// after each update.
//
// Within the framework a scroller belongs to a frame: the definition key "scroller" is parsed by
// qlscroller_parse when the frame registers, the frame keeps screen_region equal to its edge box
// and range equal to its cells' overflow, steps the scroller once per UI frame while active and
// shifts its content by offset_change. A scroller made with qlscroller_create works the same way
// for an owner that steps it itself.
//
// Pointers: a press inside screen_region (a game cursor of any channel, or the mouse or touch
// devices 0 to 2) starts a hold, unless it lands on a linked hold-to-activate button (which takes
// it) or on a frame with scroll_intercept. The hold becomes a drag once the pointer has travelled
// 30 pixels from the press point or the hold has lasted 0.3 seconds, the offset target then
// following the pointer one to one (the whole travel counted). At release a drag flings with the
// mean velocity of the shown offset over the last 0.05 seconds; a hold that never became a drag
// is a tap, passed through to a linked plain button under it and clicked on the holding cursor's
// frame. A drag and drop started by the holding cursor makes the scroller give the gesture up.
//
// Units: GUI pixels, pixels per second, seconds of the UI clock (TRELLANEFRAMES.seconds_delta).
// Axis 0 is x, 1 is y; every per-axis pair holds x first. Reals compare within 0.00001.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class QLScroller : public engine::Struct {
 public:
  engine::Value offset;         // per axis the shown offset; written only by _offset_set
  engine::Value offset_change;  // this update's movement of offset per axis
  engine::Value offset_target;  // where offset is heading, clamped into range
  engine::Value screen_region;  // ((left, right), (top, bottom)) taking pointer and wheel input
  engine::Value range;          // ((x min, x max), (y min, y max)) of the target
  engine::Value inputs;         // per axis (lower, higher) input actions, -1 for none
  engine::Value pan_maxspeed;   // per axis pan speed of sticks and actions, pixels per second
  engine::Value pan_amount;     // this frame's pan step per axis
  engine::Value mousewheel_distance;     // per axis target change per wheel step
  engine::Value current_speed;           // per axis fling speed, pixels per second
  engine::Value offset_settle_interval;  // per axis snapping grid; 0 none
  engine::Value drag_offset_anchor;      // offset at the press
  engine::Value drag_cursor_start;       // the press point, moved while a drag pushes past an end
  engine::Value drag_cursor_position;    // the pointer of the latest held frame
  engine::Value trellane;                // the owning frame
  engine::Value allow_joycon_scrollmod = true;
  engine::Value prior_offsets;  // the hold's history: {time, offsets} samples, oldest first
  engine::Value timestamp_seconds = 0.05;  // the length of that history
  engine::Value taking_inputs = true;
  engine::Value gamepad_must_be_in_bounds = false;
  engine::Value gamepad_sticks_listening;  // pan factor of the left and the right stick
  engine::Value cooldown = 0.1;            // seconds in which updates do nothing
  engine::Value lerp_speed = 0.1;          // easing amount per 1/60 s, or a function giving it
  engine::Value scrolling = false;         // the hold has become a drag
  engine::Value drag_min_distance = 30.0;
  engine::Value hold_touch_device = -1.0;  // the device holding, -1 none
  engine::Value hold_player_id = -1.0;     // the channel whose cursor holds, -1 none
  engine::Value hold_timer = 0.0;
  engine::Value click_max_seconds = 0.3;
  engine::Value dragging_and_dropping = false;
  engine::Value clicked = false;  // a tap was released in the latest update
  engine::Value click_x = 0.0, click_y = 0.0;
  engine::Value x_offset = 0.0, y_offset = 0.0;                // mirrors of offset
  engine::Value x_offset_target = 0.0, y_offset_target = 0.0;  // mirrors of offset_target

  QLScroller();
  static const engine::StructType& type_info();

  // --- Model ------------------------------------------------------------------------------------
  void _qlscroller_update_read_variables();
  // A hold is active.
  bool _holding() const;
  // A hold is active and its cursor has a drag and drop under way.
  bool _dragging_and_dropping() const;
  // Sets the axis's target, clamped into the range unless ignore_range (a minimum above the
  // maximum gives the maximum), and refreshes the mirrors.
  void _offset_target_set(int axis, double value, bool ignore_range = false);
  void _offset_target_increment(int axis, double amount);
  // This frame's pan step on the axis: seconds_delta x pan_maxspeed x factor. A step of 0 leaves
  // everything; any other stops the fling and replaces the axis's pan_amount.
  void _pan_amount_set(int axis, double factor);
  bool _panning() const;
  // The point lies in screen_region, edges included.
  bool _point_in_bounds(double x, double y) const;
  // Forgets the hold (no click, no fling); a fling goes on.
  void _hold_clear();
  void _speed_clear();
  // Sets the axis's offset, adding the change to offset_change.
  void _offset_set(int axis, double value);

  // --- Panning ----------------------------------------------------------------------------------
  void _read_joysticks(double player);
  void _read_inputs(double player);
  void _read_mouse_wheel();

  // --- Pointer ----------------------------------------------------------------------------------
  // Starts a hold for a press at the GUI point by a device (player -1) or a channel's cursor
  // (device -1); false when none started.
  bool _register_click(double x, double y, double touch_device, double player);
  // One held frame with the holding pointer at the GUI point.
  void _qlscroller_hold(double x, double y);
  // Ends the hold: a tap clicks, a drag flings.
  void _release();

  // --- Update -----------------------------------------------------------------------------------
  // One UI frame: input, then per axis pan, settle, clamp, fling and ease, then the fling's
  // decay. False when it ended early in the cooldown, undefined otherwise.
  engine::Value _update();
};

engine::Value qlscroller_create();
// A new scroller from a definition (a struct; anything else counts as empty): "snap_interval",
// "joysticks", "pan_speed" and "mousewheel_distance" (a number for both axes or an (x, y) pair;
// default 0), "gamepad_in_bounds" (default true), "inputs" (default -1), "screen_region" and
// "range" (axis pairs; default 0) and "lerp_speed" (default 0.2).
engine::Value qlscroller_parse(const engine::Value& definition = engine::undefined);
bool qlscroller_is_dragging(const engine::Value& scroller);
// Move the target (clamped); the offset eases after it.
void qlscroller_set_xoffset_target(const engine::Value& scroller, const engine::Value& value);
void qlscroller_set_yoffset_target(const engine::Value& scroller, const engine::Value& value);
// Jump: the target (clamped) and the offset at once; a hold is dropped, a fling goes on.
void qlscroller_set_xoffset(const engine::Value& scroller, const engine::Value& value);
void qlscroller_set_yoffset(const engine::Value& scroller, const engine::Value& value);
// Offset and target 0 (unclamped) and no fling on both axes; a hold is dropped.
void qlscroller_reset_offsets(const engine::Value& scroller);
// Jumps to the fraction of the range (0 at its maximum, 1 at its minimum); false when the
// target is there already.
bool qlscroller_set_position_percentage(const engine::Value& scroller, const engine::Value& axis,
                                        const engine::Value& fraction);
// Where the shown offset lies in the range, 0 at its minimum and 1 at its maximum (the setter's
// opposite); 0 for an empty range.
double qlscroller_get_position_percentage(const engine::Value& scroller, const engine::Value& axis);
void qlscroller_set_settle_pixel_interval(const engine::Value& scroller, const engine::Value& x,
                                          const engine::Value& y);
void qlscroller_set_joysticks(const engine::Value& scroller, const engine::Value& left,
                              const engine::Value& right,
                              const engine::Value& in_bounds = engine::undefined);
void qlscroller_set_pan_speeds(const engine::Value& scroller, const engine::Value& x,
                               const engine::Value& y);
void _qlscroller_set_dimension_inputs(const engine::Value& scroller, const engine::Value& axis,
                                      const engine::Value& first, const engine::Value& second,
                                      const engine::Value& wheel_distance,
                                      const engine::Value& pan_speed);
void qlscroller_set_horizontal_inputs(const engine::Value& scroller, const engine::Value& first,
                                      const engine::Value& second,
                                      const engine::Value& wheel_distance,
                                      const engine::Value& pan_speed);
void qlscroller_set_vertical_inputs(const engine::Value& scroller, const engine::Value& first,
                                    const engine::Value& second,
                                    const engine::Value& wheel_distance,
                                    const engine::Value& pan_speed);
// screen_region = ((x1, x2), (y1, y2)).
void qlscroller_set_screen_region(const engine::Value& scroller, const engine::Value& x1,
                                  const engine::Value& y1, const engine::Value& x2,
                                  const engine::Value& y2);
// range = ((min(x min, 0), max(x max, 0)), (min(y min, 0), max(y max, 0))): it holds 0.
void qlscroller_set_range(const engine::Value& scroller, const engine::Value& x_min,
                          const engine::Value& x_max, const engine::Value& y_min,
                          const engine::Value& y_max);

// Stores the flag (true when undefined) in taking_inputs and steps the scroller once.
// Draws the scroller's overlay on the GUI, reading it only: its region shaded and outlined, its
// range as two crossing lines through the region's centre, the settle grid, the target (radius
// 14, half strength) and the offset (radius 10), white while idle and red during a hold; during a
// hold also the drag, the line from the offset at the press to the offset now and one dot per
// history sample. Offsets are drawn from the region's centre. The draw alpha is left at 1.
void qlscroller_draw_debug(const engine::Value& scroller);
void qlscroller_update(const engine::Value& scroller,
                       const engine::Value& taking_inputs = engine::undefined);

}  // namespace skirmada
