/*
 * Turns drawing calls into coloured triangles and hands them to the renderer, and packs and
 * unpacks the colours they use. The shape functions compute corner points, append vertices and
 * triangle indices to scratch buffers shared by the whole program, and end with a flush that
 * submits and empties them, so one shape's triangles never mix with the next one's. Primitives are
 * collected separately: begin, then vertices, then end, which turns the list into triangles by its
 * kind. Colour, alpha and curve precision persist between calls, while blending and filtering are
 * held by the renderer. Shapes return before adding geometry when the renderer is not active.
 */
#include "engine/graphics/draw.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/math.h"
#include "engine/graphics/render.h"

namespace engine {

namespace {

constexpr double kPi = 3.14159265358979323846;

// What drawing calls share. The vectors verts and idx hold geometry only between the first add_
// call of a shape and its flush; code that numbers vertices from 0 relies on finding them empty.
// The list prim lasts longer, from draw_primitive_begin to draw_primitive_end, and other shapes
// may be drawn in between without disturbing it.
struct DrawState {
  double colour = c_white;
  double alpha = 1;
  // The least number of segments in a full curve; segments_for raises it for large radii. The
  // setter keeps it a multiple of 4 from 4 to 64.
  double precision = 24;
  // The primitive being built.
  int kind = 0;
  bool building = false;
  // Looked up at draw_primitive_begin_texture and used at draw_primitive_end, so the texture must
  // stay alive between the two.
  Texture* texture = nullptr;
  std::vector<RenderVertex> prim;
  std::vector<RenderVertex> verts;
  std::vector<int> idx;
};

// Created on first use and never deleted, so code that runs during static destruction still finds
// a valid state.
DrawState& ds() {
  static DrawState* s = new DrawState();  // lives as long as the program
  return *s;
}

// Written as !(v > 0) rather than v <= 0 so that NaN also gives 0; converting NaN to int is
// undefined. Fractions are cut off, so 254.9 gives 254.
int clamp_byte(double v) {
  if (!(v > 0)) return 0;
  if (v > 255) return 255;
  return static_cast<int>(v);
}

// An input of make_colour_hsv on the engine's scale, clamped to 0..255 (NaN as 0).
double hsv_input(double v) { return v > 0 ? std::min(v, 255.0) : 0; }

// The low 24 bits of a colour taken as a whole number (toward zero), as two's complement bits:
// a colour whose components spilled, a negative one or one past the range of a 64-bit integer
// still gives its three bytes, and one that is not a number gives black.
int64_t colour_bits(double col) {
  if (!std::isfinite(col)) return 0;
  // The remainder is taken while the value is still a double, because a cast to int64_t would be
  // undefined for a value outside its range. For -1, fmod gives -1 and adding 16777216 gives
  // 16777215, whose three bytes are all 255.
  double low = std::fmod(std::trunc(col), 16777216.0);
  if (low < 0) low += 16777216.0;
  return static_cast<int64_t>(low);
}

// Positions stay in drawing coordinates and are narrowed to float only here. Untextured shapes
// leave u and v at 0.
RenderVertex vert(double x, double y, double col, double alpha, double u = 0, double v = 0) {
  RenderVertex p;
  p.x = static_cast<float>(x);
  p.y = static_cast<float>(y);
  render_colour_bytes(col, alpha, p.r, p.g, p.b, p.a);
  p.u = static_cast<float>(u);
  p.v = static_cast<float>(v);
  return p;
}

// Segments for a curve of the given radius (in drawing units) over a whole turn.
int segments_for(double radius) {
  const Affine& m = render_transform();
  // The square root of the determinant's size is the average scale of the transform, so a circle
  // that is drawn enlarged gets more segments and one drawn small gets fewer.
  double scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
  double px = std::fabs(radius) * scale;
  // One segment for about every 6 target pixels of circumference. At scale 1 a radius of 100 gives
  // ceil(628.3 / 6) = 105 segments; a radius of 10 gives 11, which the default precision then
  // raises to 24.
  int n = static_cast<int>(std::ceil(2 * kPi * px / 6.0));
  n = std::max(n, static_cast<int>(ds().precision));
  n = std::min(n, 512);
  return std::max(n, 4);
}

// Ends a shape: submits what the add_ functions collected, with one texture for the whole batch.
// Clearing keeps the vectors' capacity, so later shapes seldom allocate. With nothing collected
// the renderer is not called.
void flush(Texture* tex = nullptr) {
  DrawState& s = ds();
  if (!s.verts.empty()) {
    render_geometry(tex, s.verts.data(), static_cast<int>(s.verts.size()),
                    s.idx.empty() ? nullptr : s.idx.data(), static_cast<int>(s.idx.size()));
  }
  s.verts.clear();
  s.idx.clear();
}

// Takes indices as add_vert returned them. They count from the last flush and mean nothing after
// the next one.
void add_tri(int a, int b, int c) {
  auto& idx = ds().idx;
  idx.push_back(a);
  idx.push_back(b);
  idx.push_back(c);
}

int add_vert(const RenderVertex& v) {
  auto& verts = ds().verts;
  verts.push_back(v);
  return static_cast<int>(verts.size()) - 1;
}

// A quad of four corners in order around it.
void add_quad(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c,
              const RenderVertex& d) {
  // Split along the diagonal from a to c, so the corners must go round the quad in either
  // direction; a crossed order would draw a bow tie.
  int i0 = add_vert(a), i1 = add_vert(b), i2 = add_vert(c), i3 = add_vert(d);
  add_tri(i0, i1, i2);
  add_tri(i0, i2, i3);
}

// A thin segment on the software renderer, whose triangle filling loses most of a slanted
// quad one or two pixels wide: one rectangle of target pixels per step along the longer axis,
// as a line-drawing routine lights them. Only for transforms without rotation; false otherwise.
bool add_thin_segment(double x1, double y1, double x2, double y2, double width, double c1,
                      double c2, double alpha) {
  const Affine& m = render_transform();
  // Without rotation or shear, x and y can be converted back separately by dividing by a and d,
  // which therefore must not be 0. Each refusal comes before any vertex is added, so the caller
  // can still draw the segment as a plain quad.
  if (m.b != 0 || m.c != 0 || m.a == 0 || m.d == 0) return false;
  double ax, ay, bx, by;
  m.apply(x1, y1, ax, ay);
  m.apply(x2, y2, bx, by);
  double dev_w = width * std::sqrt(std::fabs(m.a * m.d));
  if (dev_w > 2.5) return false;
  // From 1 to 3 pixels after the limit above: 1.4 gives 1, 1.5 gives 2 and 2.5 gives 3.
  int thick = std::max(1, static_cast<int>(std::lround(dev_w)));
  double dx = bx - ax, dy = by - ay;
  // Stepping along the longer axis moves the other coordinate by at most about a pixel per step,
  // so a slanted line has no gaps.
  bool steep = std::fabs(dy) > std::fabs(dx);
  double len = std::max(std::fabs(dx), std::fabs(dy));
  // A segment of no length still gets one step and so one lit spot.
  int steps = std::max(1, static_cast<int>(std::lround(len)));
  // Each step costs a quad; beyond this many the segment falls back to a single one.
  if (steps > 20000) return false;
  double inv_a = 1 / m.a, inv_d = 1 / m.d;
  for (int k = 0; k < steps; ++k) {
    // Sampled at the middle of the step, so the colours mix evenly from both ends and neither
    // end's pure colour is favoured.
    double t = (k + 0.5) / steps;
    double px = ax + dx * t, py = ay + dy * t;
    double col = merge_colour(c1, c2, t);
    // The pixels whose centres lie nearest the line at this step.
    double left, top, w, h;
    if (steep) {
      // Centres the thickness on the line. With px = 10.5 and a thickness of 1 the result is 10,
      // the pixel from 10 to 11 whose centre is 10.5.
      left = std::floor(px - thick / 2.0 + 0.5);
      top = std::floor(py);
      w = thick;
      h = 1;
    } else {
      left = std::floor(px);
      top = std::floor(py - thick / 2.0 + 0.5);
      w = 1;
      h = thick;
    }
    // Back to drawing coordinates.
    double l = (left - m.tx) * inv_a, tp = (top - m.ty) * inv_d;
    // The rectangle was chosen in whole target pixels; undoing the transform here lets its edges
    // fall on those pixel borders again when the transform is applied. A negative scale swaps left
    // and right, but the corners still go round the quad.
    double r = (left + w - m.tx) * inv_a, b = (top + h - m.ty) * inv_d;
    add_quad(vert(l, tp, col, alpha), vert(r, tp, col, alpha), vert(r, b, col, alpha),
             vert(l, b, col, alpha));
  }
  return true;
}

// A segment of the given width between two points, each end in its own colour.
void add_segment(double x1, double y1, double x2, double y2, double width, double c1, double c2,
                 double alpha) {
  // The thin version runs only on the software renderer, and when it returns true it has already
  // added its geometry, so nothing more may be added.
  if (render_is_software() && add_thin_segment(x1, y1, x2, y2, width, c1, c2, alpha)) return;
  double dx = x2 - x1, dy = y2 - y1;
  double len = std::sqrt(dx * dx + dy * dy);
  // Without a length there is no direction and the division below would give NaN. A square of the
  // line's width around the point stands in: width 1 at (5.5, 5.5) covers exactly the pixel from 5
  // to 6.
  if (len == 0) {
    double h = width / 2;
    add_quad(vert(x1 - h, y1 - h, c1, alpha), vert(x1 + h, y1 - h, c1, alpha),
             vert(x1 + h, y1 + h, c1, alpha), vert(x1 - h, y1 + h, c1, alpha));
    return;
  }
  // The vector across the line, half the width long. From (0, 0) to (10, 0) with width 2 it is (0,
  // 1), so the quad reaches from y = 1 to y = -1.
  double nx = -dy / len * width / 2, ny = dx / len * width / 2;
  add_quad(vert(x1 + nx, y1 + ny, c1, alpha), vert(x2 + nx, y2 + ny, c2, alpha),
           vert(x2 - nx, y2 - ny, c2, alpha), vert(x1 - nx, y1 - ny, c1, alpha));
}

// The outline of a closed polygon as segments of width 1 through the given points.
void add_outline(const std::vector<std::pair<double, double>>& pts, double col, double alpha) {
  size_t n = pts.size();
  for (size_t k = 0; k < n; ++k) {
    const auto& a = pts[k];
    // The modulo joins the last point back to the first, so the list must not repeat its first
    // point to close the shape.
    const auto& b = pts[(k + 1) % n];
    add_segment(a.first, a.second, b.first, b.second, 1, col, col, alpha);
  }
}

// Points of an ellipse centred on (cx, cy) with radii rx, ry.
std::vector<std::pair<double, double>> ellipse_points(double cx, double cy, double rx, double ry) {
  // The larger radius decides, so the long side of a flat ellipse stays smooth.
  int n = segments_for(std::max(std::fabs(rx), std::fabs(ry)));
  std::vector<std::pair<double, double>> pts;
  pts.reserve(static_cast<size_t>(n));
  for (int k = 0; k < n; ++k) {
    // Stops one step short of the full turn; add_outline and add_fan close the ring themselves.
    double t = 2 * kPi * k / n;
    pts.emplace_back(cx + rx * std::cos(t), cy + ry * std::sin(t));
  }
  return pts;
}

// A fan from the centre, centre colour c1 and rim colour c2.
void add_fan(double cx, double cy, const std::vector<std::pair<double, double>>& pts, double c1,
             double c2, double alpha) {
  // The centre is stored once and shared by each triangle. The result is right only if straight
  // lines from the centre reach the whole rim without leaving the shape, as they do in ellipses
  // and rounded rectangles.
  int centre = add_vert(vert(cx, cy, c1, alpha));
  int first = -1, prev = -1;
  for (const auto& p : pts) {
    int i = add_vert(vert(p.first, p.second, c2, alpha));
    if (prev >= 0) add_tri(centre, prev, i);
    if (first < 0) first = i;
    prev = i;
  }
  // The closing triangle. Rim points 0 to 3 give (c, 0, 1), (c, 1, 2), (c, 2, 3) and here (c, 3,
  // 0). A single rim point is left without a triangle.
  if (prev >= 0 && first >= 0 && prev != first) add_tri(centre, prev, first);
}

// An outline is drawn wholly in c2, the rim colour; c1 matters only for the filled form.
void ellipse(double cx, double cy, double rx, double ry, double c1, double c2, bool outline) {
  if (!render_active()) return;
  double a = ds().alpha;
  if (outline) {
    // Through pixel centres, as lines are.
    add_outline(ellipse_points(cx + 0.5, cy + 0.5, rx, ry), c2, a);
  } else {
    add_fan(cx, cy, ellipse_points(cx, cy, rx, ry), c1, c2, a);
  }
  flush();
}

// Corners may come in any order. As with the ellipse, the outline uses only c2, while the fill
// blends from c1 at the centre to c2 at the rim.
void roundrect(double x1, double y1, double x2, double y2, double rx, double ry, double c1,
               double c2, bool outline) {
  if (!render_active()) return;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  double a = ds().alpha;
  // Filled shapes cover the corner pixels inclusively; outlines run through pixel centres.
  double l = x1, t = y1, r = x2 + 1, b = y2 + 1;
  if (outline) {
    l = x1 + 0.5;
    t = y1 + 0.5;
    r = x2 + 0.5;
    b = y2 + 0.5;
  }
  // Limits each radius to half its side so that opposite corners meet instead of crossing. A
  // filled shape from x = 0 to 9 is 10 wide, so a radius of 10 becomes 5.
  rx = std::min(std::fabs(rx), (r - l) / 2);
  ry = std::min(std::fabs(ry), (b - t) / 2);
  // A quarter of a whole turn's segments for each corner: with the default precision and a small
  // radius, 24 / 4 = 6 segments and so 7 points.
  int quarter = std::max(2, segments_for(std::max(rx, ry)) / 4);
  std::vector<std::pair<double, double>> pts;
  // Adds one corner arc with both of its end points. The straight sides are never added as such;
  // they arise where one arc's last point is joined to the next arc's first.
  auto corner = [&](double cx, double cy, double start) {
    for (int k = 0; k <= quarter; ++k) {
      double ang = start + (kPi / 2) * k / quarter;
      pts.emplace_back(cx + rx * std::cos(ang), cy + ry * std::sin(ang));
    }
  };
  // Bottom right, bottom left, top left, top right: the arcs must follow each other in the
  // direction of growing angle, or the rim would cross itself.
  corner(r - rx, b - ry, 0);
  corner(l + rx, b - ry, kPi / 2);
  corner(l + rx, t + ry, kPi);
  corner(r - rx, t + ry, 3 * kPi / 2);
  if (outline) {
    add_outline(pts, c2, a);
  } else {
    add_fan((l + r) / 2, (t + b) / 2, pts, c1, c2, a);
  }
  flush();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Colours

double make_colour_rgb(double red, double green, double blue) {
  // Red is the lowest byte: (255, 128, 0) gives 255 + 32768 = 33023. Components are not clamped,
  // so a red of 256 carries over into green; callers here pass values within 0 to 255.
  return red + 256 * green + 65536 * blue;
}

double make_colour_hsv(double hue, double saturation, double value) {
  double h = hsv_input(hue);
  double s = hsv_input(saturation) / 255.0;
  double v = hsv_input(value) / 255.0;
  double hh = h / 255.0 * 6.0;
  // A hue of 255 gives hh = 6, which the remainder turns back into sector 0, so both ends of the
  // scale are red. A hue of 85 lands at 2, where green alone is full.
  int sector = static_cast<int>(std::floor(hh)) % 6;
  double f = hh - std::floor(hh);
  // Within a sector one component stays at v and one at p, while the third either falls along q or
  // rises along t as f goes from 0 to 1.
  double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  double r = v, g = t, b = p;
  switch (sector) {
    case 0:
      r = v, g = t, b = p;
      break;
    case 1:
      r = q, g = v, b = p;
      break;
    case 2:
      r = p, g = v, b = t;
      break;
    case 3:
      r = p, g = q, b = v;
      break;
    case 4:
      r = t, g = p, b = v;
      break;
    default:
      r = v, g = p, b = q;
      break;
  }
  return make_colour_rgb(std::round(r * 255), std::round(g * 255), std::round(b * 255));
}

double merge_colour(double col1, double col2, double amount) {
  // Each component is taken to the nearest whole number, an exact half to the even one. An
  // amount beyond 0..1 saturates the component instead of spilling it into its neighbour.
  auto mix = [amount](double a, double b) {
    // Mixing 0 and 255 by 0.5 gives 127.5 and so 128. Mixing 100 and 200 by 2 gives 300, which is
    // held at 255.
    return clamp_byte(engine::round(a * (1 - amount) + b * amount));
  };
  return make_colour_rgb(mix(colour_get_red(col1), colour_get_red(col2)),
                         mix(colour_get_green(col1), colour_get_green(col2)),
                         mix(colour_get_blue(col1), colour_get_blue(col2)));
}

double colour_get_red(double col) { return colour_bits(col) & 0xFF; }
double colour_get_green(double col) { return (colour_bits(col) >> 8) & 0xFF; }
double colour_get_blue(double col) { return (colour_bits(col) >> 16) & 0xFF; }

double colour_get_hue(double col) {
  double r = colour_get_red(col) / 255, g = colour_get_green(col) / 255,
         b = colour_get_blue(col) / 255;
  double mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
  // Greys have no hue, and the divisions below would be by zero.
  if (d == 0) return 0;
  double h;
  if (mx == r) {
    // Lies between -1 and 1 and is negative when blue exceeds green. Full red and blue without
    // green give -1, which the wrap below turns into 5, a hue of 212.5.
    h = std::fmod((g - b) / d, 6.0);
  } else if (mx == g) {
    h = (b - r) / d + 2;
  } else {
    h = (r - g) / d + 4;
  }
  if (h < 0) h += 6;
  // Back to the scale of make_colour_hsv, but not rounded, so the result can have a fraction.
  return h / 6 * 255;
}

double colour_get_saturation(double col) {
  double mx = std::max({colour_get_red(col), colour_get_green(col), colour_get_blue(col)});
  double mn = std::min({colour_get_red(col), colour_get_green(col), colour_get_blue(col)});
  // Black would divide by zero and counts as unsaturated.
  return mx == 0 ? 0 : (mx - mn) / mx * 255;
}

double colour_get_value(double col) {
  return std::max({colour_get_red(col), colour_get_green(col), colour_get_blue(col)});
}

// ---------------------------------------------------------------------------------------------
// State

void draw_set_colour(double col) { ds().colour = col; }
double draw_get_colour() { return ds().colour; }
void draw_set_alpha(double alpha) {
  // NaN is handled first because std::clamp would let it through.
  ds().alpha = std::isnan(alpha) ? 0 : std::clamp(alpha, 0.0, 1.0);
}
double draw_get_alpha() { return ds().alpha; }
void draw_set_circle_precision(double precision) {
  // Rounded down to a multiple of 4 and then limited: 30 gives 28, 3 gives 4 and 100 gives 64.
  // roundrect splits the count into four equal corners.
  ds().precision = std::clamp(std::floor(precision / 4) * 4, 4.0, 64.0);
}
double draw_get_circle_precision() { return ds().precision; }

void gpu_set_blendmode(double mode) {
  // These factor pairs must match those gpu_get_blendmode compares with, or a mode that was set
  // would not be recognised when read back. Any number other than 1, 2 or 3 sets the normal pair.
  switch (static_cast<int>(mode)) {
    case 1:
      render_set_blend(5, 2);
      break;
    case 2:
      render_set_blend(5, 4);
      break;
    case 3:
      render_set_blend(1, 4);
      break;
    default:
      render_set_blend(5, 6);
      break;
  }
}

void gpu_set_blendmode_ext(double src, double dest) {
  auto f = [](double v) {
    int i = static_cast<int>(v);
    // A factor outside 1 to 11 is replaced by 2 before it reaches the renderer.
    return i < 1 || i > 11 ? 2 : i;
  };
  render_set_blend(f(src), f(dest));
}

// The mode is not stored but recognised from the factor pair, so gpu_set_blendmode_ext(5, 6) also
// reads back as bm_normal. A pair with no named mode gives -1.
double gpu_get_blendmode() {
  int a, b;
  render_get_blend(a, b);
  if (a == 5 && b == 6) return bm_normal;
  if (a == 5 && b == 2) return bm_add;
  if (a == 5 && b == 4) return bm_max;
  if (a == 1 && b == 4) return bm_subtract;
  return -1;
}

Value gpu_get_blendmode_ext() {
  int a, b;
  render_get_blend(a, b);
  return array_of({Value(a), Value(b)});
}

void gpu_set_blendenable(bool enable) { render_set_blend_enabled(enable); }
bool gpu_get_blendenable() { return render_blend_enabled(); }
void gpu_set_texfilter(bool linear) { render_set_filter(linear); }
bool gpu_get_texfilter() { return render_filter(); }
void texture_prefetch(StrArg) {}
void texture_flush(StrArg) {}
void sprite_prefetch(const Value&) {}
Value texturegroup_get_textures(StrArg) { return array_of({}); }

// ---------------------------------------------------------------------------------------------
// Primitives

void draw_clear(double col) { render_clear(col, 1); }
// Clearing takes its colour and alpha from the arguments alone; the current drawing colour and
// alpha play no part.
void draw_clear_alpha(double col, double alpha) { render_clear(col, alpha); }

void draw_point(double x, double y) { draw_point_colour(x, y, ds().colour); }

void draw_point_colour(double x, double y, double col) {
  if (!render_active()) return;
  double a = ds().alpha;
  // One unit square in drawing coordinates, so a scaled transform makes the point larger or
  // smaller.
  add_quad(vert(x, y, col, a), vert(x + 1, y, col, a), vert(x + 1, y + 1, col, a),
           vert(x, y + 1, col, a));
  flush();
}

void draw_line(double x1, double y1, double x2, double y2) {
  draw_line_width_colour(x1, y1, x2, y2, 1, ds().colour, ds().colour);
}

void draw_line_colour(double x1, double y1, double x2, double y2, double col1, double col2) {
  draw_line_width_colour(x1, y1, x2, y2, 1, col1, col2);
}

void draw_line_width(double x1, double y1, double x2, double y2, double width) {
  draw_line_width_colour(x1, y1, x2, y2, width, ds().colour, ds().colour);
}

void draw_line_width_colour(double x1, double y1, double x2, double y2, double width, double col1,
                            double col2) {
  if (!render_active()) return;
  // Whole coordinates name pixels and the shift by half moves the line to their centres: from (0,
  // 0) to (10, 0) with width 1 the quad fills the row from y = 0 to 1, where an unshifted one
  // would straddle two rows.
  add_segment(x1 + 0.5, y1 + 0.5, x2 + 0.5, y2 + 0.5, width, col1, col2, ds().alpha);
  flush();
}

void draw_rectangle(double x1, double y1, double x2, double y2, bool outline) {
  double c = ds().colour;
  draw_rectangle_colour(x1, y1, x2, y2, c, c, c, c, outline);
}

void draw_rectangle_colour(double x1, double y1, double x2, double y2, double col1, double col2,
                           double col3, double col4, bool outline) {
  if (!render_active()) return;
  double a = ds().alpha;
  // The colours belong to the corners top left, top right, bottom right and bottom left, so
  // turning the rectangle the right way round must move them with their corners.
  if (x1 > x2) {
    std::swap(x1, x2);
    std::swap(col1, col2);
    std::swap(col3, col4);
  }
  if (y1 > y2) {
    std::swap(y1, y2);
    std::swap(col1, col4);
    std::swap(col2, col3);
  }
  if (outline) {
    double l = x1 + 0.5, t = y1 + 0.5, r = x2 + 0.5, b = y2 + 0.5;
    // Four edges of width 1, extended by half a pixel so the corners are filled.
    add_segment(l - 0.5, t, r + 0.5, t, 1, col1, col2, a);
    // The upright edges start and end half a pixel inside, next to the rows the horizontal edges
    // fill. Covering a corner twice would show as a darker or brighter pixel when alpha is below
    // 1.
    add_segment(r, t + 0.5, r, b - 0.5, 1, col2, col3, a);
    add_segment(r + 0.5, b, l - 0.5, b, 1, col3, col4, a);
    add_segment(l, b - 0.5, l, t + 0.5, 1, col4, col1, a);
  } else {
    // The far edges are included: x from 0 to 9 fills 10 pixels.
    add_quad(vert(x1, y1, col1, a), vert(x2 + 1, y1, col2, a), vert(x2 + 1, y2 + 1, col3, a),
             vert(x1, y2 + 1, col4, a));
  }
  flush();
}

void draw_roundrect(double x1, double y1, double x2, double y2, bool outline) {
  double c = ds().colour;
  roundrect(x1, y1, x2, y2, 10, 10, c, c, outline);
}

void draw_roundrect_ext(double x1, double y1, double x2, double y2, double xradius, double yradius,
                        bool outline) {
  double c = ds().colour;
  roundrect(x1, y1, x2, y2, xradius, yradius, c, c, outline);
}

// Draws the outer shape and then the inner one over it, leaving out a rectangle of outer pixels
// that the inner shape is certain to cover. The picture is the same as from two plain calls, with
// fewer pixels filled twice.
void draw_roundrect_in_roundrect(double x1, double y1, double x2, double y2, double radius,
                                 double colour, double ix1, double iy1, double ix2, double iy2,
                                 double inner_radius, double inner_colour) {
  if (!render_active()) return;
  const Affine& m = render_transform();
  int cx = 0, cy = 0, cw = 0, ch = 0;
  const bool clipped = render_get_clip(cx, cy, cw, ch);
  if (!clipped) cw = render_target_width(), ch = render_target_height();
  // The larger of the inner rectangle's two middle bands (the rows between its corners, side to
  // side, or the columns between them, top to bottom) in target pixels, two pixels in from every
  // side, so that SDL's rounding of the corners to whole pixels leaves it wholly inside the
  // inner rectangle's filled area.
  bool hole = false;
  int hx0 = 0, hy0 = 0, hx1 = 0, hy1 = 0;
  // The gap may be left only when the inner shape hides what lies below it, which needs full alpha
  // and normal blending. Without rotation and with positive scales, a rectangle in drawing
  // coordinates is also one in target pixels, with its sides in the same order.
  if (ds().alpha >= 1 && !render_has_look() && render_blend_enabled() &&
      gpu_get_blendmode() == bm_normal && m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0) {
    if (ix1 > ix2) std::swap(ix1, ix2);
    if (iy1 > iy2) std::swap(iy1, iy2);
    const double l = ix1, t = iy1, r = ix2 + 1, b = iy2 + 1;
    const double rx = std::min(std::fabs(inner_radius), (r - l) / 2);
    const double ry = std::min(std::fabs(inner_radius), (b - t) / 2);
    // Converts a band to target pixels as left, top, right and bottom, shrunk and cut to the clip,
    // and returns its area, or 0 if nothing is left. At scale 1 with no offset, 10 to 110 becomes
    // 12 to 108.
    const auto band = [&](double bl, double bt, double br, double bb, int out[4]) {
      out[0] = std::max(static_cast<int>(std::ceil(m.a * bl + m.tx)) + 2, cx);
      out[1] = std::max(static_cast<int>(std::ceil(m.d * bt + m.ty)) + 2, cy);
      out[2] = std::min(static_cast<int>(std::floor(m.a * br + m.tx)) - 2, cx + cw);
      out[3] = std::min(static_cast<int>(std::floor(m.d * bb + m.ty)) - 2, cy + ch);
      if (out[2] <= out[0] || out[3] <= out[1]) return 0.0;
      return static_cast<double>(out[2] - out[0]) * (out[3] - out[1]);
    };
    int rows[4], columns[4];
    // Keeps the conversions to int within range; the comparisons are also false for NaN, which
    // then leaves no gap.
    const bool on_target = std::fabs(m.a * l + m.tx) < 1e8 && std::fabs(m.a * r + m.tx) < 1e8 &&
                           std::fabs(m.d * t + m.ty) < 1e8 && std::fabs(m.d * b + m.ty) < 1e8;
    // For an inner shape of 100 x 40 with radius 10 at the origin and scale 1, the rows give 96 x
    // 16 = 1536 pixels and the columns 76 x 36 = 2736, so the columns are used.
    const double across = on_target ? band(l, t + ry, r, b - ry, rows) : 0;
    const double down = on_target ? band(l + rx, t, r - rx, b, columns) : 0;
    const int* best = across >= down ? rows : columns;
    if (std::max(across, down) > 0) {
      hole = true;
      hx0 = best[0], hy0 = best[1], hx1 = best[2], hy1 = best[3];
    }
  }
  if (hole) {
    // The outer rectangle in four parts around the band, each cut to the clip in force.
    struct Part {
      int x, y, w, h;
    };
    // Above, below, left and right of the band. The parts do not overlap and together with the
    // band make up the whole clip, so no outer pixel is drawn twice, which would thicken any
    // partly covered edge.
    const Part parts[4] = {{cx, cy, cw, hy0 - cy},
                           {cx, hy1, cw, cy + ch - hy1},
                           {cx, hy0, hx0 - cx, hy1 - hy0},
                           {hx1, hy0, cx + cw - hx1, hy1 - hy0}};
    for (const Part& p : parts) {
      // A band that touches the border of the clip leaves an empty part on that side. It must be
      // skipped, since a negative size is what the code below passes to lift the clip.
      if (p.w <= 0 || p.h <= 0) continue;
      render_set_clip(p.x, p.y, p.w, p.h);
      // The full outer shape is drawn each time and only the clip differs, so its edges line up
      // across the parts. roundrect flushes before it returns, while this part's clip is still
      // set.
      roundrect(x1, y1, x2, y2, radius, radius, colour, colour, false);
    }
    // Leaves the clip as it was found, before the inner shape is drawn.
    if (clipped) {
      render_set_clip(cx, cy, cw, ch);
    } else {
      render_set_clip(0, 0, -1, -1);
    }
  } else {
    roundrect(x1, y1, x2, y2, radius, radius, colour, colour, false);
  }
  roundrect(ix1, iy1, ix2, iy2, inner_radius, inner_radius, inner_colour, inner_colour, false);
}

void draw_roundrect_colour(double x1, double y1, double x2, double y2, double col1, double col2,
                           bool outline) {
  roundrect(x1, y1, x2, y2, 10, 10, col1, col2, outline);
}

void draw_roundrect_colour_ext(double x1, double y1, double x2, double y2, double xradius,
                               double yradius, double col1, double col2, bool outline) {
  roundrect(x1, y1, x2, y2, xradius, yradius, col1, col2, outline);
}

void draw_circle(double x, double y, double radius, bool outline) {
  double c = ds().colour;
  ellipse(x, y, radius, radius, c, c, outline);
}

void draw_circle_colour(double x, double y, double radius, double col1, double col2, bool outline) {
  ellipse(x, y, radius, radius, col1, col2, outline);
}

void draw_ellipse(double x1, double y1, double x2, double y2, bool outline) {
  double c = ds().colour;
  draw_ellipse_colour(x1, y1, x2, y2, c, c, outline);
}

void draw_ellipse_colour(double x1, double y1, double x2, double y2, double col1, double col2,
                         bool outline) {
  // The corners may come in any order, as only their distance counts. The far edge is not widened
  // as in rectangles: x from 0 to 10 gives a centre of 5 and a radius of 5.
  ellipse((x1 + x2) / 2, (y1 + y2) / 2, std::fabs(x2 - x1) / 2, std::fabs(y2 - y1) / 2, col1, col2,
          outline);
}

void draw_triangle(double x1, double y1, double x2, double y2, double x3, double y3, bool outline) {
  double c = ds().colour;
  draw_triangle_colour(x1, y1, x2, y2, x3, y3, c, c, c, outline);
}

void draw_triangle_colour(double x1, double y1, double x2, double y2, double x3, double y3,
                          double col1, double col2, double col3, bool outline) {
  if (!render_active()) return;
  double a = ds().alpha;
  if (outline) {
    // Only the outline is shifted to pixel centres; the filled triangle uses the corners exactly
    // as given.
    add_segment(x1 + 0.5, y1 + 0.5, x2 + 0.5, y2 + 0.5, 1, col1, col2, a);
    add_segment(x2 + 0.5, y2 + 0.5, x3 + 0.5, y3 + 0.5, 1, col2, col3, a);
    add_segment(x3 + 0.5, y3 + 0.5, x1 + 0.5, y1 + 0.5, 1, col3, col1, a);
  } else {
    int i0 = add_vert(vert(x1, y1, col1, a));
    int i1 = add_vert(vert(x2, y2, col2, a));
    int i2 = add_vert(vert(x3, y3, col3, a));
    add_tri(i0, i1, i2);
  }
  flush();
}

void draw_primitive_begin(double kind) { draw_primitive_begin_texture(kind, Value(-1)); }

void draw_primitive_begin_texture(double kind, const Value& texture) {
  DrawState& s = ds();
  s.kind = static_cast<int>(kind);
  s.building = true;
  s.texture = render_texture_from_value(texture);
  // Drops vertices left from a primitive that was begun but never ended.
  s.prim.clear();
}

// Colour and alpha are taken at this moment, so changing them between vertices blends across the
// primitive, and changing them before the end has no effect on vertices already added.
void draw_vertex(double x, double y) { ds().prim.push_back(vert(x, y, ds().colour, ds().alpha)); }

void draw_vertex_colour(double x, double y, double col, double alpha) {
  ds().prim.push_back(vert(x, y, col, alpha));
}

void draw_vertex_texture(double x, double y, double u, double v) {
  ds().prim.push_back(vert(x, y, ds().colour, ds().alpha, u, v));
}

void draw_vertex_texture_colour(double x, double y, double u, double v, double col, double alpha) {
  ds().prim.push_back(vert(x, y, col, alpha, u, v));
}

void draw_primitive_end() {
  DrawState& s = ds();
  if (!s.building) return;
  s.building = false;
  std::vector<RenderVertex> p;
  // Takes the vertices out of the state first, so the list is empty afterwards even when nothing
  // can be drawn.
  p.swap(s.prim);
  if (!render_active() || p.empty()) return;
  const int n = static_cast<int>(p.size());
  Texture* tex = s.texture;
  // A line of width 1 as a quad, like add_segment but working on finished vertices, so each end
  // keeps its own colour bytes. The 0.5 added to both coordinates moves it to pixel centres, and a
  // line of no length takes a fixed offset to avoid dividing by zero.
  auto line = [&](const RenderVertex& a, const RenderVertex& b) {
    int i0 = static_cast<int>(s.verts.size());
    RenderVertex q[4] = {a, b, b, a};
    double dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
    double nx = len > 0 ? -dy / len * 0.5 : 0.5, ny = len > 0 ? dx / len * 0.5 : 0;
    double off[4][2] = {{nx, ny}, {nx, ny}, {-nx, -ny}, {-nx, -ny}};
    for (int k = 0; k < 4; ++k) {
      q[k].x = static_cast<float>(q[k].x + 0.5 + off[k][0]);
      q[k].y = static_cast<float>(q[k].y + 0.5 + off[k][1]);
      s.verts.push_back(q[k]);
    }
    add_tri(i0, i0 + 1, i0 + 2);
    add_tri(i0, i0 + 2, i0 + 3);
  };
  switch (s.kind) {
    case 1:  // points
      for (const RenderVertex& v : p) {
        int i0 = static_cast<int>(s.verts.size());
        float dx[4] = {0, 1, 1, 0}, dy[4] = {0, 0, 1, 1};
        for (int k = 0; k < 4; ++k) {
          RenderVertex q = v;
          q.x += dx[k];
          q.y += dy[k];
          s.verts.push_back(q);
        }
        add_tri(i0, i0 + 1, i0 + 2);
        add_tri(i0, i0 + 2, i0 + 3);
      }
      break;
    case 2:  // line list
      // Points are taken in pairs and an odd last one is ignored: 5 points give 2 lines, where the
      // strip below gives 4.
      for (int k = 0; k + 1 < n; k += 2) line(p[k], p[k + 1]);
      break;
    case 3:  // line strip
      for (int k = 0; k + 1 < n; ++k) line(p[k], p[k + 1]);
      break;
    case 4:  // triangle list
      // One or two vertices left over at the end are ignored: 7 give 2 triangles.
      for (int k = 0; k + 2 < n; k += 3) {
        int i0 = add_vert(p[k]), i1 = add_vert(p[k + 1]), i2 = add_vert(p[k + 2]);
        add_tri(i0, i1, i2);
      }
      break;
    case 5:  // triangle strip
      for (const RenderVertex& v : p) add_vert(v);
      // Each vertex after the second adds a triangle with the two before it: 5 give (0, 1, 2), (1,
      // 2, 3) and (2, 3, 4). The plain indices are right only because verts was empty before this
      // primitive.
      for (int k = 0; k + 2 < n; ++k) add_tri(k, k + 1, k + 2);
      break;
    case 6:  // triangle fan
      for (const RenderVertex& v : p) add_vert(v);
      // Each triangle shares vertex 0: 5 vertices give (0, 1, 2), (0, 2, 3) and (0, 3, 4).
      for (int k = 1; k + 1 < n; ++k) add_tri(0, k, k + 1);
      break;
    // An unknown kind adds nothing, so the flush below draws nothing.
    default:
      break;
  }
  // Points and lines are drawn without the texture even if one was given at the start.
  bool textured = s.kind >= 4;
  flush(textured ? tex : nullptr);
}

namespace detail {
// The corners run from (u0, v0) through (u1, v0) and (u1, v1) to (u0, v1), with a colour for each.
// Alpha comes from the caller, not from the drawing state. The quad goes straight to the renderer
// without the scratch buffers, and a null texture draws nothing.
void draw_textured_quad(Texture* tex, const double xy[8], double u0, double v0, double u1,
                        double v1, const double colours[4], double alpha) {
  if (!render_active() || !tex) return;
  RenderVertex q[4] = {
      vert(xy[0], xy[1], colours[0], alpha, u0, v0), vert(xy[2], xy[3], colours[1], alpha, u1, v0),
      vert(xy[4], xy[5], colours[2], alpha, u1, v1), vert(xy[6], xy[7], colours[3], alpha, u0, v1)};
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  render_geometry(tex, q, 4, idx, 6);
}

void draw_state_reset() {
  DrawState& s = ds();
  s.colour = c_white;
  s.alpha = 1;
  s.precision = 24;
  // Abandons an unfinished primitive, so a later draw_primitive_end without a new begin does
  // nothing. Its kind and texture can stay, since the next begin sets both.
  s.building = false;
  s.prim.clear();
  // The pair that gpu_get_blendmode reports as bm_normal. These settings live in the renderer, so
  // resetting the drawing state alone would leave them in force.
  render_set_blend(5, 6);
  render_set_blend_enabled(true);
  render_set_filter(false);
}
}  // namespace detail

}  // namespace engine
