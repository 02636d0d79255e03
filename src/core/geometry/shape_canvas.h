#pragma once
// Where the shape helpers (bounds and rectangles) draw: the draw alpha and the four primitives
// they use, behind one replaceable interface.
//
// The default canvas forwards to the engine's draw_set_alpha, draw_get_alpha,
// draw_rectangle_colour, draw_roundrect_colour_ext, draw_line_width_colour and
// draw_triangle_colour. Tests install a recording canvas to see what was drawn.

namespace skirmada {

class ShapeCanvas {
 public:
  virtual ~ShapeCanvas() = default;
  virtual void set_alpha(double alpha) { alpha_ = alpha; }
  virtual double get_alpha() const { return alpha_; }
  // A rectangle with one colour per corner (top-left, top-right, bottom-right, bottom-left),
  // only its border when outline is true.
  virtual void rectangle_colour(double /*x1*/, double /*y1*/, double /*x2*/, double /*y2*/,
                                double /*c1*/, double /*c2*/, double /*c3*/, double /*c4*/,
                                bool /*outline*/) {}
  // A rectangle with rounded corners of the given radii, colours from its centre to its edge.
  virtual void roundrect_colour_ext(double /*x1*/, double /*y1*/, double /*x2*/, double /*y2*/,
                                    double /*xradius*/, double /*yradius*/, double /*c1*/,
                                    double /*c2*/, bool /*outline*/) {}
  // A line of the given width, centred on its path and flush with its end points.
  virtual void line_width_colour(double /*x1*/, double /*y1*/, double /*x2*/, double /*y2*/,
                                 double /*width*/, double /*c1*/, double /*c2*/) {}
  virtual void triangle_colour(double /*x1*/, double /*y1*/, double /*x2*/, double /*y2*/,
                               double /*x3*/, double /*y3*/, double /*c1*/, double /*c2*/,
                               double /*c3*/, bool /*outline*/) {}

 private:
  double alpha_ = 1;
};

// The canvas in use.
ShapeCanvas& shape_canvas();
// Installs a canvas (nullptr restores the default); the canvas must outlive its use.
void shape_canvas_set(ShapeCanvas* canvas);

}  // namespace skirmada
