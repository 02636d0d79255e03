#include "engine/graphics/particles_draw.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/graphics/sprite.h"

namespace engine {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kShapes = 14;
constexpr int kSize = 64;            // the pictures' side, in pixels
constexpr double kPx = 2.0 / kSize;  // one pixel in the unit coordinates of the painters
constexpr int kSamples = 4;          // per pixel side, for the edges' coverage

// --- Painting ------------------------------------------------------------------------------
// Painters give the alpha (0 to 1) at a point (u, v) of the square [-1, 1] x [-1, 1]: the
// picture's centre at (0, 0), v growing downwards, one pixel kPx wide.

double clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

double smoothstep(double e0, double e1, double x) {
  double t = clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

// Distance from (u, v) to the segment (x0, y0)-(x1, y1).
double segment_distance(double u, double v, double x0, double y0, double x1, double y1) {
  double dx = x1 - x0, dy = y1 - y0, l2 = dx * dx + dy * dy;
  double t = l2 > 0 ? clamp01(((u - x0) * dx + (v - y0) * dy) / l2) : 0;
  double px = x0 + dx * t - u, py = y0 + dy * t - v;
  return std::sqrt(px * px + py * py);
}

// Smooth value noise in [0, 1]: a lattice of hashed values, interpolated smoothly.
double lattice(int x, int y, uint32_t seed) {
  uint32_t h =
      seed ^ (static_cast<uint32_t>(x) * 0x8da6b343u) ^ (static_cast<uint32_t>(y) * 0xd8163841u);
  h ^= h >> 15;
  h *= 0x2c1b3c6du;
  h ^= h >> 12;
  h *= 0x297a2d39u;
  h ^= h >> 15;
  return (h & 0xFFFFFF) / static_cast<double>(0xFFFFFF);
}

double value_noise(double x, double y, uint32_t seed) {
  double fx = std::floor(x), fy = std::floor(y);
  int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  double tx = x - fx, ty = y - fy;
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  double a = lattice(ix, iy, seed), b = lattice(ix + 1, iy, seed);
  double c = lattice(ix, iy + 1, seed), d = lattice(ix + 1, iy + 1, seed);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// Octaves of value noise, each twice as fine and half as strong; in [0, 1].
double fbm(double u, double v, double cells, int octaves, uint32_t seed) {
  double sum = 0, weight = 1, total = 0, f = cells / 2;
  for (int o = 0; o < octaves; ++o) {
    sum += weight * value_noise((u + 1) * f, (v + 1) * f, seed + 977u * static_cast<uint32_t>(o));
    total += weight;
    weight *= 0.5;
    f *= 2;
  }
  return sum / total;
}

bool inside_polygon(const std::vector<std::pair<double, double>>& p, double x, double y) {
  bool in = false;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
    if ((p[i].second > y) != (p[j].second > y) &&
        x < (p[j].first - p[i].first) * (y - p[i].second) / (p[j].second - p[i].second) +
                p[i].first) {
      in = !in;
    }
  }
  return in;
}

const std::vector<std::pair<double, double>>& star_points() {
  static const std::vector<std::pair<double, double>> pts = [] {
    std::vector<std::pair<double, double>> p;
    const double inner = 0.382;  // a regular pentagram's inner radius
    for (int k = 0; k < 10; ++k) {
      double r = k % 2 == 0 ? 1.0 : inner;
      double a = (-90 + 36.0 * k) * kPi / 180;
      p.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    return p;
  }();
  return pts;
}

// A thin ray from the centre along angle a (radians, y down), fading out over len.
double ray(double u, double v, double a, double len, double half_width) {
  double along = u * std::cos(a) + v * std::sin(a);
  if (along < 0 || along > len) return 0;
  double across = -u * std::sin(a) + v * std::cos(a);
  double fade = 1 - along / len;
  double w = half_width * (0.4 + 0.6 * fade);
  return fade * fade * std::exp(-(across * across) / (w * w));
}

double paint(int shape, double u, double v) {
  const double d = std::sqrt(u * u + v * v);
  switch (shape) {
    case 1:  // disk
      return d <= 1 ? 1 : 0;
    case 2:  // square
      return 1;
    case 3: {  // line
      if (std::fabs(v) > 4 * kPx) return 0;
      return clamp01((1 - std::fabs(u)) / (8 * kPx));
    }
    case 4:  // star
      return inside_polygon(star_points(), u, v) ? 1 : 0;
    case 5:  // circle
      return d <= 1 && d >= 1 - 3 * kPx ? 1 : 0;
    case 6:  // ring
      return d <= 1 ? d * d * d : 0;
    case 7: {  // sphere
      if (d > 1) return 0;
      double t = clamp01((d - 0.5) / 0.5);
      return (1 - t) * (1 - t);
    }
    case 8: {  // flare
      if (d <= 3 * kPx) return 1;
      double glow = d < 1 ? std::pow(1 - d, 5) : 0;
      double rays = std::max(ray(u, v, 0, 1, 1.5 * kPx), ray(u, v, kPi, 1, 1.5 * kPx));
      rays = std::max({rays, ray(u, v, kPi / 2, 1, 1.5 * kPx), ray(u, v, -kPi / 2, 1, 1.5 * kPx)});
      return clamp01(glow + 0.8 * rays);
    }
    case 9: {  // spark
      if (d <= 2 * kPx) return 1;
      double a = d < 1 ? std::pow(1 - d, 8) : 0;
      for (int k = 0; k < 8; ++k) {
        double len = k % 2 == 0 ? 1.0 : 0.6;
        a = std::max(a, ray(u, v, k * kPi / 4, len, 1.8 * kPx));
      }
      return clamp01(a);
    }
    case 10: {  // explosion: squarish and dense
      double sq = std::pow(std::pow(u, 4) + std::pow(v, 4), 0.25);
      double m = 1 - smoothstep(0.55, 1.0, sq);
      double n = fbm(u, v, 4, 4, 0x51a7u);
      return clamp01(m * (0.25 + 1.1 * n));
    }
    case 11: {  // cloud: faint and wispy
      double m = 1 - smoothstep(0.3, 1.0, d);
      double n = clamp01((fbm(u, v, 5, 5, 0xc10du) - 0.35) / 0.55);
      return clamp01(0.55 * m * n);
    }
    case 12: {  // smoke: round and soft
      double m = 1 - smoothstep(0.15, 1.0, d);
      double n = fbm(u, v, 3, 2, 0x5e0cu);
      return clamp01(m * (0.55 + 0.45 * n));
    }
    case 13: {  // snow
      const double hw = 1.5 * kPx;
      if (d <= 4 * kPx) return 1;
      double best = 1e9;
      for (int k = 0; k < 6; ++k) {
        double a = (-90 + 60.0 * k) * kPi / 180;
        double ca = std::cos(a), sa = std::sin(a);
        best = std::min(best, segment_distance(u, v, 0, 0, 0.92 * ca, 0.92 * sa));
        double bx = 0.55 * ca, by = 0.55 * sa;
        for (double side : {-1.0, 1.0}) {
          double b = a + side * kPi / 4;
          best = std::min(
              best, segment_distance(u, v, bx, by, bx + 0.3 * std::cos(b), by + 0.3 * std::sin(b)));
        }
      }
      return best <= hw ? 1 : 0;
    }
    default:  // pixel
      return 1;
  }
}

// The alpha of a shape's picture, a byte a pixel, row by row.
std::vector<uint8_t> make_alpha(int shape) {
  if (shape == 0) return {255};
  std::vector<uint8_t> out(static_cast<size_t>(kSize * kSize));
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      double sum = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          double px = x + (sx + 0.5) / kSamples, py = y + (sy + 0.5) / kSamples;
          sum += clamp01(paint(shape, px * kPx - 1, py * kPx - 1));
        }
      }
      double a = sum / (kSamples * kSamples);
      out[static_cast<size_t>(y * kSize + x)] = static_cast<uint8_t>(a * 255 + 0.5);
    }
  }
  return out;
}

// --- The shapes' store ------------------------------------------------------------------------

struct ShapeArt {
  std::vector<uint8_t> alpha;  // empty until made
  int side = 0;
  std::unique_ptr<Texture> texture;
};

struct Store {
  std::array<ShapeArt, kShapes> shapes;
  int made = 0;
  // The vertices and indices of the run of quads being gathered.
  std::vector<RenderVertex> verts;
  std::vector<int> idx;
};

Store& store() {
  static Store* s = new Store();  // lives as long as the program, like the renderer
  return *s;
}

ShapeArt& art(int shape) {
  ShapeArt& a = store().shapes[static_cast<size_t>(shape)];
  if (a.alpha.empty()) {
    a.alpha = make_alpha(shape);
    a.side = shape == 0 ? 1 : kSize;
    ++store().made;
  }
  return a;
}

SDL_Surface* surface_of(const ShapeArt& a) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, a.side, a.side, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  for (int y = 0; y < a.side; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < a.side; ++x) {
      row[x] =
          (static_cast<uint32_t>(a.alpha[static_cast<size_t>(y * a.side + x)]) << 24) | 0xFFFFFFu;
    }
  }
  return s;
}

Texture* shape_texture(int shape) {
  ShapeArt& a = art(shape);
  if (!a.texture) {
    a.texture = std::make_unique<Texture>(a.side, a.side, [shape]() {
      return surface_of(store().shapes[static_cast<size_t>(shape)]);
    });
  }
  return a.texture.get();
}

// A shape number as drawn: out of range draws the pixel.
int shape_index(double shape) {
  if (!(shape >= 0 && shape < kShapes)) return 0;
  return static_cast<int>(shape);
}

// --- Drawing ------------------------------------------------------------------------------------

// Gathers quads of one texture and blending into one draw, where drawing them together looks
// the same as drawing them one by one.
class Batch {
 public:
  Batch() : s_(store()) {
    s_.verts.clear();
    s_.idx.clear();
  }
  ~Batch() { flush(); }
  Batch(const Batch&) = delete;
  Batch& operator=(const Batch&) = delete;

  void add(Texture* tex, const double xy[8], double colour, double alpha) {
    if (tex != tex_) {
      flush();
      tex_ = tex;
    }
    uint8_t r, g, b, a;
    render_colour_bytes(colour, alpha, r, g, b, a);
    const int base = static_cast<int>(s_.verts.size());
    const float uv[8] = {0, 0, 1, 0, 1, 1, 0, 1};
    for (int k = 0; k < 4; ++k) {
      s_.verts.push_back(RenderVertex{static_cast<float>(xy[2 * k]),
                                      static_cast<float>(xy[2 * k + 1]), r, g, b, a, uv[2 * k],
                                      uv[2 * k + 1]});
    }
    for (int k : {0, 1, 2, 0, 2, 3}) s_.idx.push_back(base + k);
    if (!gathering()) flush();
  }

  void flush() {
    if (!s_.verts.empty() && tex_) {
      render_geometry(tex_, s_.verts.data(), static_cast<int>(s_.verts.size()), s_.idx.data(),
                      static_cast<int>(s_.idx.size()));
    }
    s_.verts.clear();
    s_.idx.clear();
  }

 private:
  // Overlapping quads in one draw blend in order only with the renderer's own blend modes;
  // looks and the blends composed on the CPU take one quad at a time.
  static bool gathering() {
    if (render_has_look() || !render_blend_enabled()) return false;
    int src, dst;
    render_get_blend(src, dst);
    return src == 5 && (dst == 6 || dst == 2);
  }
  Store& s_;
  Texture* tex_ = nullptr;
};

// The corners (top-left, top-right, bottom-right, bottom-left) of a picture of w x h with its
// origin (xo, yo) at (x, y), scaled, then turned counter-clockwise by rot degrees.
void corners(double w, double h, double xo, double yo, double xs, double ys, double rot, double x,
             double y, double out[8]) {
  const double px[4] = {-xo * xs, (w - xo) * xs, (w - xo) * xs, -xo * xs};
  const double py[4] = {-yo * ys, -yo * ys, (h - yo) * ys, (h - yo) * ys};
  double cs = 1, sn = 0;
  if (rot != 0) {
    const double rad = rot * kPi / 180;
    cs = std::cos(rad);
    sn = std::sin(rad);
  }
  for (int k = 0; k < 4; ++k) {
    out[2 * k] = x + px[k] * cs + py[k] * sn;
    out[2 * k + 1] = y - px[k] * sn + py[k] * cs;
  }
}

}  // namespace

void particles_draw_install() { particles_set_draw_hook(detail::particles_draw_items); }

namespace detail {

void particles_draw_items(std::span<const ParticleDrawItem> items) {
  if (!render_active() || items.empty()) return;
  int saved_src, saved_dst;
  render_get_blend(saved_src, saved_dst);
  bool adding = false;
  {
    Batch batch;
    for (const ParticleDrawItem& it : items) {
      if (!(it.alpha > 0) || it.xscale == 0 || it.yscale == 0) continue;
      if (!std::isfinite(it.x) || !std::isfinite(it.y)) continue;
      Texture* tex = nullptr;
      double w, h, xo, yo;
      if (it.sprite.is_numeric() && it.sprite.number() == -1) {
        const int shape = shape_index(it.shape);
        tex = shape_texture(shape);
        w = h = shape == 0 ? 1 : kSize;
        xo = yo = std::floor(w / 2);
      } else {
        const int64_t index = sprite_index_of(it.sprite);
        if (index < 0) continue;
        tex = sprite_frame_texture(index, it.subimg);
        w = sprite_get_width(it.sprite);
        h = sprite_get_height(it.sprite);
        xo = sprite_get_xoffset(it.sprite);
        yo = sprite_get_yoffset(it.sprite);
      }
      if (!tex) continue;
      if (it.additive != adding) {
        batch.flush();
        adding = it.additive;
        if (adding) {
          gpu_set_blendmode(bm_add);
        } else {
          render_set_blend(saved_src, saved_dst);
        }
      }
      double xy[8];
      corners(w, h, xo, yo, it.xscale, it.yscale, it.angle, it.x, it.y, xy);
      batch.add(tex, xy, it.colour, it.alpha);
    }
  }
  if (adding) render_set_blend(saved_src, saved_dst);
}

SDL_Surface* particle_shape_pixels(int shape) {
  if (shape < 0 || shape >= kShapes) return nullptr;
  return surface_of(art(shape));
}

int particle_shapes_made() noexcept { return store().made; }

}  // namespace detail

}  // namespace engine
