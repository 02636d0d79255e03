/*
 * Keeps the table of sprites and draws them. Registering a sprite stores its definition, looks for
 * image files that override its size, frames and box, and empties its texture slots. A frame's
 * texture is made when it is first asked for, with a callback that gives a copy of the file's
 * frame or else paints a placeholder chosen by the sprite's shape. The painters work through
 * Canvas and its coverage functions on a cleared ARGB surface. The drawing calls turn a sprite
 * into corner points and texture fractions for the textured quad or tile routines, and do nothing
 * while no rendering is active or the sprite is unknown.
 */
#include "engine/graphics/sprite.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/io/file.h"
#include "engine/world/instance.h"

namespace engine {

namespace {

constexpr double kPi = 3.14159265358979323846;

// `def` holds the facts in force, which a file may have changed; the manifest fields hold them as
// registered, so that a reload can start again from there. The record owns its surfaces, which is
// why copying is forbidden: two copies would free the same ones.
struct SpriteRec {
  SpriteDef def;
  double manifest_w = 0, manifest_h = 0;  // the size the manifest gave
  double manifest_xo = 0, manifest_yo = 0;
  double manifest_frames = 1;
  // Left, top, right, bottom. NaN stands for a side that was not given and is kept here as NaN, so
  // that each reload works out the default anew.
  double manifest_bbox[4] = {0, 0, 0, 0};
  std::vector<SDL_Surface*> file_frames;  // the frames read from a file, if any
  // One slot per frame, null until sprite_frame_texture is first asked for that frame.
  std::vector<std::unique_ptr<Texture>> textures;
  SpriteRec() = default;
  SpriteRec(const SpriteRec&) = delete;
  SpriteRec& operator=(const SpriteRec&) = delete;
  ~SpriteRec() { drop_files(); }
  // Clears the list after freeing, so that calling it again, as the destructor does after a
  // reload, frees nothing twice.
  void drop_files() {
    for (SDL_Surface* s : file_frames) SDL_FreeSurface(s);
    file_frames.clear();
  }
};

struct Sprites {
  // Indexed by asset index, with null for an index that has no sprite. Records are held by
  // pointer, so they stay where they are when the vector grows.
  std::vector<std::unique_ptr<SpriteRec>> by_index;
};

Sprites& sprites() {
  static Sprites* s = new Sprites();  // lives as long as the program
  return *s;
}

// Gives nullptr for an index outside the table and for an empty slot alike, so callers test one
// thing.
SpriteRec* rec_of(int64_t index) {
  auto& v = sprites().by_index;
  if (index < 0 || index >= static_cast<int64_t>(v.size())) return nullptr;
  return v[static_cast<size_t>(index)].get();
}

// At least 1, so that the modulo in frame_of and the texture list have a frame to work with.
int frame_count(const SpriteRec& r) { return std::max(1, static_cast<int>(r.def.frames)); }

// The frame a frame index stands for: -1 is the calling instance's image_index.
int frame_of(const SpriteRec& r, double subimg) {
  // Exactly -1 is the special value; other negatives wrap from the end. Without a calling instance
  // -1 means frame 0.
  if (subimg == -1) {
    Instance* self = self_instance();
    subimg = self ? self->image_index : 0;
  }
  // Infinity and NaN have no whole number to convert to, so they are settled before the cast.
  if (!std::isfinite(subimg)) return 0;
  int n = frame_count(r);
  // Rounds down, then wraps. With 3 frames 4.7 becomes 4 % 3 = 1; -2 stays -2 under C++'s signed
  // remainder and is lifted by 3 to frame 1.
  auto f = static_cast<int64_t>(std::floor(subimg)) % n;
  if (f < 0) f += n;
  return static_cast<int>(f);
}

// --- Placeholder painting ------------------------------------------------------------------

uint32_t name_hash(const std::string& s) {
  // Mixes in one byte at a time, wrapping at 32 bits. It depends on the name alone, so a
  // placeholder gets the same colour and pattern on every run.
  uint32_t h = 2166136261u;
  for (unsigned char c : s) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

struct Rgb {
  double r, g, b;  // 0..1
};

// Hue in degrees, wrapped into 0..360; s and v from 0 to 1. For hue 90 with s = v = 1: c = 1, x =
// 1 - |1.5 - 1| = 0.5, m = 0, which gives (0.5, 1, 0).
Rgb hsv(double h, double s, double v) {
  h = std::fmod(h, 360.0);
  // fmod keeps the sign of its first operand, so a negative hue needs one more turn to reach the
  // branches below.
  if (h < 0) h += 360;
  double c = v * s, x = c * (1 - std::fabs(std::fmod(h / 60, 2) - 1)), m = v - c;
  Rgb o{0, 0, 0};
  if (h < 60) {
    o = {c, x, 0};
  } else if (h < 120) {
    o = {x, c, 0};
  } else if (h < 180) {
    o = {0, c, x};
  } else if (h < 240) {
    o = {0, x, c};
  } else if (h < 300) {
    o = {x, 0, c};
  } else {
    o = {c, 0, x};
  }
  return {o.r + m, o.g + m, o.b + m};
}

// A factor below 1 darkens and one above 1 lightens. Channels are clamped one by one, so a strong
// lightening also pales the colour: 0.8 * 1.8 stops at 1 while 0.3 goes on to 0.54.
Rgb shade(Rgb c, double f) {
  return {std::clamp(c.r * f, 0.0, 1.0), std::clamp(c.g * f, 0.0, 1.0),
          std::clamp(c.b * f, 0.0, 1.0)};
}

// Red sits in the lowest byte, the reverse of the ARGB pixels that Canvas writes: 0x0000FF is pure
// red here.
Rgb from_engine_colour(double col) {
  auto c = static_cast<int64_t>(col);
  return {(c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0};
}

// Each byte as a fraction of 255 (the same doubles as dividing).
const double* unit_bytes() {
  // Built once, on the first call, because Canvas::put looks up four bytes for each blended pixel.
  static const auto table = [] {
    std::array<double, 256> t{};
    for (int k = 0; k < 256; ++k) t[static_cast<size_t>(k)] = k / 255.0;
    return t;
  }();
  return table.data();
}

// A frame being painted: straight alpha, painted over with "source over".
// Whether (x, y) lies inside the polygon (even-odd rule).
bool in_polygon(const std::vector<std::pair<double, double>>& p, double x, double y) {
  bool in = false;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
    // Counts the edges crossed by a ray going right from the point. The strict test on both ends
    // counts a shared corner once and passes over level edges, whose height would be a zero
    // divisor in the next line.
    if ((p[i].second > y) != (p[j].second > y) &&
        x < (p[j].first - p[i].first) * (y - p[i].second) / (p[j].second - p[i].second) +
                p[i].first) {
      in = !in;
    }
  }
  return in;
}

// Paints on a surface it borrows and does not free. Pixels are read and written as 32-bit
// ARGB8888, so the surface must have that format, as those from new_argb do. Shapes reduce to a
// coverage function passed to fill, and put does the clipping and blending.
class Canvas {
 public:
  explicit Canvas(SDL_Surface* s) : s_(s), w_(s->w), h_(s->h) {}
  int w() const { return w_; }
  int h() const { return h_; }

  void put(int x, int y, Rgb c, double a) {
    // Painters may draw past the edges freely, as a pixel outside the surface or with no alpha is
    // dropped here.
    if (x < 0 || y < 0 || x >= w_ || y >= h_ || a <= 0) return;
    a = std::min(a, 1.0);
    // The pitch is in bytes and may be larger than 4 * width, so the row is found on a byte
    // pointer before the cast to pixels.
    auto* p = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s_->pixels) + y * s_->pitch) + x;
    auto byte = [](double v) { return static_cast<uint32_t>(std::clamp(v, 0.0, 1.0) * 255 + 0.5); };
    if (a == 1) {
      // Opaque over anything: the colour itself, as the general sum below comes to.
      *p = (255u << 24) | (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b);
      return;
    }
    // Source over with straight alpha: the sum of both colours, each weighted by its share, is
    // divided by the resulting alpha. Half-opaque paint on a clear pixel gives alpha 0.5 and the
    // paint's own colour; on an opaque pixel it gives alpha 1 and an even mix.
    const double* unit = unit_bytes();
    double da = unit[*p >> 24];
    double dr = unit[(*p >> 16) & 0xFF], dg = unit[(*p >> 8) & 0xFF], db = unit[*p & 0xFF];
    double oa = a + da * (1 - a);
    double r = oa > 0 ? (c.r * a + dr * da * (1 - a)) / oa : 0;
    double g = oa > 0 ? (c.g * a + dg * da * (1 - a)) / oa : 0;
    double b = oa > 0 ? (c.b * a + db * da * (1 - a)) / oa : 0;
    *p = (byte(oa) << 24) | (byte(r) << 16) | (byte(g) << 8) | byte(b);
  }

  // Fills the pixels whose coverage `cov` (given the pixel centre) is above 0.
  template <class F>
  void fill(double x0, double y0, double x1, double y1, Rgb c, double alpha, F cov) {
    // The box is rounded outwards and cut to the surface, both ends included, so a shape wholly
    // outside runs no loop at all.
    int ix0 = std::max(0, static_cast<int>(std::floor(x0)));
    int iy0 = std::max(0, static_cast<int>(std::floor(y0)));
    int ix1 = std::min(w_ - 1, static_cast<int>(std::ceil(x1)));
    int iy1 = std::min(h_ - 1, static_cast<int>(std::ceil(y1)));
    for (int y = iy0; y <= iy1; ++y) {
      for (int x = ix0; x <= ix1; ++x) {
        double k = cov(x + 0.5, y + 0.5);
        // Coverage may be above 1, as the distance-based shapes give deep inside; it is capped so
        // that it cannot raise alpha past what the caller asked for.
        if (k > 0) put(x, y, c, alpha * std::min(k, 1.0));
      }
    }
  }

  void ellipse(double cx, double cy, double rx, double ry, Rgb c, double alpha = 1) {
    if (rx <= 0 || ry <= 0) return;
    // The box is a pixel larger on each side than the ellipse, since the soft edge reaches half a
    // pixel beyond the outline.
    fill(cx - rx - 1, cy - ry - 1, cx + rx + 1, cy + ry + 1, c, alpha, [&](double x, double y) {
      double dx = (x - cx) / rx, dy = (y - cy) / ry;
      double d = std::sqrt(dx * dx + dy * dy);
      // The signed distance to the outline in pixels, exact for a circle. At radius 10 a pixel
      // centre 9.5 from the middle gets 0.05 * 10 + 0.5 = 1, one at 10 gets 0.5 and one at 10.5
      // gets 0.
      return (1 - d) * std::min(rx, ry) + 0.5;  // about one pixel of soft edge
    });
  }

  void disc(double cx, double cy, double r, Rgb c, double alpha = 1) {
    ellipse(cx, cy, r, r, c, alpha);
  }

  // A thick segment with round ends.
  void segment(double x0, double y0, double x1, double y1, double width, Rgb c, double alpha = 1) {
    double hw = width / 2;
    fill(std::min(x0, x1) - hw - 1, std::min(y0, y1) - hw - 1, std::max(x0, x1) + hw + 1,
         std::max(y0, y1) + hw + 1, c, alpha, [&](double x, double y) {
           double dx = x1 - x0, dy = y1 - y0, l2 = dx * dx + dy * dy;
           // The nearest point of the segment, as a fraction of its length. Clamping to 0..1 is
           // what makes the ends round; a segment of no length takes t = 0 and comes out as a dot.
           double t = l2 > 0 ? std::clamp(((x - x0) * dx + (y - y0) * dy) / l2, 0.0, 1.0) : 0;
           double px = x0 + dx * t - x, py = y0 + dy * t - y;
           return hw - std::sqrt(px * px + py * py) + 0.5;
         });
  }

  void polygon(const std::vector<std::pair<double, double>>& pts, Rgb c, double alpha = 1) {
    // Fewer than three points enclose no area, and an empty list has no first point to start the
    // box from.
    if (pts.size() < 3) return;
    double x0 = pts[0].first, x1 = x0, y0 = pts[0].second, y1 = y0;
    for (auto& p : pts) {
      x0 = std::min(x0, p.first);
      x1 = std::max(x1, p.first);
      y0 = std::min(y0, p.second);
      y1 = std::max(y1, p.second);
    }
    fill(x0 - 1, y0 - 1, x1 + 1, y1 + 1, c, alpha, [&](double x, double y) {
      // Two by two samples for a soft edge.
      int in = 0;
      // Each sample inside adds a quarter, so coverage takes the steps 0, 0.25, 0.5, 0.75 and 1.
      for (double sy : {-0.25, 0.25}) {
        for (double sx : {-0.25, 0.25}) in += in_polygon(pts, x + sx, y + sy);
      }
      return in / 4.0;
    });
  }

  void rect(double x0, double y0, double x1, double y1, Rgb c, double alpha = 1) {
    // A hard edge: a pixel is filled when its centre lies in the half-open box, so two rectangles
    // that share an edge do not overlap. From 0 to 2 the centres 0.5 and 1.5 are filled.
    fill(x0, y0, x1, y1, c, alpha,
         [&](double x, double y) { return (x >= x0 && x < x1 && y >= y0 && y < y1) ? 1.0 : 0.0; });
  }

  void roundrect(double x0, double y0, double x1, double y1, double r, Rgb c, double alpha = 1) {
    // A radius beyond half of either side would turn the straight part negative, so it is cut to
    // the half.
    r = std::min({r, (x1 - x0) / 2, (y1 - y0) / 2});
    fill(x0 - 1, y0 - 1, x1 + 1, y1 + 1, c, alpha, [&](double x, double y) {
      // qx and qy measure how far the point lies past the inner rectangle, which is the box shrunk
      // by r. Their length minus r is the distance to the rounded outline, negative inside, and
      // the outline itself gets coverage 0.5.
      double qx = std::max(std::fabs(x - (x0 + x1) / 2) - ((x1 - x0) / 2 - r), 0.0);
      double qy = std::max(std::fabs(y - (y0 + y1) / 2) - ((y1 - y0) / 2 - r), 0.0);
      double outside = std::sqrt(qx * qx + qy * qy) - r;
      return 0.5 - outside;
    });
  }

 private:
  SDL_Surface* s_;
  int w_, h_;
};

// Chooses a shape for a sprite left on Auto. The tests run in order and the first match wins: a
// name with both "_icon" and "boss" becomes an Icon, and one starting with "sp_particle_" that
// holds "circle" becomes a Blob. Names that match nothing become panels.
SpriteShape shape_for(const std::string& name) {
  auto starts = [&](const char* p) { return name.rfind(p, 0) == 0; };
  auto has = [&](const char* p) { return name.find(p) != std::string::npos; };
  if (starts("sp_relic_") || starts("sp_tr_") || starts("sp_stat_") || starts("sp_food_") ||
      starts("sp_trait_") || starts("sp_icon") || starts("sp_collectible") || has("_icon")) {
    return SpriteShape::Icon;
  }
  if (starts("sp_particle_") || has("splatter") || has("smoke") || has("spark") || has("glow")) {
    return SpriteShape::Blob;
  }
  if (has("circle") || has("disc")) return SpriteShape::Disc;
  if (has("dude") || has("enemy") || has("body") || has("portrait") || has("boss") ||
      has("figure") || has("zuvov") || has("combatant")) {
    return SpriteShape::Figure;
  }
  return SpriteShape::Panel;
}

// Small squares that count the frame: frame + 1 of them, up to eight, along the bottom edge.
void frame_dots(Canvas& cv, int frame, Rgb c) {
  // Starts again after eight: frame 7 shows eight squares, frame 8 shows one.
  int n = frame % 8 + 1;
  // A fourteenth of the shorter side but at least one pixel, so that tiny sprites still show the
  // count. On a 56 pixel side each square is 4 wide with 2.4 between.
  double size = std::max(1.0, std::min(cv.w(), cv.h()) / 14.0);
  double gap = size * 0.6;
  double y = cv.h() - size - std::max(1.0, size * 0.4);
  for (int k = 0; k < n; ++k) {
    double x = std::max(1.0, size * 0.4) + k * (size + gap);
    cv.rect(x, y, x + size, y + size, c);
  }
}

void paint_icon(Canvas& cv, Rgb base, uint32_t h, int frame, int frames) {
  double cx = cv.w() / 2.0, cy = cv.h() / 2.0;
  double r = std::min(cv.w(), cv.h()) / 2.0 - 0.5;
  cv.disc(cx, cy, r, shade(base, 0.45));
  cv.disc(cx, cy, r * 0.86, base);
  // The hash picks from 3 to 7 sides, so icons of different names tend to differ in form as well
  // as in colour.
  int sides = 3 + static_cast<int>(h % 5);
  // All frames together turn the polygon by one side's angle, after which it looks the same again
  // and the loop closes. A square over 4 frames turns 90 / 4 = 22.5 degrees per frame.
  double turn = frames > 1 ? 360.0 * frame / frames / sides : 0;
  std::vector<std::pair<double, double>> pts;
  for (int k = 0; k < sides; ++k) {
    // The -90 puts the first corner straight up, as y grows downwards on the canvas.
    double a = (turn + 360.0 * k / sides - 90) * kPi / 180;
    pts.emplace_back(cx + r * 0.5 * std::cos(a), cy + r * 0.5 * std::sin(a));
  }
  cv.polygon(pts, shade(base, 1.8));
  cv.disc(cx, cy, r * 0.12, shade(base, 0.35));
  if (frames > 1) frame_dots(cv, frame, shade(base, 0.25));
}

void paint_figure(Canvas& cv, Rgb base, double xo, double yo, int frame, int frames) {
  double w = cv.w(), h = cv.h();
  // The feet stand on the sprite's origin when that lies in the lower half of the frame, otherwise
  // at 95 % of the height. The label code in sprite_placeholder_pixels repeats these measures, so
  // a change here must be made there too.
  double feet = (yo > h * 0.5 && yo <= h) ? yo : h * 0.95;
  double cx = (xo > 0 && xo < w) ? xo : w / 2;
  double tall = std::max(4.0, std::min(feet, h) * 0.9);
  // The body's module: an eighth of the figure's height, or a fifth of the width where the frame
  // is narrow. A 100 by 160 frame with its feet at 150 gives tall = 135 and unit = min(16.9, 20) =
  // 16.9.
  double unit = std::min(tall / 8.0, w / 5.0);
  double head_r = unit * 0.95;
  double head_y = feet - tall + head_r;
  double neck = head_y + head_r;
  double hip = feet - unit * 3.2;
  Rgb dark = shade(base, 0.4), skin = shade(base, 1.5);
  double limb = std::max(1.0, unit * 0.7);
  // The arms swing with the frame so that frames can be told apart.
  double swing = frames > 1 ? (static_cast<double>(frame) / (frames - 1) * 2 - 1) : 0;
  // Angles run counter-clockwise from the right, since the sine is subtracted from y below. The
  // first of several frames has the arms raised at 150 and 30 degrees, the last has them lowered
  // at 250 and -70.
  double arm_a = (200 + 50 * swing) * kPi / 180, arm_b = (-20 - 50 * swing) * kPi / 180;
  double shoulder = neck + unit * 0.6;
  double arm_len = unit * 2.8;
  // Each part is laid down first in the dark colour and slightly larger, then in its own. Both
  // legs get their outline before either is filled, so no dark line cuts across the hip where they
  // meet.
  cv.segment(cx, hip, cx - unit * 1.1, feet - limb / 2, limb + 2, dark);
  cv.segment(cx, hip, cx + unit * 1.1, feet - limb / 2, limb + 2, dark);
  cv.segment(cx, hip, cx - unit * 1.1, feet - limb / 2, limb, base);
  cv.segment(cx, hip, cx + unit * 1.1, feet - limb / 2, limb, base);
  cv.ellipse(cx, (neck + hip) / 2, unit * 1.5 + 1, (hip - neck) / 2 + unit * 0.4 + 1, dark);
  cv.ellipse(cx, (neck + hip) / 2, unit * 1.5, (hip - neck) / 2 + unit * 0.4, base);
  for (double a : {arm_a, arm_b}) {
    double ex = cx + std::cos(a) * arm_len, ey = shoulder - std::sin(a) * arm_len;
    cv.segment(cx, shoulder, ex, ey, limb + 2, dark);
    cv.segment(cx, shoulder, ex, ey, limb, skin);
  }
  // The head comes after the arms and body so that it covers the neck. The dark spot right of its
  // middle is an eye, which shows that the figure faces right.
  cv.disc(cx, head_y, head_r + 1, dark);
  cv.disc(cx, head_y, head_r, skin);
  cv.disc(cx + head_r * 0.4, head_y - head_r * 0.15, std::max(0.8, head_r * 0.18), dark);
  if (frames > 1) frame_dots(cv, frame, dark);
}

// A round blob in the middle of the frame, as wide as the frame's shorter side; with fill, an
// ellipse as wide and as high as the frame (a round thing lying on the squashed ground).
void paint_blob(Canvas& cv, Rgb base, int frame, int frames, bool fill = false) {
  double cx = cv.w() / 2.0, cy = cv.h() / 2.0;
  double r = std::min(cv.w(), cv.h()) / 2.0;
  // Grows with the frame from 60 % to full size: of 5 frames, frame 2 has 0.6 + 0.4 * 2 / 4 = 0.8.
  // A single frame is full size, which also avoids dividing by zero.
  double grow = frames > 1 ? 0.6 + 0.4 * frame / (frames - 1) : 1;
  double rr = r * grow;
  double rx = fill ? cv.w() / 2.0 * grow : rr, ry = fill ? cv.h() / 2.0 * grow : rr;
  cv.fill(cx - rx, cy - ry, cx + rx, cy + ry, base, 1, [&](double x, double y) {
    // With fill the distance is measured in each axis's own radius, so the fade follows the
    // ellipse; in both cases 1 is the outline.
    double d = fill ? std::hypot((x - cx) / rx, (y - cy) / ry)
                    : std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / rr;
    // An opaque core that fades out over the outer half.
    return d >= 1 ? 0.0 : (d < 0.5 ? 1.0 : (1 - d) * 2);
  });
}

// A fighter's box in canvas pixels: the figure stands on its bottom edge and fills it.
struct Box {
  // r and b are the far edges, one past the last pixel, so the width is a plain r - l.
  double l, t, r, b;
  double w() const { return r - l; }
  double h() const { return b - t; }
};

// Figure space of a fighter: u across (0 at the box's middle, growing forwards, to the right),
// v up from the feet. Standing, it maps straight onto the box; lying (frame 1) it is turned a
// quarter to lie along the ground, head backwards, shrunk where the canvas is too narrow for it
// (it may reach past the box's sides, as a body on the ground does).
class FigureSpace {
 public:
  FigureSpace(const Canvas& cv, const Box& box, bool lying) : box_(box), lying_(lying) {
    cx_ = (box.l + box.r) / 2;
    half_ = box.w() / 2;
    if (!lying) return;
    // Lying, the body is as long as it was tall if there is room. A 40 by 100 box on a canvas 60
    // wide: max(38, 75) = 75, then min(100, 75, 57) = 57, so everything shrinks by 0.57.
    double length = std::min({box.h(), std::max(box.w() * 0.95, box.h() * 0.75), cv.w() * 0.95});
    s_ = length / std::max(1.0, box.h());
    // Moves the body sideways to keep its whole length on the canvas. The length is at most 95 %
    // of the canvas width, so the lower limit stays below the upper one, as std::clamp requires.
    cx_ = std::clamp(cx_, length / 2, cv.w() - length / 2);
  }
  // Lying, v runs along the ground with the feet (v = 0) at the right end and the head at the
  // left.
  double x(double u, double v) const { return lying_ ? cx_ + (box_.h() / 2 - v) * s_ : cx_ + u; }
  // Lying, u becomes height: the back (u = -half_) rests on the box's bottom edge and the front
  // faces up.
  double y(double u, double v) const { return lying_ ? box_.b - (u + half_) * s_ : box_.b - v; }
  double len(double d) const { return d * s_; }
  void segment(Canvas& cv, double u0, double v0, double u1, double v1, double width, Rgb c) const {
    cv.segment(x(u0, v0), y(u0, v0), x(u1, v1), y(u1, v1), len(width), c);
  }
  void ellipse(Canvas& cv, double u, double v, double ru, double rv, Rgb c) const {
    if (lying_) {
      // The quarter turn swaps the axes, so the radii trade places as well. Standing needs no
      // scaling, as s_ stays 1.
      cv.ellipse(x(u, v), y(u, v), len(rv), len(ru), c);
    } else {
      cv.ellipse(x(u, v), y(u, v), ru, rv, c);
    }
  }

 private:
  Box box_;
  bool lying_;
  double s_ = 1, half_ = 0, cx_ = 0;
};

// A fighter body: frame 0 stands (or runs), frame 1 lies on the ground, frame 2 strikes; a beast
// (an enemy) has a long body on four legs, a raised head, ears and a tail, a dude a round body,
// arms and a big head. Further frames repeat the three.
void paint_body(Canvas& cv, Rgb base, const Box& box, int frame, bool beast) {
  // A box under two pixels has no room for limbs. This also catches the box of a sprite whose
  // pixels are all clear, which comes out with no width.
  if (box.w() < 2 || box.h() < 2) return;
  int pose = frame % 3;
  FigureSpace f(cv, box, pose == 1);
  const double W = box.w(), H = box.h();
  Rgb dark = shade(base, 0.4), light = shade(base, 1.45);
  // At least 1.5 pixels, so that legs do not vanish on small sprites.
  const double limb = std::max(1.5, std::min(W, H) * 0.07);
  const bool strike = pose == 2;
  if (beast) {
    double lean = strike ? W * 0.06 : 0;
    double leg = H * 0.36, body_v = H * 0.47, body_ru = W * 0.36, body_rv = H * 0.14;
    double stride = strike ? W * 0.1 : W * 0.04;
    // Legs, tail, body, neck, head, ear.
    for (double u : {-W * 0.26, -W * 0.16, W * 0.14, W * 0.24}) {
      // Back legs step backwards and front legs forwards, each foot moving away from the middle; a
      // strike widens the stride from 4 % to 10 % of the width.
      double foot = u + (u < 0 ? -stride : stride);
      f.segment(cv, u + lean, leg, foot, limb / 2, limb + 2, dark);
      f.segment(cv, u + lean, leg, foot, limb / 2, limb, base);
    }
    f.segment(cv, -body_ru + lean, body_v, -W * 0.48, body_v + H * 0.12, limb * 0.8, dark);
    f.ellipse(cv, lean, body_v, body_ru + 1, body_rv + 1, dark);
    f.ellipse(cv, lean, body_v, body_ru, body_rv, base);
    double head_r = std::min(H * 0.12, W * 0.16);
    // Striking, the head is thrust out until its front touches the box's right edge (hu + head_r =
    // W / 2). Otherwise it is raised until its centre lies head_r below the box's top.
    double hu = strike ? W * 0.5 - head_r : W * 0.3, hv = strike ? H * 0.58 : H - head_r;
    f.segment(cv, body_ru * 0.6 + lean, body_v, hu, hv, limb * 1.6 + 2, dark);
    f.segment(cv, body_ru * 0.6 + lean, body_v, hu, hv, limb * 1.6, base);
    // The ear is drawn before the head, so that its root disappears under it.
    f.segment(cv, hu - head_r * 0.3, hv + head_r * 0.5, hu - head_r * 0.6, hv + head_r * 1.3,
              limb * 0.9, dark);
    f.ellipse(cv, hu, hv, head_r + 1, head_r * 0.8 + 1, dark);
    f.ellipse(cv, hu, hv, head_r, head_r * 0.8, light);
    f.ellipse(cv, hu + head_r * 0.45, hv + head_r * 0.2, head_r * 0.16, head_r * 0.16, dark);
    return;
  }
  double lean = strike ? W * 0.08 : 0;
  // Both limits matter: a low wide box is bound by its height, a narrow tall one by its width, and
  // the head fits in either.
  double head_r = std::min(H * 0.17, W * 0.3);
  double hip = H * 0.3, body_v = H * 0.5, body_ru = std::min(W * 0.3, H * 0.2), body_rv = H * 0.2;
  double shoulder = H * 0.62, arm = std::min(W * 0.45, H * 0.3);
  double stride = strike ? W * 0.2 : W * 0.12;
  for (double side : {-1.0, 1.0}) {
    f.segment(cv, side * W * 0.06 + lean * 0.5, hip, side * stride, limb / 2, limb + 2, dark);
    f.segment(cv, side * W * 0.06 + lean * 0.5, hip, side * stride, limb / 2, limb, base);
  }
  f.ellipse(cv, lean, body_v, body_ru + 1, body_rv + 1, dark);
  f.ellipse(cv, lean, body_v, body_ru, body_rv, base);
  // Arms: hanging out to the sides, or one thrust forwards and one swung back.
  double fu = strike ? arm : arm * 0.8, fv = strike ? shoulder : shoulder - arm * 0.6;
  // The rear hand hangs level with the front one unless striking, when it stays higher, 0.3 of an
  // arm below the shoulder.
  double bu = -arm * 0.8, bv = strike ? shoulder - arm * 0.3 : fv;
  for (auto [u, v] : {std::pair{bu, bv}, std::pair{fu, fv}}) {
    // Hands move with the lean just as the shoulder does, so an arm keeps its length in a strike.
    f.segment(cv, lean, shoulder, u + lean, v, limb + 2, dark);
    f.segment(cv, lean, shoulder, u + lean, v, limb, light);
  }
  double hv = H - head_r;
  // The head leans 1.4 times as far as the body, which tips the figure forwards in a strike.
  f.ellipse(cv, lean * 1.4, hv, head_r + 1, head_r + 1, dark);
  f.ellipse(cv, lean * 1.4, hv, head_r, head_r, light);
  f.ellipse(cv, lean * 1.4 + head_r * 0.45, hv + head_r * 0.15, head_r * 0.16, head_r * 0.16, dark);
}

// A swing smear: a pale crescent on the front (right) half of the box, fading towards its ends.
void paint_smear(Canvas& cv, Rgb base, const Box& box) {
  double cx = (box.l + box.r) / 2, cy = (box.t + box.b) / 2;
  double rx = box.w() / 2, ry = box.h() / 2, shift = box.w() * 0.22;
  if (rx < 1 || ry < 1) return;
  Rgb pale = shade(base, 1.8);
  cv.fill(cx, box.t, box.r, box.b, pale, 1, [&](double x, double y) {
    double dy = (y - cy) / ry;
    // The crescent lies inside one ellipse (outer > 0) and outside the same ellipse moved left by
    // 22 % of the width (inner > 0). At mid height it runs from 0.28 to 0.5 of the box's width
    // right of the middle.
    double outer = 1 - std::hypot((x - cx) / rx, dy);
    double inner = std::hypot((x - cx + shift) / rx, dy) - 1;
    // Multiplying by the smaller radius turns the ratio into rough pixels, so that the + 0.5 below
    // gives an edge about a pixel soft.
    double edge = std::min(outer, inner) * std::min(rx, ry);
    return std::clamp(edge + 0.5, 0.0, 1.0) * (1 - dy * dy);
  });
}

// Gives a fully transparent surface of at least 1 by 1 pixel, or nullptr if SDL cannot make it.
// The caller owns it.
SDL_Surface* new_argb(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
  if (s) SDL_FillRect(s, nullptr, 0);
  return s;
}

// --- Drawn pictures ----------------------------------------------------------------------------

Rgb mix(Rgb a, Rgb b, double t) {
  // t = 0 gives a, t = 1 gives b. It is not clamped here, so callers keep t in range or clamp it
  // themselves.
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// A small, fixed noise: the same value for the same pixel and seed.
double noise(int x, int y, uint32_t seed) {
  // Coordinates become unsigned before they are multiplied, so the overflow wraps in a defined way
  // and negative positions work too. The result runs from 0 to 1, both included.
  uint32_t h =
      seed ^ (static_cast<uint32_t>(x) * 374761393u) ^ (static_cast<uint32_t>(y) * 668265263u);
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xFFFF) / 65535.0;
}

// Smooth noise over cells of the size: the corners' noise blended across the cell. With a
// period (in cells) the noise wraps around, so that a picture made of it tiles without seams.
double smooth_noise(double x, double y, double cell, uint32_t seed, int period_x = 0,
                    int period_y = 0) {
  double gx = x / cell, gy = y / cell;
  int ix = static_cast<int>(std::floor(gx)), iy = static_cast<int>(std::floor(gy));
  double fx = gx - ix, fy = gy - iy;
  // Eases the blend so that its slope is 0 at the cell borders, which hides the grid: 0.25 becomes
  // 0.0625 * 2.5 = 0.156, while 0, 0.5 and 1 stay as they are.
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  // Brings a cell number into 0..p-1 for negatives too: with period 4, -1 becomes 3 and 4 becomes
  // 0. A period of 0 leaves the number alone.
  auto wrap = [](int v, int p) { return p > 0 ? ((v % p) + p) % p : v; };
  int x0 = wrap(ix, period_x), x1 = wrap(ix + 1, period_x);
  int y0 = wrap(iy, period_y), y1 = wrap(iy + 1, period_y);
  double a = noise(x0, y0, seed), b = noise(x1, y0, seed);
  double c = noise(x0, y1, seed), d = noise(x1, y1, seed);
  return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

// Fills every pixel inside the shape with the colour the function gives for that pixel. The
// shape is tested once per pixel corner; a pixel is covered by the share of its four corners
// inside (neighbouring pixels share their corners).
template <class Inside, class Colour>
void shade_fill(Canvas& cv, double x0, double y0, double x1, double y1, Inside inside, Colour col,
                double alpha = 1) {
  int ix0 = std::max(0, static_cast<int>(std::floor(x0)));
  int iy0 = std::max(0, static_cast<int>(std::floor(y0)));
  int ix1 = std::min(cv.w() - 1, static_cast<int>(std::ceil(x1)));
  int iy1 = std::min(cv.h() - 1, static_cast<int>(std::ceil(y1)));
  if (ix1 < ix0 || iy1 < iy0) return;
  // A row of pixels has one more corner than it has pixels: columns 0 to 3 need 5 corners.
  const size_t n = static_cast<size_t>(ix1 - ix0 + 2);
  std::vector<uint8_t> above(n), below(n);
  auto row = [&](std::vector<uint8_t>& out, int y) {
    for (size_t k = 0; k < n; ++k) out[k] = inside(ix0 + static_cast<double>(k), y) ? 1 : 0;
  };
  // Primes the corners above the first row; after that each row tests just the corners below it.
  row(above, iy0);
  for (int y = iy0; y <= iy1; ++y) {
    row(below, y + 1);
    for (int x = ix0; x <= ix1; ++x) {
      const size_t k = static_cast<size_t>(x - ix0);
      // The number of corners inside, 0 to 4. A shape so thin that it passes between the corners
      // leaves no mark.
      const int in = above[k] + above[k + 1] + below[k] + below[k + 1];
      if (in > 0) cv.put(x, y, col(x + 0.5, y + 0.5), alpha * in / 4.0);
    }
    // The lower corners of this row are the upper ones of the next, and the old buffer is refilled
    // on the next turn.
    std::swap(above, below);
  }
}

// Fills the polygon in the colour, testing each pixel corner once.
void fill_polygon(Canvas& cv, const std::vector<std::pair<double, double>>& p, Rgb c) {
  // Starts from an inside-out box that the first point replaces on all four sides. The polygon
  // must have points for the box to mean anything.
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  for (auto [x, y] : p) {
    x0 = std::min(x0, x);
    x1 = std::max(x1, x);
    y0 = std::min(y0, y);
    y1 = std::max(y1, y);
  }
  shade_fill(
      cv, x0 - 1, y0 - 1, x1 + 1, y1 + 1, [&](double x, double y) { return in_polygon(p, x, y); },
      [c](double, double) { return c; });
}

// Whether (u, v), in units of the badge's radius about its centre, lies inside the badge.
bool in_emblem(SpriteEmblem e, double u, double v) {
  // v grows downwards, as on the canvas, so a negative v is the upper half. The forms symmetrical
  // in both axes are tested through the absolute values.
  const double au = std::fabs(u), av = std::fabs(v);
  switch (e) {
    case SpriteEmblem::Disc:
    case SpriteEmblem::Plate:
      // Both have the same outline; paint_badge sets the plate apart by an extra inner disc.
      return u * u + v * v <= 1;
    case SpriteEmblem::Square: {
      // A square of half side 0.92 with corners rounded at radius 0.3, their centres at 0.62.
      double qx = std::max(au - 0.62, 0.0), qy = std::max(av - 0.62, 0.0);
      return au <= 0.92 && av <= 0.92 && qx * qx + qy * qy <= 0.3 * 0.3;
    }
    case SpriteEmblem::Hexagon:
      // Flat at the top and bottom, pointed at the left and right: the second test is the slanted
      // side, whose normal leans 30 degrees from the horizontal.
      return av <= 0.9 && au * 0.866 + av * 0.5 <= 0.9;
    case SpriteEmblem::Diamond:
      return au + av <= 1;
    case SpriteEmblem::Burst: {
      double rho = std::sqrt(u * u + v * v), th = std::atan2(v, u);
      // Twelve rounded points, with the radius swinging between 0.68 and 1.
      return rho <= 0.84 + 0.16 * std::cos(12 * th);
    }
    case SpriteEmblem::Star: {
      // Five points at radius 1 (one straight up), radius 0.48 between them.
      const double seg = 2 * kPi / 5;
      // The quarter turn brings the upward direction to a point. The added 10 pi are whole turns,
      // which keep the angle positive so that fmod does not return a negative remainder.
      double rho = std::sqrt(u * u + v * v), th = std::atan2(v, u) + kPi / 2 + 10 * kPi;
      double t = std::fabs(std::fmod(th, seg) - seg / 2) / (seg / 2);
      // t is 1 at a point and 0 halfway between two; squaring it pulls the sides inwards, so the
      // points come out slender.
      return rho <= 0.48 + 0.52 * t * t;
    }
    case SpriteEmblem::Shield:
      // Straight sides down to v = 0.05, below that half an ellipse, with a narrow strip at the
      // middle reaching down to v = 1.
      if (v < -0.88 || au > 0.82) return false;
      if (v <= 0.05) return true;
      return (u / 0.82) * (u / 0.82) + ((v - 0.05) / 0.95) * ((v - 0.05) / 0.95) <= 1 ||
             (au < 0.05 && v < 1);
    case SpriteEmblem::Potion: {
      // A round body low in the badge, a narrow neck that overlaps it and a wider lip on top. The
      // parts overlap, so no gap shows between them.
      bool body = u * u + (v - 0.3) * (v - 0.3) <= 0.66 * 0.66;
      bool neck = au <= 0.24 && v >= -0.72 && v <= 0;
      bool lip = au <= 0.34 && v >= -0.92 && v <= -0.7;
      return body || neck || lip;
    }
    case SpriteEmblem::Ears: {
      // A large disc set slightly low with two small ones at its upper left and right.
      if (u * u + (v - 0.12) * (v - 0.12) <= 0.8 * 0.8) return true;
      for (double side : {-1.0, 1.0}) {
        double eu = u - side * 0.52, ev = v + 0.55;
        if (eu * eu + ev * ev <= 0.3 * 0.3) return true;
      }
      return false;
    }
  }
  return false;
}

struct Face {
  std::string file;
  int size, outline;
  // Orders by all three fields, as std::map needs: two keys are the same face when neither is less
  // than the other.
  bool operator<(const Face& o) const {
    return std::tie(file, size, outline) < std::tie(o.file, o.size, o.outline);
  }
};

const char* face_file(SpriteFace f) {
  switch (f) {
    case SpriteFace::Title:
      return "/usr/share/fonts/truetype/paratype/PTF76F.ttf";
    case SpriteFace::Symbol:
      return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    default:
      return "/usr/share/fonts/truetype/paratype/PTN77F.ttf";
  }
}
// Stands in when the chosen face cannot be opened or lacks a character of the text.
const char* const kSymbolFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Open faces, kept for the program (a few sizes are asked for again and again) and closed as
// it ends.
struct FaceCache {
  // A null entry marks a face that could not be opened, so the destructor must test before
  // closing.
  std::map<Face, TTF_Font*> open;
  ~FaceCache() {
    for (auto& [key, font] : open) {
      if (font) TTF_CloseFont(font);
    }
  }
};

// A size the faces are opened at: every size up to 16, then fewer and fewer (about one in
// twelve), rounding down, so that the text still fits where it was measured to.
int face_size(int size) {
  // Below 4 the size is lifted to 4. This is the one case where the result can be larger than what
  // was asked for.
  if (size <= 16) return std::max(4, size);
  int step = 1;
  while (step * 12 < size) step *= 2;
  // Rounds down to a multiple of step. For 30 the step reaches 4 and the size is 28; for 100 it
  // reaches 16 and the size is 96. Fewer sizes mean fewer open faces.
  return size / step * step;
}

TTF_Font* open_face(const std::string& file, int size, int outline) {
  static FaceCache cache;
  // The outline belongs to the key because it is a setting of the open font: the same file and
  // size with another outline needs a font of its own.
  Face key{file, size, outline};
  auto it = cache.open.find(key);
  if (it != cache.open.end()) return it->second;
  if (!TTF_WasInit()) TTF_Init();
  TTF_Font* f = TTF_OpenFont(file.c_str(), size);
  if (f && outline > 0) TTF_SetFontOutline(f, outline);
  // A failure is stored as well, so a missing file is tried once per size and outline, not for
  // each label. The cache owns the font; callers must not close it.
  cache.open[key] = f;
  return f;
}

// Whether the face holds every character of the text.
bool face_has(TTF_Font* f, const std::string& text) {
  // Reads the text as UTF-8: the first byte tells the length of the character and gives its top
  // bits, and each further byte adds six. The bytes C3 A9 give 3, then 3 * 64 + 0x29 = 0xE9. Empty
  // text counts as held.
  size_t i = 0;
  while (i < text.size()) {
    auto c = static_cast<unsigned char>(text[i]);
    uint32_t cp = c;
    int n = 1;
    if (c >= 0xF0) {
      cp = c & 0x07;
      n = 4;
    } else if (c >= 0xE0) {
      cp = c & 0x0F;
      n = 3;
    } else if (c >= 0xC0) {
      cp = c & 0x1F;
      n = 2;
    }
    // The second condition stops at the end of the text, so a character cut short does not read
    // past it.
    for (int k = 1; k < n && i + k < text.size(); ++k) {
      cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    i += n;
    if (!TTF_GlyphIsProvided32(f, cp)) return false;
  }
  return true;
}

// Blends a rendered text surface (its alpha) onto the canvas at (x, y), coloured per pixel.
template <class Colour>
void blend_text(Canvas& cv, SDL_Surface* t, int x, int y, Colour col, double alpha = 1) {
  // Works on a converted copy whose layout is known and frees that copy; the surface passed in
  // stays the caller's. If the conversion fails nothing is drawn.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(t, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!s) return;
  for (int j = 0; j < s->h; ++j) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + j * s->pitch);
    for (int i = 0; i < s->w; ++i) {
      double a = (row[i] >> 24) / 255.0;
      // The colour function gets the pixel centre in canvas coordinates, not in the text's own,
      // which lets a gradient be fixed to the label's place.
      if (a > 0) cv.put(x + i, y + j, col(x + i + 0.5, y + j + 0.5), a * alpha);
    }
  }
  SDL_FreeSurface(s);
}

// Draws the text as large as fits the box (centred on it): a dark outline of about a tenth of
// the letters' height, then the letters in the fill (top colour to bottom colour), with a drop
// shadow when asked. False when no face could draw it.
bool paint_label(Canvas& cv, const std::string& text, SpriteFace face, double cx, double cy,
                 double max_w, double max_h, Rgb top, Rgb bottom, Rgb outline,
                 double outline_share = 0.09, bool shadow = false) {
  if (text.empty() || max_w < 2 || max_h < 2) return false;
  std::string file = face_file(face);
  // Measures the text at a trial size of 64 and scales from there. The probe goes through the same
  // cache, so it is opened once per file.
  TTF_Font* probe = open_face(file, 64, 0);
  if (!probe || !face_has(probe, text)) {
    file = kSymbolFace;
    probe = open_face(file, 64, 0);
  }
  if (!probe) return false;
  int tw = 0, th = 0;
  // TTF_SizeUTF8 returns 0 on success. The size tests also guard the divisions that follow.
  if (TTF_SizeUTF8(probe, text.c_str(), &tw, &th) != 0 || tw <= 0 || th <= 0) return false;
  // The letters' own height is about 0.72 of the line height.
  double k = std::min(max_w / tw, max_h / (th * 0.78));
  // If the text is 200 wide at size 64 and the box allows 100, k is 0.5 and the size 32, provided
  // the height allows it. The limits 4 and 400 apply before rounding down.
  int size = face_size(std::clamp(static_cast<int>(64 * k), 4, 400));
  int ol = std::max(1, static_cast<int>(std::lround(size * outline_share)));
  // Two fonts of one file and size, plain for the letters and outlined for the rim, so that the
  // two renderings match letter for letter.
  TTF_Font* f = open_face(file, size, 0);
  TTF_Font* fo = open_face(file, size, ol);
  if (!f || !fo) return false;
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* body = TTF_RenderUTF8_Blended(f, text.c_str(), white);
  SDL_Surface* rim = TTF_RenderUTF8_Blended(fo, text.c_str(), white);
  // One of the two may have been made, so each is freed on its own before giving up.
  if (!body || !rim) {
    if (body) SDL_FreeSurface(body);
    if (rim) SDL_FreeSurface(rim);
    return false;
  }
  int x = static_cast<int>(std::lround(cx - body->w / 2.0));
  int y = static_cast<int>(std::lround(cy - body->h / 2.0));
  // The gradient spans the letters' own height, 0.72 of the size, rather than the taller line box,
  // so that both end colours really show.
  double y_top = cy - size * 0.36, y_bottom = cy + size * 0.36;
  if (shadow) {
    int d = std::max(1, size / 14);
    blend_text(
        cv, rim, x - ol + d, y - ol + d,
        [](double, double) {
          return Rgb{0, 0, 0};
        },
        0.55);
  }
  // The outlined rendering is larger by ol on every side, so starting it ol further left and up
  // centres it behind the letters. It must come before them, as it fills the inside of the letters
  // too.
  blend_text(cv, rim, x - ol, y - ol, [&](double, double) { return outline; });
  blend_text(cv, body, x, y, [&](double, double py) {
    return mix(top, bottom, std::clamp((py - y_top) / std::max(1.0, y_bottom - y_top), 0.0, 1.0));
  });
  SDL_FreeSurface(body);
  SDL_FreeSurface(rim);
  return true;
}

// A negative accent means none was given; a lighter shade of the base then serves.
Rgb accent_of(const SpriteDef& d, Rgb base) {
  return d.accent >= 0 ? from_engine_colour(d.accent) : shade(base, 1.6);
}

// An icon's badge: a dark rim, the body shaded from light at the top to dark at the bottom,
// a gloss over its upper half, a ring in the accent colour and the label across it. Frames of
// a many-framed icon turn a mark around the rim.
void paint_badge(Canvas& cv, const SpriteDef& d, Rgb base, int frame, int frames) {
  const double cx = cv.w() / 2.0, cy = cv.h() / 2.0;
  const double r = std::min(cv.w(), cv.h()) / 2.0 - 1;
  const SpriteEmblem e = d.emblem;
  const Rgb acc = accent_of(d, base), dark = shade(base, 0.32);
  // Makes a test for the badge at a given scale. The scale is captured by value because the
  // returned function outlives this call's parameter.
  auto inside_at = [&](double scale) {
    return [&, scale](double x, double y) {
      return in_emblem(e, (x - cx) / (r * scale), (y - cy) / (r * scale));
    };
  };
  auto flat = [](Rgb c) { return [c](double, double) { return c; }; };
  // Three nested fills, each covering the middle of the one before: dark remains as the outermost
  // tenth, the accent as a ring from 0.9 to 0.8, and the shaded body within.
  shade_fill(cv, cx - r, cy - r, cx + r, cy + r, inside_at(1.0), flat(dark));
  shade_fill(cv, cx - r, cy - r, cx + r, cy + r, inside_at(0.9), flat(acc));
  const Rgb light = shade(base, 1.35), deep = shade(base, 0.7);
  shade_fill(cv, cx - r, cy - r, cx + r, cy + r, inside_at(0.8), [&](double, double y) {
    return mix(light, deep, std::clamp((y - (cy - r)) / (2 * r), 0.0, 1.0));
  });
  if (e == SpriteEmblem::Plate) {
    shade_fill(cv, cx - r, cy - r, cx + r, cy + r, inside_at(0.62), flat(shade(base, 1.15)));
  }
  // The gloss: a pale ellipse over the upper part.
  cv.fill(cx - r, cy - r, cx + r, cy, Rgb{1, 1, 1}, 1, [&](double x, double y) {
    // An ellipse centred 0.42 r above the middle. It is strongest at its centre with 0.22 and is
    // cut off at the body's outline, so it does not spill onto the ring.
    double u = (x - cx) / (r * 0.6), v = (y - (cy - r * 0.42)) / (r * 0.3);
    double q = 1 - (u * u + v * v);
    return q > 0 && in_emblem(e, (x - cx) / (r * 0.8), (y - cy) / (r * 0.8))
               ? std::min(q, 1.0) * 0.22
               : 0.0;
  });
  if (frames > 1) {
    // Starts at the top and goes clockwise, as y grows downwards: of 4 frames, frame 1 has the
    // angle 0 and puts the mark at the right.
    double a = 2 * kPi * frame / frames - kPi / 2;
    cv.disc(cx + std::cos(a) * r * 0.68, cy + std::sin(a) * r * 0.68, r * 0.1, Rgb{1, 1, 1});
    frame_dots(cv, frame, dark);
  }
  const Rgb ink_top{1, 1, 1}, ink_bottom = mix(Rgb{1, 1, 1}, acc, 0.35);
  // The potion's label sits lower and is narrower to fit the round body under the neck; the ears'
  // label moves down a little for the same reason.
  double box = e == SpriteEmblem::Potion ? 0.9 : 1.12;
  double ly =
      e == SpriteEmblem::Potion ? cy + r * 0.28 : (e == SpriteEmblem::Ears ? cy + r * 0.12 : cy);
  paint_label(cv, d.label, d.face, cx, ly, r * box, r * (e == SpriteEmblem::Diamond ? 0.62 : 0.78),
              ink_top, ink_bottom, shade(base, 0.22), 0.1);
}

// A raised, rounded bar: a dark rim, a lit top edge, the body shaded downwards, the label.
void paint_button(Canvas& cv, const SpriteDef& d, Rgb base) {
  double w = cv.w(), h = cv.h();
  double rad = std::min(w, h) * 0.3, rim = std::max(1.5, std::min(w, h) * 0.06);
  cv.roundrect(0, 0, w, h, rad, shade(base, 0.35));
  const Rgb top = shade(base, 1.3), bottom = shade(base, 0.75);
  auto inner = [&](double x, double y) {
    // The lower rim is 1.6 times as thick as the others, which makes the bar look raised. Pixels
    // beyond the shrunken corner circles stay in the rim's colour.
    double x0 = rim, y0 = rim, x1 = w - rim, y1 = h - rim * 1.6, rr = std::max(0.0, rad - rim);
    double qx = std::max(std::fabs(x - (x0 + x1) / 2) - ((x1 - x0) / 2 - rr), 0.0);
    double qy = std::max(std::fabs(y - (y0 + y1) / 2) - ((y1 - y0) / 2 - rr), 0.0);
    return qx * qx + qy * qy <= rr * rr;
  };
  shade_fill(cv, 0, 0, w, h, inner, [&](double, double y) { return mix(top, bottom, y / h); });
  // A faint white strip over the upper part as a gloss, laid on before the label so that the
  // lettering stays clear.
  cv.roundrect(rim * 2, rim * 1.5, w - rim * 2, h * 0.42, rad * 0.6, Rgb{1, 1, 1}, 0.18);
  paint_label(cv, d.label, d.face, w / 2, h / 2, w * 0.8, h * 0.55, Rgb{1, 1, 1}, shade(base, 1.5),
              shade(base, 0.25));
}

// A solid arrow head with a short shaft, pointing by the variant (0 right, 1 down, 2 left, 3 up).
void paint_arrow(Canvas& cv, const SpriteDef& d, Rgb base, int frame, int frames) {
  double w = cv.w(), h = cv.h();
  // Must be tested before the direction is worked out, since 4 % 4 is 0 and would draw a right
  // arrow.
  if (d.variant == 4) {
    // A pointer with its tip at the top-left corner.
    std::vector<std::pair<double, double>> tip = {{1, 1},
                                                  {w * 0.05, h * 0.85},
                                                  {w * 0.3, h * 0.64},
                                                  {w * 0.48, h * 0.98},
                                                  {w * 0.62, h * 0.9},
                                                  {w * 0.46, h * 0.58},
                                                  {w * 0.78, h * 0.56}};
    cv.polygon(tip, shade(base, 0.1));
    std::vector<std::pair<double, double>> in;
    // The same outline shrunk to 84 % and moved inwards, so that the dark shape below shows as a
    // rim around it.
    for (auto [x, y] : tip) in.emplace_back(w * 0.06 + x * 0.84, h * 0.1 + y * 0.84);
    shade_fill(
        cv, 0, 0, w, h, [&](double x, double y) { return in_polygon(in, x, y); },
        [&](double x, double y) { return mix(base, shade(base, 0.72), (x + y) / (w + h)); });
    return;
  }
  // Wraps any other number into the four directions, negatives included: -1 becomes 3, which
  // points up.
  int dir = ((d.variant % 4) + 4) % 4;
  auto to_canvas = [&](double u, double v) {  // u forwards, v across, both -1..1
    double s = std::min(w, h) / 2 * 0.9;
    switch (dir) {
      case 1:
        return std::pair{w / 2 - v * s, h / 2 + u * s};
      case 2:
        return std::pair{w / 2 - u * s, h / 2 - v * s};
      case 3:
        return std::pair{w / 2 + v * s, h / 2 - u * s};
      default:
        return std::pair{w / 2 + u * s, h / 2 + v * s};
    }
  };
  // Seven points of an arrow pointing forwards, written once; to_canvas turns them to the
  // direction. Both axes use the shorter side as their scale, so the arrow keeps its proportions
  // in a long frame.
  std::vector<std::pair<double, double>> head = {to_canvas(1, 0),        to_canvas(-0.1, -0.9),
                                                 to_canvas(-0.1, -0.35), to_canvas(-0.95, -0.35),
                                                 to_canvas(-0.95, 0.35), to_canvas(-0.1, 0.35),
                                                 to_canvas(-0.1, 0.9)};
  std::vector<std::pair<double, double>> inner;
  double cxp = w / 2, cyp = h / 2;
  // The body is the outline shrunk about the middle of the frame, which leaves the dark first
  // drawing as its border.
  for (auto [x, y] : head) inner.emplace_back(cxp + (x - cxp) * 0.72, cyp + (y - cyp) * 0.72);
  cv.polygon(head, shade(base, 0.3));
  shade_fill(
      cv, 0, 0, w, h, [&](double x, double y) { return in_polygon(inner, x, y); },
      [&](double, double y) { return mix(shade(base, 1.35), shade(base, 0.8), y / h); });
  if (frames > 1) frame_dots(cv, frame, shade(base, 0.25));
}

// An on/off switch: frame 1 on (green, a tick), frame 0 off (red, a cross). Both keep the knob
// at the right, for the switch is drawn mirrored when off, which puts the knob at the left.
void paint_toggle(Canvas& cv, Rgb base, int frame) {
  double w = cv.w(), h = cv.h();
  // Odd frames are on, so further frames repeat the pair.
  bool on = frame % 2 == 1;
  Rgb track = on ? Rgb{0.3, 0.75, 0.35} : Rgb{0.55, 0.3, 0.3};
  cv.roundrect(0, 0, w, h, h / 2, shade(track, 0.4));
  cv.roundrect(h * 0.1, h * 0.1, w - h * 0.1, h * 0.9, h * 0.4, track);
  double kx = w - h / 2;
  cv.disc(kx, h / 2, h * 0.4, shade(base, 0.3));
  cv.disc(kx, h / 2, h * 0.34, Rgb{0.95, 0.93, 0.88});
  // The sign stands on the free part of the track, left of the knob, and is drawn in the symbol
  // face directly.
  paint_label(cv, on ? "\xE2\x9C\x94" : "\xE2\x9C\x96", SpriteFace::Symbol, w * 0.3, h / 2, h * 0.6,
              h * 0.6, Rgb{1, 1, 1}, Rgb{0.9, 0.9, 0.9}, shade(track, 0.4));
}

// A dark rounded frame with a pale field shaded downwards; odd frames add the tick over it.
void paint_checkbox(Canvas& cv, Rgb base, int frame) {
  double w = cv.w(), h = cv.h(), s = std::min(w, h);
  cv.roundrect(0, 0, w, h, s * 0.2, shade(base, 0.3));
  shade_fill(
      cv, 0, 0, w, h,
      [&](double x, double y) {
        return x > s * 0.1 && y > s * 0.1 && x < w - s * 0.1 && y < h - s * 0.1;
      },
      [&](double, double y) {
        return mix(Rgb{0.98, 0.96, 0.9}, Rgb{0.78, 0.75, 0.7}, y / h);
      });
  if (frame % 2 == 1) {
    paint_label(cv, "\xE2\x9C\x94", SpriteFace::Symbol, w / 2, h / 2, w * 0.8, h * 0.8,
                Rgb{0.3, 0.8, 0.35}, Rgb{0.15, 0.55, 0.2}, Rgb{0.05, 0.2, 0.05});
  }
}

// Ground of a kind (the variant): mottled patches of the colour, specks and small tufts.
void paint_ground(Canvas& cv, const SpriteDef& d, Rgb base, uint32_t seed) {
  const int w = cv.w(), h = cv.h();
  const Rgb acc = accent_of(d, base);
  // Whole cells across both sides, so that the ground tiles.
  const int cells_x =
      std::max(2, static_cast<int>(std::lround(w / std::max(8.0, std::min(w, h) / 6.0))));
  const int cells_y =
      std::max(2, static_cast<int>(std::lround(h / std::max(8.0, std::min(w, h) / 6.0))));
  // The cell's width and height are the sides divided by whole numbers. For 256 by 128 the target
  // cell is 21.3, which gives 12 by 6 cells.
  const double cell = static_cast<double>(w) / cells_x, cell_y = static_cast<double>(h) / cells_y;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Stretches y so that one cell's height counts as one cell's width; the noise takes a single
      // cell size, yet its period must close exactly at the bottom edge.
      const double yy = (y + 0.5) * cell / cell_y, xx = x + 0.5;
      // Broad patches plus a layer three times finer. The finer one has three times the cells in
      // its period, so both wrap at the same edges.
      double m = smooth_noise(xx, yy, cell, seed, cells_x, cells_y) * 0.6 +
                 smooth_noise(xx, yy, cell / 3, seed + 7, cells_x * 3, cells_y * 3) * 0.4;
      Rgb c = mix(shade(base, 0.78), shade(base, 1.18), m);
      double n = noise(x, y, seed + 3);
      // The top and bottom 1.5 % of the noise become specks, light ones in the accent and dark
      // ones in a deep shade.
      if (n > 0.985) {
        c = acc;
      } else if (n < 0.015) {
        c = shade(base, 0.55);
      }
      cv.put(x, y, c, 1);
    }
  }
  // Tufts (a few short strokes) scattered over it.
  const int tufts = std::max(6, w * h / 6000);
  for (int k = 0; k < tufts; ++k) {
    double s = std::max(2.0, h / 40.0);
    // The margins keep every stroke within the frame: roots lie at least 2 s from the top and
    // strokes reach up by 1.4 s at most. A tuft cut off at an edge would show as a seam when the
    // ground is tiled.
    double x = s + noise(k, 1, seed) * (w - 2 * s), y = 2 * s + noise(k, 2, seed) * (h - 3 * s);
    for (double a : {-0.5, 0.0, 0.5}) {
      cv.segment(x, y, x + std::sin(a) * s, y - std::cos(a) * s * 1.4, std::max(1.0, s * 0.35),
                 shade(acc, 0.85));
    }
  }
}

// A translucent paper grain, laid over a poster's own colour: mottled light fibres, edges worn
// darker, and two pins at the top.
void paint_paper(Canvas& cv, uint32_t seed) {
  const int w = cv.w(), h = cv.h();
  const Rgb paper{0.95, 0.91, 0.8};
  const Rgb worn{0.35, 0.22, 0.1};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      double m = smooth_noise(x, y, 24, seed) * 0.6 + noise(x, y, seed) * 0.4;
      // The distance to the nearest edge, in units of 6 % of the shorter side: 0 on the outermost
      // pixels and 1 where the worn border ends.
      double edge = std::min({x, y, w - 1 - x, h - 1 - y}) / std::max(1.0, std::min(w, h) * 0.06);
      if (edge < 1) {
        // Little alpha throughout, at most 0.4 at the edge and 0.2 inside, so that the poster's
        // colour underneath carries through.
        cv.put(x, y, worn, 0.35 * (1 - edge) + 0.05 * m);
      } else {
        cv.put(x, y, shade(paper, 0.95 + 0.05 * m), 0.06 + 0.14 * m);
      }
    }
  }
  // The pins are painted last and opaque, each with a small light spot up and to the left.
  for (double px : {w * 0.1, w * 0.9}) {
    cv.disc(px, h * 0.05, std::max(2.0, w * 0.025), Rgb{0.35, 0.08, 0.08});
    cv.disc(px - w * 0.006, h * 0.05 - w * 0.006, std::max(1.0, w * 0.01), Rgb{0.9, 0.5, 0.5});
  }
}

// The title: the label in the title face, on a tilt, in a warm gradient with a thick dark
// outline, a coloured under-rim and a shadow.
void paint_title(Canvas& cv, const SpriteDef& d, Rgb base) {
  const double w = cv.w(), h = cv.h();
  const Rgb acc = accent_of(d, base);
  // A burst behind the word.
  shade_fill(
      cv, 0, 0, w, h,
      [&](double x, double y) {
        // u and v are scaled by each side separately, so the burst stretches with the frame. Its
        // 18 points swing between 0.74 and 0.98 of that ellipse.
        double u = (x - w / 2) / (w * 0.48), v = (y - h / 2) / (h * 0.46);
        double rho = std::sqrt(u * u + v * v), th = std::atan2(v, u);
        return rho <= 0.86 + 0.12 * std::cos(18 * th);
      },
      [&](double, double y) { return mix(shade(base, 1.1), shade(base, 0.55), y / h); });
  // The same outline again, painted just where the radius is within 0.04 of it, which gives the
  // burst a dark border.
  cv.fill(0, 0, w, h, shade(base, 0.3), 1, [&](double x, double y) {
    double u = (x - w / 2) / (w * 0.48), v = (y - h / 2) / (h * 0.46);
    double rho = std::sqrt(u * u + v * v), th = std::atan2(v, u);
    double edge = 0.86 + 0.12 * std::cos(18 * th);
    return (rho <= edge && rho > edge - 0.04) ? 1.0 : 0.0;
  });
  // Uses the title face whatever the definition's own face is, as the logo's word mark does.
  paint_label(cv, d.label, SpriteFace::Title, w / 2, h * 0.47, w * 0.86, h * 0.5,
              Rgb{1, 0.93, 0.45}, acc, Rgb{0.12, 0.04, 0.02}, 0.08, true);
}

// The studio logo's parts: 0 a ribbon behind the word, 1 the word mark, 2 its sparkles, 3 the
// strap line under it.
void paint_studio_logo(Canvas& cv, const SpriteDef& d, Rgb base) {
  const double w = cv.w(), h = cv.h();
  const Rgb acc = accent_of(d, base);
  // Each part is a sprite of its own, painted on a clear ground, so that they can be laid over one
  // another. A variant outside 0 to 2 gives the strap line.
  switch (d.variant) {
    case 0: {
      std::vector<std::pair<double, double>> ribbon = {
          {w * 0.04, h * 0.3}, {w * 0.14, h * 0.18}, {w * 0.86, h * 0.18}, {w * 0.96, h * 0.3},
          {w * 0.9, h * 0.5},  {w * 0.96, h * 0.7},  {w * 0.86, h * 0.82}, {w * 0.14, h * 0.82},
          {w * 0.04, h * 0.7}, {w * 0.1, h * 0.5}};
      // The ribbon's ends are notched: the points at half height lie further in than their
      // neighbours. The lighter copy inside leaves a dark border.
      fill_polygon(cv, ribbon, shade(base, 0.35));
      std::vector<std::pair<double, double>> inner;
      for (auto [x, y] : ribbon)
        inner.emplace_back(w / 2 + (x - w / 2) * 0.96, h / 2 + (y - h / 2) * 0.86);
      fill_polygon(cv, inner, base);
      cv.roundrect(w * 0.12, h * 0.24, w * 0.88, h * 0.4, h * 0.06, Rgb{1, 1, 1}, 0.15);
      break;
    }
    case 1:
      paint_label(cv, d.label, SpriteFace::Title, w / 2, h / 2, w * 0.7, h * 0.56, Rgb{1, 1, 1},
                  acc, Rgb{0.08, 0.05, 0.1}, 0.07, true);
      break;
    case 2:
      for (int k = 0; k < 7; ++k) {
        // Seven sparkles evenly spaced from 8 % to 92 % of the width, even ones low and odd ones
        // high; every third, beginning with the first, is larger.
        double x = w * (0.08 + 0.84 * k / 6.0), y = h * (k % 2 ? 0.12 : 0.88),
               s = h * (k % 3 ? 0.06 : 0.1);
        std::vector<std::pair<double, double>> star;
        for (int i = 0; i < 8; ++i) {
          // Eight corners alternating between the full radius and 0.3 of it make a star with four
          // points.
          double a = i * kPi / 4, rr = i % 2 ? s * 0.3 : s;
          star.emplace_back(x + std::cos(a) * rr, y + std::sin(a) * rr);
        }
        cv.polygon(star, mix(acc, Rgb{1, 1, 1}, 0.2 + 0.1 * k));
      }
      break;
    default:
      paint_label(cv, d.label, SpriteFace::Interface, w / 2, h * 0.5, w * 0.5, h * 0.3, acc,
                  shade(acc, 0.8), Rgb{0.05, 0.05, 0.08}, 0.08);
      break;
  }
}

// A curled line: the right-hand end piece of a rule, or (square) a small diamond knot.
void paint_ornament(Canvas& cv, Rgb base) {
  const double w = cv.w(), h = cv.h();
  const Rgb dark = shade(base, 0.35), light = shade(base, 1.3);
  const double t = std::max(1.5, h * 0.09);
  // The form follows from the proportions alone: a leaf when wider than 1.5 times the height, a
  // bracket when taller than 1.5 times the width, a diamond between.
  if (w > h * 1.5) {
    // A leaf: thin where it meets the rule at the left, swelling to the sprite's whole height
    // and rounding off at the right, with a vein along its middle and a curl's eye.
    auto half = [&](double x) {
      double t = x / w;
      if (t <= 0 || t >= 1) return 0.0;
      // Swells over the first three quarters to the full half height, then closes as a quarter
      // ellipse. Both pieces give h / 2 at t = 0.75, so the outline has no step there.
      if (t < 0.75) return h / 2 * std::pow(t / 0.75, 1.6);
      double u = (t - 0.75) / 0.25;
      return h / 2 * std::sqrt(std::max(0.0, 1 - u * u));
    };
    const double rim = std::max(1.0, h * 0.06);
    shade_fill(
        cv, 0, 0, w, h, [&](double x, double y) { return std::fabs(y - h / 2) <= half(x); },
        [&](double, double) { return dark; });
    // Near the thin tip half(x) is less than the rim and the limit turns negative, so there the
    // leaf stays wholly dark.
    shade_fill(
        cv, 0, 0, w, h, [&](double x, double y) { return std::fabs(y - h / 2) <= half(x) - rim; },
        [&](double, double y) { return mix(light, shade(base, 0.85), std::fabs(y - h / 2) / h); });
    cv.segment(w * 0.08, h / 2, w * 0.78, h / 2, std::max(1.0, t * 0.5), shade(base, 0.6));
    cv.disc(w * 0.86, h / 2, h * 0.14, dark);
    cv.disc(w * 0.86, h / 2, h * 0.08, light);
    return;
  }
  if (h > w * 1.5) {  // a bracket: a rule down the middle with short arms
    // The strokes are drawn twice, thick and dark, then thinner and light. Finishing the dark pass
    // first keeps the corners free of dark joints.
    for (auto [c, th] : {std::pair{dark, w * 0.34}, std::pair{light, w * 0.2}}) {
      cv.segment(w * 0.4, h * 0.08, w * 0.4, h * 0.92, th, c);
      cv.segment(w * 0.4, h * 0.08, w * 0.85, h * 0.08, th, c);
      cv.segment(w * 0.4, h * 0.92, w * 0.85, h * 0.92, th, c);
    }
    return;
  }
  // k is captured by value because the returned test is used after this call has ended; the sizes
  // are captured by reference and live as long as the painter.
  auto diamond = [&](double k) {
    return [&, k](double x, double y) {
      return std::fabs(x - w / 2) / (w / 2 * k) + std::fabs(y - h / 2) / (h / 2 * k) <= 1;
    };
  };
  shade_fill(cv, 0, 0, w, h, diamond(1.0), [&](double, double) { return dark; });
  shade_fill(cv, 0, 0, w, h, diamond(0.72), [&](double x, double y) {
    return mix(light, shade(base, 0.6), (x * 0.4 + y) / (h * 1.4));
  });
  cv.disc(w / 2, h / 2, std::min(w, h) * 0.12, dark);
}

// A glowing band along the longer side: a bright core fading to the edges, brighter towards
// one end.
void paint_beam(Canvas& cv, Rgb base) {
  const double w = cv.w(), h = cv.h();
  const bool across = w >= h;
  const Rgb core = mix(base, Rgb{1, 1, 1}, 0.6);
  for (int y = 0; y < cv.h(); ++y) {
    for (int x = 0; x < cv.w(); ++x) {
      // The distance from the middle line, 0 there and 1 at the long edges.
      double a = across ? std::fabs((y + 0.5) / h * 2 - 1) : std::fabs((x + 0.5) / w * 2 - 1);
      double along = across ? (x + 0.5) / w : (y + 0.5) / h;
      double k = std::max(0.0, 1 - a);
      // A ripple along the length that moves between 0.5 and 1 and scales the alpha, not the
      // colour.
      double pulse = 0.75 + 0.25 * std::sin(along * 40);
      // The factor 1.6 makes the inner part, where k is 0.625 or more, fully strong before the
      // ripple; beyond it the beam fades out to nothing.
      cv.put(x, y, mix(base, core, k * k), std::min(1.0, k * 1.6) * pulse);
    }
  }
}

// Small diamonds in rows, for a fill drawn as a part.
void paint_pattern(Canvas& cv, Rgb base) {
  const int w = cv.w(), h = cv.h();
  const double s = std::max(6.0, h / 2.5);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // u and v are measured from the middle of the pattern's cell. Every second column is moved
      // down by half a cell, so the diamonds interlock.
      double u = std::fmod(x + 0.5, s) - s / 2,
             v = std::fmod(y + 0.5 + (static_cast<int>(x / s) % 2) * s / 2, s) - s / 2;
      bool dot = std::fabs(u) + std::fabs(v) < s * 0.3;
      cv.put(x, y, dot ? shade(base, 1.5) : mix(shade(base, 0.8), base, (y + 0.5) / h), 1);
    }
  }
}

// The quarter of a ring whose centre is the top left corner and whose outer edge touches the
// right and bottom edges: a bright band with a soft rim on both sides.
void paint_quarter_ring(Canvas& cv, Rgb base) {
  const double r = std::min(cv.w(), cv.h()), band = r * 0.06;
  const Rgb core = mix(base, Rgb{1, 1, 1}, 0.5);
  for (int y = 0; y < cv.h(); ++y) {
    for (int x = 0; x < cv.w(); ++x) {
      const double d = std::hypot(x + 0.5, y + 0.5);
      // For r = 100 the band is 6, its middle line lies at 93 and it spans 87 to 99. That leaves a
      // clear pixel at the outer edge, so the glow is not cut off.
      const double across = std::fabs(d - (r - band - 1)) / band;  // 0 on the band's middle line
      if (across >= 1) continue;
      const double k = 1 - across;
      cv.put(x, y, mix(base, core, k), std::min(1.0, k * 2));
    }
  }
}

// Jagged cracks from the middle, more with each frame.
void paint_crack(Canvas& cv, Rgb base, int frame, uint32_t seed) {
  const double w = cv.w(), h = cv.h();
  // Frame 0 has 3 cracks, frame 1 has 5, frame 2 has 7. The directions depend on the number of
  // cracks, so those of an earlier frame are not kept in the next.
  const int n = 3 + 2 * frame;
  for (int k = 0; k < n; ++k) {
    double a = (k + 0.5) / n * 2 * kPi + noise(k, 0, seed), x = w / 2, y = h / 2;
    double len = std::min(w, h) * 0.2 * (1 + frame * 0.6);
    for (int s = 0; s < 6; ++s) {
      // Each of the six steps strays up to 0.6 radians from the crack's main direction, not from
      // the last step, so that a crack is jagged but still leads outwards.
      double ang = a + (noise(k, s + 1, seed) - 0.5) * 1.2;
      // The horizontal step is stretched by w / h, so in a wide frame the cracks spread along its
      // length.
      double nx = x + std::cos(ang) * len * (w / h) * 0.5, ny = y + std::sin(ang) * len * 0.5;
      cv.segment(x, y, nx, ny, std::max(1.0, h * 0.05 * (1 - s / 7.0)), shade(base, 0.25));
      x = nx;
      y = ny;
    }
  }
  // The hole in the middle covers the point where the cracks meet, and it widens with the frame.
  cv.ellipse(w / 2, h / 2, w * 0.06 * (1 + frame), h * 0.1 * (1 + frame * 0.5), shade(base, 0.2));
}

void paint_starfield(Canvas& cv, uint32_t seed) {
  const int w = cv.w(), h = cv.h();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      double m = smooth_noise(x, y, 64, seed) * 0.08;
      cv.put(x, y, Rgb{0.03 + m, 0.02 + m * 0.5, 0.08 + m * 1.5}, 1);
    }
  }
  // One star for each 400 pixels of area. Place, size and colour come from the noise under
  // different second arguments, so the sky is the same each time it is painted.
  const int stars = w * h / 400;
  for (int k = 0; k < stars; ++k) {
    double x = noise(k, 11, seed) * w, y = noise(k, 12, seed) * h,
           r = 0.5 + noise(k, 13, seed) * 1.6;
    cv.disc(x, y, r, mix(Rgb{0.7, 0.8, 1}, Rgb{1, 0.95, 0.8}, noise(k, 14, seed)));
  }
}

// The screen's housing: a notch on the left edge pointing inwards (variant 0), or the
// top-left rounded corner (variant 1): dark, with a lit rim.
void paint_housing(Canvas& cv, const SpriteDef& d) {
  const double w = cv.w(), h = cv.h();
  const Rgb dark{0.04, 0.04, 0.05}, rim{0.3, 0.3, 0.34}, sheen{0.16, 0.16, 0.19};
  if (d.variant == 1) {
    shade_fill(
        cv, 0, 0, w, h,
        [&](double x, double y) {
          // Distances are taken from the bottom right corner. What lies further from it than w is
          // housing and the rest stays clear, which leaves a rounded opening.
          double dx = w - x, dy = h - y;
          return std::sqrt(dx * dx + dy * dy) > w;
        },
        [&](double x, double y) {
          double dx = w - x, dy = h - y;
          return mix(sheen, dark, std::min(1.0, (std::sqrt(dx * dx + dy * dy) - w) / (w * 0.4)));
        });
    // A lit line two pixels wide along the inner side of the curve.
    cv.fill(0, 0, w, h, rim, 1, [&](double x, double y) {
      double dx = w - x, dy = h - y, r = std::sqrt(dx * dx + dy * dy);
      return (r > w - 2 && r <= w) ? 1.0 : 0.0;
    });
    return;
  }
  // The ellipse is centred on the left edge, so its right half shows and forms the notch.
  cv.ellipse(0, h / 2, w, h / 2, rim);
  shade_fill(
      cv, 0, 0, w, h,
      [&](double x, double y) {
        // The dark body is two pixels smaller than the ellipse below it, which is left visible as
        // the rim.
        double u = x / (w - 2), v = (y - h / 2) / (h / 2 - 2);
        return u * u + v * v <= 1;
      },
      [&](double x, double) { return mix(dark, sheen, x / w); });
}

// A key cap: a rounded key with a lit top face and its label.
void paint_keycap(Canvas& cv, const SpriteDef& d, Rgb base) {
  const double w = cv.w(), h = cv.h(), s = std::min(w, h);
  cv.roundrect(0, 0, w, h, s * 0.22, shade(base, 0.3));
  cv.roundrect(s * 0.06, s * 0.05, w - s * 0.06, h - s * 0.16, s * 0.18, shade(base, 0.75));
  shade_fill(
      cv, 0, 0, w, h,
      [&](double x, double y) {
        // The top face stops 0.24 s short of the bottom but 0.09 s short of the top, which shows
        // the front side of the key below it. The label is raised to match.
        double x0 = s * 0.12, y0 = s * 0.09, x1 = w - s * 0.12, y1 = h - s * 0.24, rr = s * 0.14;
        double qx = std::max(std::fabs(x - (x0 + x1) / 2) - ((x1 - x0) / 2 - rr), 0.0);
        double qy = std::max(std::fabs(y - (y0 + y1) / 2) - ((y1 - y0) / 2 - rr), 0.0);
        return qx * qx + qy * qy <= rr * rr;
      },
      [&](double, double y) { return mix(shade(base, 1.3), base, y / h); });
  paint_label(cv, d.label, d.face, w / 2, h * 0.44, w * 0.7, h * 0.46, Rgb{1, 1, 1},
              Rgb{0.9, 0.9, 0.92}, shade(base, 0.2));
}

// A panel: a dark rim and a bevelled body (lit at the top, shaded at the bottom, its colour
// through the middle), with the label when it has one.
void paint_plain_panel(Canvas& cv, const SpriteDef& d, Rgb base, int frame, int frames) {
  double w = cv.w(), h = cv.h();
  double rad = std::min(w, h) * 0.15;
  double border = std::max(1.0, std::min(w, h) * 0.06);
  cv.roundrect(0, 0, w, h, rad, shade(base, 0.4));
  const Rgb top = shade(base, 1.25), bottom = shade(base, 0.75);
  shade_fill(
      cv, border, border, w - border, h - border,
      [&](double x, double y) {
        return x >= border && y >= border && x <= w - border && y <= h - border;
      },
      [&](double, double y) {
        // A bevel: lit along the top, shaded along the bottom, the colour itself between.
        const double t = y / h;
        if (t < 0.15) return mix(top, base, t / 0.15);
        if (t > 0.85) return mix(base, bottom, (t - 0.85) / 0.15);
        return base;
      });
  if (frames > 1) frame_dots(cv, frame, shade(base, 0.25));
  paint_label(cv, d.label, d.face, w / 2, h / 2, w * 0.8, h * 0.6, Rgb{1, 1, 1}, shade(base, 1.5),
              shade(base, 0.25));
}

// --- Files -------------------------------------------------------------------------------------

// The opaque pixels' box over all frames; false when every pixel is clear.
bool alpha_box(const std::vector<SDL_Surface*>& frames, double& l, double& t, double& r,
               double& b) {
  // Starts with limits that any found pixel beats; maxx still at -1 afterwards means that none was
  // found, and the outputs are then left untouched.
  int minx = 1 << 30, miny = 1 << 30, maxx = -1, maxy = -1;
  for (SDL_Surface* s : frames) {
    for (int y = 0; y < s->h; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < s->w; ++x) {
        // Any alpha above 0 counts, so faint edges belong to the box too.
        if ((row[x] >> 24) == 0) continue;
        minx = std::min(minx, x);
        maxx = std::max(maxx, x);
        miny = std::min(miny, y);
        maxy = std::max(maxy, y);
      }
    }
  }
  if (maxx < 0) return false;
  // All four are pixel positions within the box: a picture covered from edge to edge with a width
  // of 32 gives l = 0 and r = 31.
  l = minx;
  t = miny;
  r = maxx;
  b = maxy;
  return true;
}

// Gives a new surface that the caller must free, or nullptr. The source stays the caller's, but
// its blend mode is changed.
SDL_Surface* crop(SDL_Surface* src, int x, int y, int w, int h) {
  SDL_Surface* out = new_argb(w, h);
  if (!out) return nullptr;
  SDL_Rect r{x, y, w, h};
  // Without this the blit would blend onto the clear surface instead of copying colour and alpha
  // as they are.
  SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
  SDL_BlitSurface(src, &r, out, nullptr);
  return out;
}

// Reads the sprite's file, if it has one, into its frames and takes the file's facts.
void load_file(SpriteRec& r) {
  namespace fs = std::filesystem;
  // Frees the frames of an earlier load first, so a file that has since gone away leaves the
  // sprite with its placeholder.
  r.drop_files();
  const std::string dir = working_directory() + "sprites/";
  const std::string& name = r.def.name;
  std::error_code ec;
  auto exists = [&](const std::string& p) { return fs::is_regular_file(p, ec); };
  std::vector<SDL_Surface*> frames;
  // Taken from the definition before it is changed below. It serves to cut a single picture whose
  // name gives no frame count.
  int manifest_frames = std::max(1, static_cast<int>(r.def.frames));
  if (exists(dir + name + "_0.png")) {
    for (int k = 0;; ++k) {
      std::string p = dir + name + "_" + std::to_string(k) + ".png";
      // Numbered frames end at the first gap: with _0, _1 and _3 present the sprite has two
      // frames.
      if (!exists(p)) break;
      SDL_Surface* s = render_load_image(p);
      if (!s) break;
      // All frames must share the first one's size, since the sprite has a single width and
      // height; one that differs is scaled to fit.
      if (!frames.empty() && (s->w != frames[0]->w || s->h != frames[0]->h)) {
        SDL_Surface* fit = new_argb(frames[0]->w, frames[0]->h);
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        if (fit) SDL_BlitScaled(s, nullptr, fit, nullptr);
        SDL_FreeSurface(s);
        s = fit;
        if (!s) break;
      }
      frames.push_back(s);
    }
  } else {
    std::string strip;
    int n = 0;
    if (fs::is_directory(dir, ec)) {
      const std::string prefix = name + "_strip";
      for (const auto& e : fs::directory_iterator(dir, ec)) {
        std::string f = e.path().filename().string();
        // There must be at least one character between the prefix and the ending, so a bare
        // "_strip.png" is passed over.
        if (f.rfind(prefix, 0) != 0 || f.size() <= prefix.size() + 4) continue;
        if (f.compare(f.size() - 4, 4, ".png") != 0) continue;
        std::string digits = f.substr(prefix.size(), f.size() - prefix.size() - 4);
        // Anything but digits means the name belongs to some other sprite or picture, and it would
        // also be no input for stoi.
        if (digits.empty() || !std::all_of(digits.begin(), digits.end(), ::isdigit)) continue;
        strip = e.path().string();
        n = std::max(1, std::stoi(digits));
        break;
      }
    }
    std::string single = dir + name + ".png";
    // The plain picture is the last choice, after numbered frames and a strip. n = 0 marks the
    // frame count as still open.
    if (strip.empty() && exists(single)) {
      strip = single;
      n = 0;
    }
    if (!strip.empty()) {
      SDL_Surface* all = render_load_image(strip);
      if (all) {
        // Cuts the picture into the registered number of frames if its width divides evenly,
        // otherwise takes it as one: 128 wide with 4 frames gives 32 each, 130 gives a single
        // frame.
        if (n == 0) n = all->w % manifest_frames == 0 ? manifest_frames : 1;
        // Whole pixels per frame; a remainder is left over at the strip's right end.
        int fw = std::max(1, all->w / n);
        for (int k = 0; k < n; ++k) {
          SDL_Surface* f = crop(all, k * fw, 0, fw, all->h);
          if (f) frames.push_back(f);
        }
        SDL_FreeSurface(all);
      }
    }
  }
  // No usable file: the definition stays as registered, and the empty frame list makes the
  // textures use placeholders.
  if (frames.empty()) return;
  r.file_frames = std::move(frames);
  double w = r.file_frames[0]->w, h = r.file_frames[0]->h;
  // The origin keeps its place relative to the size.
  if (r.manifest_w > 0 && r.manifest_h > 0) {
    // An origin at 32 in a sprite registered 64 wide moves to 64 when the file is 128 wide. It
    // starts from the manifest values, so loading again does not scale it twice.
    r.def.xoffset = r.manifest_xo * w / r.manifest_w;
    r.def.yoffset = r.manifest_yo * h / r.manifest_h;
  }
  r.def.width = w;
  r.def.height = h;
  r.def.frames = static_cast<double>(r.file_frames.size());
  double l, t, rr, b;
  if (alpha_box(r.file_frames, l, t, rr, b)) {
    r.def.bbox_left = l;
    r.def.bbox_top = t;
    r.def.bbox_right = rr;
    r.def.bbox_bottom = b;
  } else {
    // A right side below the left marks an empty box: its width, right - left + 1, comes to 0.
    r.def.bbox_left = r.def.bbox_top = 0;
    r.def.bbox_right = r.def.bbox_bottom = -1;
  }
}

// Fills just the sides still marked NaN. It runs after load_file, which sets all four when it has
// read frames, so the defaults apply to placeholders. Right and bottom are the last pixel, hence
// the - 1.
void fill_default_bbox(SpriteDef& d) {
  if (std::isnan(d.bbox_left)) d.bbox_left = 0;
  if (std::isnan(d.bbox_top)) d.bbox_top = 0;
  if (std::isnan(d.bbox_right)) d.bbox_right = d.width - 1;
  if (std::isnan(d.bbox_bottom)) d.bbox_bottom = d.height - 1;
}

void reset_textures(SpriteRec& r) {
  // Cleared before resizing, so that textures made from the earlier pixels do not survive in their
  // slots.
  r.textures.clear();
  r.textures.resize(static_cast<size_t>(frame_count(r)));
}

// The pixel size of a placeholder frame: the sprite's size, reduced (keeping its proportions)
// so that the longer side is at most 512 pixels, or 256 for the soft shapes (blobs, discs and
// smears), which lose nothing by being enlarged; gives the reduction factor.
double placeholder_size(const SpriteDef& d, int& w, int& h) {
  SpriteShape shape = d.shape == SpriteShape::Auto ? shape_for(d.name) : d.shape;
  bool soft = shape == SpriteShape::Blob || shape == SpriteShape::Disc ||
              shape == SpriteShape::Smear || shape == SpriteShape::Beam;
  // Lettering stays crisp at the size logos are shown, and a ground is tiled at its own size
  // (an enlarged copy would blur its edges into seams).
  bool lettered = shape == SpriteShape::StudioLogo ||
                  ((shape == SpriteShape::Ground || shape == SpriteShape::Starfield) &&
                   std::max(d.width, d.height) <= 1024);
  // The factor never exceeds 1, so small sprites keep their size. A panel of 2000 by 1000 gets 512
  // / 2000 = 0.256 and is painted at 512 by 256; a title of that size gets 0.384.
  double k = std::min(1.0, (soft                          ? 256.0
                            : lettered                    ? 1024.0
                            : shape == SpriteShape::Title ? 768.0
                                                          : 512.0) /
                               std::max(d.width, d.height));
  w = std::max(1, static_cast<int>(std::lround(d.width * k)));
  h = std::max(1, static_cast<int>(std::lround(d.height * k)));
  return k;
}

// Declared ahead because sprite_register calls it, while its body stands further down beside the
// hooks.
void install_hooks();

// --- Drawing helpers ---------------------------------------------------------------------------

// Corners of a rectangle (relative l, t, r, b) scaled, turned by rot degrees about (0, 0) and
// moved to (x, y), in the order top-left, top-right, bottom-right, bottom-left.
void corners(double l, double t, double r, double b, double xs, double ys, double rot, double x,
             double y, double out[8]) {
  double px[4] = {l * xs, r * xs, r * xs, l * xs};
  double py[4] = {t * ys, t * ys, b * ys, b * ys};
  // Without rotation the points are plain sums, free of the rounding that sine and cosine bring.
  if (rot == 0) {
    for (int k = 0; k < 4; ++k) {
      out[2 * k] = x + px[k];
      out[2 * k + 1] = y + py[k];
    }
    return;
  }
  double rad = rot * kPi / 180, cs = std::cos(rad), sn = std::sin(rad);
  for (int k = 0; k < 4; ++k) {
    // Positive angles turn counter-clockwise on the screen, where y grows downwards: at 90 degrees
    // the point (1, 0) goes to (x, y - 1).
    out[2 * k] = x + px[k] * cs + py[k] * sn;
    out[2 * k + 1] = y - px[k] * sn + py[k] * cs;
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Manifest

namespace detail {

// Accepts a sprite reference or a plain number and gives -1 for everything else, also for an index
// at which no sprite is registered. Callers can therefore use any result of 0 or more directly.
int64_t sprite_index_of(const Value& sprite) noexcept {
  if (sprite.is_ref()) {
    if (sprite.ref_type() != RefType::Sprite) return -1;
  } else if (!(sprite.is_real() || sprite.is_int32() || sprite.is_int64())) {
    return -1;
  }
  double d = sprite.number();
  // The negated form turns NaN away as well; a fraction is cut off below.
  if (!(d >= 0)) return -1;
  auto i = static_cast<int64_t>(d);
  return rec_of(i) ? i : -1;
}

Texture* sprite_frame_texture(int64_t index, double subimg) {
  SpriteRec* r = rec_of(index);
  if (!r) return nullptr;
  int f = frame_of(*r, subimg);
  // The slots must match the frame count, or the index f could lie outside the list.
  if (r->textures.size() != static_cast<size_t>(frame_count(*r))) reset_textures(*r);
  auto& slot = r->textures[static_cast<size_t>(f)];
  if (!slot) {
    int w = std::max(1, static_cast<int>(r->def.width));
    int h = std::max(1, static_cast<int>(r->def.height));
    // placeholder_size runs only when there are no file frames, and then also replaces w and h by
    // the reduced size; for file frames they stay the sprite's own.
    bool reduced = r->file_frames.empty() && placeholder_size(r->def, w, h) < 1;
    // The callback holds the index and frame number, not the record, and looks the record up again
    // when it is called. Should the number of file frames have changed by then, the modulo keeps
    // the frame within the list.
    slot = std::make_unique<Texture>(w, h, [index, f]() -> SDL_Surface* {
      SpriteRec* rr = rec_of(index);
      if (!rr) return nullptr;
      if (!rr->file_frames.empty()) {
        SDL_Surface* src = rr->file_frames[static_cast<size_t>(f) % rr->file_frames.size()];
        // A converted copy is handed out, so the record goes on owning its own surface.
        return SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
      }
      return sprite_placeholder_pixels(index, f);
    });
    if (reduced) slot->filter = 1;  // drawn enlarged: smooth it
  }
  return slot.get();
}

// Paints one frame of a sprite that has no file, in the reduced size, and gives a new surface or
// nullptr. The painters get measures multiplied by k wherever they depend on the origin or the
// box.
SDL_Surface* sprite_placeholder_pixels(int64_t index, int frame) {
  SpriteRec* r = rec_of(index);
  if (!r) return nullptr;
  const SpriteDef& d = r->def;
  int pw, ph;
  const double k = placeholder_size(d, pw, ph);
  SDL_Surface* s = new_argb(pw, ph);
  if (!s) return nullptr;
  Canvas cv(s);
  // The definition's right and bottom are the last pixels, the box's are the edges after them: 0
  // to 31 at full size becomes 0 to 32.
  const Box box{d.bbox_left * k, d.bbox_top * k, (d.bbox_right + 1) * k, (d.bbox_bottom + 1) * k};
  uint32_t h = name_hash(d.name);
  // Without a given colour the name's hash picks one: any whole hue, saturation from 0.55 to 0.84
  // and value from 0.72 to 0.93, so it is neither grey nor very dark.
  Rgb base = d.colour >= 0
                 ? from_engine_colour(d.colour)
                 : hsv(h % 360, 0.55 + ((h >> 9) % 30) / 100.0, 0.72 + ((h >> 17) % 22) / 100.0);
  SpriteShape shape = d.shape == SpriteShape::Auto ? shape_for(d.name) : d.shape;
  int frames = frame_count(*r);
  switch (shape) {
    case SpriteShape::Icon:
      // An icon with no label, emblem or accent of its own gets the simple polygon drawn from its
      // hash; any one of them asks for the badge.
      if (d.label.empty() && d.emblem == SpriteEmblem::Disc && d.accent < 0) {
        paint_icon(cv, base, h, frame, frames);
      } else {
        paint_badge(cv, d, base, frame, frames);
      }
      break;
    case SpriteShape::Figure:
      paint_figure(cv, base, d.xoffset * k, d.yoffset * k, frame, frames);
      if (!d.label.empty()) {
        // The label on the figure's chest (the figure's measures as paint_figure takes them).
        const double w = cv.w(), hh = cv.h(), xo = d.xoffset * k, yo = d.yoffset * k;
        const double feet = (yo > hh * 0.5 && yo <= hh) ? yo : hh * 0.95;
        const double cx = (xo > 0 && xo < w) ? xo : w / 2;
        const double tall = std::max(4.0, std::min(feet, hh) * 0.9);
        const double unit = std::min(tall / 8.0, w / 5.0);
        const double neck = feet - tall + 2 * unit * 0.95, hip = feet - unit * 3.2;
        paint_label(cv, d.label, d.face, cx, (neck + hip) / 2, unit * 2.4, (hip - neck) * 0.7,
                    Rgb{1, 1, 1}, shade(base, 1.6), shade(base, 0.25), 0.1);
      }
      break;
    case SpriteShape::Body:
    case SpriteShape::Beast:
      paint_body(cv, base, box, frame, shape == SpriteShape::Beast);
      break;
    case SpriteShape::Smear:
      paint_smear(cv, base, box);
      break;
    case SpriteShape::Blob:
      paint_blob(cv, base, frame, frames, d.variant == 1);
      break;
    case SpriteShape::Disc:
      // Without a given colour a disc is white rather than hashed, so that a tint at drawing time
      // shows as it is.
      cv.disc(cv.w() / 2.0, cv.h() / 2.0, std::min(cv.w(), cv.h()) / 2.0 - 0.5,
              d.colour >= 0 ? base : Rgb{1, 1, 1});
      if (frames > 1) frame_dots(cv, frame, Rgb{0.3, 0.3, 0.3});
      break;
    case SpriteShape::Button:
      paint_button(cv, d, base);
      break;
    case SpriteShape::Arrow:
      paint_arrow(cv, d, base, frame, frames);
      break;
    case SpriteShape::Toggle:
      paint_toggle(cv, base, frame);
      break;
    case SpriteShape::Checkbox:
      paint_checkbox(cv, base, frame);
      break;
    case SpriteShape::Ground:
      paint_ground(cv, d, base, h);
      break;
    case SpriteShape::Paper:
      paint_paper(cv, h);
      break;
    case SpriteShape::Title:
      paint_title(cv, d, base);
      break;
    case SpriteShape::StudioLogo:
      paint_studio_logo(cv, d, base);
      break;
    case SpriteShape::Ornament:
      paint_ornament(cv, base);
      break;
    case SpriteShape::Beam:
      paint_beam(cv, base);
      break;
    case SpriteShape::Pattern:
      paint_pattern(cv, base);
      break;
    case SpriteShape::Crack:
      paint_crack(cv, base, frame, h);
      break;
    case SpriteShape::Starfield:
      paint_starfield(cv, h);
      break;
    case SpriteShape::Housing:
      paint_housing(cv, d);
      break;
    case SpriteShape::KeyCap:
      paint_keycap(cv, d, base);
      break;
    case SpriteShape::QuarterRing:
      paint_quarter_ring(cv, base);
      break;
    default:
      paint_plain_panel(cv, d, base, frame, frames);
      break;
  }
  return s;
}

}  // namespace detail

// Registers a sprite or replaces the one at the same index. The manifest values are saved before
// load_file changes the definition; the box is filled in once the size is known, and the texture
// slots come last because they need the final frame count.
Value sprite_register(SpriteDef def) {
  install_hooks();
  int64_t index = asset_register(asset_sprite, def.name);
  auto& v = sprites().by_index;
  // Indices come from the asset table and may skip ahead, so the gap is filled with empty slots.
  if (static_cast<int64_t>(v.size()) <= index) v.resize(static_cast<size_t>(index) + 1);
  auto& slot = v[static_cast<size_t>(index)];
  if (!slot) slot = std::make_unique<SpriteRec>();
  SpriteRec& r = *slot;
  // Sizes and frame counts are made whole and at least 1, which later divisions by width and
  // height rely on.
  def.width = std::max(1.0, std::floor(def.width));
  def.height = std::max(1.0, std::floor(def.height));
  def.frames = std::max(1.0, std::floor(def.frames));
  r.def = std::move(def);
  // Reads from r.def, as def was moved from in the line above.
  r.manifest_w = r.def.width;
  r.manifest_h = r.def.height;
  r.manifest_xo = r.def.xoffset;
  r.manifest_yo = r.def.yoffset;
  r.manifest_frames = r.def.frames;
  r.manifest_bbox[0] = r.def.bbox_left;
  r.manifest_bbox[1] = r.def.bbox_top;
  r.manifest_bbox[2] = r.def.bbox_right;
  r.manifest_bbox[3] = r.def.bbox_bottom;
  load_file(r);
  fill_default_bbox(r.def);
  reset_textures(r);
  return Value::ref(RefType::Sprite, index);
}

Value sprite_register(const std::string& name, double width, double height, double xoffset,
                      double yoffset, double frames) {
  SpriteDef d;
  d.name = name;
  d.width = width;
  d.height = height;
  d.xoffset = xoffset;
  d.yoffset = yoffset;
  d.frames = frames;
  return sprite_register(std::move(d));
}

// Looks for the files again, for every sprite. Each record first goes back to its manifest values,
// so that files which have appeared, changed or gone all lead to the same result as a fresh
// registration. Speed is not restored, so one set by the program stays.
void sprite_reload_files() {
  for (auto& p : sprites().by_index) {
    if (!p) continue;
    SpriteRec& r = *p;
    r.def.width = r.manifest_w;
    r.def.height = r.manifest_h;
    r.def.xoffset = r.manifest_xo;
    r.def.yoffset = r.manifest_yo;
    r.def.frames = r.manifest_frames;
    r.def.bbox_left = r.manifest_bbox[0];
    r.def.bbox_top = r.manifest_bbox[1];
    r.def.bbox_right = r.manifest_bbox[2];
    r.def.bbox_bottom = r.manifest_bbox[3];
    load_file(r);
    fill_default_bbox(r.def);
    reset_textures(r);
  }
}

namespace {
// Installed with every sprite registered: a hook taken away in between (nullptr, as a program
// without sprites has none) is back for the sprites registered since.
void install_hooks() {
  // Gives instances the facts of a sprite from the definition in force, and false for an unknown
  // one, with the output left untouched.
  instance_set_sprite_hook([](const Value& sprite, SpriteFacts& out) {
    SpriteRec* r = rec_of(detail::sprite_index_of(sprite));
    if (!r) return false;
    const SpriteDef& d = r->def;
    out.frames = d.frames;
    out.speed = d.speed;
    out.speed_per_game_frame = d.speed_per_game_frame;
    out.width = d.width;
    out.height = d.height;
    out.xoffset = d.xoffset;
    out.yoffset = d.yoffset;
    out.bbox_left = d.bbox_left;
    out.bbox_top = d.bbox_top;
    out.bbox_right = d.bbox_right;
    out.bbox_bottom = d.bbox_bottom;
    return true;
  });
  // Draws an instance from its own image fields; draw_sprite_ext does nothing if it has no valid
  // sprite.
  instance_set_default_draw_hook([](Instance& i) {
    draw_sprite_ext(i.sprite_index, i.image_index, i.x, i.y, i.image_xscale, i.image_yscale,
                    i.image_angle, i.image_blend, i.image_alpha);
  });
}

const SpriteRec* known(const Value& sprite) { return rec_of(detail::sprite_index_of(sprite)); }
}  // namespace

// ---------------------------------------------------------------------------------------------
// Queries

bool sprite_exists(const Value& sprite) { return known(sprite) != nullptr; }

std::string sprite_get_name(const Value& sprite) {
  const SpriteRec* r = known(sprite);
  return r ? r->def.name : std::string("<undefined>");
}

// Writes one query function per field. An unknown sprite gives the last argument, so no caller
// needs to check first.
#define SPRITE_FACT(fn, field, none)    \
  double fn(const Value& sprite) {      \
    const SpriteRec* r = known(sprite); \
    return r ? r->def.field : (none);   \
  }
SPRITE_FACT(sprite_get_width, width, 0)
SPRITE_FACT(sprite_get_height, height, 0)
SPRITE_FACT(sprite_get_xoffset, xoffset, 0)
SPRITE_FACT(sprite_get_yoffset, yoffset, 0)
SPRITE_FACT(sprite_get_number, frames, 0)
SPRITE_FACT(sprite_get_bbox_left, bbox_left, 0)
SPRITE_FACT(sprite_get_bbox_top, bbox_top, 0)
SPRITE_FACT(sprite_get_bbox_right, bbox_right, 0)
SPRITE_FACT(sprite_get_bbox_bottom, bbox_bottom, 0)
SPRITE_FACT(sprite_get_speed, speed, 0)
#undef SPRITE_FACT

double sprite_get_speed_type(const Value& sprite) {
  const SpriteRec* r = known(sprite);
  if (!r) return 0;
  return r->def.speed_per_game_frame ? spritespeed_framespergameframe : spritespeed_framespersecond;
}

void sprite_set_speed(const Value& sprite, double speed, double type) {
  SpriteRec* r = rec_of(detail::sprite_index_of(sprite));
  if (!r) return;
  // Changes the definition in force for the whole sprite. Any type other than frames per game
  // frame counts as frames per second.
  r->def.speed = speed;
  r->def.speed_per_game_frame = type == spritespeed_framespergameframe;
}

void sprite_set_offset(const Value& sprite, double xoffset, double yoffset) {
  SpriteRec* r = rec_of(detail::sprite_index_of(sprite));
  if (!r) return;
  r->def.xoffset = xoffset;
  r->def.yoffset = yoffset;
  // Stores the origin in manifest units as well, so that a reload keeps it. With a manifest width
  // of 64 and a file 128 wide, an offset of 64 is stored as 32, and load_file brings it back to
  // 64.
  r->manifest_xo = r->manifest_w > 0 ? xoffset * r->manifest_w / r->def.width : xoffset;
  r->manifest_yo = r->manifest_h > 0 ? yoffset * r->manifest_h / r->def.height : yoffset;
}

Value sprite_get_info(const Value& sprite) {
  const SpriteRec* r = known(sprite);
  if (!r) return Value();
  const SpriteDef& d = r->def;
  // A snapshot made anew on each call. The entries from "type" on are fixed values, the same for
  // each sprite.
  return struct_create({{"width", Value(d.width)},
                        {"height", Value(d.height)},
                        {"xoffset", Value(d.xoffset)},
                        {"yoffset", Value(d.yoffset)},
                        {"num_subimages", Value(d.frames)},
                        {"frame_speed", Value(d.speed)},
                        {"frame_type", Value(sprite_get_speed_type(sprite))},
                        {"bbox_left", Value(d.bbox_left)},
                        {"bbox_top", Value(d.bbox_top)},
                        {"bbox_right", Value(d.bbox_right)},
                        {"bbox_bottom", Value(d.bbox_bottom)},
                        {"name", Value(d.name)},
                        {"type", Value(0)},
                        {"transparent", Value(true)},
                        {"smooth", Value(false)},
                        {"preload", Value(false)},
                        {"use_mask", Value(false)}});
}

bool sprite_from_file(const Value& sprite) {
  const SpriteRec* r = known(sprite);
  return r && !r->file_frames.empty();
}

Value sprite_get_texture(const Value& sprite, double subimg) {
  Texture* t = detail::sprite_frame_texture(detail::sprite_index_of(sprite), subimg);
  return t ? render_texture_value(t) : Value(-1);
}

Value sprite_get_uvs(const Value& sprite, double) {
  if (!known(sprite)) return array_of({});
  // Each frame has a texture of its own, so the coordinates cover the whole of it whatever the
  // frame is.
  return array_of({Value(0), Value(0), Value(1), Value(1), Value(0), Value(0), Value(1), Value(1)});
}

double texture_get_texel_width(const Value& texture) {
  Texture* t = render_texture_from_value(texture);
  // The share of the texture that one texel takes. For a reduced placeholder it follows the
  // texture's size, not the sprite's.
  return t ? 1.0 / t->width() : 0;
}

double texture_get_texel_height(const Value& texture) {
  Texture* t = render_texture_from_value(texture);
  return t ? 1.0 / t->height() : 0;
}

double texture_get_width(const Value& texture) {
  // Sizes are given in texture coordinates, in which a whole texture spans 1; an unknown texture
  // gives 0.
  return render_texture_from_value(texture) ? 1 : 0;
}

double texture_get_height(const Value& texture) {
  return render_texture_from_value(texture) ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------
// Drawing

void draw_sprite(const Value& sprite, double subimg, double x, double y) {
  draw_sprite_ext(sprite, subimg, x, y, 1, 1, 0, c_white, draw_get_alpha());
}

void draw_sprite_ext(const Value& sprite, double subimg, double x, double y, double xscale,
                     double yscale, double rot, double colour, double alpha) {
  if (!render_active()) return;
  int64_t i = detail::sprite_index_of(sprite);
  SpriteRec* r = rec_of(i);
  if (!r) return;
  Texture* t = detail::sprite_frame_texture(i, subimg);
  const SpriteDef& d = r->def;
  double xy[8];
  // The rectangle is laid out relative to the origin, so scaling and turning happen about it. A 64
  // pixel sprite with its origin at 32, drawn at 100, spans 68 to 132.
  corners(-d.xoffset, -d.yoffset, d.width - d.xoffset, d.height - d.yoffset, xscale, yscale, rot, x,
          y, xy);
  const double cols[4] = {colour, colour, colour, colour};
  // The corners use the sprite's size and the texture the fractions 0 to 1, so a placeholder
  // painted smaller is stretched to the right size.
  detail::draw_textured_quad(t, xy, 0, 0, 1, 1, cols, alpha);
}

void draw_sprite_part(const Value& sprite, double subimg, double left, double top, double width,
                      double height, double x, double y) {
  draw_sprite_part_ext(sprite, subimg, left, top, width, height, x, y, 1, 1, c_white,
                       draw_get_alpha());
}

void draw_sprite_general(const Value& sprite, double subimg, double left, double top, double width,
                         double height, double x, double y, double xscale, double yscale,
                         double rot, double c1, double c2, double c3, double c4, double alpha) {
  if (!render_active()) return;
  int64_t i = detail::sprite_index_of(sprite);
  SpriteRec* r = rec_of(i);
  if (!r) return;
  const SpriteDef& d = r->def;
  // Clip the part to the frame; the clipped edges move the drawn rectangle with them.
  double l = std::max(0.0, left), t = std::max(0.0, top);
  // Asked for from -10 with width 30, the part is cut to 0..20 and its corners below run from 10
  // to 30, so the visible piece stays where it would have been.
  double rr = std::min(d.width, left + width), b = std::min(d.height, top + height);
  // A part wholly outside the frame, or one with no area, draws nothing.
  if (rr <= l || b <= t) return;
  Texture* tex = detail::sprite_frame_texture(i, subimg);
  double xy[8];
  corners(l - left, t - top, rr - left, b - top, xscale, yscale, rot, x, y, xy);
  // One colour per corner, in the order in which corners lists them: top left, top right, bottom
  // right, bottom left.
  const double cols[4] = {c1, c2, c3, c4};
  detail::draw_textured_quad(tex, xy, l / d.width, t / d.height, rr / d.width, b / d.height, cols,
                             alpha);
}

void draw_sprite_part_ext(const Value& sprite, double subimg, double left, double top, double width,
                          double height, double x, double y, double xscale, double yscale,
                          double colour, double alpha) {
  draw_sprite_general(sprite, subimg, left, top, width, height, x, y, xscale, yscale, 0, colour,
                      colour, colour, colour, alpha);
}

void draw_sprite_stretched(const Value& sprite, double subimg, double x, double y, double w,
                           double h) {
  draw_sprite_stretched_ext(sprite, subimg, x, y, w, h, c_white, draw_get_alpha());
}

void draw_sprite_stretched_ext(const Value& sprite, double subimg, double x, double y, double w,
                               double h, double colour, double alpha) {
  if (!render_active()) return;
  int64_t i = detail::sprite_index_of(sprite);
  if (!rec_of(i)) return;
  Texture* t = detail::sprite_frame_texture(i, subimg);
  // x and y are the top left corner here, as the sprite's origin plays no part in a stretched
  // drawing.
  const double xy[8] = {x, y, x + w, y, x + w, y + h, x, y + h};
  const double cols[4] = {colour, colour, colour, colour};
  detail::draw_textured_quad(t, xy, 0, 0, 1, 1, cols, alpha);
}

void draw_sprite_pos(const Value& sprite, double subimg, double x1, double y1, double x2, double y2,
                     double x3, double y3, double x4, double y4, double alpha) {
  if (!render_active()) return;
  int64_t i = detail::sprite_index_of(sprite);
  if (!rec_of(i)) return;
  Texture* t = detail::sprite_frame_texture(i, subimg);
  // The corners go clockwise from the sprite's top left and are taken as given, so the quad need
  // not be a rectangle.
  const double xy[8] = {x1, y1, x2, y2, x3, y3, x4, y4};
  const double cols[4] = {c_white, c_white, c_white, c_white};
  detail::draw_textured_quad(t, xy, 0, 0, 1, 1, cols, alpha);
}

void draw_sprite_tiled(const Value& sprite, double subimg, double x, double y) {
  draw_sprite_tiled_ext(sprite, subimg, x, y, 1, 1, c_white, draw_get_alpha());
}

void draw_sprite_tiled_ext(const Value& sprite, double subimg, double x, double y, double xscale,
                           double yscale, double colour, double alpha) {
  if (!render_active()) return;
  int64_t i = detail::sprite_index_of(sprite);
  SpriteRec* r = rec_of(i);
  // A scale of 0 would make the copies' size a zero divisor further down.
  if (!r || xscale == 0 || yscale == 0) return;
  const SpriteDef& d = r->def;
  Texture* t = detail::sprite_frame_texture(i, subimg);
  // The visible area in drawing coordinates: the target seen through the inverse transform.
  Affine inv = render_transform().inverse();
  double tw = render_target_width(), th = render_target_height();
  double cx[4] = {0, tw, tw, 0}, cy[4] = {0, 0, th, th};
  double minx = 1e300, miny = 1e300, maxx = -1e300, maxy = -1e300;
  // All four corners are needed, since under a rotated view any of them may be the outermost. The
  // result is the upright box around the visible area.
  for (int k = 0; k < 4; ++k) {
    double px, py;
    inv.apply(cx[k], cy[k], px, py);
    minx = std::min(minx, px);
    maxx = std::max(maxx, px);
    miny = std::min(miny, py);
    maxy = std::max(maxy, py);
  }
  double w = d.width * std::fabs(xscale), h = d.height * std::fabs(yscale);
  // The top-left corner of the copy whose origin lies on (x, y).
  double ox = x - d.xoffset * xscale - (xscale < 0 ? w : 0);
  double oy = y - d.yoffset * yscale - (yscale < 0 ? h : 0);
  // Steps back by whole copies to the last one that starts at or before the visible area. With ox
  // = 10, w = 64 and minx = 0 the floor gives -1 and startx is -54.
  double startx = ox + std::floor((minx - ox) / w) * w;
  double starty = oy + std::floor((miny - oy) / h) * h;
  // Counts the copies up to the far side: from -54 to 320 is 374, and 374 / 64 rounds up to 6.
  int nx = static_cast<int>(std::ceil((maxx - startx) / w));
  int ny = static_cast<int>(std::ceil((maxy - starty) / h));
  // Gives up rather than build an enormous grid when the copies are tiny; the product is taken in
  // 64 bits so that it cannot overflow.
  if (nx <= 0 || ny <= 0 || static_cast<int64_t>(nx) * ny > 250000) return;
  uint8_t cr, cg, cb, ca;
  render_colour_bytes(colour, alpha, cr, cg, cb, ca);
  // A negative scale mirrors each copy by swapping its texture edges, while the positions keep
  // running left to right and top to bottom.
  const float u0 = xscale < 0 ? 1.f : 0.f, v0 = yscale < 0 ? 1.f : 0.f;
  // Each copy reaches one target pixel into the next, so that no seam of background shows
  // between copies whose edges fall between pixels.
  const double over_x = (maxx - minx) / std::max(1.0, tw),
               over_y = (maxy - miny) / std::max(1.0, th);
  // Two entries per column and row, the near and the far edge. The far edge is stored on its own
  // because it overlaps the next copy, except at the last one.
  std::vector<float> xs(static_cast<size_t>(2 * nx)), ys(static_cast<size_t>(2 * ny));
  for (int tx = 0; tx < nx; ++tx) {
    xs[static_cast<size_t>(2 * tx)] = static_cast<float>(startx + tx * w);
    xs[static_cast<size_t>(2 * tx + 1)] =
        static_cast<float>(startx + (tx + 1) * w + (tx + 1 < nx ? over_x : 0));
  }
  for (int ty = 0; ty < ny; ++ty) {
    ys[static_cast<size_t>(2 * ty)] = static_cast<float>(starty + ty * h);
    ys[static_cast<size_t>(2 * ty + 1)] =
        static_cast<float>(starty + (ty + 1) * h + (ty + 1 < ny ? over_y : 0));
  }
  RenderTiles tiles;
  // Points into the local vectors, which stay alive until render_tiles below has returned.
  tiles.xs = xs.data();
  tiles.nx = nx;
  tiles.ys = ys.data();
  tiles.ny = ny;
  tiles.u0 = u0;
  tiles.v0 = v0;
  tiles.u1 = 1 - u0;
  tiles.v1 = 1 - v0;
  tiles.r = cr;
  tiles.g = cg;
  tiles.b = cb;
  tiles.a = ca;
  render_tiles(t, tiles);
}

// Skeletal animation is accepted but draws nothing; the queries after it report a duration of 0
// and no bounds.
void draw_skeleton_time(const Value&, StrArg, StrArg, double, double, double, double, double,
                        double, double, double) {}
double skeleton_animation_get_duration(StrArg) { return 0; }
bool skeleton_get_minmax() { return false; }

}  // namespace engine
