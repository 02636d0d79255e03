#pragma once
// The main menu's drifting discs and its hit impacts.
//
// MainMenuCircle: a dark backdrop disc that drifts across its frame, grows over 3 seconds, holds
// (wobbling slowly, swelling to 1.2 on every beat of the menu music), shrinks over its last 3
// seconds and comes back somewhere else. MainMenuRedCircle: a disc centred on the right edge of
// its frame that drifts up or down, making the scalloped edge of the menu's left panel; the
// colour is the panel's, fixed when the disc is made. Both advance inside `draw`(frame): a disc
// moves once for each time its frame is drawn, and stands still while it is not. Positions are
// fractions of the frame's drawn edge box, radii GUI pixels, speeds box fractions per second.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class TrellaneBox;

// The box a frame is drawn in this frame: its visual's edge box, else its own; null for a value
// that is no frame.
const TrellaneBox* _mainmenu_drawn_edge(const engine::Value& frame);

class MainMenuCircle : public engine::Struct {
 public:
  engine::Value radius, x, y, xspeed, yspeed, lifetime, timer, pulse_timer = 0, color, draw;
  MainMenuCircle();
  static const engine::StructType& type_info();
  // One frame of the disc inside the frame's edge box: fade, wobble, beat swell, respawn, move,
  // draw, then wrap by the full radius (seen from the next frame on).
  engine::Value _draw(engine::Args args);
};

class MainMenuRedCircle : public engine::Struct {
 public:
  engine::Value radius, y, yspeed, disappears, lifetime, timer, color, draw;
  // Every argument is optional (undefined takes its default): y random(1), yspeed a random
  // 0.02 to 0.04 either way, radius random 80 to 150, disappears true.
  explicit MainMenuRedCircle(const engine::Value& y = engine::undefined,
                             const engine::Value& yspeed = engine::undefined,
                             const engine::Value& radius = engine::undefined,
                             const engine::Value& disappears = engine::undefined);
  static const engine::StructType& type_info();
  // One frame of the disc on the right edge of the frame's edge box; a disappearing disc's
  // timer runs at twice the frame's seconds. Wraps only in its direction of travel.
  engine::Value _draw(engine::Args args);
};

// A custom renderer {circles: 100 new MainMenuCircle records, draw}: its draw fills black from
// the frame's left edge to past the GUI's right and bottom edges (and 10 px above the top),
// then draws every circle in array order.
engine::Value mainmenu_black_circles_renderer();

// One impact effect at room position (x, y), drawn z pixels above it at the given size factor,
// with a fresh random rotation and a life of 0.25 s.
void mainmenu_impact_spawn(const engine::Value& x, const engine::Value& y, const engine::Value& z,
                           const engine::Value& scale);

}  // namespace skirmada
