#pragma once
// The on-screen analogue stick: a translucent base circle with a knob in the GUI layer, dragged
// by any pointer device (0 to 4: the mouse and the touch points). While held it keeps the
// pointer's offset from the base, divided by max_radius and capped at length 1, in joy_x and
// joy_y; the input object publishes that offset to JOYSTICKS [my_gamepad_slot][stick] through
// set_joystick_input (after the gamepads, so it replaces the real stick of that slot). The knob
// is drawn from that shared record, so an untouched stick mirrors the real gamepad stick.
//
// A fixed stick (the default) sits at (x_origin, y_origin); a floating one jumps to where a
// press begins. Sizes come from GUIHEIGHT when the stick is created. A stick whose max_radius is
// not above 0 cannot measure an offset: it is refused with a log line, stays at rest and
// publishes nothing.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_joystick : public engine::Instance {
 public:
  engine::Value width = 0;
  engine::Value height = 0;
  engine::Value max_radius = 0;       // the base's full radius and the drag of a full deflection
  engine::Value shrunken_radius = 0;  // the base's radius at rest
  engine::Value radius = 0;           // the current radius: max_radius * scale
  engine::Value shrunken_scale = 0.5;
  engine::Value scale = 0.5;  // eased between shrunken_scale (free) and 1 (held)
  engine::Value using_deadzone = true;
  engine::Value floating = false;
  engine::Value click_detection_radius = 0;
  engine::Value changing_shape = false;  // while true the step does nothing
  engine::Value my_gamepad_slot = 0;     // the player, first index into JOYSTICKS
  engine::Value color = 16777215;
  engine::Value stick = 0;          // 0 left, 1 right
  engine::Value click_device = -1;  // the pointer device holding the stick; -1 while free
  engine::Value stick_sprite = -1;  // the knob's sprite; -1 draws a circle
  engine::Value joy_x = 0;
  engine::Value joy_y = 0;
  engine::Value x_origin = 0;
  engine::Value y_origin = 0;
  engine::Value joy_xdraw = 0;  // the knob's drawn offset from the base centre
  engine::Value joy_ydraw = 0;

  void on_create() override;
  void on_step() override;
  void on_draw_gui() override;

  // Whether a press at the GUI point takes the stick. Floating: the lower-left part of the GUI
  // (px < 0.35 GUIWIDTH and py > 0.4 GUIHEIGHT). Fixed: the disc of click_detection_radius
  // about the base, or anything left of the base and at most click_detection_radius above it,
  // or anything below the base and at most click_detection_radius right of it.
  bool point_in_clickable_area(double px, double py) const;
  // Whether max_radius can measure an offset (above 0); logs the refusal when it cannot.
  bool radius_usable(const char* where) const;
};

// Creates a stick at (x, y) for the stick index with the given full and resting radii and,
// when passed, the click detection radius (default the full radius), colour (default white)
// and knob sprite (default -1).
void spawn_joystick(const engine::Value& x, const engine::Value& y, const engine::Value& stick,
                    const engine::Value& max_radius, const engine::Value& shrunken_radius,
                    const engine::Value& click_detection_radius = engine::undefined,
                    const engine::Value& color = engine::undefined,
                    const engine::Value& stick_sprite = engine::undefined);

// Registers the object (the start-up registration table calls it) and answers it.
engine::Value o_joystick_register();
// The registered object; the engine's error before o_joystick_register has run.
engine::Value o_joystick_object();

}  // namespace skirmada
