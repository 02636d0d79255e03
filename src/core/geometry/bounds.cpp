#include "src/core/geometry/bounds.h"

#include "engine/core/error.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "src/core/geometry/shape_canvas.h"

using namespace engine;

namespace skirmada {

namespace {

constexpr const char* kFields[] = {"left",    "xcenter", "right", "top",
                                   "ycenter", "bottom",  "width", "height"};

void reset_fields(const Value& box) {
  for (const char* name : kFields) box.set(name, undefined);
}

// The engine's with over a struct: the body runs once for a struct and not at all otherwise.
template <class F>
void with_struct(const Value& scope, F&& body) {
  if (scope.is_struct_value()) body(scope);
}

}  // namespace

const StructType& Bounds::type_info() {
  static const StructType t(
      "Bounds", nullptr,
      {ENGINE_FIELD(Bounds, left), ENGINE_FIELD(Bounds, xcenter), ENGINE_FIELD(Bounds, right),
       ENGINE_FIELD(Bounds, top), ENGINE_FIELD(Bounds, ycenter), ENGINE_FIELD(Bounds, bottom),
       ENGINE_FIELD(Bounds, width), ENGINE_FIELD(Bounds, height)},
      struct_factory<Bounds>);
  return t;
}

void Bounds::reset() {
  left = xcenter = right = top = ycenter = bottom = width = height = undefined;
}

Value bounds_create() {
  Value box(struct_new<Bounds>());
  box.set("reset", method(box, [](const Value& self, Args) {
            reset_fields(self);
            return undefined;
          }));
  return box;
}

Value bounds_get(const Value& x, const Value& y, const Value& width, const Value& height) {
  Value box = bounds_create();
  bounds_add_point(box, x, y, width, height);
  return box;
}

void bounds_add_point(const Value& bounds, const Value& x, const Value& y, const Value& width,
                      const Value& height) {
  const Value w = is_undefined(width) ? Value(0) : width;
  const Value h = is_undefined(height) ? Value(0) : height;
  with_struct(bounds, [&](const Value& box) {
    const Value hw = w * Value(0.5);
    const Value hh = h * Value(0.5);
    if (is_undefined(box["width"])) {
      box.set("left", x - hw);
      box.set("right", x + hw);
      box.set("top", y - hh);
      box.set("bottom", y + hh);
    } else {
      box.set("left", engine::min({box["left"].real(), (x - hw).real()}));
      box.set("right", engine::max({box["right"].real(), (x + hw).real()}));
      box.set("top", engine::min({box["top"].real(), (y - hh).real()}));
      box.set("bottom", engine::max({box["bottom"].real(), (y + hh).real()}));
    }
    box.set("xcenter", mean({box["left"].real(), box["right"].real()}));
    box.set("ycenter", mean({box["top"].real(), box["bottom"].real()}));
    box.set("width", engine::abs((box["right"] - box["left"]).real()));
    box.set("height", engine::abs((box["bottom"] - box["top"]).real()));
  });
}

bool point_in_bounds(const Value& x, const Value& y, const Value& bounds) {
  if (!is_struct(bounds)) {
    runtime_error("unable to read the field xcenter of " + std::string(typeof_(bounds)));
  }
  if (is_undefined(bounds["xcenter"])) return false;
  return point_in_rectangle(x.real(), y.real(), bounds["left"].real(), bounds["top"].real(),
                            bounds["right"].real(), bounds["bottom"].real());
}

void bounds_draw(const Value& bounds, const Value& colour, const Value& alpha, const Value& outline,
                 const Value& offset) {
  with_struct(bounds, [&](const Value& box) {
    ShapeCanvas& canvas = shape_canvas();
    canvas.set_alpha(alpha.real());
    const double c = colour.real();
    canvas.rectangle_colour((box["left"] - offset).real(), (box["top"] - offset).real(),
                            (box["right"] + offset).real(), (box["bottom"] + offset).real(), c, c,
                            c, c, static_cast<bool>(outline));
    canvas.set_alpha(1);
  });
}

void bounds_draw_rounded(const Value& bounds, const Value& colour, const Value& alpha,
                         const Value& outline, const Value& offset, const Value& radius) {
  with_struct(bounds, [&](const Value& box) {
    ShapeCanvas& canvas = shape_canvas();
    canvas.set_alpha(alpha.real());
    const double c = colour.real();
    const double r = radius.real();
    canvas.roundrect_colour_ext((box["left"] - offset).real(), (box["top"] - offset).real(),
                                (box["right"] + offset).real(), (box["bottom"] + offset).real(), r,
                                r, c, c, static_cast<bool>(outline));
    canvas.set_alpha(1);
  });
}

}  // namespace skirmada
