/*
 * Moves and draws the discs on both halves of the main menu and spawns its impact effects. Each
 * disc keeps its own position and timers, and its _draw does a whole frame's work: it finds the
 * frame's box, advances the timers by the UI clock, works out a size factor, draws, and wraps the
 * position for the next frame. Positions are turned into pixels only for drawing and wrapping, so
 * the discs follow a box that changes size.
 */
#include "src/screens/mainmenu_backdrop.h"

#include <algorithm>
#include <cmath>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"
#include "engine/world/instance.h"
#include "src/core/instances/instance_create.h"
#include "src/graphics/color_functions.h"
#include "src/graphics/easing_sf.h"
#include "src/graphics/resolution.h"
#include "src/screens/mainmenu.h"
#include "src/screens/mainmenu_fighters.h"
#include "src/startup/game_globals.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/renderers/trellane_visual.h"
#include "src/ui_kit/background_renderer.h"

namespace skirmada {

using namespace engine;

namespace {

// Lifetimes are at least 10 seconds, so growing in and shrinking away, 3 timer seconds each, never
// overlap.
constexpr double kFadeSeconds = 3;
// As long as the "pulse" animator of the title in mainmenu.cpp, so the logo and the discs swell
// for the same time.
constexpr double kPulseSeconds = 0.2;

double frame_seconds() { return real(TRELLANEFRAMES->seconds_delta); }

const Value& circle_sprite() {
  static const Value s = asset_get_index("sp_circle");
  return s;
}

void draw_disc(double px, double py, double diameter, double color) {
  const Value& s = circle_sprite();
  const double k = diameter / sprite_get_width(s);
  draw_sprite_ext(s, 0, px, py, k, k, 0, color, 1);
}

// A random speed of 0.02 to 0.04 either way; the magnitude is drawn before the sign.
double drift_speed() {
  const double magnitude = random_range(0.02, 0.04);
  return magnitude * real(choose({-1, 1}));
}

}  // namespace

const TrellaneBox* _mainmenu_drawn_edge(const Value& frame) {
  const Trellane* f = struct_cast<Trellane>(frame);
  if (!f) return nullptr;
  // A visual without an edge box falls through to the frame's own. The pointer is borrowed from
  // the frame's data, so callers use it within the current draw and do not keep it.
  if (const TrellaneVisual* v = struct_cast<TrellaneVisual>(f->visual)) {
    if (const TrellaneBox* e = struct_cast<TrellaneBox>(v->edge)) return e;
  }
  return struct_cast<TrellaneBox>(f->edge);
}

const StructType& MainMenuCircle::type_info() {
  static const StructType t(
      "MainMenuCircle", nullptr,
      {ENGINE_FIELD(MainMenuCircle, radius), ENGINE_FIELD(MainMenuCircle, x),
       ENGINE_FIELD(MainMenuCircle, y), ENGINE_FIELD(MainMenuCircle, xspeed),
       ENGINE_FIELD(MainMenuCircle, yspeed), ENGINE_FIELD(MainMenuCircle, lifetime),
       ENGINE_FIELD(MainMenuCircle, timer), ENGINE_FIELD(MainMenuCircle, pulse_timer),
       ENGINE_FIELD(MainMenuCircle, color), ENGINE_FIELD(MainMenuCircle, draw)},
      struct_factory<MainMenuCircle>);
  return t;
}

MainMenuCircle::MainMenuCircle() : Struct(type_info()) {
  radius = random_range(100, 300);
  x = random(1);
  y = random(1);
  xspeed = drift_speed() * 2;
  yspeed = drift_speed() * 2;
  lifetime = random_range(10, 20);
  // Starts at a random point of its life, so the discs do not all grow and shrink together.
  timer = random(real(lifetime));
  pulse_timer = 0;
  color = choose({0, gray(15), gray(25)});
  draw = bind_method<&MainMenuCircle::_draw>(this);
}

Value MainMenuCircle::_draw(Args args) {
  const TrellaneBox* edge = _mainmenu_drawn_edge(args.empty() ? Value() : args[0]);
  if (!edge) return undefined;
  const double dt = frame_seconds();
  const Value x_before = x, y_before = y;
  const double life = real(lifetime);
  double t = std::min(real(timer) + dt, life);
  timer = t;
  // A size factor, not an opacity: with a lifetime of 12, t = 1.5 gives 0.5 and t = 11 gives 1 /
  // 3.
  double a = 1;
  if (t < kFadeSeconds) {
    a = t / kFadeSeconds;
  } else if (t > life - kFadeSeconds) {
    a = std::max(0.0, (life - t) / kFadeSeconds);
  }
  a *= 0.95 + 0.05 * std::sin(t);
  if (static_cast<bool>(MAINMENU_PULSED_THIS_FRAME)) pulse_timer = kPulseSeconds;
  const double pulse = real(pulse_timer);
  if (pulse > 0) {
    // The beat's own frame gets the full 1.2, since the timer is lowered afterwards. With 0.1
    // seconds left the ease has reached 0.875 and the factor is 1.2 - 0.2 * 0.875 = 1.025.
    a *= ease_out_cubic_sf(1.2, 1, 1 - pulse / kPulseSeconds);
    pulse_timer = std::max(0.0, pulse - dt);
  }
  // The size factor is 0 here, so the jump to a new place cannot be seen. Radius, speeds, lifetime
  // and colour stay the same.
  if (t >= life) {
    timer = 0;
    x = random(1);
    y = random(1);
  }
  x += xspeed * dt;
  y += yspeed * dt;
  const double left = real(edge->left), top = real(edge->top);
  const double width = real(edge->width), height = real(edge->height);
  const double r = real(radius);
  double px = left + real(x) * width;
  double py = top + real(y) * height;
  draw_disc(px, py, 2 * r * a, real(color));
  // Wrapping by the full radius hides the jump on both sides. In a box from 960 to 1920, a disc of
  // radius 200 that passes 2120 goes to 760, stored as -200 / 960 = -0.208, so fractions outside 0
  // to 1 are normal.
  if (px > real(edge->right) + r) {
    px = left - r;
  } else if (px < left - r) {
    px = real(edge->right) + r;
  }
  if (py > real(edge->bottom) + r) {
    py = top - r;
  } else if (py < top - r) {
    py = real(edge->bottom) + r;
  }
  // A box without extent on an axis gives no fraction: the disc keeps its place on that axis.
  x = width != 0 ? Value((px - left) / width) : x_before;
  y = height != 0 ? Value((py - top) / height) : y_before;
  return undefined;
}

const StructType& MainMenuRedCircle::type_info() {
  static const StructType t(
      "MainMenuRedCircle", nullptr,
      {ENGINE_FIELD(MainMenuRedCircle, radius), ENGINE_FIELD(MainMenuRedCircle, y),
       ENGINE_FIELD(MainMenuRedCircle, yspeed), ENGINE_FIELD(MainMenuRedCircle, disappears),
       ENGINE_FIELD(MainMenuRedCircle, lifetime), ENGINE_FIELD(MainMenuRedCircle, timer),
       ENGINE_FIELD(MainMenuRedCircle, color), ENGINE_FIELD(MainMenuRedCircle, draw)},
      struct_factory<MainMenuRedCircle>);
  return t;
}

MainMenuRedCircle::MainMenuRedCircle(const Value& y_, const Value& yspeed_, const Value& radius_,
                                     const Value& disappears_)
    : Struct(type_info()) {
  radius = radius_.is_undefined() ? Value(random_range(80, 150)) : radius_;
  y = y_.is_undefined() ? Value(random(1)) : y_;
  yspeed = yspeed_.is_undefined() ? Value(drift_speed()) : yspeed_;
  // Tests for undefined rather than for a false value, so the explicit false from
  // left_panel_create is kept.
  disappears = disappears_.is_undefined() ? Value(true) : disappears_;
  lifetime = random_range(10, 20);
  timer = random(real(lifetime));
  color = static_cast<bool>(DARK_UI_MODE) ? 4276545 : 2883781;
  draw = bind_method<&MainMenuRedCircle::_draw>(this);
}

Value MainMenuRedCircle::_draw(Args args) {
  const TrellaneBox* edge = _mainmenu_drawn_edge(args.empty() ? Value() : args[0]);
  if (!edge) return undefined;
  const double dt = frame_seconds();
  const Value y_before = y;
  timer += dt;
  double a = 1;
  if (static_cast<bool>(disappears)) {
    const double life = real(lifetime);
    // Adds the frame's seconds for the second time in this call, so a lifetime of 10 to 20 passes
    // in 5 to 10 real seconds and each fade in 1.5.
    const double t = std::min(real(timer) + dt, life);
    timer = t;
    if (t < kFadeSeconds) {
      a = ease_out_cubic_sf(0, 1, t / kFadeSeconds);
    } else if (t > life - kFadeSeconds) {
      a = std::max(0.0, (life - t) / kFadeSeconds);
    }
    // The disc grows again at the height it has reached, since y is not drawn anew.
    if (t >= life) timer = 0;
  }
  a *= 0.9 + 0.1 * std::sin(real(timer));
  y += yspeed * dt;
  const double top = real(edge->top), height = real(edge->height);
  const double r = real(radius), speed = real(yspeed);
  // One half of the disc merges with the panel's fill of the same colour and the other half bulges
  // out, which makes the scallops.
  const double px = real(edge->right);
  double py = top + real(y) * height;
  draw_disc(px, py, 2 * r * a, real(color));
  // The direction test matters for discs that start outside the box. In a panel 1080 high the
  // first fixed disc starts 77 pixels above the top; with a radius of 60 it would count as past
  // that edge and be thrown to the bottom, were its downward speed not checked.
  if (py > real(edge->bottom) + r && speed > 0) {
    py -= height + 2 * r;
  } else if (py < top - r && speed < 0) {
    py += height + 2 * r;
  }
  y = height != 0 ? Value((py - top) / height) : y_before;
  return undefined;
}

// The discs are made once per call and kept in the renderer's struct, so their state lasts from
// one draw to the next.
Value mainmenu_black_circles_renderer() {
  const Value circles = array_create(0);
  for (int i = 0; i < 100; ++i) array_push(circles, Value(struct_new<MainMenuCircle>()));
  return ui_kit_custom_renderer(struct_create({{"circles", circles}}),
                                [](const Value& self, Args args) -> Value {
                                  const Value frame = args.empty() ? Value() : args[0];
                                  const TrellaneBox* edge = _mainmenu_drawn_edge(frame);
                                  if (!edge) return undefined;
                                  draw_rectangle_color(real(edge->left), -10, GUIWIDTH + 10,
                                                       GUIHEIGHT + 10, 0, 0, 0, 0, false);
                                  const Value list = self["circles"];
                                  const Value draw_args[] = {frame};
                                  for (size_t i = 0; i < array_length(list); ++i) {
                                    const Value c = list.at(static_cast<int64_t>(i));
                                    if (MainMenuCircle* circle = struct_cast<MainMenuCircle>(c)) {
                                      circle->_draw(Args(draw_args, 1));
                                    } else {
                                      method_call(c["draw"], Args(draw_args, 1));
                                    }
                                  }
                                  return undefined;
                                });
}

void mainmenu_impact_spawn(const Value& x, const Value& y, const Value& z, const Value& scale) {
  const Value id = instance_create(x, y, eff_mainmenu_impact_object());
  eff_mainmenu_impact* impact = instance_get<eff_mainmenu_impact>(id);
  if (!impact) return;
  // These fields are set after instance_create has returned, so the effect's creation code cannot
  // rely on them.
  impact->rotation = random(360);
  impact->maxtime = 0.25;
  impact->scale = scale;
  impact->z = z;
}

}  // namespace skirmada
