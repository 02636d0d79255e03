#include "src/core/geometry/shape_canvas.h"

#include "engine/graphics/draw.h"

namespace skirmada {

namespace {

// The engine's own drawing built-ins.
class EngineCanvas : public ShapeCanvas {
 public:
  void set_alpha(double alpha) override { engine::draw_set_alpha(alpha); }
  double get_alpha() const override { return engine::draw_get_alpha(); }
  void rectangle_colour(double x1, double y1, double x2, double y2, double c1, double c2, double c3,
                        double c4, bool outline) override {
    engine::draw_rectangle_colour(x1, y1, x2, y2, c1, c2, c3, c4, outline);
  }
  void roundrect_colour_ext(double x1, double y1, double x2, double y2, double xradius,
                            double yradius, double c1, double c2, bool outline) override {
    engine::draw_roundrect_colour_ext(x1, y1, x2, y2, xradius, yradius, c1, c2, outline);
  }
  void line_width_colour(double x1, double y1, double x2, double y2, double width, double c1,
                         double c2) override {
    engine::draw_line_width_colour(x1, y1, x2, y2, width, c1, c2);
  }
  void triangle_colour(double x1, double y1, double x2, double y2, double x3, double y3, double c1,
                       double c2, double c3, bool outline) override {
    engine::draw_triangle_colour(x1, y1, x2, y2, x3, y3, c1, c2, c3, outline);
  }
};

ShapeCanvas& default_canvas() {
  static EngineCanvas canvas;
  return canvas;
}

ShapeCanvas* current = nullptr;

}  // namespace

ShapeCanvas& shape_canvas() { return current ? *current : default_canvas(); }

void shape_canvas_set(ShapeCanvas* canvas) { current = canvas; }

}  // namespace skirmada
