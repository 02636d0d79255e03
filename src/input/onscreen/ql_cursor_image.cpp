/*
 * Builds one image of a pointer's stack, makes its draw callable by name, and moves and draws it.
 * The position in x and y is eased in unscaled GUI pixels, and the pointer's scale is applied only
 * when the drawing point is worked out, so a change of that scale does not disturb the easing.
 */
#include "src/input/onscreen/ql_cursor_image.h"

#include <string>

#include "engine/core/error.h"
#include "engine/core/method.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"
#include "src/core/lists/exists.h"
#include "src/graphics/easing.h"
#include "src/graphics/sprite_drawing.h"
#include "src/input/actions/cursor.h"

namespace skirmada {

using namespace engine;

const StructType& QlCursorImage::type_info() {
  static const StructType t(
      "QlCursorImage", nullptr,
      {ENGINE_FIELD(QlCursorImage, sprite), ENGINE_FIELD(QlCursorImage, subimage),
       ENGINE_FIELD(QlCursorImage, xoffset), ENGINE_FIELD(QlCursorImage, yoffset),
       ENGINE_FIELD(QlCursorImage, scale), ENGINE_FIELD(QlCursorImage, speed),
       ENGINE_FIELD(QlCursorImage, rotation), ENGINE_FIELD(QlCursorImage, color),
       ENGINE_FIELD(QlCursorImage, centered), ENGINE_FIELD(QlCursorImage, x),
       ENGINE_FIELD(QlCursorImage, y)},
      struct_factory<QlCursorImage>);
  // The initialiser of a function-local static runs once, so draw is added to the statics a single
  // time, after t exists and before the first caller gets it.
  static const bool with_methods = [] {
    t.statics().set("draw", function_create("draw", [](const Value& self, Args a) -> Value {
                      QlCursorImage* image = struct_cast<QlCursorImage>(self);
                      // A self of another type casts to null, so a wrongly bound draw stops with
                      // an error instead of going through a null pointer.
                      if (!image) runtime_error("draw :: self is not a QlCursorImage");
                      image->draw(real(arg(a, 0)), real(arg(a, 1)), real(arg(a, 2)),
                                  real(arg(a, 3)), real(arg(a, 4)));
                      return undefined;
                    }));
    return true;
  }();
  (void)with_methods;
  return t;
}

QlCursorImage::QlCursorImage() : Struct(type_info()) {}

QlCursorImage::QlCursorImage(const Value& player, const Value& sprite_, const Value& subimage_,
                             const Value& xoffset_, const Value& yoffset_, const Value& scale_,
                             const Value& speed_, const Value& rotation_, const Value& color_,
                             const Value& centered_)
    : QlCursorImage() {
  sprite = sprite_;
  subimage = undefined_default(subimage_, 0);
  xoffset = undefined_default(xoffset_, 0);
  yoffset = undefined_default(yoffset_, 0);
  scale = undefined_default(scale_, 1);
  speed = undefined_default(speed_, 1);
  rotation = undefined_default(rotation_, 0);
  color = undefined_default(color_, c_white);
  centered = undefined_default(centered_, false);
  // Starting on the pointer rather than at the default 0 keeps a slowly following image from
  // sliding in from the corner on its first draws.
  x = cursor_x(player) + xoffset;
  y = cursor_y(player) + yoffset;
}

void QlCursorImage::draw(double s, double r, double alpha, double px, double py) {
  const double rate = real(speed);
  x = lerp_realtime(real(x), px + real(xoffset), rate);
  y = lerp_realtime(real(y), py + real(yoffset), rate);
  // Scales the image's distance from the pointer: with px 100, x 90 and s 2 the drawing point is
  // 100 + (90 - 100) * 2 = 80, while x itself stays 90.
  const double dx = px + (real(x) - px) * s;
  const double dy = py + (real(y) - py) * s;
  const double ds = real(scale) * s;
  const double angle = real(rotation) + r;
  if (static_cast<bool>(centered)) {
    draw_sprite_centered_ext(sprite, subimage, dx, dy, ds, ds, angle, real(color), alpha, false);
  } else {
    draw_sprite_ext(sprite, real(subimage), dx, dy, ds, ds, angle, real(color), alpha);
  }
}

}  // namespace skirmada
