#include "engine/graphics/render.h"

#include <SDL.h>
#include <SDL_image.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <span>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/graphics/render_rows.h"

namespace engine {

static_assert(sizeof(RenderVertex) == sizeof(SDL_Vertex), "RenderVertex is laid out as SDL_Vertex");

namespace {

constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

using detail::StretchTap;

// The texels of a row of a picture from its first not clear to past its last (l == r: all
// clear). Blending a clear texel leaves the pixel, so a row blends only its span.
struct Span {
  int l, r;
};

// The rectangle that holds the spans (empty when all are).
SDL_Rect inked_of(const std::vector<Span>& spans) {
  int l = 0, r = 0, top = -1, bottom = -1;
  for (size_t y = 0; y < spans.size(); ++y) {
    const Span& sp = spans[y];
    if (sp.r <= sp.l) continue;
    if (top < 0) {
      l = sp.l;
      r = sp.r;
      top = static_cast<int>(y);
    }
    l = std::min(l, sp.l);
    r = std::max(r, sp.r);
    bottom = static_cast<int>(y);
  }
  return top < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{l, top, r - l, bottom - top + 1};
}

// Each row's span of a w x h picture (rows w apart).
void spans_of(const uint32_t* px, int w, int h, std::vector<Span>& out) {
  out.resize(static_cast<size_t>(h));
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = px + static_cast<ptrdiff_t>(y) * w;
    int l = 0, r = w;
    detail::inked_span(row, l, r);
    out[static_cast<size_t>(y)] = Span{l, r};
  }
}

// The same, each row's span looked for only within `within`'s (the rest being clear).
void spans_within(const uint32_t* px, int w, int h, const std::vector<Span>& within,
                  std::vector<Span>& out) {
  out.resize(static_cast<size_t>(h));
  for (int y = 0; y < h; ++y) {
    Span sp = within[static_cast<size_t>(y)];
    detail::inked_span(px + static_cast<ptrdiff_t>(y) * w, sp.l, sp.r);
    out[static_cast<size_t>(y)] = sp;
  }
}

// One row of a triangle that fill_triangles fills: the triangle's first index, the row counted
// from its rectangle's top, the first and last pixel from its rectangle's left.
struct FillRun {
  int tri, y, lo, hi;
};
// A row's pixels [l, r) of one colour on the target.
struct FillRow {
  int y, l, r;
  uint32_t colour;
};

struct RenderState {
  SDL_Renderer* r = nullptr;
  SDL_Surface* offscreen = nullptr;
  // The window that the in-memory back buffer is shown in, where software draws for a window.
  SDL_Window* shown_in = nullptr;
  bool software = false;
  Texture* target = nullptr;
  Affine transform;
  bool clip = false;
  SDL_Rect clip_rect{0, 0, 0, 0};
  int src = 5, dst = 6;
  bool blend_enabled = true;
  bool filter = false;
  RenderLook look;
  bool in_look = false;
  std::unordered_set<Texture*> live;
  std::vector<std::function<void()>> lost_listeners;
  // The texture that is to keep the back buffer's pixels (render_keep_backbuffer), and which of
  // its squares of kKeepSquare pixels it has taken already, row by row.
  Texture* keeper = nullptr;
  const Texture* alpha_unseen = nullptr;  // render_set_alpha_unseen
  std::vector<uint8_t> kept_squares;
  int keep_cols = 0, keep_rows = 0;
  // An opaque clear of the offscreen back buffer not made yet: it is made when the back buffer
  // is next drawn on or read, only where that draw does not replace the pixels whatever lay
  // there (`covered`, finish_clear).
  bool clear_pending = false;
  SDL_Color clear_colour{0, 0, 0, 255};
  std::vector<SDL_Rect> covered, uncovered, replaced_bands;
  std::vector<int> band_edges, cover_order, cover_active;
  std::vector<std::pair<int, int>> band_runs;
  std::map<std::pair<int, int>, bool> composed_ok;
  SDL_Texture* scratch = nullptr;
  int scratch_w = 0, scratch_h = 0;
  // A blend's source alphas, drawn over clear texels (blend_fixing_alpha), and the pixels read
  // under and after it.
  SDL_Texture* alpha_scratch = nullptr;
  int alpha_scratch_w = 0, alpha_scratch_h = 0;
  std::vector<uint32_t> under_pixels, source_alphas, blended;
  // Untextured triangles filled on the CPU (software renderer), and the texture they go through.
  std::vector<uint32_t> fill_pixels;
  std::vector<uint8_t> fill_cover;
  std::vector<FillRun> fill_runs;
  std::vector<int> fill_live;  // the triangles that reach the target
  // The rows found for triangles of these corners on a target of this size and clip: a screen
  // draws the same panels frame after frame. Found by a hash of the key, which is compared.
  // `spans` are the runs of each row joined where they meet, top to bottom and left to right:
  // what is filled when every triangle has one colour.
  struct FillShape {
    std::vector<int> key;
    std::vector<int> live;
    std::vector<FillRun> runs;
    std::vector<FillRow> spans;
  };
  // Two generations: when the newer is full it becomes the older, and a shape found in the older
  // is taken back into the newer, so that the shapes drawn every frame outlive a crowd of passing
  // ones (a panel sliding in).
  std::unordered_map<uint64_t, FillShape> fill_shapes, fill_shapes_older;
  size_t fill_shapes_bytes = 0;  // what the newer holds, all told
  std::vector<FillRow> fill_spans;
  std::vector<int> fill_key;
  std::vector<uint32_t> fill_row;
  std::vector<int> fill_row_first, fill_row_next;
  std::vector<FillRow> fill_rows;
  std::vector<SDL_FRect> fill_rects;
  SDL_Texture* fill_tex = nullptr;
  int fill_w = 0, fill_h = 0;
  // The shown part of the last scaled copy made in two steps, scaled once and kept (software
  // renderer): the texture, its contents' stamp, the source rectangle, the size, the part shown
  // and the filter it was scaled with.
  struct Kept {
    SDL_Texture* pic = nullptr;
    int cap_w = 0, cap_h = 0;
    const Texture* of = nullptr;
    const SDL_Texture* sdl = nullptr;  // its colours or its mask
    uint64_t stamp = 0;
    SDL_Rect src{0, 0, 0, 0};
    int to_w = 0, to_h = 0, filter = -1;
    SDL_Rect part{0, 0, 0, 0};
    uint64_t used = 0;         // when last copied from
    std::vector<uint32_t> px;  // the texels, when they are blended on the CPU
    std::vector<Span> spans;   // and each of their rows' span
    bool on_cpu = false;       // the texels are in `px` (not in `pic`)
    // Bands of rows of opaque pixels, in the copy's own pixels (`pic` only): rows y to y + h,
    // columns x to x + w.
    std::vector<SDL_Rect> opaque;
  };
  // Enough of them that the floor's tile, the ring and the other large pictures drawn every
  // frame stay scaled between the frames beside a crowd of fighters' frames.
  std::array<Kept, 32> kept;
  // A backdrop (a copy of half the back buffer or more) scaled whole on the CPU, kept apart from
  // those: it is drawn at the same size frame after frame, often drifting by a pixel or two.
  Kept backdrop;
  // Small copies blended on the CPU, scaled whole (a text's glyphs, icons): a screen shows
  // hundreds, so they are kept apart and found by their texels, size and filter. Two
  // generations of at most kSmallKeptPixels each: when the newer is full it becomes the older,
  // and a picture found there is taken back.
  struct SmallKey {
    const Texture* of;
    const SDL_Texture* sdl;
    uint64_t stamp;
    int x, y, w, h, to_w, to_h, filter;
    bool operator==(const SmallKey&) const = default;
  };
  struct SmallKeyHash {
    size_t operator()(const SmallKey& k) const noexcept {
      uint64_t h = reinterpret_cast<uintptr_t>(k.of) * 0x9E3779B97F4A7C15ull ^
                   reinterpret_cast<uintptr_t>(k.sdl) ^ (k.stamp << 17);
      for (int v : {k.x, k.y, k.w, k.h, k.to_w, k.to_h, k.filter}) {
        h = (h ^ static_cast<uint32_t>(v)) * 1099511628211ull;
      }
      return static_cast<size_t>(h ^ (h >> 29));
    }
  };
  static constexpr int64_t kSmallKeptPixels = int64_t{1} << 21;
  using SmallKept = std::unordered_map<SmallKey, Kept, SmallKeyHash>;
  SmallKept small_kept, small_kept_older;
  int64_t small_kept_pixels = 0;          // what the newer holds
  std::unordered_set<size_t> small_seen;  // the hashes of the keys copied once so far
  // The last two sizes each rectangle of texels was scaled to on the CPU, by a hash of the
  // texels: a large copy at a third size (a disc that grows every frame) is not kept.
  struct ScaledSizes {
    const Texture* of = nullptr;
    SDL_Texture* sdl = nullptr;
    uint64_t stamp = 0;
    SDL_Rect src{0, 0, 0, 0};
    int filter = 0;
    int w[2] = {0, 0}, h[2] = {0, 0};
  };
  std::array<ScaledSizes, 64> scaled_sizes;
  uint64_t kept_clock = 0;
  size_t kept_last = 0;  // the one copied from last
  std::vector<StretchTap> taps_x, taps_y;
  std::vector<std::pair<int, int>> runs_x;  // a nearest stretch's runs across: first pixel, count
  std::vector<uint64_t> mixed;              // a row of texels mixed down, on its way across
  std::vector<Span> spans;                  // the rows' spans of a picture on its way to be blended
  std::vector<uint32_t> texels;             // a target's texels read back for scaling
  std::vector<uint32_t> stretched;          // a part scaled on the CPU, on its way to `scaled`
  // Each row's span of texels that are not transparent black, of the streaming textures
  // stretched on the CPU lately (a fighter's frames): a stretch makes only the pixels that can
  // mix some of those, the others being transparent black too.
  struct Filled {
    const Texture* of = nullptr;
    const SDL_Texture* sdl = nullptr;
    uint64_t stamp = 0;
    std::vector<Span> rows;
    std::vector<Span> opaque;  // and each row's longest run of opaque texels
    uint64_t used = 0;
  };
  std::array<Filled, 64> filled;
  std::vector<Span> made;  // the pixels a stretch made in each of its rows
  // Blending on the CPU (software renderer): the target's pixels under a copy, and whether each
  // of SDL's two blenders (its plain one, its general one) was found to agree with ours (-1: not
  // tried yet on this renderer).
  std::vector<uint32_t> under;
  std::array<int, 2> cpu_agrees{-1, -1};
  uint32_t plain_alpha_factor = 255;
  // Turned copies (software renderer): the copies scaled to the size they are turned at, kept
  // on the CPU (a fighter's frames at a few sizes), the target they are scaled in, the turned
  // picture and the texture it is copied onto the target from.
  struct Upright {
    const Texture* of = nullptr;
    const SDL_Texture* sdl = nullptr;
    uint64_t stamp = 0;
    SDL_Rect src{0, 0, 0, 0};
    int w = 0, h = 0, filter = -1;
    std::vector<uint32_t> px;
    uint64_t used = 0;
    std::vector<Span> spans;     // each row's
    SDL_Rect inked{0, 0, 0, 0};  // what holds the texels that are not clear
  };
  std::array<Upright, 32> uprights;
  Upright upright_once;  // a copy too large to keep, scaled for this copy alone
  // The last large copies asked for (their keys, and in `used` how many times): one asked for
  // often is kept.
  std::array<Upright, 8> large_seen;
  size_t large_next = 0;
  SDL_Texture* upright_scratch = nullptr;
  int upright_w = 0, upright_h = 0;
  std::vector<uint32_t> turned;
  SDL_Texture* turned_tex = nullptr;
  int turned_w = 0, turned_h = 0;
  // The pieces of a scaled copy of a target that its drawn parts reach.
  std::vector<SDL_Rect> pieces, reaches;
  std::vector<int> edges;
  std::vector<std::pair<int, int>> runs;
  std::vector<SDL_Vertex> verts;
  std::vector<SDL_Vertex> shifted;
  std::vector<int> fixed_idx;
  std::vector<int> pending_idx;
  std::vector<float> tile_xs, tile_ys;  // a floor's edges on the target
};

constexpr int kKeepSquare = 16;

RenderState& st();

// The keeper takes the back buffer's pixels in [x, x + w) x [y, y + h) that it has not taken
// yet, before something is drawn over them.
void keep_under(int x, int y, int w, int h);

// Makes a pending clear of the back buffer.
void finish_clear();

// Notes that a draw reaches [x0, x1] x [y0, y1] on the target: the target's drawn part grows
// to hold it, or the keeper takes the back buffer's pixels there first.
void note_drawn(float x0, float x1, float y0, float y1);

RenderState& st() {
  static RenderState* s = new RenderState();  // lives as long as the program
  return *s;
}

SDL_BlendFactor colour_factor(int f) {
  switch (f) {
    case 1:
      return SDL_BLENDFACTOR_ZERO;
    case 2:
      return SDL_BLENDFACTOR_ONE;
    case 3:
      return SDL_BLENDFACTOR_SRC_COLOR;
    case 4:
      return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
    case 6:
      return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    case 7:
      return SDL_BLENDFACTOR_DST_ALPHA;
    case 8:
      return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
    case 9:
      return SDL_BLENDFACTOR_DST_COLOR;
    case 10:
      return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
    default:  // 5, and 11 (saturated source alpha) nearest
      return SDL_BLENDFACTOR_SRC_ALPHA;
  }
}

// A colour factor used for alpha stands for the matching alpha factor.
SDL_BlendFactor alpha_factor(int f) {
  switch (f) {
    case 3:
      return SDL_BLENDFACTOR_SRC_ALPHA;
    case 4:
      return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    case 9:
      return SDL_BLENDFACTOR_DST_ALPHA;
    case 10:
      return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
    default:
      return colour_factor(f);
  }
}

// Builtin: one of SDL's modes gives the pair. Blended: SDL's blend gives the colour, and the
// alpha is then made the pair's on the CPU (blend_fixing_alpha). Composed: a composed mode.
// Cpu: composited on the CPU (composite_cpu).
enum class BlendPath { Builtin, Blended, Composed, Cpu };

BlendPath blend_path(SDL_BlendMode& mode) {
  RenderState& s = st();
  if (!s.blend_enabled) {
    mode = SDL_BLENDMODE_NONE;
    return BlendPath::Builtin;
  }
  int a = s.src, b = s.dst;
  // SDL's blending, adding and multiplying modes give the colour of the pair but not its alpha:
  // the pair gives source alpha x source alpha + destination alpha x (1 - source alpha)
  // (blending, where SDL's gives source alpha + destination alpha x (1 - source alpha)), source
  // alpha x source alpha + destination alpha (adding, where SDL's keeps the target's) and source
  // alpha x destination alpha (multiplying). The back buffer (whose alpha the window does not
  // show) and the world's surface (which holds the back buffer's pixels when the world is drawn
  // there) keep SDL's quick modes; any other surface, drawn later by its alpha, takes the pair's.
  const bool alpha_kept = s.target != nullptr && s.target != s.alpha_unseen;
  if (a == 5 && b == 6 && (!alpha_kept || s.software)) {
    // The software renderer has no composed modes: its blend is fixed up where the alpha differs.
    mode = SDL_BLENDMODE_BLEND;
    return alpha_kept ? BlendPath::Blended : BlendPath::Builtin;
  }
  if (a == 5 && b == 2 && !alpha_kept) {
    mode = SDL_BLENDMODE_ADD;
    return BlendPath::Builtin;
  }
  if (a == 9 && b == 1 && !alpha_kept) {
    mode = SDL_BLENDMODE_MOD;
    return BlendPath::Builtin;
  }
  if (a == 2 && b == 1) {
    mode = SDL_BLENDMODE_NONE;
    return BlendPath::Builtin;
  }
  mode = SDL_ComposeCustomBlendMode(colour_factor(a), colour_factor(b), SDL_BLENDOPERATION_ADD,
                                    alpha_factor(a), alpha_factor(b), SDL_BLENDOPERATION_ADD);
  auto key = std::make_pair(a, b);
  auto it = s.composed_ok.find(key);
  if (it == s.composed_ok.end()) {
    SDL_BlendMode keep;
    SDL_GetRenderDrawBlendMode(s.r, &keep);
    bool ok = !s.software && SDL_SetRenderDrawBlendMode(s.r, mode) == 0;
    SDL_SetRenderDrawBlendMode(s.r, keep);
    it = s.composed_ok.emplace(key, ok).first;
  }
  return it->second ? BlendPath::Composed : BlendPath::Cpu;
}

void apply_clip() {
  RenderState& s = st();
  if (!s.r) return;
  if (s.clip) {
    SDL_RenderSetClipRect(s.r, &s.clip_rect);
  } else {
    SDL_RenderSetClipRect(s.r, nullptr);
  }
}

// A transparent surface (SDL makes new surfaces cleared).
SDL_Surface* new_surface(int w, int h) {
  return SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 32, kFormat);
}

SDL_Surface* read_target_rect(const SDL_Rect& rect) {
  RenderState& s = st();
  SDL_Surface* out = new_surface(rect.w, rect.h);
  if (!out) return nullptr;
  SDL_RenderReadPixels(s.r, &rect, kFormat, out->pixels, out->pitch);
  return out;
}

void set_texture_state(Texture* tex, SDL_Texture* t, SDL_BlendMode mode);

void drop_scratch() {
  RenderState& s = st();
  if (s.scratch) SDL_DestroyTexture(s.scratch);
  s.scratch = nullptr;
  s.scratch_w = s.scratch_h = 0;
  if (s.fill_tex) SDL_DestroyTexture(s.fill_tex);
  s.fill_tex = nullptr;
  s.fill_w = s.fill_h = 0;
  for (RenderState::Kept& k : s.kept) {
    if (k.pic) SDL_DestroyTexture(k.pic);
    k = RenderState::Kept{};
  }
  s.backdrop = RenderState::Kept{};
  s.small_kept.clear();
  s.small_kept_older.clear();
  s.small_kept_pixels = 0;
  s.small_seen.clear();
  for (RenderState::Upright& u : s.uprights) u = RenderState::Upright{};
  for (RenderState::Filled& f : s.filled) f = RenderState::Filled{};
  s.upright_once = RenderState::Upright{};
  s.large_seen = {};
  for (SDL_Texture** tex : {&s.upright_scratch, &s.turned_tex, &s.alpha_scratch}) {
    if (*tex) SDL_DestroyTexture(*tex);
    *tex = nullptr;
  }
  s.upright_w = s.upright_h = s.turned_w = s.turned_h = 0;
  s.alpha_scratch_w = s.alpha_scratch_h = 0;
}

// 2 when every pixel of an ARGB8888 picture is opaque, 1 when each is opaque or clear, else 0.
int alpha_kind(const SDL_Surface* px) {
  bool opaque = true;
  for (int y = 0; y < px->h; ++y) {
    const auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(px->pixels) + y * px->pitch);
    for (int x = 0; x < px->w; ++x) {
      const uint32_t a = row[x] >> 24;
      if (a == 255) continue;
      if (a != 0) return 0;
      opaque = false;
    }
  }
  return opaque ? 2 : 1;
}

bool cpu_blend_agrees(bool plain);

// n pixels of one colour from p on.
void fill_pixels(uint32_t* p, int n, uint32_t colour) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i four = _mm_set1_epi32(static_cast<int>(colour));
  for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), four);
#endif
  for (; i < n; ++i) p[i] = colour;
}

// Untextured triangles on the software renderer, filled as SDL's own filler fills them (the
// corners cut to whole pixels, pixel centres inside by the top-left rule, colours mixed by
// whole-number weights and truncated) but all at once: where SDL makes, fills and blends a
// picture per triangle, each row of each triangle is found first, then the rows are blended
// straight into the offscreen back buffer (with our plain blender, where it gives SDL's pixels),
// or else into one picture that SDL blends onto the target in one copy. The result is the same
// as long as no two triangles share a pixel, which is checked as the rows are found: false
// (nothing drawn) when they do, or when the triangles are too sparse for one picture.
bool fill_triangles(const SDL_Vertex* v, const int* idx, int ni, SDL_BlendMode mode) {
  RenderState& s = st();
  if (mode == SDL_BLENDMODE_NONE || ni < 3) return false;
  for (int k = 0; k < ni; ++k) {
    const SDL_FPoint& p = v[idx[k]].position;
    if (!(std::fabs(p.x) < 1e8f && std::fabs(p.y) < 1e8f)) return false;  // far off: SDL's own
  }
  // SDL's triangle corners: whole pixels (truncated), in half pixels.
  auto corner = [&](int i) {
    return SDL_Point{static_cast<int>(v[i].position.x) * 2, static_cast<int>(v[i].position.y) * 2};
  };
  auto cross = [](const SDL_Point& a, const SDL_Point& b, int cx, int cy) {
    return static_cast<int64_t>(b.x - a.x) * (cy - a.y) -
           static_cast<int64_t>(b.y - a.y) * (cx - a.x);
  };
  SDL_Rect target{0, 0, render_target_width(), render_target_height()};
  SDL_Rect clip = target;
  if (s.clip) SDL_IntersectRect(&target, &s.clip_rect, &clip);
  auto tri_rect = [&](const SDL_Point& a, const SDL_Point& b, const SDL_Point& c, SDL_Rect& r) {
    int x0 = std::min({a.x, b.x, c.x}), x1 = std::max({a.x, b.x, c.x});
    int y0 = std::min({a.y, b.y, c.y}), y1 = std::max({a.y, b.y, c.y});
    SDL_Rect box{x0 >> 1, y0 >> 1, (x1 - x0) >> 1, (y1 - y0) >> 1};
    SDL_Rect on_target;
    if (!SDL_IntersectRect(&box, &target, &on_target)) return false;
    return SDL_IntersectRect(&on_target, &clip, &r) == SDL_TRUE;
  };
  // The picture's rectangle, and whether the triangles fill enough of it. What the rows are
  // found from: the corners, the target's size and the clip.
  SDL_Rect all{0, 0, 0, 0};
  int64_t covered = 0;
  bool any = false;
  std::vector<int>& key = s.fill_key;
  key.resize(6 + static_cast<size_t>(ni / 3) * 6);
  int* at_key = key.data();
  for (int x : {target.w, target.h, clip.x, clip.y, clip.w, clip.h}) *at_key++ = x;
  for (int k = 0; k + 3 <= ni; k += 3) {
    SDL_Point a = corner(idx[k]), b = corner(idx[k + 1]), c = corner(idx[k + 2]);
    for (int x : {a.x, a.y, b.x, b.y, c.x, c.y}) *at_key++ = x;
    int64_t area = cross(a, b, c.x, c.y);
    SDL_Rect r;
    if (area == 0 || !tri_rect(a, b, c, r)) continue;
    covered += std::llabs(area) / 8 + 1;
    if (any) {
      SDL_UnionRect(&all, &r, &all);
    } else {
      all = r;
      any = true;
    }
  }
  if (!any) return true;
  const int64_t box_area = static_cast<int64_t>(all.w) * all.h;
  if (box_area > 4 * covered + 4096) return false;
  auto pack = [](uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return (a << 24) | (r << 16) | (g << 8) | b;
  };
  // One triangle as its rows are filled: its rectangle on the target, its edge functions at the
  // first pixel's centre and their change per pixel across and per row down, its colours.
  struct Tri {
    SDL_Rect r;
    int64_t w_row[3], across[3], down[3], bias[3];
    SDL_Color cs[3];
    bool uniform;
    uint32_t flat;
    int64_t area;
    uint64_t recip;
    int64_t step[4];  // a colour numerator's change per pixel
  };
  auto setup = [&](int k, Tri& t) {
    SDL_Point d0 = corner(idx[k]), d1 = corner(idx[k + 1]), d2 = corner(idx[k + 2]);
    int64_t area = cross(d0, d1, d2.x, d2.y);
    if (area == 0 || !tri_rect(d0, d1, d2, t.r)) return false;
    const bool clockwise = area > 0;
    t.area = std::llabs(area);
    const int sign = clockwise ? 1 : -1;
    t.across[0] = sign * (d1.y - d2.y) * 2;
    t.across[1] = sign * (d2.y - d0.y) * 2;
    t.across[2] = sign * (d0.y - d1.y) * 2;
    t.down[0] = sign * (d2.x - d1.x) * 2;
    t.down[1] = sign * (d0.x - d2.x) * 2;
    t.down[2] = sign * (d1.x - d0.x) * 2;
    const int px0 = t.r.x * 2 + 1, py0 = t.r.y * 2 + 1;  // the first pixel's centre
    t.w_row[0] = sign * cross(d1, d2, px0, py0);
    t.w_row[1] = sign * cross(d2, d0, px0, py0);
    t.w_row[2] = sign * cross(d0, d1, px0, py0);
    // The top-left rule: pixels on an edge belong to the triangle only on top and left edges.
    auto top_left = [clockwise](const SDL_Point& a, const SDL_Point& b) {
      if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
      return (a.y == b.y && b.x < a.x) || a.y < b.y;
    };
    t.bias[0] = top_left(d1, d2) ? 0 : -1;
    t.bias[1] = top_left(d2, d0) ? 0 : -1;
    t.bias[2] = top_left(d0, d1) ? 0 : -1;
    t.cs[0] = v[idx[k]].color;
    t.cs[1] = v[idx[k + 1]].color;
    t.cs[2] = v[idx[k + 2]].color;
    const SDL_Color &c0 = t.cs[0], &c1 = t.cs[1], &c2 = t.cs[2];
    t.uniform = c0.r == c1.r && c0.r == c2.r && c0.g == c1.g && c0.g == c2.g && c0.b == c1.b &&
                c0.b == c2.b && c0.a == c1.a && c0.a == c2.a;
    t.flat = pack(c0.r, c0.g, c0.b, c0.a);
    // Exact division by the area: the reciprocal's quotient is short by at most one.
    t.recip = t.area < (int64_t{1} << 32) ? (uint64_t{1} << 32) / static_cast<uint64_t>(t.area) : 0;
    for (int ch = 0; ch < 4; ++ch) t.step[ch] = 0;
    for (int e = 0; e < 3; ++e) {
      t.step[0] += t.across[e] * t.cs[e].r;
      t.step[1] += t.across[e] * t.cs[e].g;
      t.step[2] += t.across[e] * t.cs[e].b;
      t.step[3] += t.across[e] * t.cs[e].a;
    }
    return true;
  };
  auto floor_div = [](int64_t a, int64_t b) {  // b > 0
    return a >= 0 ? a / b : -((-a + b - 1) / b);
  };
  // Row y of the triangle (counted from its rectangle's top): the run of pixels inside all
  // three edges, [lo, hi] from its rectangle's left, found from the edges' slopes.
  auto row_run = [&](const Tri& t, int y, int64_t& lo, int64_t& hi) {
    lo = 0;
    hi = t.r.w - 1;
    for (int e = 0; e < 3 && lo <= hi; ++e) {
      // w + bias + x * across >= 0
      const int64_t c = t.w_row[e] + y * t.down[e] + t.bias[e];
      if (t.across[e] == 0) {
        if (c < 0) hi = -1;
      } else if (t.across[e] > 0) {
        lo = std::max(lo, -floor_div(c, t.across[e]));
      } else {
        hi = std::min(hi, floor_div(c, -t.across[e]));
      }
    }
  };
  // The colours of the run's pixels, into out.
  auto shade = [&](const Tri& t, int y, int64_t lo, int64_t hi, uint32_t* out) {
    if (t.uniform) {
      fill_pixels(out, static_cast<int>(hi - lo + 1), t.flat);
      return;
    }
    auto divide = [&t](int64_t n) -> uint32_t {
      if (t.recip && n < (int64_t{1} << 32)) {
        uint64_t q = (static_cast<uint64_t>(n) * t.recip) >> 32;
        if (static_cast<uint64_t>(n) - q * static_cast<uint64_t>(t.area) >=
            static_cast<uint64_t>(t.area))
          ++q;
        return static_cast<uint32_t>(q);
      }
      return static_cast<uint32_t>(n / t.area);
    };
    int64_t num[4];
    for (int ch = 0; ch < 4; ++ch) {
      num[ch] = 0;
      for (int e = 0; e < 3; ++e) {
        num[ch] += (t.w_row[e] + y * t.down[e] + lo * t.across[e]) * (&t.cs[e].r)[ch];
      }
    }
    for (int64_t x = lo; x <= hi; ++x) {
      *out++ = pack(divide(num[0]), divide(num[1]), divide(num[2]), divide(num[3]));
      for (int ch = 0; ch < 4; ++ch) num[ch] += t.step[ch];
    }
  };
  Tri t;
  // Every triangle's rows, found before for the same key or found now, each pixel marked as it
  // is taken.
  uint64_t hash = 1469598103934665603ull;
  for (int x : key) hash = (hash ^ static_cast<uint32_t>(x)) * 1099511628211ull;
  // Kept for the next draw of the same shape: each generation within about 16 MB.
  constexpr size_t kMostShapeBytes = size_t{16} << 20;
  auto bytes_of = [](const RenderState::FillShape& f) {
    return sizeof(RenderState::FillShape) + (f.key.size() + f.live.size()) * sizeof(int) +
           f.runs.size() * sizeof(FillRun) + f.spans.size() * sizeof(FillRow);
  };
  // Takes a shape into the newer generation (another shape of the same hash gives way).
  auto keep = [&](RenderState::FillShape&& f) -> const RenderState::FillShape* {
    const size_t bytes = bytes_of(f);
    if (bytes > kMostShapeBytes / 16) return nullptr;
    if (s.fill_shapes_bytes + bytes > kMostShapeBytes) {
      s.fill_shapes_older = std::move(s.fill_shapes);
      s.fill_shapes.clear();
      s.fill_shapes_bytes = 0;
    }
    auto [at_hash, fresh] = s.fill_shapes.try_emplace(hash);
    if (!fresh) s.fill_shapes_bytes -= bytes_of(at_hash->second);
    s.fill_shapes_bytes += bytes;
    at_hash->second = std::move(f);
    return &at_hash->second;
  };
  const RenderState::FillShape* shape = nullptr;
  if (auto it = s.fill_shapes.find(hash); it != s.fill_shapes.end() && it->second.key == key) {
    shape = &it->second;
  } else if (auto old = s.fill_shapes_older.find(hash);
             old != s.fill_shapes_older.end() && old->second.key == key) {
    RenderState::FillShape f = std::move(old->second);
    s.fill_shapes_older.erase(old);
    shape = keep(std::move(f));
    if (!shape) return false;  // it fitted when it was kept: SDL's own fill all the same
  }
  std::vector<FillRow>& spans = s.fill_spans;
  if (!shape) {
    std::vector<uint8_t>& cover = s.fill_cover;
    std::vector<FillRun>& found = s.fill_runs;
    cover.assign(static_cast<size_t>(box_area), 0);
    found.clear();
    spans.clear();
    s.fill_live.clear();
    for (int k = 0; k + 3 <= ni; k += 3) {
      if (!setup(k, t)) continue;
      s.fill_live.push_back(k);
      for (int y = 0; y < t.r.h; ++y) {
        int64_t lo, hi;
        row_run(t, y, lo, hi);
        if (lo > hi) continue;
        uint8_t* cov = cover.data() +
                       static_cast<size_t>(t.r.y + y - all.y) * static_cast<size_t>(all.w) +
                       static_cast<size_t>(t.r.x - all.x) + static_cast<size_t>(lo);
        const size_t n = static_cast<size_t>(hi - lo + 1);
        if (std::memchr(cov, 1, n)) return false;
        std::memset(cov, 1, n);
        found.push_back(FillRun{k, y, static_cast<int>(lo), static_cast<int>(hi)});
        spans.push_back(
            FillRow{t.r.y + y, t.r.x + static_cast<int>(lo), t.r.x + static_cast<int>(hi) + 1, 0});
      }
    }
    // The runs of each row (counted from all's top), each row's few from the left, joined where
    // one ends at the next one's first pixel.
    std::vector<int>& first = s.fill_row_first;
    first.assign(static_cast<size_t>(all.h) + 1, 0);
    for (const FillRow& run : spans) ++first[static_cast<size_t>(run.y - all.y) + 1];
    for (size_t y = 1; y < first.size(); ++y) first[y] += first[y - 1];
    std::vector<int>& next = s.fill_row_next;
    next.assign(first.begin(), first.end() - 1);
    std::vector<FillRow>& by_row = s.fill_rows;
    by_row.resize(spans.size());
    for (const FillRow& run : spans) {
      by_row[static_cast<size_t>(next[static_cast<size_t>(run.y - all.y)]++)] = run;
    }
    spans.clear();
    for (size_t y = 0; y + 1 < first.size(); ++y) {
      FillRow* b = by_row.data() + first[y];
      FillRow* e = by_row.data() + first[y + 1];
      for (FillRow* i = b + 1; i < e; ++i) {  // insertion: a row holds a few runs
        const FillRow run = *i;
        FillRow* j = i;
        for (; j > b && (j - 1)->l > run.l; --j) *j = *(j - 1);
        *j = run;
      }
      for (FillRow* i = b; i < e; ++i) {
        if (i > b && spans.back().r == i->l) {
          spans.back().r = i->r;
        } else {
          spans.push_back(*i);
        }
      }
    }
    shape = keep(RenderState::FillShape{key, s.fill_live, found, spans});
  }
  const std::vector<FillRun>& runs = shape ? shape->runs : s.fill_runs;
  const std::vector<int>& live = shape ? shape->live : s.fill_live;
  const std::vector<FillRow>& joined = shape ? shape->spans : spans;
  bool opaque_flat = true;  // every triangle of one opaque colour
  // Every triangle of the one colour `flat`: the joined spans are filled with it.
  bool one_colour = true;
  uint32_t flat = 0;
  for (int k : live) {
    const SDL_Color &c0 = v[idx[k]].color, &c1 = v[idx[k + 1]].color, &c2 = v[idx[k + 2]].color;
    const bool uniform = c0.r == c1.r && c0.r == c2.r && c0.g == c1.g && c0.g == c2.g &&
                         c0.b == c1.b && c0.b == c2.b && c0.a == c1.a && c0.a == c2.a;
    opaque_flat = opaque_flat && uniform && c0.a == 255;
    const uint32_t c = pack(c0.r, c0.g, c0.b, c0.a);
    one_colour = one_colour && uniform && (k == live.front() || c == flat);
    flat = c;
  }
  int at = -1;
  auto triangle_of = [&](const FillRun& run) {
    if (run.tri != at) {
      setup(run.tri, t);
      at = run.tri;
    }
  };
  if (mode == SDL_BLENDMODE_BLEND && s.offscreen && !SDL_GetRenderTarget(s.r) &&
      cpu_blend_agrees(true)) {
    // The offscreen back buffer is ours: blended in place once SDL has drawn what it was given.
    SDL_RenderFlush(s.r);
    SDL_Surface* b = s.offscreen;
    if (one_colour) {
      for (const FillRow& span : joined) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(b->pixels) +
                                                static_cast<ptrdiff_t>(span.y) * b->pitch) +
                    span.l;
        const int n = span.r - span.l;
        if ((flat >> 24) == 255) {
          fill_pixels(row, n, flat);
          continue;
        }
        if (s.fill_row.size() < static_cast<size_t>(n)) s.fill_row.resize(static_cast<size_t>(n));
        fill_pixels(s.fill_row.data(), n, flat);
        detail::blend_row_plain(row, s.fill_row.data(), n, s.plain_alpha_factor, false);
      }
      return true;
    }
    for (const FillRun& run : runs) {
      triangle_of(run);
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(b->pixels) +
                                              static_cast<ptrdiff_t>(t.r.y + run.y) * b->pitch) +
                  t.r.x + run.lo;
      const int n = run.hi - run.lo + 1;
      if (t.uniform && (t.flat >> 24) == 255) {
        fill_pixels(row, n, t.flat);  // an opaque texel is copied as it is
        continue;
      }
      if (s.fill_row.size() < static_cast<size_t>(n)) s.fill_row.resize(static_cast<size_t>(n));
      shade(t, run.y, run.lo, run.hi, s.fill_row.data());
      detail::blend_row_plain(row, s.fill_row.data(), n, s.plain_alpha_factor, false);
    }
    return true;
  }
  // Onto a target, opaque colours replace the pixels: SDL fills each row's pixels of one
  // colour side by side as one rectangle.
  SDL_Texture* onto = SDL_GetRenderTarget(s.r);
  Uint32 onto_format = 0;
  if (mode == SDL_BLENDMODE_BLEND && opaque_flat && onto &&
      SDL_QueryTexture(onto, &onto_format, nullptr, nullptr, nullptr) == 0 &&
      onto_format == kFormat) {
    std::vector<SDL_FRect>& rects = s.fill_rects;
    rects.clear();
    uint32_t colour = 0;
    auto fill_rects = [&] {
      if (rects.empty()) return;
      SDL_SetRenderDrawBlendMode(s.r, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(s.r, static_cast<Uint8>(colour >> 16), static_cast<Uint8>(colour >> 8),
                             static_cast<Uint8>(colour), 255);
      SDL_RenderFillRectsF(s.r, rects.data(), static_cast<int>(rects.size()));
      rects.clear();
    };
    if (one_colour) {
      for (const FillRow& span : joined) {
        rects.push_back(SDL_FRect{static_cast<float>(span.l), static_cast<float>(span.y),
                                  static_cast<float>(span.r - span.l), 1});
      }
      colour = flat;
      fill_rects();
      return true;
    }
    // The runs by row (counted from all's top), each row's from the left.
    std::vector<int>& first = s.fill_row_first;
    first.assign(static_cast<size_t>(all.h) + 1, 0);
    for (const FillRun& run : runs) {
      triangle_of(run);
      ++first[static_cast<size_t>(t.r.y + run.y - all.y) + 1];
    }
    for (size_t y = 1; y < first.size(); ++y) first[y] += first[y - 1];
    std::vector<FillRow>& rows = s.fill_rows;
    rows.resize(runs.size());
    std::vector<int>& next = s.fill_row_next;
    next.assign(first.begin(), first.end() - 1);
    at = -1;
    for (const FillRun& run : runs) {
      triangle_of(run);
      const int y = t.r.y + run.y - all.y;
      rows[static_cast<size_t>(next[static_cast<size_t>(y)]++)] =
          FillRow{t.r.y + run.y, t.r.x + run.lo, t.r.x + run.hi + 1, t.flat};
    }
    for (size_t y = 0; y + 1 < first.size(); ++y) {
      const auto b = rows.begin() + first[y], e = rows.begin() + first[y + 1];
      std::sort(b, e, [](const FillRow& p, const FillRow& q) { return p.l < q.l; });
      for (auto i = b; i != e;) {
        auto j = i + 1;
        int r = i->r;
        while (j != e && j->l == r && j->colour == i->colour) r = (j++)->r;
        if (i->colour != colour) fill_rects();
        colour = i->colour;
        rects.push_back(SDL_FRect{static_cast<float>(i->l), static_cast<float>(i->y),
                                  static_cast<float>(r - i->l), 1});
        i = j;
      }
    }
    fill_rects();
    return true;
  }
  std::vector<uint32_t>& px = s.fill_pixels;
  px.assign(static_cast<size_t>(box_area), mode == SDL_BLENDMODE_MOD ? 0xFFFFFFFFu : 0u);
  if (one_colour) {
    for (const FillRow& span : joined) {
      fill_pixels(px.data() + static_cast<size_t>(span.y - all.y) * static_cast<size_t>(all.w) +
                      static_cast<size_t>(span.l - all.x),
                  span.r - span.l, flat);
    }
  } else {
    for (const FillRun& run : runs) {
      triangle_of(run);
      shade(t, run.y, run.lo, run.hi,
            px.data() + static_cast<size_t>(t.r.y + run.y - all.y) * static_cast<size_t>(all.w) +
                static_cast<size_t>(t.r.x - all.x + run.lo));
    }
  }
  if (!s.fill_tex || s.fill_w < all.w || s.fill_h < all.h) {
    if (s.fill_tex) SDL_DestroyTexture(s.fill_tex);
    s.fill_w = std::max(all.w, s.fill_w);
    s.fill_h = std::max(all.h, s.fill_h);
    s.fill_tex = SDL_CreateTexture(s.r, kFormat, SDL_TEXTUREACCESS_STREAMING, s.fill_w, s.fill_h);
    if (!s.fill_tex) return false;
  }
  SDL_Rect src{0, 0, all.w, all.h};
  SDL_UpdateTexture(s.fill_tex, &src, px.data(), all.w * 4);
  SDL_SetTextureBlendMode(s.fill_tex, mode);
  SDL_SetTextureColorMod(s.fill_tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(s.fill_tex, 255);
  SDL_RenderCopy(s.r, s.fill_tex, &src, &all);
  return true;
}

// The smallest and largest x and y of four corners' positions or texture coordinates.
void corner_bounds(const SDL_Vertex* v, const int corners[4], SDL_FPoint SDL_Vertex::*field,
                   float& x0, float& y0, float& x1, float& y1) {
  x0 = x1 = (v[corners[0]].*field).x;
  y0 = y1 = (v[corners[0]].*field).y;
  for (int j = 1; j < 4; ++j) {
    const SDL_FPoint& p = v[corners[j]].*field;
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
}

// One pair of triangles that draws a whole rectangle of texels onto a rectangle of the target
// (any turn, mirrored or not), in one colour: what SDL_RenderCopyEx draws.
struct TurnedCopy {
  SDL_Rect src;
  SDL_FRect dst;
  double angle;  // clockwise, degrees
  SDL_RendererFlip flip;
};

// The quad's four corners by texture coordinate: a at (u0, v0), b at (u1, v0), c at (u1, v1),
// d at (u0, v1). False when the corners do not span a rectangle of whole texels.
bool turned_copy(const Texture* tex, const SDL_Vertex* v, const int corners[4], TurnedCopy& out) {
  float u0, v0, u1, v1;
  corner_bounds(v, corners, &SDL_Vertex::tex_coord, u0, v0, u1, v1);
  if (!(u1 > u0) || !(v1 > v0)) return false;
  int a = -1, b = -1, c = -1, d = -1;
  for (int j = 0; j < 4; ++j) {
    int i = corners[j];
    const SDL_FPoint& t = v[i].tex_coord;
    bool left = t.x == u0, right = t.x == u1, top = t.y == v0, bottom = t.y == v1;
    if (left && top) a = i;
    if (right && top) b = i;
    if (right && bottom) c = i;
    if (left && bottom) d = i;
  }
  if (a < 0 || b < 0 || c < 0 || d < 0) return false;
  // Whole texels only: SDL copies a rectangle of them.
  const double tw = tex->width(), th = tex->height();
  double sx0 = u0 * tw, sx1 = u1 * tw, sy0 = v0 * th, sy1 = v1 * th;
  auto whole = [](double x) { return std::fabs(x - std::round(x)) < 1e-3; };
  if (!whole(sx0) || !whole(sx1) || !whole(sy0) || !whole(sy1)) return false;
  const SDL_FPoint &pa = v[a].position, &pb = v[b].position, &pc = v[c].position,
                   &pd = v[d].position;
  double ex = pb.x - pa.x, ey = pb.y - pa.y;  // along u
  double fx = pd.x - pa.x, fy = pd.y - pa.y;  // along v
  double w = std::hypot(ex, ey), h = std::hypot(fx, fy);
  if (w < 0.5 || h < 0.5) return false;
  // A rectangle: square corners and the fourth corner where the other three put it.
  if (std::fabs(ex * fx + ey * fy) > 1e-3 * w * h) return false;
  if (std::fabs(pb.x + pd.x - pa.x - pc.x) > 0.01 || std::fabs(pb.y + pd.y - pa.y - pc.y) > 0.01) {
    return false;
  }
  out.src =
      SDL_Rect{static_cast<int>(std::lround(sx0)), static_cast<int>(std::lround(sy0)),
               static_cast<int>(std::lround(sx1 - sx0)), static_cast<int>(std::lround(sy1 - sy0))};
  // On a y-down screen the texture's v axis lies clockwise of its u axis unless mirrored; a
  // mirrored copy is SDL's horizontal flip, turned so that u runs the other way.
  bool mirrored = ex * fy - ey * fx < 0;
  out.flip = mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
  out.angle = mirrored ? std::atan2(-ey, -ex) : std::atan2(ey, ex);
  out.angle *= 180.0 / 3.14159265358979323846;
  // Quarter turns stay exact: SDL moves whole pixels for them.
  double quarter = std::round(out.angle / 90) * 90;
  if (std::fabs(out.angle - quarter) < 1e-4) out.angle = quarter;
  // SDL places the copy by whole pixels: round the size, and the corner to the pixel whose
  // centre it covers first.
  double cx = (pa.x + pc.x) / 2.0, cy = (pa.y + pc.y) / 2.0;
  double rw = std::round(w), rh = std::round(h);
  out.dst = SDL_FRect{static_cast<float>(std::floor(cx - rw / 2 + 0.5)),
                      static_cast<float>(std::floor(cy - rh / 2 + 0.5)), static_cast<float>(rw),
                      static_cast<float>(rh)};
  return true;
}

// Whether any pixel of a turned copy with these corners can show: its bounds, two pixels wider
// each way for SDL's rounding, meet the target cut to the clip.
bool turned_shows(const SDL_Vertex* v, const int corners[4]) {
  RenderState& s = st();
  float x0, y0, x1, y1;
  corner_bounds(v, corners, &SDL_Vertex::position, x0, y0, x1, y1);
  float l = 0, t = 0, r = static_cast<float>(render_target_width()),
        b = static_cast<float>(render_target_height());
  if (s.clip) {
    l = std::max(l, static_cast<float>(s.clip_rect.x));
    t = std::max(t, static_cast<float>(s.clip_rect.y));
    r = std::min(r, static_cast<float>(s.clip_rect.x + s.clip_rect.w));
    b = std::min(b, static_cast<float>(s.clip_rect.y + s.clip_rect.h));
  }
  return x1 + 2 > l && x0 - 2 < r && y1 + 2 > t && y0 - 2 < b;
}

// The taps of SDL's stretch of n texels onto m pixels for the pixels [from, from + count).
// Nearest steps a 16.16 position from half a step; linear steps the same fixed point from the
// first pixel's centre and holds the end texels past the ends.
void stretch_taps(int n, int m, int from, int count, bool linear, std::vector<StretchTap>& out) {
  out.resize(static_cast<size_t>(count));
  if (!linear) {
    const uint64_t inc = (static_cast<uint64_t>(n) << 16) / static_cast<uint64_t>(m);
    for (int k = 0; k < count; ++k) {
      const int i = static_cast<int>((inc / 2 + static_cast<uint64_t>(from + k) * inc) >> 16);
      out[static_cast<size_t>(k)] = StretchTap{i, i, 0};
    }
    return;
  }
  const int64_t step =
      static_cast<int64_t>((static_cast<uint32_t>(n) << 16) / static_cast<uint32_t>(m));
  const int64_t first = ((step * 0x8000 + 0x8000) >> 16) - 0x8000;
  for (int k = 0; k < count; ++k) {
    const int64_t fp = first + (from + k) * step;
    StretchTap& tap = out[static_cast<size_t>(k)];
    if (fp < 0) {
      tap = StretchTap{0, 0, 0};
    } else if ((fp >> 16) > n - 2) {
      tap = StretchTap{n - 1, n - 1, 0};
    } else {
      const int i = static_cast<int>(fp >> 16);
      tap = StretchTap{i, i + 1, static_cast<int>((fp >> 9) & 127)};
    }
  }
}

// The texels of a rectangle of the texture (rows `pitch` pixels apart): a
// streaming texture is read in place, a target read back.
bool source_texels(Texture* tex, SDL_Texture* t, const SDL_Rect& r, const uint32_t*& px,
                   int& pitch) {
  RenderState& s = st();
  Uint32 format = 0;
  int access = 0;
  if (SDL_QueryTexture(t, &format, &access, nullptr, nullptr) != 0 || format != kFormat) {
    return false;
  }
  if (access == SDL_TEXTUREACCESS_STREAMING) {
    void* p = nullptr;
    int bytes = 0;
    if (SDL_LockTexture(t, &r, &p, &bytes) != 0) return false;
    px = static_cast<const uint32_t*>(p);
    pitch = bytes / 4;
    return true;  // unlocked by the caller
  }
  if (access != SDL_TEXTUREACCESS_TARGET || !tex->is_target()) return false;
  const size_t count = static_cast<size_t>(r.w) * static_cast<size_t>(r.h);
  if (s.texels.size() < count) s.texels.resize(count);
  SDL_Texture* back = SDL_GetRenderTarget(s.r);
  SDL_SetRenderTarget(s.r, t);
  const bool ok = SDL_RenderReadPixels(s.r, &r, kFormat, s.texels.data(), r.w * 4) == 0;
  SDL_SetRenderTarget(s.r, back);
  apply_clip();
  px = s.texels.data();
  pitch = r.w;
  return ok;
}

// Whether source_texels can reach the texture's texels: a streaming texture, or a target.
bool texels_reachable(const Texture* tex, SDL_Texture* t) {
  Uint32 format = 0;
  int access = 0;
  if (SDL_QueryTexture(t, &format, &access, nullptr, nullptr) != 0 || format != kFormat) {
    return false;
  }
  return access == SDL_TEXTUREACCESS_STREAMING ||
         (access == SDL_TEXTUREACCESS_TARGET && tex->is_target());
}

// Draws into `target` with `t`'s texels as they are: while it stands the target is the render
// target, unclipped, and `t` copies untinted, unfaded and unblended; when it goes, `t`'s colour,
// alpha and blend mode, the previous target and the clip come back.
class UntintedInto {
 public:
  UntintedInto(RenderState& s, SDL_Texture* t, SDL_Texture* target) : s_(s), t_(t) {
    SDL_GetTextureColorMod(t, &r_, &g_, &b_);
    SDL_GetTextureAlphaMod(t, &a_);
    SDL_GetTextureBlendMode(t, &mode_);
    back_ = SDL_GetRenderTarget(s.r);
    SDL_SetRenderTarget(s.r, target);
    SDL_RenderSetClipRect(s.r, nullptr);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
  }
  ~UntintedInto() {
    SDL_SetTextureBlendMode(t_, mode_);
    SDL_SetTextureColorMod(t_, r_, g_, b_);
    SDL_SetTextureAlphaMod(t_, a_);
    SDL_SetRenderTarget(s_.r, back_);
    apply_clip();
  }
  UntintedInto(const UntintedInto&) = delete;
  UntintedInto& operator=(const UntintedInto&) = delete;

 private:
  RenderState& s_;
  SDL_Texture* t_;
  SDL_Texture* back_ = nullptr;
  Uint8 r_ = 255, g_ = 255, b_ = 255, a_ = 255;
  SDL_BlendMode mode_ = SDL_BLENDMODE_BLEND;
};

// Each row's span of a streaming texture's texels that are not transparent black, found once
// for its contents; null for any other texture.
const std::vector<Span>* filled_rows(Texture* tex, SDL_Texture* t) {
  RenderState& s = st();
  RenderState::Filled* slot = &s.filled[0];
  for (RenderState::Filled& f : s.filled) {
    if (f.of == tex && f.sdl == t && f.stamp == tex->stamp()) {
      f.used = ++s.kept_clock;
      return &f.rows;
    }
    if (f.used < slot->used) slot = &f;
  }
  Uint32 format = 0;
  int access = 0, w = 0, h = 0;
  if (SDL_QueryTexture(t, &format, &access, &w, &h) != 0 || format != kFormat ||
      access != SDL_TEXTUREACCESS_STREAMING) {
    return nullptr;
  }
  void* p = nullptr;
  int bytes = 0;
  if (SDL_LockTexture(t, nullptr, &p, &bytes) != 0) return nullptr;
  slot->rows.resize(static_cast<size_t>(h));
  slot->opaque.resize(static_cast<size_t>(h));
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(p) +
                                                        static_cast<ptrdiff_t>(y) * bytes);
    int l = 0, r = w;
    detail::filled_span(row, l, r);
    slot->rows[static_cast<size_t>(y)] = Span{l, r};
    Span best{0, 0};
    for (int x = l; x < r;) {
      if ((row[x] >> 24) != 255) {
        ++x;
        continue;
      }
      const int from = x;
      while (x < r && (row[x] >> 24) == 255) ++x;
      if (x - from > best.r - best.l) best = Span{from, x};
    }
    slot->opaque[static_cast<size_t>(y)] = best;
  }
  SDL_UnlockTexture(t);
  slot->of = tex;
  slot->sdl = t;
  slot->stamp = tex->stamp();
  slot->used = ++s.kept_clock;
  return &slot->rows;
}

// The part `part` (in the copy's own pixels) of SDL's stretch of `src` to w x h, as SDL
// stretches it, into `into` (rows part.w apart). False when the texels cannot be reached.
// With `made`, each row's pixels outside its span there are transparent black (a streaming
// texture's: only the pixels that can take or mix texels that are not are made); else the
// span is the whole row.
bool stretch_texels(Texture* tex, SDL_Texture* t, const SDL_Rect& src, int w, int h,
                    const SDL_Rect& part, bool linear, std::vector<uint32_t>& into,
                    std::vector<Span>* made = nullptr) {
  RenderState& s = st();
  const std::vector<Span>* filled = filled_rows(tex, t);
  stretch_taps(src.w, w, part.x, part.w, linear, s.taps_x);
  stretch_taps(src.h, h, part.y, part.h, linear, s.taps_y);
  // The texels the part reaches.
  const SDL_Rect need{src.x + s.taps_x.front().lo, src.y + s.taps_y.front().lo,
                      s.taps_x.back().hi - s.taps_x.front().lo + 1,
                      s.taps_y.back().hi - s.taps_y.front().lo + 1};
  const uint32_t* in = nullptr;
  int in_pitch = 0;
  if (!source_texels(tex, t, need, in, in_pitch)) return false;
  const size_t count = static_cast<size_t>(part.w) * static_cast<size_t>(part.h);
  if (into.size() < count) into.resize(count);
  const int bytes = part.w * 4;
  uint8_t* p = reinterpret_cast<uint8_t*>(into.data());
  // The taps across counted from the first texel reached.
  const int x0 = s.taps_x.front().lo, y0 = s.taps_y.front().lo;
  for (StretchTap& tap : s.taps_x) {
    tap.lo -= x0;
    tap.hi -= x0;
  }
  if (linear && s.mixed.size() < static_cast<size_t>(need.w)) {
    s.mixed.resize(static_cast<size_t>(need.w));
  }
  // Nearest at nearly the texels' size: runs of pixels that take texels side by side, each
  // copied whole, when they are long.
  s.runs_x.clear();
  if (!linear && part.h > 1) {
    for (int x = 0; x < part.w;) {
      int n = 1;
      const int lo = s.taps_x[static_cast<size_t>(x)].lo;
      while (x + n < part.w && s.taps_x[static_cast<size_t>(x + n)].lo == lo + n) ++n;
      s.runs_x.emplace_back(x, n);
      x += n;
    }
    if (s.runs_x.size() * 16 > static_cast<size_t>(part.w)) s.runs_x.clear();
  }
  if (made) made->resize(static_cast<size_t>(part.h));
  for (int y = 0; y < part.h; ++y) {
    auto* out = reinterpret_cast<uint32_t*>(p + static_cast<size_t>(y) * bytes);
    const StretchTap& ty = s.taps_y[static_cast<size_t>(y)];
    const uint32_t* top = in + static_cast<size_t>(ty.lo - y0) * in_pitch;
    if (!linear && y > 0 && ty.lo == s.taps_y[static_cast<size_t>(y) - 1].lo &&
        ty.hi == s.taps_y[static_cast<size_t>(y) - 1].hi) {
      // Nearest, grown: the row takes the same texels as the one above, and is that row again.
      std::memcpy(out, out - part.w, static_cast<size_t>(bytes));
      if (made) (*made)[static_cast<size_t>(y)] = (*made)[static_cast<size_t>(y) - 1];
      continue;
    }
    if (filled) {
      // The pixels whose taps reach a texel that is not transparent black in either row; the
      // taps grow from left to right.
      const Span& a = (*filled)[static_cast<size_t>(src.y + ty.lo)];
      const Span& b = (*filled)[static_cast<size_t>(src.y + ty.hi)];
      int l = a.r > a.l ? a.l : b.l, r = a.r > a.l ? a.r : b.r;
      if (b.r > b.l) {
        l = std::min(l, b.l);
        r = std::max(r, b.r);
      }
      l = std::max(l, src.x) - src.x - x0;
      r = std::min(r, src.x + src.w) - src.x - x0;
      int x_l = part.w, x_r = part.w;
      if (r > l) {
        const StretchTap* taps = s.taps_x.data();
        x_l = static_cast<int>(std::partition_point(taps, taps + part.w,
                                                    [&](const StretchTap& q) { return q.hi < l; }) -
                               taps);
        x_r = static_cast<int>(std::partition_point(taps, taps + part.w,
                                                    [&](const StretchTap& q) { return q.lo < r; }) -
                               taps);
      }
      if (x_r <= x_l) x_l = x_r = 0;
      std::fill(out, out + x_l, 0u);
      std::fill(out + x_r, out + part.w, 0u);
      if (made) (*made)[static_cast<size_t>(y)] = Span{x_l, x_r};
      if (x_r == x_l) continue;
      const StretchTap* taps = s.taps_x.data();
      if (!linear) {
        for (int x = x_l; x < x_r; ++x) out[x] = top[taps[x].lo];
        continue;
      }
      const uint32_t* bottom = in + static_cast<size_t>(ty.hi - y0) * in_pitch;
      const int first = taps[x_l].lo, last = taps[x_r - 1].hi;
      detail::stretch_down(top + first, bottom + first, last - first + 1,
                           static_cast<uint32_t>(ty.frac), s.mixed.data() + first);
      detail::stretch_across(s.mixed.data(), taps + x_l, x_r - x_l, out + x_l);
      continue;
    }
    if (made) (*made)[static_cast<size_t>(y)] = Span{0, part.w};
    if (!linear) {
      if (!s.runs_x.empty()) {
        for (const auto& [x, n] : s.runs_x) {
          std::memcpy(out + x, top + s.taps_x[static_cast<size_t>(x)].lo,
                      static_cast<size_t>(n) * 4);
        }
        continue;
      }
      for (int x = 0; x < part.w; ++x) out[x] = top[s.taps_x[static_cast<size_t>(x)].lo];
      continue;
    }
    // Each texel the row reaches mixed down once, then the pixels across from those.
    const uint32_t* bottom = in + static_cast<size_t>(ty.hi - y0) * in_pitch;
    detail::stretch_down(top, bottom, need.w, static_cast<uint32_t>(ty.frac), s.mixed.data());
    detail::stretch_across(s.mixed.data(), s.taps_x.data(), part.w, out);
  }
  if (in != s.texels.data()) SDL_UnlockTexture(t);
  return true;
}

// The part `part` (in the copy's own pixels) of SDL's stretch of `src` to w x h, into the kept
// picture's corner. False when the texels cannot be reached (SDL then copies it itself).
bool stretch_part(RenderState::Kept& k, Texture* tex, SDL_Texture* t, const SDL_Rect& src, int w,
                  int h, const SDL_Rect& part, bool linear) {
  RenderState& s = st();
  if (!k.pic || k.cap_w < part.w || k.cap_h < part.h) {
    if (k.pic) SDL_DestroyTexture(k.pic);
    k.cap_w = std::max(part.w, k.cap_w);
    k.cap_h = std::max(part.h, k.cap_h);
    k.pic = SDL_CreateTexture(s.r, kFormat, SDL_TEXTUREACCESS_TARGET, k.cap_w, k.cap_h);
    k.of = nullptr;
    if (!k.pic) {
      k.cap_w = k.cap_h = 0;
      return false;
    }
  }
  const SDL_Rect corner{0, 0, part.w, part.h};
  if (part.x == 0 && part.y == 0 && part.w == w && part.h == h) {
    // Scaled whole: SDL scales it straight from its texels, as it does on its way to a copy
    // that crosses the target's edge.
    const UntintedInto into(s, t, k.pic);
    SDL_RenderCopy(s.r, t, &src, &corner);
    return true;
  }
  if (!stretch_texels(tex, t, src, w, h, part, linear, s.stretched)) return false;
  return SDL_UpdateTexture(k.pic, &corner, s.stretched.data(), part.w * 4) == 0;
}

// Blending on the CPU. SDL's software renderer blends a copy of ARGB8888 texels onto an ARGB8888
// target with one of two blenders: an unscaled copy neither tinted nor faded goes through its
// per-pixel alpha blender (whole-number shifts by 8, an opaque texel copied as it is), any other
// (tinted, faded, or scaled in one step) through its general one (divisions by 255, the colour
// multiplied by the alpha first). The engine does the same arithmetic on the target's pixels
// where it can reach them: in place in the offscreen back buffer, or read from a target and
// written back. Each blender is used only once it has been found to give SDL's own pixels on
// this renderer (a probe of every alpha over a spread of colours); until then, or where it
// differs, SDL blends.
struct CpuBlend {
  bool plain;
  uint32_t r, g, b, a;  // the tint and fade (general blender)
  // The plain blender's alpha: the texel's alpha times 255 or 256, shifted by 8 (SDL's releases
  // differ).
  uint32_t alpha_factor = 255;
  bool worth = true;  // quicker on the CPU than in SDL
};

// Texel i of the row is src[i], or src[-i] when `reversed`.
void blend_row(uint32_t* dst, const uint32_t* src, int n, const CpuBlend& m,
               bool reversed = false) {
  if (m.plain) {
    detail::blend_row_plain(dst, src, n, m.alpha_factor, reversed);
  } else {
    detail::blend_row_tinted(dst, src, n, m.r, m.g, m.b, m.a, reversed);
  }
}

// Whether the current target's pixels can be reached: an offscreen back buffer or a target.
bool target_reachable() {
  RenderState& s = st();
  return s.software && (SDL_GetRenderTarget(s.r) != nullptr || s.offscreen != nullptr);
}

// Whether our blender gives SDL's pixels on this renderer, found once: every alpha over a
// spread of source and destination colours and alphas, blended by SDL and by us.
bool cpu_blend_agrees(bool plain) {
  RenderState& s = st();
  int& known = s.cpu_agrees[plain ? 0 : 1];
  if (known >= 0) return known == 1;
  known = 0;
  constexpr int w = 256, h = 24;
  std::vector<uint32_t> src(w * h), dst(w * h), got(w * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const auto c = [&](int k) { return static_cast<uint32_t>((x * k + y * (97 - k)) & 255); };
      src[static_cast<size_t>(y * w + x)] =
          (static_cast<uint32_t>(x) << 24) | (c(37) << 16) | (c(11) << 8) | c(71);
      dst[static_cast<size_t>(y * w + x)] = (c(53) << 24) | (c(29) << 16) | (c(89) << 8) | c(5);
    }
  }
  const CpuBlend m =
      plain ? CpuBlend{true, 255, 255, 255, 255} : CpuBlend{false, 200, 150, 90, 153};
  SDL_Texture* from = SDL_CreateTexture(s.r, kFormat, SDL_TEXTUREACCESS_STREAMING, w, h);
  SDL_Texture* onto = SDL_CreateTexture(s.r, kFormat, SDL_TEXTUREACCESS_TARGET, w, h);
  SDL_Texture* back = SDL_GetRenderTarget(s.r);
  if (from && onto && SDL_UpdateTexture(from, nullptr, src.data(), w * 4) == 0 &&
      SDL_UpdateTexture(onto, nullptr, dst.data(), w * 4) == 0) {
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(from, static_cast<Uint8>(m.r), static_cast<Uint8>(m.g),
                           static_cast<Uint8>(m.b));
    SDL_SetTextureAlphaMod(from, static_cast<Uint8>(m.a));
    SDL_SetRenderTarget(s.r, onto);
    SDL_RenderSetClipRect(s.r, nullptr);
    const bool drawn = SDL_RenderCopy(s.r, from, nullptr, nullptr) == 0 &&
                       SDL_RenderReadPixels(s.r, nullptr, kFormat, got.data(), w * 4) == 0;
    SDL_SetRenderTarget(s.r, back);
    apply_clip();
    for (const uint32_t factor : {255u, 256u}) {
      std::vector<uint32_t> ours = dst;
      CpuBlend with = m;
      with.alpha_factor = factor;
      for (int y = 0; y < h; ++y) blend_row(ours.data() + y * w, src.data() + y * w, w, with);
      if (drawn && ours == got) {
        known = 1;
        if (plain) s.plain_alpha_factor = factor;
        break;
      }
      if (!plain) break;
    }
  }
  if (from) SDL_DestroyTexture(from);
  if (onto) SDL_DestroyTexture(onto);
  return known == 1;
}

// The blender SDL uses for a copy of `pixels` pixels tinted and faded so. SDL's plain blender
// is quick (it works in SIMD registers) and blending on the CPU reads and writes the target's
// pixels once more: a large plain copy is left to SDL; a small one is quicker here, without
// SDL's picture of it.
CpuBlend cpu_blend_for(bool scaled, Uint8 r, Uint8 g, Uint8 b, Uint8 a, int64_t pixels) {
  const bool plain = !scaled && (r & g & b & a) == 255;
  return CpuBlend{plain, r, g, b, a, st().plain_alpha_factor, !plain || pixels <= 1 << 16};
}
// Whether that blender can be used on the CPU onto the current target.
bool cpu_blend_ready(const CpuBlend& m) {
  return m.worth && target_reachable() && cpu_blend_agrees(m.plain);
}

// Blends texels (rows `pitch` apart) onto the current target with their corner at `at`, cut to
// the target and the clip, as SDL's blender `m` does; `reversed`, each row read from px's
// column leftwards (texel x of a row at px[-x]); with `spans`, only the span of each row (the
// first for at's top row, counted from at's left) is blended, the rest being clear. False
// (nothing drawn) when it cannot.
bool cpu_blend(const SDL_Rect& at, const uint32_t* px, ptrdiff_t pitch, const CpuBlend& m,
               bool reversed = false, const Span* spans = nullptr) {
  RenderState& s = st();
  if (!cpu_blend_ready(m)) return false;
  const SDL_Rect whole{0, 0, render_target_width(), render_target_height()};
  SDL_Rect shown = whole, cut;
  if (s.clip && !SDL_IntersectRect(&whole, &s.clip_rect, &shown)) return true;
  if (!SDL_IntersectRect(&at, &shown, &cut)) return true;
  if (spans) {
    // Only the rows and columns that some span reaches are read and written.
    int top = cut.h, bottom = 0, l = cut.w, r = 0;
    for (int y = 0; y < cut.h; ++y) {
      const Span& sp = spans[cut.y - at.y + y];
      const int sl = std::max(0, sp.l + at.x - cut.x), sr = std::min(cut.w, sp.r + at.x - cut.x);
      if (sr <= sl) continue;
      top = std::min(top, y);
      bottom = y + 1;
      l = std::min(l, sl);
      r = std::max(r, sr);
    }
    if (bottom <= top) return true;
    cut = SDL_Rect{cut.x + l, cut.y + top, r - l, bottom - top};
  }
  px += (cut.y - at.y) * pitch + (reversed ? at.x - cut.x : cut.x - at.x);
  // Row y of the cut: the columns [l, r) of it to blend.
  auto blend_cut_row = [&](uint32_t* row, int y) {
    const uint32_t* from = px + y * pitch;
    int l = 0, r = cut.w;
    if (spans) {
      const Span& sp = spans[cut.y - at.y + y];
      l = std::max(l, sp.l + at.x - cut.x);
      r = std::min(r, sp.r + at.x - cut.x);
      if (r <= l) return;
    }
    blend_row(row + l, reversed ? from - l : from + l, r - l, m, reversed);
  };
  SDL_Texture* target = SDL_GetRenderTarget(s.r);
  if (!target) {
    // The offscreen back buffer is ours: blended in place once SDL has drawn what it was given.
    SDL_RenderFlush(s.r);
    SDL_Surface* b = s.offscreen;
    for (int y = 0; y < cut.h; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(b->pixels) +
                                              static_cast<ptrdiff_t>(cut.y + y) * b->pitch) +
                  cut.x;
      blend_cut_row(row, y);
    }
    return true;
  }
  const size_t count = static_cast<size_t>(cut.w) * static_cast<size_t>(cut.h);
  if (s.under.size() < count) s.under.resize(count);
  if (SDL_RenderReadPixels(s.r, &cut, kFormat, s.under.data(), cut.w * 4) != 0) return false;
  for (int y = 0; y < cut.h; ++y) {
    blend_cut_row(s.under.data() + static_cast<size_t>(y) * cut.w, y);
  }
  return SDL_UpdateTexture(target, &cut, s.under.data(), cut.w * 4) == 0;
}

// Bands of rows of the part `part` of SDL's stretch of `src` to w x h whose pixels mix opaque
// texels alone, and so are opaque (in the copy's own pixels): each row's pixels whose taps lie
// in both its texel rows' runs of opaque texels, rows of nearly the same such pixels taken
// together, the pixels all of them have. Empty when the texels are not known.
void opaque_bands(Texture* tex, SDL_Texture* t, const SDL_Rect& src, int w, int h,
                  const SDL_Rect& part, bool linear, std::vector<SDL_Rect>& out) {
  out.clear();
  RenderState& s = st();
  const std::vector<Span>* rows = filled_rows(tex, t);
  if (!rows) return;
  const RenderState::Filled* f = nullptr;
  for (const RenderState::Filled& e : s.filled) {
    if (&e.rows == rows) f = &e;
  }
  stretch_taps(src.w, w, part.x, part.w, linear, s.taps_x);
  stretch_taps(src.h, h, part.y, part.h, linear, s.taps_y);
  const StretchTap* taps = s.taps_x.data();
  const int tol = std::max(2, part.w / 16), min_rows = 8, min_cols = 32;
  SDL_Rect band{0, 0, 0, 0};
  Span first{0, 0};
  auto close = [&] {
    if (band.h >= min_rows && band.w >= min_cols) out.push_back(band);
    band = SDL_Rect{0, 0, 0, 0};
  };
  for (int y = 0; y < part.h; ++y) {
    const StretchTap& ty = s.taps_y[static_cast<size_t>(y)];
    const Span& a = f->opaque[static_cast<size_t>(src.y + ty.lo)];
    const Span& b = f->opaque[static_cast<size_t>(src.y + ty.hi)];
    const int l = std::max({a.l, b.l, src.x}) - src.x,
              r = std::min({a.r, b.r, src.x + src.w}) - src.x;
    int x_l = 0, x_r = 0;
    if (r > l) {
      x_l = static_cast<int>(
          std::partition_point(taps, taps + part.w, [&](const StretchTap& q) { return q.lo < l; }) -
          taps);
      x_r = static_cast<int>(
          std::partition_point(taps, taps + part.w, [&](const StretchTap& q) { return q.hi < r; }) -
          taps);
    }
    if (x_r - x_l < min_cols) {
      close();
      continue;
    }
    if (band.h > 0 && std::abs(x_l - first.l) <= tol && std::abs(x_r - first.r) <= tol) {
      const int nl = std::max(band.x, part.x + x_l), nr = std::min(band.x + band.w, part.x + x_r);
      band.x = nl;
      band.w = nr - nl;
      ++band.h;
      continue;
    }
    close();
    first = Span{x_l, x_r};
    band = SDL_Rect{part.x + x_l, part.y + y, x_r - x_l, 1};
  }
  close();
}

// Whether at most half the texels of `src` are transparent black, by their rows' spans (false
// when they are not known).
bool mostly_empty(Texture* tex, SDL_Texture* t, const SDL_Rect& src) {
  const std::vector<Span>* rows = filled_rows(tex, t);
  if (!rows || src.y < 0 || src.y + src.h > static_cast<int>(rows->size())) return false;
  int64_t filled = 0;
  for (int y = src.y; y < src.y + src.h; ++y) {
    const Span& sp = (*rows)[static_cast<size_t>(y)];
    filled += std::max(0, std::min(sp.r, src.x + src.w) - std::max(sp.l, src.x));
  }
  return 2 * filled <= int64_t{src.w} * src.h;
}

// Copies scaled and blended on the CPU go by bands of rows of at most this many pixels, so that
// the scratch they pass through stays small whatever their size.
constexpr int kBandPixels = 1 << 15;

// Stretches the part `q` (in the copy's own pixels) of SDL's stretch of `src` to d's size band
// by band, and blends each band onto the target at d's corner with the blender `m`. False when
// a band could not be made or blended (the bands before it are drawn).
bool stretch_blend(Texture* tex, SDL_Texture* t, const SDL_Rect& src, const SDL_Rect& d,
                   const SDL_Rect& q, bool linear, const CpuBlend& m) {
  RenderState& s = st();
  const int rows = std::max(1, kBandPixels / std::max(q.w, 1));
  for (int y = 0; y < q.h; y += rows) {
    const SDL_Rect band{q.x, q.y + y, q.w, std::min(rows, q.h - y)};
    if (!stretch_texels(tex, t, src, d.w, d.h, band, linear, s.stretched, &s.made)) return false;
    if (!cpu_blend(SDL_Rect{d.x + band.x, d.y + band.y, band.w, band.h}, s.stretched.data(), band.w,
                   m, false, s.made.data())) {
      return false;
    }
  }
  return true;
}

// The pixels of a copy of `src` scaled to d's size (in the copy's own pixels) that can come from
// a rectangle of drawn texels, with a margin for the sampling; false when none can.
bool reached(const SDL_Rect& src, const SDL_Rect& d, const SDL_Rect& texels, int margin,
             SDL_Rect& out) {
  const SDL_Rect drawn{texels.x - margin, texels.y - margin, texels.w + 2 * margin,
                       texels.h + 2 * margin};
  SDL_Rect in_src;
  if (!SDL_IntersectRect(&src, &drawn, &in_src)) return false;
  const double sx = static_cast<double>(d.w) / src.w, sy = static_cast<double>(d.h) / src.h;
  const int x0 = std::max(0, static_cast<int>(std::floor((in_src.x - src.x) * sx)) - 1);
  const int y0 = std::max(0, static_cast<int>(std::floor((in_src.y - src.y) * sy)) - 1);
  const int x1 = std::min(d.w, static_cast<int>(std::ceil((in_src.x + in_src.w - src.x) * sx)) + 1);
  const int y1 = std::min(d.h, static_cast<int>(std::ceil((in_src.y + in_src.h - src.y) * sy)) + 1);
  out = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
  return x1 > x0 && y1 > y0;
}

// What each drawn part of a target reaches of a scaled copy of it, cut to `within`, as
// rectangles that do not overlap: bands between the reaches' tops and bottoms, each the runs of
// columns some reach covers, a run carried down while the next band has it too.
void reached_pieces(const Texture& tex, const SDL_Rect& src, const SDL_Rect& d, int margin,
                    const SDL_Rect& within, std::vector<SDL_Rect>& out) {
  out.clear();
  std::vector<SDL_Rect>& reaches = st().reaches;
  reaches.clear();
  std::vector<int>& edges = st().edges;
  edges.clear();
  for (const Texture::Part& p : tex.drawn_parts()) {
    SDL_Rect r, cut;
    if (!reached(src, d, SDL_Rect{p.x, p.y, p.w, p.h}, margin, r)) continue;
    if (!SDL_IntersectRect(&r, &within, &cut)) continue;
    reaches.push_back(cut);
    edges.push_back(cut.y);
    edges.push_back(cut.y + cut.h);
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  std::vector<std::pair<int, int>>& runs = st().runs;
  size_t last_band = 0;  // where the band above begins in `out`
  for (size_t e = 0; e + 1 < edges.size(); ++e) {
    const int top = edges[e], bottom = edges[e + 1];
    runs.clear();
    for (const SDL_Rect& r : reaches) {
      if (r.y <= top && r.y + r.h >= bottom) runs.emplace_back(r.x, r.x + r.w);
    }
    std::sort(runs.begin(), runs.end());
    const size_t band = out.size();
    for (size_t i = 0; i < runs.size();) {
      int l = runs[i].first, r = runs[i].second;
      for (++i; i < runs.size() && runs[i].first <= r; ++i) r = std::max(r, runs[i].second);
      bool carried = false;
      for (size_t j = last_band; j < band && !carried; ++j) {
        SDL_Rect& above = out[j];
        if (above.x == l && above.w == r - l && above.y + above.h == top) {
          above.h = bottom - above.y;
          carried = true;
        }
      }
      if (!carried) out.push_back(SDL_Rect{l, top, r - l, bottom - top});
    }
    if (out.size() > band) last_band = band;
  }
}

// A scaled copy on the software renderer. SDL copies the texels at whole pixels: the corner and
// the size cut to whole numbers. Where the copy reaches past the target's edge, SDL scales all
// of it into a picture made for that copy and blends that in, cut to the target and the clip;
// inside the target it scales and blends in one step, which gives the same pixels but for an
// untinted nearest blend of texels neither opaque nor clear. The engine makes the first step
// itself into one kept picture (for the part that shows only where most of the copy is hidden)
// and keeps it for the next copy of the same texels at the same size: the next tile of a floor
// is then one plain copy. Inside the target only a target's drawn part is copied, or the copy
// that SDL's scaled blender makes otherwise.
void scaled_copy(Texture* tex, SDL_Texture* t, const SDL_Rect& src, const SDL_FRect& dst,
                 SDL_BlendMode mode) {
  RenderState& s = st();
  const SDL_Rect d{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                   static_cast<int>(dst.h)};
  const int tw = render_target_width(), th = render_target_height();
  const SDL_FRect target{0, 0, static_cast<float>(tw), static_cast<float>(th)};
  if (!SDL_HasIntersectionF(&dst, &target)) return;  // as SDL leaves it
  // A target's texels outside what was drawn into it are transparent, and blending or adding a
  // transparent texel leaves the pixel as it is: such a copy covers only the drawn part.
  int bx = 0, by = 0, bw = 0, bh = 0;
  const bool partial =
      tex->is_target() && (mode == SDL_BLENDMODE_BLEND || mode == SDL_BLENDMODE_ADD);
  if (partial && !tex->drawn_bounds(bx, by, bw, bh)) return;
  Uint8 r, g, b, a;
  SDL_GetTextureColorMod(t, &r, &g, &b);
  SDL_GetTextureAlphaMod(t, &a);
  if (d.w == src.w && d.h == src.h) {
    // Blended on the CPU where it can be: only the texels that show are read.
    const CpuBlend m = cpu_blend_for(false, r, g, b, a, int64_t{d.w} * d.h);
    const bool on_cpu = mode == SDL_BLENDMODE_BLEND && cpu_blend_ready(m);
    const SDL_Rect whole{0, 0, tw, th};
    SDL_Rect shown = whole;
    if (s.clip && !SDL_IntersectRect(&whole, &s.clip_rect, &shown)) shown = SDL_Rect{0, 0, 0, 0};
    auto copy = [&](const SDL_Rect& from, const SDL_Rect& to) {
      SDL_Rect cut;
      if (on_cpu) {
        if (!SDL_IntersectRect(&to, &shown, &cut)) return;
        const SDL_Rect texels{from.x + cut.x - to.x, from.y + cut.y - to.y, cut.w, cut.h};
        const uint32_t* in = nullptr;
        int pitch = 0;
        if (source_texels(tex, t, texels, in, pitch)) {
          const bool done = cpu_blend(cut, in, pitch, m);
          if (in != s.texels.data()) SDL_UnlockTexture(t);
          if (done) return;
        }
      }
      SDL_RenderCopy(s.r, t, &from, &to);
    };
    if (!partial) {
      copy(src, d);
      return;
    }
    for (const Texture::Part& p : tex->drawn_parts()) {
      const SDL_Rect drawn{p.x, p.y, p.w, p.h};
      SDL_Rect part;
      if (!SDL_IntersectRect(&src, &drawn, &part)) continue;
      copy(part, SDL_Rect{d.x + part.x - src.x, d.y + part.y - src.y, part.w, part.h});
    }
    return;
  }
  if (d.w <= 0 || d.h <= 0) {
    SDL_RenderCopyF(s.r, t, &src, &dst);
    return;
  }
  const bool inside = d.x >= 0 && d.y >= 0 && d.x + d.w <= tw && d.y + d.h <= th;
  // What shows: the target, cut to the clip.
  const SDL_Rect whole{0, 0, tw, th};
  SDL_Rect shown = whole;
  if (s.clip && !SDL_IntersectRect(&whole, &s.clip_rect, &shown)) return;
  SDL_ScaleMode filter = SDL_ScaleModeNearest;
  SDL_GetTextureScaleMode(t, &filter);
  // A kept picture of these texels scaled to this size with this filter, and a picture marked as
  // one (its part `scaled`, on the CPU or not).
  auto of_these = [&](const RenderState::Kept& e) {
    return e.of == tex && e.sdl == t && e.stamp == tex->stamp() && SDL_RectEquals(&e.src, &src) &&
           e.to_w == d.w && e.to_h == d.h && e.filter == static_cast<int>(filter);
  };
  auto mark = [&](RenderState::Kept& e, const SDL_Rect& scaled, bool on_cpu) {
    e.on_cpu = on_cpu;
    e.of = tex;
    e.sdl = t;
    e.stamp = tex->stamp();
    e.src = src;
    e.to_w = d.w;
    e.to_h = d.h;
    e.part = scaled;
    e.filter = static_cast<int>(filter);
  };
  // Inside the target, a copy that the clip cuts SDL cuts itself, scaling only the part inside;
  // and a nearest copy blended untinted SDL blends with its own scaled blender, which rounds
  // otherwise than its plain one for texels neither opaque nor clear.
  SDL_Rect in_clip;
  const bool clipped = !SDL_IntersectRect(&d, &shown, &in_clip) || !SDL_RectEquals(&in_clip, &d);
  const bool nearest = filter == SDL_ScaleModeNearest;
  const bool own_blend =
      nearest && mode == SDL_BLENDMODE_BLEND && (r & g & b & a) == 255 && !tex->alpha_binary();
  // Texels scaled on the CPU and blended there, piece by piece; false when SDL has to.
  auto on_cpu = [&](const CpuBlend& m, bool linear, int margin, const SDL_Rect& within) {
    if (!texels_reachable(tex, t) || !cpu_blend_ready(m)) return false;
    if (partial) {
      reached_pieces(*tex, src, d, margin, within, s.pieces);
    } else {
      s.pieces.assign(1, within);
    }
    for (const SDL_Rect& q : s.pieces) {
      if (!stretch_blend(tex, t, src, d, q, linear, m)) break;
    }
    return true;
  };
  if (inside && !clipped && own_blend &&
      on_cpu(cpu_blend_for(true, r, g, b, a, 0), false, 1, SDL_Rect{0, 0, d.w, d.h})) {
    return;
  }
  if (inside && (clipped || own_blend)) {
    SDL_RenderCopyF(s.r, t, &src, &dst);
    return;
  }
  if (SDL_RectEmpty(&in_clip)) return;
  // The copy's own pixels that show.
  SDL_Rect part{in_clip.x - d.x, in_clip.y - d.y, in_clip.w, in_clip.h};
  if (partial) {
    // Only the pixels that can come from drawn texels, with a margin for the sampling (two
    // texels more for a linear filter).
    const int margin = filter == SDL_ScaleModeNearest ? 1 : 3;
    SDL_Rect reach;
    if (!reached(src, d, SDL_Rect{bx, by, bw, bh}, margin, reach)) return;
    if (!SDL_IntersectRect(&part, &reach, &part)) return;
  }
  const bool linear = !nearest;
  // A target's drawn part changes from one copy to the next: scaled and blended on the CPU. A
  // small copy (a glyph of a font's page) is kept instead, scaled whole, while the target stays
  // as it is.
  const bool small_copy = int64_t{d.w} * d.h <= 4096;
  if (partial && mode == SDL_BLENDMODE_BLEND && !small_copy &&
      on_cpu(cpu_blend_for(false, r, g, b, a, int64_t{part.w} * part.h), linear, nearest ? 1 : 3,
             part)) {
    return;
  }
  // A copy that mostly shows, or a small one, is scaled whole: the next copy of it (the next
  // tile of a floor, the next frame) then finds it scaled whatever part of it shows.
  const int64_t full = static_cast<int64_t>(d.w) * d.h,
                shows = static_cast<int64_t>(part.w) * part.h;
  const SDL_Rect scale = full <= 2 * shows || full <= 4096 ? SDL_Rect{0, 0, d.w, d.h} : part;
  // Blending opaque texels at full alpha replaces the pixels: SDL then copies them by rows.
  const bool replaces = mode == SDL_BLENDMODE_BLEND && a == 255 && tex->alpha_opaque();
  // A picture of half the back buffer or more (a backdrop) would cost more kept than it saves:
  // it is stretched straight onto the target, band by band, where its texels and the target's
  // pixels can be reached. Opaque texels replace the pixels as the plain blender copies them.
  const int64_t back_area =
      static_cast<int64_t>(render_backbuffer_width()) * render_backbuffer_height();
  if (!partial && mode == SDL_BLENDMODE_BLEND && 2 * int64_t{scale.w} * scale.h >= back_area &&
      (!replaces || (r & g & b) == 255) && texels_reachable(tex, t)) {
    CpuBlend straight = cpu_blend_for(false, r, g, b, a, 0);
    straight.worth = true;
    if (cpu_blend_ready(straight)) {
      // Copied a second time running at the same size (at most twice the back buffer's), it is
      // scaled whole and kept for the next copies at that size wherever they lie: SDL stretches
      // the texels to the whole-pixel size first. A picture that grows or shrinks from copy to
      // copy (a disc that pulses) is stretched straight as before.
      RenderState::Kept& bk = s.backdrop;
      const bool whole = scale.x == 0 && scale.y == 0 && scale.w == d.w && scale.h == d.h &&
                         int64_t{d.w} * d.h <= 2 * back_area;
      const bool same = of_these(bk);
      bool held = same && bk.on_cpu;
      if (!same) {
        mark(bk, scale, false);  // its texels' room is kept for the next
      } else if (!held && whole &&
                 stretch_texels(tex, t, src, d.w, d.h, scale, linear, bk.px, &s.made)) {
        spans_within(bk.px.data(), d.w, d.h, s.made, bk.spans);
        bk.on_cpu = held = true;
      }
      if (!held) {
        stretch_blend(tex, t, src, d, part, linear, straight);
        return;
      }
      const ptrdiff_t at = static_cast<ptrdiff_t>(part.y) * d.w + part.x;
      s.spans.resize(static_cast<size_t>(part.h));
      for (int y = 0; y < part.h; ++y) {
        const Span& sp = bk.spans[static_cast<size_t>(part.y + y)];
        s.spans[static_cast<size_t>(y)] = Span{sp.l - part.x, sp.r - part.x};
      }
      cpu_blend(SDL_Rect{d.x + part.x, d.y + part.y, part.w, part.h}, bk.px.data() + at, d.w,
                straight, false, s.spans.data());
      return;
    }
  }
  // Blended on the CPU, the scaled texels are kept on the CPU alone.
  CpuBlend m = cpu_blend_for(false, r, g, b, a, int64_t{scale.w} * scale.h);
  // Mostly transparent black texels (a soft blob) are quicker blended here, their rows' spans
  // alone, whatever the size.
  if (!m.worth && mostly_empty(tex, t, src)) m.worth = true;
  // A small copy whose opaque texels replace the pixels of the offscreen back buffer (a tile of
  // a floor seen from far off): its scaled texels are kept on the CPU and written straight into
  // the rows, as SDL's copy without blending writes them, without SDL's blit for each.
  const bool rows_in = replaces && (r & g & b) == 255 && !partial && !s.target && s.offscreen &&
                       s.offscreen->format->format == kFormat && !SDL_GetRenderTarget(s.r) &&
                       int64_t{scale.w} * scale.h <= 4096 && texels_reachable(tex, t);
  const bool cpu = rows_in || (mode == SDL_BLENDMODE_BLEND && !replaces &&
                               texels_reachable(tex, t) && cpu_blend_ready(m));
  // A kept picture of these texels at this size that holds the part; else the one copied from
  // longest ago is scaled anew.
  auto holds = [&](const RenderState::Kept& e) {
    SDL_Rect in;
    return (cpu ? e.on_cpu : e.pic && !e.on_cpu) && of_these(e) &&
           SDL_IntersectRect(&e.part, &part, &in) && SDL_RectEquals(&in, &part);
  };
  bool small = cpu && !rows_in && small_copy && scale.x == 0 && scale.y == 0 && scale.w == d.w &&
               scale.h == d.h;
  RenderState::Kept* k = nullptr;
  const RenderState::SmallKey small_key{
      tex, t, tex->stamp(), src.x, src.y, src.w, src.h, d.w, d.h, static_cast<int>(filter)};
  bool small_made = false;  // a small picture's place made for it now, its texels still to come
  auto it = small ? s.small_kept.find(small_key) : s.small_kept.end();
  auto old = small && it == s.small_kept.end() ? s.small_kept_older.find(small_key)
                                               : s.small_kept_older.end();
  if (small && it == s.small_kept.end() && old == s.small_kept_older.end()) {
    // Kept from its second copy on: a picture growing or shrinking from frame to frame (a disc
    // that pulses) is scaled in the slots above, whose texels' room is used again.
    const size_t seen = RenderState::SmallKeyHash{}(small_key);
    if (s.small_seen.size() > 1 << 14) s.small_seen.clear();
    small = !s.small_seen.insert(seen).second;
  }
  if (small) {
    if (it == s.small_kept.end()) {
      const int64_t pixels = int64_t{d.w} * d.h;
      // Taken out of the older generation before the newer may take its place.
      RenderState::SmallKept::node_type found;
      if (old != s.small_kept_older.end()) found = s.small_kept_older.extract(old);
      if (s.small_kept_pixels + pixels > RenderState::kSmallKeptPixels) {
        s.small_kept_older = std::move(s.small_kept);
        s.small_kept.clear();
        s.small_kept_pixels = 0;
      }
      if (!found.empty()) {
        it = s.small_kept.insert(std::move(found)).position;
      } else if (!s.small_kept_older.empty()) {
        // The room of a picture of the older generation is used again for the new one.
        auto node = s.small_kept_older.extract(s.small_kept_older.begin());
        node.key() = small_key;
        it = s.small_kept.insert(std::move(node)).position;
        small_made = true;
      } else {
        it = s.small_kept.try_emplace(small_key).first;
        small_made = true;
      }
      s.small_kept_pixels += pixels;
    }
    k = &it->second;
  } else {
    // The one copied from last is tried first: the next tile of a floor is the same picture.
    k = s.kept_last < s.kept.size() && holds(s.kept[s.kept_last]) ? &s.kept[s.kept_last] : nullptr;
    for (size_t i = 0; !k && i < s.kept.size(); ++i) {
      if (holds(s.kept[i])) k = &s.kept[i];
    }
  }
  if (!k && cpu && !rows_in && !partial && int64_t{scale.w} * scale.h > 4096) {
    // A large copy at neither of the last two sizes its texels were scaled to is growing or
    // shrinking from copy to copy: it is stretched and blended band by band, not kept.
    const auto key = reinterpret_cast<uintptr_t>(tex) ^ (reinterpret_cast<uintptr_t>(t) >> 4) ^
                     static_cast<uintptr_t>(src.x * 31 + src.y * 977 + src.w * 7919 + src.h);
    RenderState::ScaledSizes& e = s.scaled_sizes[(key ^ (key >> 9)) % s.scaled_sizes.size()];
    const bool same = e.of == tex && e.sdl == t && e.stamp == tex->stamp() &&
                      SDL_RectEquals(&e.src, &src) && e.filter == static_cast<int>(filter);
    const bool known =
        same && ((e.w[0] == d.w && e.h[0] == d.h) || (e.w[1] == d.w && e.h[1] == d.h));
    if (!same) {
      e = RenderState::ScaledSizes{tex, t, tex->stamp(), src, static_cast<int>(filter), {}, {}};
    }
    if (!known) {
      e.w[1] = e.w[0];
      e.h[1] = e.h[0];
      e.w[0] = d.w;
      e.h[0] = d.h;
    }
    if (same && !known) {
      stretch_blend(tex, t, src, d, part, linear, m);
      return;
    }
  }
  if (!k || small_made) {
    if (!small_made) {
      // Small pictures (a fighter's frame) and large ones (a floor's tile, a backdrop) take turns
      // in halves of their own: a crowd of small ones leaves the large ones scaled.
      const bool large = static_cast<int64_t>(scale.w) * scale.h > 4096;
      const size_t half = s.kept.size() / 2, first = large ? half : 0;
      k = &s.kept[first];
      for (size_t i = first; i < first + half; ++i) {
        if (s.kept[i].used < k->used) k = &s.kept[i];
      }
      // Together they hold at most the back buffer's pixels: the others copied from longest ago go
      // first.
      auto area = [](int w, int h) { return static_cast<int64_t>(w) * h; };
      const int64_t budget = area(render_backbuffer_width(), render_backbuffer_height());
      const int64_t grows =
          cpu ? std::max<int64_t>(0, area(scale.w, scale.h) - static_cast<int64_t>(k->px.size()))
              : area(std::max(scale.w, k->cap_w), std::max(scale.h, k->cap_h)) -
                    area(k->cap_w, k->cap_h);
      for (;;) {
        int64_t held = grows;
        RenderState::Kept* oldest = nullptr;
        for (RenderState::Kept& e : s.kept) {
          held += area(e.cap_w, e.cap_h) + static_cast<int64_t>(e.px.size());
          if (&e != k && (e.pic || !e.px.empty()) && (!oldest || e.used < oldest->used)) {
            oldest = &e;
          }
        }
        if (held <= budget || !oldest) break;
        if (oldest->pic) SDL_DestroyTexture(oldest->pic);
        *oldest = RenderState::Kept{};
      }
    }
    const bool made = cpu ? stretch_texels(tex, t, src, d.w, d.h, scale, linear, k->px, &s.made)
                          : stretch_part(*k, tex, t, src, d.w, d.h, scale, linear);
    if (!made) {
      if (small_made) {
        s.small_kept.erase(small_key);
        s.small_kept_pixels -= int64_t{d.w} * d.h;
      } else {
        k->of = nullptr;
      }
      SDL_RenderCopyF(s.r, t, &src, &dst);
      return;
    }
    if (cpu) {
      spans_within(k->px.data(), scale.w, scale.h, s.made, k->spans);
    } else {
      k->px.clear();
      k->spans.clear();
    }
    k->opaque.clear();
    if (!cpu && mode == SDL_BLENDMODE_BLEND && !replaces) {
      opaque_bands(tex, t, src, d.w, d.h, scale, linear, k->opaque);
    }
    mark(*k, scale, cpu);
  }
  k->used = ++s.kept_clock;
  if (!small) s.kept_last = static_cast<size_t>(k - s.kept.data());
  if (partial) {
    // Only the pixels the drawn parts reach, each once: the rest would blend transparent texels.
    const int margin = filter == SDL_ScaleModeNearest ? 1 : 3;
    reached_pieces(*tex, src, d, margin, part, s.pieces);
  } else {
    s.pieces.assign(1, part);
  }
  if (rows_in) {
    SDL_RenderFlush(s.r);
    SDL_Surface* out = s.offscreen;
    for (const SDL_Rect& q : s.pieces) {
      for (int y = 0; y < q.h; ++y) {
        const uint32_t* from = k->px.data() +
                               static_cast<ptrdiff_t>(q.y - k->part.y + y) * k->part.w +
                               (q.x - k->part.x);
        auto* row =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) +
                                        static_cast<ptrdiff_t>(d.y + q.y + y) * out->pitch) +
            d.x + q.x;
        std::copy_n(from, q.w, row);
      }
    }
    return;
  }
  if (cpu) {
    for (const SDL_Rect& q : s.pieces) {
      const ptrdiff_t at = static_cast<ptrdiff_t>(q.y - k->part.y) * k->part.w + (q.x - k->part.x);
      s.spans.resize(static_cast<size_t>(q.h));
      for (int y = 0; y < q.h; ++y) {
        const Span& sp = k->spans[static_cast<size_t>(q.y - k->part.y + y)];
        s.spans[static_cast<size_t>(y)] = Span{sp.l - (q.x - k->part.x), sp.r - (q.x - k->part.x)};
      }
      cpu_blend(SDL_Rect{d.x + q.x, d.y + q.y, q.w, q.h}, k->px.data() + at, k->part.w, m, false,
                s.spans.data());
    }
    return;
  }
  SDL_SetTextureBlendMode(k->pic, replaces ? SDL_BLENDMODE_NONE : mode);
  SDL_SetTextureColorMod(k->pic, r, g, b);
  SDL_SetTextureAlphaMod(k->pic, a);
  auto copy = [&](const SDL_Rect& q) {
    if (q.w <= 0 || q.h <= 0) return;
    const SDL_Rect from{q.x - k->part.x, q.y - k->part.y, q.w, q.h};
    const SDL_Rect to{d.x + q.x, d.y + q.y, q.w, q.h};
    SDL_RenderCopy(s.r, k->pic, &from, &to);
  };
  // SDL's plain blender copies an opaque texel as it is: untinted, the bands of opaque pixels
  // are copied by rows, and only the pixels around them blended.
  const bool bands = !replaces && mode == SDL_BLENDMODE_BLEND && (r & g & b & a) == 255 &&
                     !k->opaque.empty() && target_reachable() && cpu_blend_agrees(true);
  for (const SDL_Rect& q : s.pieces) {
    if (!bands) {
      copy(q);
      continue;
    }
    int y = q.y;
    for (const SDL_Rect& o : k->opaque) {
      SDL_Rect in;
      if (!SDL_IntersectRect(&o, &q, &in)) continue;
      copy(SDL_Rect{q.x, y, q.w, in.y - y});
      copy(SDL_Rect{q.x, in.y, in.x - q.x, in.h});
      copy(SDL_Rect{in.x + in.w, in.y, q.x + q.w - in.x - in.w, in.h});
      SDL_SetTextureBlendMode(k->pic, SDL_BLENDMODE_NONE);
      copy(in);
      SDL_SetTextureBlendMode(k->pic, mode);
      y = in.y + in.h;
    }
    copy(SDL_Rect{q.x, y, q.w, q.y + q.h - y});
  }
}

// A target texture of at least w x h texels in `tex` (grown, its contents gone), or false.
bool grow_target(SDL_Texture*& tex, int& cap_w, int& cap_h, int w, int h) {
  if (tex && cap_w >= w && cap_h >= h) return true;
  if (tex) SDL_DestroyTexture(tex);
  cap_w = std::max(cap_w, w);
  cap_h = std::max(cap_h, h);
  tex = SDL_CreateTexture(st().r, kFormat, SDL_TEXTUREACCESS_TARGET, cap_w, cap_h);
  if (!tex) cap_w = cap_h = 0;
  return tex != nullptr;
}

// The texels SDL turns for a copy of `src` at w x h: the rectangle scaled to that size as SDL
// scales it (blending off, untinted), kept for the next copy of the same texels at that size.
const RenderState::Upright* upright_texels(Texture* tex, SDL_Texture* t, const SDL_Rect& src, int w,
                                           int h, SDL_ScaleMode filter) {
  RenderState& s = st();
  RenderState::Upright* u = &s.uprights[0];
  for (RenderState::Upright& e : s.uprights) {
    if (e.of == tex && e.sdl == t && e.stamp == tex->stamp() && SDL_RectEquals(&e.src, &src) &&
        e.w == w && e.h == h && e.filter == static_cast<int>(filter)) {
      e.used = ++s.kept_clock;
      return &e;
    }
    if (e.used < u->used) u = &e;
  }
  // Together they hold at most half the back buffer's pixels: the others used longest ago go.
  // A copy larger than a 64th of the back buffer is kept only once it was asked for a few times
  // lately (a large picture drawn every frame); until then (a spinner grown across the screen,
  // at a new size every frame or two) it is scaled for this copy alone, into one picture that
  // every such copy reuses.
  const size_t back = static_cast<size_t>(render_backbuffer_width()) *
                      static_cast<size_t>(render_backbuffer_height());
  const size_t budget = back / 2;
  if (static_cast<size_t>(w) * static_cast<size_t>(h) > back / 64) {
    RenderState::Upright* seen = nullptr;
    for (RenderState::Upright& e : s.large_seen) {
      if (e.of == tex && e.sdl == t && e.stamp == tex->stamp() && SDL_RectEquals(&e.src, &src) &&
          e.w == w && e.h == h && e.filter == static_cast<int>(filter)) {
        seen = &e;
      }
    }
    if (!seen) {
      seen = &s.large_seen[s.large_next++ % s.large_seen.size()];
      *seen = RenderState::Upright{tex, t, tex->stamp(), src, w, h, static_cast<int>(filter), {},
                                   0,   {}};
    }
    // Kept from its fourth time on: what grows or shrinks from frame to frame never is.
    if (++seen->used < 4) u = &s.upright_once;
  }
  for (;;) {
    size_t held = static_cast<size_t>(w) * static_cast<size_t>(h);
    RenderState::Upright* oldest = nullptr;
    if (u == &s.upright_once) break;
    for (RenderState::Upright& e : s.uprights) {
      if (&e == u || e.px.empty()) continue;
      held += e.px.size();
      if (!oldest || e.used < oldest->used) oldest = &e;
    }
    if (held <= budget || !oldest) break;
    *oldest = RenderState::Upright{};
  }
  const SDL_Rect corner{0, 0, w, h};
  u->px.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  const bool linear = filter != SDL_ScaleModeNearest;
  if (texels_reachable(tex, t) &&
      stretch_texels(tex, t, src, w, h, corner, linear, u->px, &s.made)) {
    // Stretched here as SDL stretches it: only the pixels made can be inked.
    spans_within(u->px.data(), w, h, s.made, u->spans);
  } else {
    if (!grow_target(s.upright_scratch, s.upright_w, s.upright_h, w, h)) return nullptr;
    bool ok = false;
    {
      const UntintedInto into(s, t, s.upright_scratch);
      SDL_RenderCopy(s.r, t, &src, &corner);
      ok = SDL_RenderReadPixels(s.r, &corner, kFormat, u->px.data(), w * 4) == 0;
    }
    if (!ok) {
      *u = RenderState::Upright{};
      return nullptr;
    }
    spans_of(u->px.data(), w, h, u->spans);
  }
  u->inked = inked_of(u->spans);
  u->of = tex;
  u->sdl = t;
  u->stamp = tex->stamp();
  u->src = src;
  u->w = w;
  u->h = h;
  u->filter = static_cast<int>(filter);
  u->used = ++s.kept_clock;
  return u;
}

// SDL's turn of a w x h picture by `angle` degrees clockwise about `centre`: the rectangle
// that holds it, relative to the picture's corner, and the cosine and the reversed sine the
// turning steps by (exact for quarter turns).
void turned_bounds(int w, int h, double angle, const SDL_FPoint& centre, SDL_Rect& out,
                   double& cosine, double& sine) {
  const double rad = angle * (3.14159265358979323846264338327950288 / 180.0);
  const double si = std::sin(rad), co = std::cos(rad);
  double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  const double corners[4][2] = {{0.5, 0.5}, {w - 0.5, 0.5}, {0.5, h - 0.5}, {w - 0.5, h - 0.5}};
  for (int k = 0; k < 4; ++k) {
    const double sx = corners[k][0] - centre.x, sy = corners[k][1] - centre.y;
    const double dx = co * sx - si * sy + centre.x, dy = si * sx + co * sy + centre.y;
    x0 = k ? std::min(x0, dx) : dx;
    x1 = k ? std::max(x1, dx) : dx;
    y0 = k ? std::min(y0, dy) : dy;
    y1 = k ? std::max(y1, dy) : dy;
  }
  const int minx = static_cast<int>(std::floor(x0)), maxx = static_cast<int>(std::ceil(x1));
  const int miny = static_cast<int>(std::floor(y0)), maxy = static_cast<int>(std::ceil(y1));
  out = SDL_Rect{minx, miny, maxx - minx, maxy - miny};
  sine = -si;
  cosine = co;
  int quarter = static_cast<int>(angle / 90);
  if (quarter == angle / 90) {
    quarter %= 4;
    if (quarter < 0) quarter += 4;
    if (quarter & 1) {
      out.w = h;
      out.h = w;
      cosine = 0;
      sine = quarter == 1 ? -1 : 1;
    } else {
      out.w = w;
      out.h = h;
      cosine = quarter == 0 ? 1 : -1;
      sine = 0;
    }
  }
}

// Cuts the pixels [x0, x1) of a row to those whose 16.16 position p + x * d, taken to whole
// texels, may lie in [lo, hi]: a pixel more each way than the arithmetic finds.
void reach_of(int p, int d, int lo, int hi, int& x0, int& x1) {
  if (hi < lo) {
    x1 = x0;
    return;
  }
  const double a = lo * 65536.0, b = hi * 65536.0 + 65535.0;
  if (d == 0) {
    if (p < a || p > b) x1 = x0;
    return;
  }
  double t0 = (a - p) / d, t1 = (b - p) / d;
  if (t0 > t1) std::swap(t0, t1);
  x0 = static_cast<int>(std::max(static_cast<double>(x0), std::floor(t0) - 1));
  x1 = static_cast<int>(std::min(static_cast<double>(x1), std::ceil(t1) + 2));
  if (x1 < x0) x1 = x0;
}

// Four texels mixed by the fractions ex and ey (16 bits each) as SDL mixes them for a turned
// copy: each channel across first (above and below), then down, each step a difference times
// the fraction shifted down 16 bits and added to the first.
inline uint32_t mix_four(uint32_t c00, uint32_t c01, uint32_t c10, uint32_t c11, int ex, int ey) {
#if defined(__SSE2__)
  // All four channels of both rows at once, in 16-bit lanes. (d * e) >> 16 for a difference d
  // and a fraction e of 16 bits is the signed high half of d times e taken as signed, plus d
  // where e's top bit is set (e as signed is e - 65536, which takes d * 65536 off): the same
  // value as the scalar arithmetic, every difference and fraction alike.
  const __m128i zero = _mm_setzero_si128();
  auto scaled = [](__m128i d, int e) {
    const __m128i high = _mm_set1_epi16(static_cast<short>(e >= 32768 ? -1 : 0));
    return _mm_add_epi16(_mm_mulhi_epi16(d, _mm_set1_epi16(static_cast<short>(e))),
                         _mm_and_si128(d, high));
  };
  const __m128i a0 = _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(c00)),
                                                          _mm_cvtsi32_si128(static_cast<int>(c10))),
                                       zero);
  const __m128i a1 = _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(c01)),
                                                          _mm_cvtsi32_si128(static_cast<int>(c11))),
                                       zero);
  // The row above in the low lanes, the row below in the high ones: each stays within 0..255.
  const __m128i t = _mm_add_epi16(scaled(_mm_sub_epi16(a1, a0), ex), a0);
  const __m128i below = _mm_unpackhi_epi64(t, t);
  const __m128i m = _mm_add_epi16(scaled(_mm_sub_epi16(below, t), ey), t);
  return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(m, m)));
#else
  uint32_t mixed = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const int a00 = static_cast<int>((c00 >> shift) & 0xFF),
              a01 = static_cast<int>((c01 >> shift) & 0xFF),
              a10 = static_cast<int>((c10 >> shift) & 0xFF),
              a11 = static_cast<int>((c11 >> shift) & 0xFF);
    const int t1 = ((((a01 - a00) * ex) >> 16) + a00) & 0xff;
    const int t2 = ((((a11 - a10) * ex) >> 16) + a10) & 0xff;
    mixed |= static_cast<uint32_t>(((((t2 - t1) * ey) >> 16) + t1) & 0xFF) << shift;
  }
  return mixed;
#endif
}

// Turns the w x h picture `in` into the rows [first, first + rows) of the box.w x box.h picture
// that holds it, in `out` (rows box.w apart, transparent where nothing lands), as SDL turns it:
// a quarter turn moves whole texels; any other steps a 16.16 source position per pixel and
// takes the nearest texel, or mixes four by the position's fractions. Given `spans` (a turn
// other than a quarter), each row is made only across its span, which it records, the rest of
// it left as it was: only texels that can land are stepped to, and with `inked` (the texels
// that are not clear) only pixels that can take or mix some of those.
void turn_texels(const uint32_t* in, int w, int h, double angle, const SDL_FPoint& centre,
                 const SDL_Rect& box, double cosine, double sine, bool flip_x, bool flip_y,
                 bool linear, int first, int rows, uint32_t* out, Span* spans = nullptr,
                 const SDL_Rect* inked = nullptr) {
  int quarter = static_cast<int>(angle / 90);
  if (quarter == angle / 90) {
    quarter %= 4;
    if (quarter < 0) quarter += 4;
    const int unit = flip_x ? -1 : 1, pitch = flip_y ? -w : w;
    int step_x = 0, step_y = 0, sign_x = 1, sign_y = 1;
    switch (quarter) {
      case 0:
        step_x = unit;
        step_y = pitch - w * step_x;
        break;
      case 1:
        step_x = -pitch;
        step_y = unit - step_x * h;
        sign_y = -1;
        break;
      case 2:
        step_x = -unit;
        step_y = -w * step_x - pitch;
        sign_x = sign_y = -1;
        break;
      default:
        step_x = pitch;
        step_y = -step_x * h - unit;
        sign_x = -1;
        break;
    }
    if (flip_x) sign_x = -sign_x;
    if (flip_y) sign_y = -sign_y;
    ptrdiff_t at = 0;
    if (sign_x < 0) at += w - 1;
    if (sign_y < 0) at += static_cast<ptrdiff_t>(h - 1) * w;
    at += static_cast<ptrdiff_t>(first) * (static_cast<ptrdiff_t>(box.w) * step_x + step_y);
    for (int y = 0; y < rows; ++y, at += step_y) {
      uint32_t* row = out + static_cast<size_t>(y) * box.w;
      for (int x = 0; x < box.w; ++x, at += step_x) row[x] = in[at];
      if (spans) spans[y] = Span{0, box.w};
    }
    return;
  }
  if (!spans) std::fill(out, out + static_cast<size_t>(box.w) * rows, 0u);
  const int isin = static_cast<int>(sine * 65536.0), icos = static_cast<int>(cosine * 65536.0);
  const int cx = static_cast<int>(centre.x * 65536.0), cy = static_cast<int>(centre.y * 65536.0);
  const int half = 1 << 15, last_x = w - 1, last_y = h - 1;
  // The texels (before the flips) a pixel can take or mix from.
  int tx_lo = linear && flip_x ? 1 : 0, tx_hi = linear && !flip_x ? w - 2 : w - 1;
  int ty_lo = linear && flip_y ? 1 : 0, ty_hi = linear && !flip_y ? h - 2 : h - 1;
  if (spans && inked) {
    // A pixel that takes or mixes clear texels alone is clear, and blending it leaves the
    // target: only those that can reach the inked texels are made.
    auto cut = [&](int lo, int hi, int last, bool flip, int& from, int& to) {
      if (linear) --lo;  // mixed with the texel after it
      if (flip) {
        const int l = last - hi, h2 = last - lo;
        lo = l;
        hi = h2;
      }
      from = std::max(from, lo);
      to = std::min(to, hi);
    };
    cut(inked->x, inked->x + inked->w - 1, last_x, flip_x, tx_lo, tx_hi);
    cut(inked->y, inked->y + inked->h - 1, last_y, flip_y, ty_lo, ty_hi);
  }
  for (int y = first; y < first + rows; ++y) {
    const double sx = box.x + 0 + 0.5 - centre.x, sy = box.y + y + 0.5 - centre.y;
    int px = static_cast<int>((icos * sx - isin * sy) + cx - half);
    int py = static_cast<int>((isin * sx + icos * sy) + cy - half);
    uint32_t* row = out + static_cast<size_t>(y - first) * box.w;
    // Only the pixels whose texel can lie in the picture are stepped to: from the ends of what
    // the arithmetic finds to the first and last that take (or mix) texels of the picture; the
    // positions are linear in x, so every pixel between those does.
    int x0 = 0, x1 = box.w;
    reach_of(px, icos, tx_lo, tx_hi, x0, x1);
    reach_of(py, isin, ty_lo, ty_hi, x0, x1);
    // Positions far along a wide row are worked out in 64 bits: x * icos alone can leave an
    // int's range where the position itself does not.
    auto lands = [&](int x) {
      int64_t tx = (px + int64_t{x} * icos) >> 16, ty = (py + int64_t{x} * isin) >> 16;
      if (!linear) return tx >= 0 && tx < w && ty >= 0 && ty < h;
      if (flip_x) tx = last_x - tx;
      if (flip_y) ty = last_y - ty;
      return tx > -1 && ty > -1 && tx < w - 1 && ty < h - 1;
    };
    while (x0 < x1 && !lands(x0)) ++x0;
    while (x1 > x0 && !lands(x1 - 1)) --x1;
    if (spans) spans[y - first] = Span{x0, x1};
    px = static_cast<int>(px + int64_t{x0} * icos);
    py = static_cast<int>(py + int64_t{x0} * isin);
    if (!linear) {
      for (int x = x0; x < x1; ++x, px += icos, py += isin) {
        int tx = px >> 16, ty = py >> 16;
        if (flip_x) tx = last_x - tx;
        if (flip_y) ty = last_y - ty;
        row[x] = in[static_cast<size_t>(ty) * w + tx];
      }
      continue;
    }
    for (int x = x0; x < x1; ++x, px += icos, py += isin) {
      int tx = px >> 16, ty = py >> 16;
      row[x] = 0;
      if (flip_x) tx = last_x - tx;
      if (flip_y) ty = last_y - ty;
      const uint32_t* p = in + static_cast<size_t>(ty) * w + tx;
      uint32_t c00 = p[0], c01 = p[1], c10 = p[w], c11 = p[w + 1];
      if ((c00 | c01 | c10 | c11) == 0) continue;  // mixes to transparent black
      // Four clear texels mix to a clear pixel, which blends as transparent black does.
      if (spans && ((c00 | c01 | c10 | c11) >> 24) == 0) continue;
      if (flip_x) {
        std::swap(c00, c01);
        std::swap(c10, c11);
      }
      if (flip_y) {
        std::swap(c00, c10);
        std::swap(c01, c11);
      }
      row[x] = mix_four(c00, c01, c10, c11, px & 0xffff, py & 0xffff);
    }
  }
}

// A turned copy, blended or added, made as SDL makes it (the texels scaled to the copy's size,
// turned about its middle into a picture that holds them, that picture blended in tinted and
// faded) but with the scaled texels kept from one copy to the next and no picture made per
// copy. False when SDL has to make it (other blend modes, copies too large for SDL's own).
bool own_turned_copy(Texture* tex, SDL_Texture* t, const TurnedCopy& c, SDL_BlendMode mode) {
  RenderState& s = st();
  if (mode != SDL_BLENDMODE_BLEND && mode != SDL_BLENDMODE_ADD) return false;
  const SDL_Rect at{static_cast<int>(c.dst.x), static_cast<int>(c.dst.y), static_cast<int>(c.dst.w),
                    static_cast<int>(c.dst.h)};
  if (at.w <= 0 || at.h <= 0) return false;
  // As large as SDL's own turned copy takes them: four times the back buffer, scaled or turned.
  const int64_t limit =
      4 * static_cast<int64_t>(render_backbuffer_width()) * render_backbuffer_height();
  if (static_cast<int64_t>(at.w) * at.h > limit) return false;
  const SDL_FPoint centre{c.dst.w / 2, c.dst.h / 2};
  SDL_Rect box;
  double cosine = 1, sine = 0;
  turned_bounds(at.w, at.h, c.angle, centre, box, cosine, sine);
  if (box.w <= 0 || box.h <= 0 || static_cast<int64_t>(box.w) * box.h > limit) return false;
  SDL_ScaleMode filter = SDL_ScaleModeNearest;
  SDL_GetTextureScaleMode(t, &filter);
  const RenderState::Upright* u = upright_texels(tex, t, c.src, at.w, at.h, filter);
  if (!u) return false;
  const bool flip_x = (c.flip & SDL_FLIP_HORIZONTAL) != 0,
             flip_y = (c.flip & SDL_FLIP_VERTICAL) != 0;
  const bool linear = filter != SDL_ScaleModeNearest;
  Uint8 r, g, b, a;
  SDL_GetTextureColorMod(t, &r, &g, &b);
  SDL_GetTextureAlphaMod(t, &a);
  const SDL_Rect to{at.x + box.x, at.y + box.y, box.w, box.h};
  // Whatever its size: SDL would blend the whole turned picture, made here first and handed to
  // it, where the CPU blends only what can be inked.
  CpuBlend m = cpu_blend_for(false, r, g, b, a, int64_t{box.w} * box.h);
  m.worth = true;
  const bool ready = mode == SDL_BLENDMODE_BLEND && cpu_blend_ready(m);
  if (ready && cosine == 1 && sine == 0) {
    // Unturned, mirrored: the scaled texels blended straight from their rows, each read from
    // its far end when mirrored across, the rows from the last when mirrored down.
    const auto w = static_cast<ptrdiff_t>(at.w);
    const uint32_t* first = u->px.data() + (flip_x ? w - 1 : 0) + (flip_y ? (at.h - 1) * w : 0);
    s.spans.resize(static_cast<size_t>(at.h));
    for (int y = 0; y < at.h; ++y) {
      const Span& sp = u->spans[static_cast<size_t>(flip_y ? at.h - 1 - y : y)];
      s.spans[static_cast<size_t>(y)] = flip_x ? Span{at.w - sp.r, at.w - sp.l} : sp;
    }
    if (cpu_blend(to, first, flip_y ? -w : w, m, flip_x, s.spans.data())) return true;
  }
  if (ready) {
    // Turned and blended band by band: the scratch holds a band, not the whole turned picture.
    const int rows = std::max(1, kBandPixels / box.w);
    s.turned.resize(static_cast<size_t>(box.w) * static_cast<size_t>(std::min(rows, box.h)));
    s.spans.resize(static_cast<size_t>(std::min(rows, box.h)));
    for (int y = 0; y < box.h; y += rows) {
      const int n = std::min(rows, box.h - y);
      turn_texels(u->px.data(), at.w, at.h, c.angle, centre, box, cosine, sine, flip_x, flip_y,
                  linear, y, n, s.turned.data(), s.spans.data(), &u->inked);
      // Should a band fail, the bands above it stay drawn: SDL then takes over only before the
      // first.
      if (!cpu_blend(SDL_Rect{to.x, to.y + y, box.w, n}, s.turned.data(), box.w, m, false,
                     s.spans.data()) &&
          y == 0) {
        break;
      }
      if (y + n >= box.h) return true;
    }
  }
  s.turned.resize(static_cast<size_t>(box.w) * static_cast<size_t>(box.h));
  turn_texels(u->px.data(), at.w, at.h, c.angle, centre, box, cosine, sine, flip_x, flip_y, linear,
              0, box.h, s.turned.data());
  if (!grow_target(s.turned_tex, s.turned_w, s.turned_h, box.w, box.h)) return false;
  const SDL_Rect from{0, 0, box.w, box.h};
  if (SDL_UpdateTexture(s.turned_tex, &from, s.turned.data(), box.w * 4) != 0) return false;
  SDL_SetTextureBlendMode(s.turned_tex, mode);
  SDL_SetTextureColorMod(s.turned_tex, r, g, b);
  SDL_SetTextureAlphaMod(s.turned_tex, a);
  SDL_RenderCopy(s.r, s.turned_tex, &from, &to);
  return true;
}

// Whether SDL's own turned copy may make the pictures it needs: the copy scaled to its size and
// that turned into the box that holds it, each at most four times the back buffer.
bool turned_copy_fits_sdl(const TurnedCopy& c) {
  const double limit = 4.0 * render_backbuffer_width() * render_backbuffer_height();
  const double w = std::fabs(c.dst.w), h = std::fabs(c.dst.h);
  if (!(w * h <= limit)) return false;
  const double rad = c.angle * (3.14159265358979323846 / 180.0);
  const double co = std::fabs(std::cos(rad)), si = std::fabs(std::sin(rad));
  return (w * co + h * si + 2) * (w * si + h * co + 2) <= limit;
}

// Two triangles (six corners' indices) as software_draw takes them: of four corners and one
// colour (else Other), and then an upright, unflipped rectangle (with a texture, its texels
// upright too) with its corners by place and its rectangle, or not.
enum class QuadKind { Other, Upright, Turned };
struct Quad {
  int corners[4];
  SDL_Color colour;
  int tl = -1, tr = -1, br = -1, bl = -1;
  SDL_FRect dst{0, 0, 0, 0};
};
QuadKind quad_of(SDL_Texture* t, const SDL_Vertex* v, const int* q, Quad& out) {
  int corners[6], nc = 0;
  const bool usual = q[3] == q[0] && q[4] == q[2] && q[0] != q[1] && q[0] != q[2] && q[1] != q[2] &&
                     q[5] != q[0] && q[5] != q[1] && q[5] != q[2];
  if (usual) {
    // The usual pair (a, b, c, a, c, d): its corners in the order first seen.
    corners[0] = q[0];
    corners[1] = q[1];
    corners[2] = q[2];
    corners[3] = q[5];
    nc = 4;
  } else {
    for (int i = 0; i < 6; ++i) {
      bool seen = false;
      for (int j = 0; j < nc; ++j) seen = seen || corners[j] == q[i];
      if (!seen) corners[nc++] = q[i];
    }
  }
  if (nc != 4) return QuadKind::Other;
  const SDL_Color& c0 = v[corners[0]].color;
  for (int j = 1; j < 4; ++j) {
    const SDL_Color& o = v[corners[j]].color;
    if (o.r != c0.r || o.g != c0.g || o.b != c0.b || o.a != c0.a) return QuadKind::Other;
  }
  std::copy(corners, corners + 4, out.corners);
  out.colour = c0;
  int tl = -1, tr = -1, br = -1, bl = -1;
  float x0, y0, x1, y1;
  const SDL_FPoint &p0 = v[corners[0]].position, &p1 = v[corners[1]].position,
                   &p2 = v[corners[2]].position, &p3 = v[corners[3]].position;
  // The usual pair laid out top left, top right, bottom right, bottom left: what the search
  // below finds for it.
  const bool laid_out = usual && p0.x == p3.x && p1.x == p2.x && p0.y == p1.y && p2.y == p3.y &&
                        p0.x < p1.x && p0.y < p3.y;
  bool rect = laid_out;
  if (laid_out) {
    x0 = p0.x;
    x1 = p1.x;
    y0 = p0.y;
    y1 = p2.y;
    tl = corners[0];
    tr = corners[1];
    br = corners[2];
    bl = corners[3];
  } else {
    corner_bounds(v, out.corners, &SDL_Vertex::position, x0, y0, x1, y1);
    rect = x1 > x0 && y1 > y0;
  }
  for (int j = 0; j < 4 && rect && !laid_out; ++j) {
    int c = corners[j];
    const SDL_FPoint& p = v[c].position;
    bool left = p.x == x0, right = p.x == x1, top = p.y == y0, bottom = p.y == y1;
    if (!(left || right) || !(top || bottom)) rect = false;
    if (left && top) tl = c;
    if (right && top) tr = c;
    if (right && bottom) br = c;
    if (left && bottom) bl = c;
  }
  rect = rect && tl >= 0 && tr >= 0 && br >= 0 && bl >= 0;
  if (rect && t) {
    const SDL_FPoint &a = v[tl].tex_coord, &b = v[tr].tex_coord, &cc = v[br].tex_coord,
                     &d = v[bl].tex_coord;
    bool upright = a.x == d.x && b.x == cc.x && a.y == b.y && d.y == cc.y;
    rect = upright && a.x <= b.x && a.y <= d.y;
  }
  if (!rect) return QuadKind::Turned;
  out.tl = tl;
  out.tr = tr;
  out.br = br;
  out.bl = bl;
  out.dst = SDL_FRect{x0, y0, x1 - x0, y1 - y0};
  return QuadKind::Upright;
}

// The quads of the draw on its way, found while the waiting clear looked for the pixels they
// replace: the same vertices and indices are drawn next, their quads then taken from here.
struct QuadsFound {
  const SDL_Vertex* v = nullptr;
  const int* idx = nullptr;
  std::vector<Quad> quads;
  bool ready = false;
};
QuadsFound& quads_found() {
  static QuadsFound* q = new QuadsFound();
  return *q;
}

// The software renderer. SDL turns two triangles that form an axis-aligned rectangle into one
// copy, but gets the corners wrong for most vertex orders and the blend mode wrong after a
// change of mode; and its triangle filler is slow, slowest when textured. So the engine sorts
// the pairs itself: an upright, unflipped rectangle of one colour becomes a copy (or a fill), a
// turned or mirrored textured rectangle of one colour a turned copy, and every other pair of
// triangles goes to the triangle filler (untextured geometry to its untextured filler), kept
// apart from its neighbours by empty triangles, which keeps SDL on its triangle path.
void software_draw(Texture* tex, SDL_Texture* t, const SDL_Vertex* v, int n, const int* idx, int ni,
                   SDL_BlendMode mode) {
  RenderState& s = st();
  // The caller's indices are read in place; geometry without them is numbered here.
  const int* f = idx;
  size_t fn = idx ? static_cast<size_t>(std::max(0, ni)) : 0;
  if (!idx) {
    std::vector<int>& made = s.fixed_idx;
    made.clear();
    for (int k = 0; k + 2 < n; k += 3) made.insert(made.end(), {k, k + 1, k + 2});
    f = made.data();
    fn = made.size();
  }
  std::vector<int>& pending = s.pending_idx;
  pending.clear();
  auto draw_pending = [&] {
    if (pending.empty()) return;
    const int np = static_cast<int>(pending.size());
    if (t || !fill_triangles(v, pending.data(), np, mode)) {
      SDL_RenderGeometry(s.r, t, v, n, pending.data(), np);
    }
    pending.clear();
  };
  // Each triangle on its own: two in a row that share an edge could be taken for a rectangle.
  auto keep = [&](const int* q, int count) {
    for (int i = 0; i + 3 <= count; i += 3) {
      if (!pending.empty()) pending.insert(pending.end(), {q[i], q[i], q[i]});
      pending.insert(pending.end(), q + i, q + i + 3);
    }
  };
  auto modulate = [&](const SDL_Color& c) {
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
  };
  QuadsFound& found = quads_found();
  const bool reuse =
      found.ready && found.v == v && found.idx == idx && idx && found.quads.size() * 6 == fn;
  found.ready = false;
  size_t k = 0;
  for (; k + 6 <= fn; k += 6) {
    const int* q = &f[k];
    Quad quad;
    QuadKind kind;
    if (reuse) {
      quad = found.quads[k / 6];
      kind = QuadKind::Upright;
    } else {
      kind = quad_of(t, v, q, quad);
    }
    if (kind == QuadKind::Other) {
      keep(q, 6);
      continue;
    }
    const int* corners = quad.corners;
    const SDL_Color& c0 = quad.colour;
    const bool rect = kind == QuadKind::Upright;
    const int tl = quad.tl, br = quad.br;
    if (rect) {
      const SDL_FRect dst = quad.dst;
      if (!t) {
        draw_pending();
        // An opaque colour blended replaces the pixels: SDL then fills them by rows.
        const bool replaces = mode == SDL_BLENDMODE_BLEND && c0.a == 255;
        SDL_SetRenderDrawBlendMode(s.r, replaces ? SDL_BLENDMODE_NONE : mode);
        SDL_SetRenderDrawColor(s.r, c0.r, c0.g, c0.b, c0.a);
        SDL_RenderFillRectF(s.r, &dst);
        continue;
      }
      const SDL_FPoint &a = v[tl].tex_coord, &cc = v[br].tex_coord;
      SDL_Rect src{static_cast<int>(std::lround(a.x * tex->width())),
                   static_cast<int>(std::lround(a.y * tex->height())), 0, 0};
      src.w = static_cast<int>(std::lround(cc.x * tex->width())) - src.x;
      src.h = static_cast<int>(std::lround(cc.y * tex->height())) - src.y;
      if (src.w > 0 && src.h > 0) {
        draw_pending();
        modulate(c0);
        scaled_copy(tex, t, src, dst, mode);
        continue;
      }
    }
    TurnedCopy copy;
    if (t && turned_copy(tex, v, corners, copy)) {
      draw_pending();
      modulate(c0);
      if (copy.angle == 0 && copy.flip == SDL_FLIP_NONE) {
        // Upright after all (its corners off square by a rounding): SDL's turned copy of an
        // unturned picture is its plain copy, made without the turning's pictures.
        scaled_copy(tex, t, copy.src, copy.dst, mode);
        continue;
      }
      // SDL turns the whole copy into a picture of its own before cutting it to the target:
      // one that lands wholly outside (a huge shadow far off) is left undrawn, as it would show.
      if (!turned_shows(v, corners)) continue;
      if (own_turned_copy(tex, t, copy, mode)) continue;
      // One much larger than the target would cost SDL a picture of its whole size (gigabytes
      // for a shadow scaled up by a close zoom): the triangle filler inks only what shows.
      if (turned_copy_fits_sdl(copy)) {
        SDL_RenderCopyExF(s.r, t, &copy.src, &copy.dst, copy.angle, nullptr, copy.flip);
        continue;
      }
    }
    keep(q, 6);
  }
  for (; k + 3 <= fn; k += 3) keep(&f[k], 3);
  draw_pending();
}

// The pixels that geometry can reach on the current target: its vertices' bounds, a pixel
// beyond on the right and below, cut to the target and the clip. False when none are left.
bool geometry_box(const SDL_Vertex* v, int n, SDL_Rect& box) {
  const RenderState& s = st();
  if (n <= 0) return false;
  float minx = v[0].position.x, maxx = minx, miny = v[0].position.y, maxy = miny;
  for (int k = 1; k < n; ++k) {
    minx = std::min(minx, v[k].position.x);
    maxx = std::max(maxx, v[k].position.x);
    miny = std::min(miny, v[k].position.y);
    maxy = std::max(maxy, v[k].position.y);
  }
  int x0 = std::max(0, static_cast<int>(std::floor(minx)));
  int y0 = std::max(0, static_cast<int>(std::floor(miny)));
  int x1 = std::min(render_target_width(), static_cast<int>(std::ceil(maxx)) + 1);
  int y1 = std::min(render_target_height(), static_cast<int>(std::ceil(maxy)) + 1);
  if (s.clip) {
    x0 = std::max(x0, s.clip_rect.x);
    y0 = std::max(y0, s.clip_rect.y);
    x1 = std::min(x1, s.clip_rect.x + s.clip_rect.w);
    y1 = std::min(y1, s.clip_rect.y + s.clip_rect.h);
  }
  if (x1 <= x0 || y1 <= y0) return false;
  box = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
  return true;
}

// Draws geometry in one of SDL's modes.
void draw_in_mode(Texture* tex, SDL_Texture* t, const SDL_Vertex* v, int n, const int* idx, int ni,
                  SDL_BlendMode mode) {
  RenderState& s = st();
  if (t) {
    set_texture_state(tex, t, mode);
  } else {
    SDL_SetRenderDrawBlendMode(s.r, mode);
  }
  if (s.software) {
    software_draw(tex, t, v, n, idx, ni, mode);
  } else {
    SDL_RenderGeometry(s.r, t, v, n, idx, ni);
  }
}

// Blends geometry onto a surface whose alpha is kept, as SDL blends it, with the alpha then made
// source alpha x source alpha + destination alpha x (1 - source alpha) where SDL's source alpha
// + destination alpha x (1 - source alpha) differs from it: where the source alpha is neither 0
// nor 1. Those alphas come from the same draw over clear texels in a scratch target as large as
// the surface (the same pixels, drawn the same way). A draw whose alphas can only be 0 or 1 (an
// opaque texture or none, the vertices opaque) is blended alone.
void blend_fixing_alpha(Texture* tex, SDL_Texture* t, bool use_mask, const SDL_Vertex* v, int n,
                        const int* idx, int ni) {
  RenderState& s = st();
  auto blend = [&] { draw_in_mode(tex, t, v, n, idx, ni, SDL_BLENDMODE_BLEND); };
  bool fades = t && (use_mask || !tex->alpha_opaque());
  for (int k = 0; k < n; ++k) fades = fades || v[k].color.a != 255;
  SDL_Rect box;
  if (!fades || !geometry_box(v, n, box) ||
      !grow_target(s.alpha_scratch, s.alpha_scratch_w, s.alpha_scratch_h, render_target_width(),
                   render_target_height())) {
    blend();
    return;
  }
  const size_t count = static_cast<size_t>(box.w) * static_cast<size_t>(box.h);
  s.under_pixels.resize(count);
  s.source_alphas.resize(count);
  s.blended.resize(count);
  SDL_Texture* back = SDL_GetRenderTarget(s.r);
  bool read = SDL_RenderReadPixels(s.r, &box, kFormat, s.under_pixels.data(), box.w * 4) == 0;
  SDL_SetRenderTarget(s.r, s.alpha_scratch);
  apply_clip();
  SDL_SetRenderDrawBlendMode(s.r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(s.r, 0, 0, 0, 0);
  SDL_RenderFillRect(s.r, &box);
  blend();
  read = read && SDL_RenderReadPixels(s.r, &box, kFormat, s.source_alphas.data(), box.w * 4) == 0;
  SDL_SetRenderTarget(s.r, back);
  apply_clip();
  blend();
  if (!read || SDL_RenderReadPixels(s.r, &box, kFormat, s.blended.data(), box.w * 4) != 0) return;
  bool changed = false;
  for (size_t i = 0; i < count; ++i) {
    const uint32_t sa = s.source_alphas[i] >> 24;
    if (sa == 255 || s.blended[i] == s.under_pixels[i]) continue;
    if (sa == 0) {
      // SDL's quick blender darkens a pixel a shade under a clear texel; the pair leaves it.
      s.blended[i] = s.under_pixels[i];
      changed = true;
      continue;
    }
    const uint32_t da = s.under_pixels[i] >> 24;
    const uint32_t a = (sa * sa + da * (255 - sa) + 127) / 255;
    s.blended[i] = (s.blended[i] & 0xFFFFFFu) | (a << 24);
    changed = true;
  }
  if (changed) SDL_UpdateTexture(back, &box, s.blended.data(), box.w * 4);
}

// Composites geometry with the current factor pair on the CPU (renderers without custom
// blending): source colours and coverage come from two draws into a scratch target.
void composite_cpu(Texture* tex, SDL_Texture* t, const SDL_Vertex* v, int n, const int* idx,
                   int ni) {
  RenderState& s = st();
  SDL_Rect box;
  if (!geometry_box(v, n, box)) return;
  if (!s.scratch || s.scratch_w < box.w || s.scratch_h < box.h) {
    if (s.scratch) SDL_DestroyTexture(s.scratch);
    s.scratch_w = std::max(box.w, s.scratch_w);
    s.scratch_h = std::max(box.h, s.scratch_h);
    s.scratch = SDL_CreateTexture(s.r, kFormat, SDL_TEXTUREACCESS_TARGET, s.scratch_w, s.scratch_h);
    if (!s.scratch) return;
  }
  s.shifted.assign(v, v + n);
  for (SDL_Vertex& q : s.shifted) {
    q.position.x -= static_cast<float>(box.x);
    q.position.y -= static_cast<float>(box.y);
  }
  SDL_Texture* back = SDL_GetRenderTarget(s.r);
  SDL_SetRenderTarget(s.r, s.scratch);
  SDL_RenderSetClipRect(s.r, nullptr);
  SDL_SetRenderDrawBlendMode(s.r, SDL_BLENDMODE_NONE);
  SDL_Rect local{0, 0, box.w, box.h};
  // Source colours.
  SDL_SetRenderDrawColor(s.r, 0, 0, 0, 0);
  SDL_RenderClear(s.r);
  // A textured draw takes the engine's own sorting of the triangles on the software renderer,
  // as every other draw there does: SDL's own makes a mirrored copy of a rectangle wrongly.
  auto draw_source = [&] {
    if (t) {
      draw_in_mode(tex, t, s.shifted.data(), n, idx, ni, SDL_BLENDMODE_NONE);
    } else {
      SDL_RenderGeometry(s.r, t, s.shifted.data(), n, idx, ni);
    }
  };
  draw_source();
  SDL_Surface* src = read_target_rect(local);
  // Source colours again with the vertices opaque: SDL's software fill of a faded colour writes
  // it darkened by its alpha, so the colours come from this draw and the alphas from the first.
  SDL_RenderClear(s.r);
  for (SDL_Vertex& q : s.shifted) q.color.a = 255;
  draw_source();
  SDL_Surface* src_rgb = read_target_rect(local);
  // Coverage: the same triangles, untextured and opaque.
  SDL_RenderClear(s.r);
  for (SDL_Vertex& q : s.shifted) q.color = SDL_Color{255, 255, 255, 255};
  SDL_RenderGeometry(s.r, nullptr, s.shifted.data(), n, idx, ni);
  SDL_Surface* cov = read_target_rect(local);
  SDL_SetRenderTarget(s.r, back);
  apply_clip();
  SDL_Surface* dst = read_target_rect(box);
  if (!src || !src_rgb || !cov || !dst) {
    SDL_FreeSurface(src);
    SDL_FreeSurface(src_rgb);
    SDL_FreeSurface(cov);
    SDL_FreeSurface(dst);
    return;
  }
  const int fa = s.src, fb = s.dst;
  auto factor = [](int f, const float* S, const float* D, int ch, float* out) {
    // ch 0..2 colour, 3 alpha; writes the factor for that channel.
    float sa = S[3], da = D[3];
    switch (f) {
      case 1:
        *out = 0;
        break;
      case 2:
        *out = 1;
        break;
      case 3:
        *out = ch < 3 ? S[ch] : sa;
        break;
      case 4:
        *out = 1 - (ch < 3 ? S[ch] : sa);
        break;
      case 5:
        *out = sa;
        break;
      case 6:
        *out = 1 - sa;
        break;
      case 7:
        *out = da;
        break;
      case 8:
        *out = 1 - da;
        break;
      case 9:
        *out = ch < 3 ? D[ch] : da;
        break;
      case 10:
        *out = 1 - (ch < 3 ? D[ch] : da);
        break;
      case 11:
        *out = ch < 3 ? std::min(sa, 1 - da) : 1;
        break;
      default:
        *out = 1;
        break;
    }
  };
  for (int yy = 0; yy < box.h; ++yy) {
    auto* sp = reinterpret_cast<Uint32*>(static_cast<Uint8*>(src->pixels) + yy * src->pitch);
    auto* rp =
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(src_rgb->pixels) + yy * src_rgb->pitch);
    auto* cp = reinterpret_cast<Uint32*>(static_cast<Uint8*>(cov->pixels) + yy * cov->pitch);
    auto* dp = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + yy * dst->pitch);
    for (int xx = 0; xx < box.w; ++xx) {
      if ((cp[xx] >> 24) == 0) continue;
      Uint32 sv = (rp[xx] & 0xFFFFFFu) | (sp[xx] & 0xFF000000u), dv = dp[xx];
      float S[4] = {((sv >> 16) & 0xFF) / 255.f, ((sv >> 8) & 0xFF) / 255.f, (sv & 0xFF) / 255.f,
                    (sv >> 24) / 255.f};
      float D[4] = {((dv >> 16) & 0xFF) / 255.f, ((dv >> 8) & 0xFF) / 255.f, (dv & 0xFF) / 255.f,
                    (dv >> 24) / 255.f};
      Uint32 o = 0;
      for (int ch = 0; ch < 4; ++ch) {
        float f1, f2;
        factor(fa, S, D, ch, &f1);
        factor(fb, S, D, ch, &f2);
        float r = std::clamp(S[ch] * f1 + D[ch] * f2, 0.f, 1.f);
        auto byte = static_cast<Uint32>(r * 255.f + 0.5f);
        int shift = ch == 3 ? 24 : (2 - ch) * 8;
        o |= byte << shift;
      }
      dp[xx] = o;
    }
  }
  SDL_Texture* up = SDL_CreateTextureFromSurface(s.r, dst);
  if (up) {
    SDL_SetTextureBlendMode(up, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(s.r, up, nullptr, &box);
    SDL_DestroyTexture(up);
  }
  SDL_FreeSurface(src);
  SDL_FreeSurface(src_rgb);
  SDL_FreeSurface(cov);
  SDL_FreeSurface(dst);
}

}  // namespace

struct RenderAccess {
  static void set_state(Texture* tex, SDL_Texture* t, SDL_BlendMode mode) {
    RenderState& s = st();
    bool mask = t == tex->mask_;
    int* last_blend = mask ? nullptr : &tex->last_blend_;
    if (!last_blend || *last_blend != static_cast<int>(mode)) {
      SDL_SetTextureBlendMode(t, mode);
      if (last_blend) *last_blend = static_cast<int>(mode);
    }
    int want = tex->filter >= 0 ? tex->filter : (s.filter ? 1 : 0);
    if (mask || tex->last_scale_ != want) {
      SDL_SetTextureScaleMode(t, want ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
      if (!mask) tex->last_scale_ = want;
    }
  }
};

namespace {
void set_texture_state(Texture* tex, SDL_Texture* t, SDL_BlendMode mode) {
  RenderAccess::set_state(tex, t, mode);
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Affine

Affine Affine::then(const Affine& o) const {
  Affine r;
  r.a = o.a * a + o.c * b;
  r.b = o.b * a + o.d * b;
  r.c = o.a * c + o.c * d;
  r.d = o.b * c + o.d * d;
  r.tx = o.a * tx + o.c * ty + o.tx;
  r.ty = o.b * tx + o.d * ty + o.ty;
  return r;
}

Affine Affine::inverse() const {
  double det = a * d - b * c;
  if (det == 0) return Affine{};
  Affine r;
  r.a = d / det;
  r.b = -b / det;
  r.c = -c / det;
  r.d = a / det;
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

Affine Affine::rotate_degrees(double deg) {
  double rad = deg * 3.14159265358979323846 / 180.0;
  double cs = std::cos(rad), sn = std::sin(rad);
  // Counter-clockwise on screen with y down: (1, 0) turns towards (0, -1).
  return Affine{cs, -sn, sn, cs, 0, 0};
}

// ---------------------------------------------------------------------------------------------
// Texture

Texture::Texture(int width, int height, std::function<SDL_Surface*()> source)
    : w_(std::max(width, 1)), h_(std::max(height, 1)), source_(std::move(source)) {
  st().live.insert(this);
}

Texture::Texture(int width, int height, Kind kind)
    : w_(std::max(width, 1)), h_(std::max(height, 1)), target_(true), page_(kind == Kind::Page) {
  st().live.insert(this);
}

Texture::~Texture() {
  release();
  RenderState& s = st();
  for (RenderState::Kept& k : s.kept) {
    if (k.of == this) k.of = nullptr;
  }
  if (s.backdrop.of == this) s.backdrop = RenderState::Kept{};
  for (auto* small : {&s.small_kept, &s.small_kept_older}) {
    std::erase_if(*small, [this](const auto& e) { return e.first.of == this; });
  }
  for (RenderState::Filled& f : s.filled) {
    if (f.of == this) f = RenderState::Filled{};
  }
  s.live.erase(this);
  if (s.target == this) render_set_target(nullptr);
  if (s.alpha_unseen == this) s.alpha_unseen = nullptr;
}

void Texture::release() {
  // A keeper whose contents go keeps nothing more.
  if (st().keeper == this) st().keeper = nullptr;
  if (tex_) {
    SDL_DestroyTexture(tex_);
    ++losses_;
  }
  if (mask_) SDL_DestroyTexture(mask_);
  tex_ = nullptr;
  mask_ = nullptr;
  mask_stamp_ = 0;
  last_blend_ = -1;
  last_scale_ = -1;
  alpha_ = 0;
  drawn_none();  // a target made again starts transparent black
  cleared_ = 0;
  ++stamp_;
}

bool Texture::drawn_bounds(int& x, int& y, int& w, int& h) const noexcept {
  x = drawn_x_;
  y = drawn_y_;
  w = drawn_w_;
  h = drawn_h_;
  return drawn_w_ > 0;
}

void Texture::drawn_add(int x, int y, int w, int h) {
  int x0 = std::max(x, 0), y0 = std::max(y, 0);
  int x1 = std::min(x + w, w_), y1 = std::min(y + h, h_);
  if (x1 <= x0 || y1 <= y0) return;
  // The parts stay apart: a new one takes in every part it overlaps, and when there are too
  // many, the part it widens least.
  Part n{x0, y0, x1 - x0, y1 - y0};
  auto joined = [](const Part& a, const Part& b) {
    const int l = std::min(a.x, b.x), t = std::min(a.y, b.y);
    return Part{l, t, std::max(a.x + a.w, b.x + b.w) - l, std::max(a.y + a.h, b.y + b.h) - t};
  };
  auto area = [](const Part& p) { return static_cast<int64_t>(p.w) * p.h; };
  for (;;) {
    size_t hit = parts_.size();
    for (size_t i = 0; i < parts_.size() && hit == parts_.size(); ++i) {
      const Part& p = parts_[i];
      if (p.x < n.x + n.w && n.x < p.x + p.w && p.y < n.y + n.h && n.y < p.y + p.h) hit = i;
    }
    if (hit == parts_.size()) {
      if (parts_.size() < kDrawnParts) break;
      int64_t least = -1;
      for (size_t i = 0; i < parts_.size(); ++i) {
        const int64_t grows = area(joined(parts_[i], n)) - area(parts_[i]);
        if (least < 0 || grows < least) least = grows, hit = i;
      }
    }
    n = joined(parts_[hit], n);
    parts_[hit] = parts_.back();
    parts_.pop_back();
  }
  parts_.push_back(n);
  if (drawn_w_ > 0) {
    x0 = std::min(x0, drawn_x_);
    y0 = std::min(y0, drawn_y_);
    x1 = std::max(x1, drawn_x_ + drawn_w_);
    y1 = std::max(y1, drawn_y_ + drawn_h_);
  }
  drawn_x_ = x0;
  drawn_y_ = y0;
  drawn_w_ = x1 - x0;
  drawn_h_ = y1 - y0;
}

bool Texture::upload(int x, int y, SDL_Surface* pixels) {
  SDL_Texture* t = sdl();
  if (!t || !pixels) return false;
  SDL_Rect r{x, y, pixels->w, pixels->h};
  SDL_UpdateTexture(t, &r, pixels->pixels, pixels->pitch);
  drawn_add(r.x, r.y, r.w, r.h);
  touch();
  return true;
}

void Texture::resize(int width, int height) {
  release();
  w_ = std::max(width, 1);
  h_ = std::max(height, 1);
}

SDL_Texture* Texture::sdl() {
  if (tex_) return tex_;
  RenderState& s = st();
  if (!s.r) return nullptr;
  if (target_) {
    tex_ = SDL_CreateTexture(s.r, kFormat, SDL_TEXTUREACCESS_TARGET, w_, h_);
    if (!tex_) return nullptr;
    SDL_SetTextureBlendMode(tex_, SDL_BLENDMODE_BLEND);
    // A new target starts transparent (the software renderer's surfaces are made so).
    if (!s.software) {
      SDL_Texture* back = SDL_GetRenderTarget(s.r);
      SDL_SetRenderTarget(s.r, tex_);
      SDL_SetRenderDrawColor(s.r, 0, 0, 0, 0);
      SDL_RenderClear(s.r);
      SDL_SetRenderTarget(s.r, back);
      apply_clip();
    }
  } else {
    SDL_Surface* px = source_ ? source_() : nullptr;
    if (!px) px = new_surface(w_, h_);
    if (!px) return nullptr;
    alpha_ = px->format->format == kFormat && !SDL_HasColorKey(px) ? alpha_kind(px) : 0;
    if (s.software && px->format->format == kFormat && !SDL_HasColorKey(px)) {
      // The same texture, made streaming so that a copy can read its texels in place.
      tex_ = SDL_CreateTexture(s.r, kFormat, SDL_TEXTUREACCESS_STREAMING, px->w, px->h);
      if (tex_ && SDL_UpdateTexture(tex_, nullptr, px->pixels, px->pitch) != 0) {
        SDL_DestroyTexture(tex_);
        tex_ = nullptr;
      }
    } else {
      tex_ = SDL_CreateTextureFromSurface(s.r, px);
    }
    SDL_FreeSurface(px);
    if (!tex_) return nullptr;
    SDL_SetTextureBlendMode(tex_, SDL_BLENDMODE_BLEND);
  }
  last_blend_ = static_cast<int>(SDL_BLENDMODE_BLEND);
  last_scale_ = -1;
  return tex_;
}

SDL_Surface* Texture::read_pixels() {
  RenderState& s = st();
  if (!target_ && s.r && tex_) {
    // Made already: copied through a target and read back, cheaper than making it again.
    SDL_Texture* copy = SDL_CreateTexture(s.r, kFormat, SDL_TEXTUREACCESS_TARGET, w_, h_);
    if (copy) {
      SDL_Texture* back = SDL_GetRenderTarget(s.r);
      SDL_SetRenderTarget(s.r, copy);
      SDL_SetTextureBlendMode(tex_, SDL_BLENDMODE_NONE);
      SDL_SetTextureColorMod(tex_, 255, 255, 255);
      SDL_SetTextureAlphaMod(tex_, 255);
      SDL_RenderCopy(s.r, tex_, nullptr, nullptr);
      SDL_Surface* out = read_target_rect(SDL_Rect{0, 0, w_, h_});
      SDL_SetRenderTarget(s.r, back);
      apply_clip();
      SDL_DestroyTexture(copy);
      last_blend_ = -1;  // the blend mode changed behind the state cache
      if (out) return out;
    }
  }
  if (!target_) {
    SDL_Surface* px = source_ ? source_() : nullptr;
    return px ? px : new_surface(w_, h_);
  }
  if (!s.r || !tex_) return new_surface(w_, h_);
  SDL_Texture* back = SDL_GetRenderTarget(s.r);
  SDL_SetRenderTarget(s.r, tex_);
  SDL_Rect r{0, 0, w_, h_};
  SDL_Surface* out = read_target_rect(r);
  SDL_SetRenderTarget(s.r, back);
  apply_clip();
  return out;
}

SDL_Texture* Texture::mask() {
  RenderState& s = st();
  if (!s.r) return nullptr;
  if (page_) return sdl();
  if (mask_ && mask_stamp_ == stamp_) return mask_;
  SDL_Surface* px = read_pixels();
  if (!px) return nullptr;
  SDL_Surface* m = px->format->format == kFormat ? px : SDL_ConvertSurfaceFormat(px, kFormat, 0);
  if (m != px) SDL_FreeSurface(px);
  if (!m) return nullptr;
  for (int y = 0; y < m->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(m->pixels) + y * m->pitch);
    for (int x = 0; x < m->w; ++x) row[x] = (row[x] & 0xFF000000u) | 0x00FFFFFFu;
  }
  if (mask_) SDL_DestroyTexture(mask_);
  mask_ = SDL_CreateTextureFromSurface(s.r, m);
  SDL_FreeSurface(m);
  mask_stamp_ = stamp_;
  return mask_;
}

// ---------------------------------------------------------------------------------------------
// Renderer

namespace {
void finish_clear() {
  RenderState& s = st();
  if (!s.clear_pending) return;
  s.clear_pending = false;
  if (!s.r || !s.offscreen) return;
  const int tw = s.offscreen->w, th = s.offscreen->h;
  // The pixels no copy covered, band by band between the copies' tops and bottoms.
  std::vector<SDL_Rect>& gaps = s.uncovered;
  gaps.clear();
  std::vector<int>& ys = s.band_edges;
  ys.assign({0, th});
  // A floor's tiles come row by row: a copy with the edges of the one before adds none.
  int last_top = 0, last_bottom = -1;
  for (const SDL_Rect& r : s.covered) {
    if (r.y == last_top && r.y + r.h == last_bottom) continue;
    last_top = r.y;
    last_bottom = r.y + r.h;
    ys.insert(ys.end(), {last_top, last_bottom});
  }
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  // The copies by their tops; going down the bands, those that reach into the band stay in
  // `active` (a band's edges are copies' edges, so a copy that starts at or above the band's top
  // and ends below that top spans the whole band).
  std::vector<int>& order = s.cover_order;
  order.resize(s.covered.size());
  for (size_t k = 0; k < order.size(); ++k) order[k] = static_cast<int>(k);
  // (Copies with the same top may come in any order: each band's runs are sorted below.)
  const auto by_top = [&s](int a, int b) { return s.covered[a].y < s.covered[b].y; };
  if (!std::is_sorted(order.begin(), order.end(), by_top)) {
    std::sort(order.begin(), order.end(), by_top);
  }
  std::vector<int>& active = s.cover_active;
  active.clear();
  size_t next = 0;
  for (size_t i = 0; i + 1 < ys.size(); ++i) {
    const int ya = ys[i], yb = ys[i + 1];
    while (next < order.size() && s.covered[order[next]].y <= ya) active.push_back(order[next++]);
    std::erase_if(active, [&s, ya](int k) { return s.covered[k].y + s.covered[k].h <= ya; });
    if (ya < 0 || yb > th) continue;
    std::vector<std::pair<int, int>>& runs = s.band_runs;
    runs.clear();
    for (int k : active) {
      const SDL_Rect& r = s.covered[k];
      runs.emplace_back(r.x, r.x + r.w);
    }
    if (!std::is_sorted(runs.begin(), runs.end())) std::sort(runs.begin(), runs.end());
    int x = 0;
    for (const auto& [l, r] : runs) {
      if (l > x) gaps.push_back(SDL_Rect{x, ya, l - x, yb - ya});
      x = std::max(x, r);
    }
    if (x < tw) gaps.push_back(SDL_Rect{x, ya, tw - x, yb - ya});
  }
  if (gaps.empty()) return;
  const SDL_Color& c = s.clear_colour;
  if (s.covered.empty()) {
    SDL_Texture* back = SDL_GetRenderTarget(s.r);
    if (back) SDL_SetRenderTarget(s.r, nullptr);
    Uint8 r, g, b, a;
    SDL_GetRenderDrawColor(s.r, &r, &g, &b, &a);
    SDL_SetRenderDrawColor(s.r, c.r, c.g, c.b, c.a);
    SDL_RenderClear(s.r);
    SDL_SetRenderDrawColor(s.r, r, g, b, a);
    if (back) SDL_SetRenderTarget(s.r, back);
    apply_clip();
    return;
  }
  // The pixel SDL's clear would write, written here into the back buffer's rows (SDL fills
  // many small rectangles slowly), once SDL has drawn what it was given.
  SDL_RenderFlush(s.r);
  SDL_Surface* out = s.offscreen;
  const Uint32 pixel = SDL_MapRGBA(out->format, c.r, c.g, c.b, c.a);
  for (const SDL_Rect& gap : gaps) {
    for (int y = gap.y; y < gap.y + gap.h; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) +
                                              static_cast<ptrdiff_t>(y) * out->pitch) +
                  gap.x;
      std::fill_n(row, gap.w, pixel);
    }
  }
}

// The texels an upright copy takes, from its top left and bottom right texture coordinates.
SDL_Rect texel_rect(const Texture& tex, const SDL_FPoint& tl, const SDL_FPoint& br) {
  SDL_Rect src{static_cast<int>(std::lround(tl.x * tex.width())),
               static_cast<int>(std::lround(tl.y * tex.height())), 0, 0};
  src.w = static_cast<int>(std::lround(br.x * tex.width())) - src.x;
  src.h = static_cast<int>(std::lround(br.y * tex.height())) - src.y;
  return src;
}

// The whole pixels a copy onto `dst` is made at (as scaled_copy takes them).
SDL_Rect whole_pixels(const SDL_FRect& dst) {
  return SDL_Rect{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                  static_cast<int>(dst.h)};
}

// The last copy's texels, size and bands, for the next copy of the same texels at the same size
// (a floor's tiles).
struct ReplacedBands {
  SDL_Rect src{0, 0, -1, -1};
  int w = -1, h = -1;
};

// Adds to `out` the pixels of an upright copy of `src` onto `d` that mix opaque texels alone,
// cut to `shown`.
void add_replaced(Texture* tex, SDL_Texture* t, const SDL_Rect& src, const SDL_Rect& d, bool linear,
                  const SDL_Rect& shown, ReplacedBands& last, std::vector<SDL_Rect>& out) {
  if (d.w <= 0 || d.h <= 0) return;
  std::vector<SDL_Rect>& bands = st().replaced_bands;
  if (!SDL_RectEquals(&src, &last.src) || d.w != last.w || d.h != last.h) {
    last.src = src;
    last.w = d.w;
    last.h = d.h;
    if (tex->alpha_opaque()) {
      bands.assign(1, SDL_Rect{0, 0, d.w, d.h});
    } else {
      opaque_bands(tex, t, src, d.w, d.h, SDL_Rect{0, 0, d.w, d.h}, linear, bands);
    }
  }
  for (const SDL_Rect& b : bands) {
    const SDL_Rect at{d.x + b.x, d.y + b.y, b.w, b.h};
    SDL_Rect cut;
    if (!SDL_IntersectRect(&at, &shown, &cut)) continue;
    // A rectangle that goes on from the last one along the same rows (the next copy of a row of
    // tiles) widens it: the pixels covered are the same.
    if (!out.empty()) {
      SDL_Rect& last_cut = out.back();
      if (last_cut.y == cut.y && last_cut.h == cut.h && cut.x >= last_cut.x &&
          cut.x <= last_cut.x + last_cut.w) {
        last_cut.w = std::max(last_cut.x + last_cut.w, cut.x + cut.w) - last_cut.x;
        continue;
      }
    }
    out.push_back(cut);
  }
}

// The pixels of the back buffer that the geometry's copies replace whatever lay there, into
// `out`: when software_draw copies each pair of triangles upright, at full alpha and blended
// normally, the pixels of each copy that mix opaque texels alone (all of them for a texture
// whose texels all are; else its bands of such pixels, as far as they are known), cut to the
// target and the clip. Empty when the geometry is of any other kind.
void replaced_pixels(Texture* tex, SDL_Texture* t, const SDL_Vertex* v, int n, const int* idx,
                     int ni, SDL_BlendMode mode, std::vector<SDL_Rect>& out) {
  RenderState& s = st();
  out.clear();
  QuadsFound& found = quads_found();
  found.ready = false;
  found.quads.clear();
  if (!s.software || !tex || !t || mode != SDL_BLENDMODE_BLEND) return;
  const int count = idx ? ni : n;
  if (count <= 0 || count % 6 != 0) return;
  SDL_ScaleMode filter = SDL_ScaleModeNearest;
  SDL_GetTextureScaleMode(t, &filter);
  const bool linear = filter != SDL_ScaleModeNearest;
  const SDL_Rect whole{0, 0, render_target_width(), render_target_height()};
  SDL_Rect shown = whole;
  if (s.clip && !SDL_IntersectRect(&whole, &s.clip_rect, &shown)) return;
  ReplacedBands last;
  int seq[6];
  for (int k = 0; k < count; k += 6) {
    const int* q = idx ? idx + k : seq;
    if (!idx) {
      for (int i = 0; i < 6; ++i) seq[i] = k + i;
    }
    Quad quad;
    if (quad_of(t, v, q, quad) != QuadKind::Upright || quad.colour.a != 255) {
      out.clear();
      found.quads.clear();
      return;
    }
    found.quads.push_back(quad);
    const SDL_Rect src = texel_rect(*tex, v[quad.tl].tex_coord, v[quad.br].tex_coord);
    if (src.w <= 0 || src.h <= 0) {
      out.clear();
      found.quads.clear();
      return;
    }
    add_replaced(tex, t, src, whole_pixels(quad.dst), linear, shown, last, out);
  }
  found.v = v;
  found.idx = idx;
  found.ready = true;
}

void note_drawn(float x0, float x1, float y0, float y1) {
  RenderState& s = st();
  // Whole pixels around it, a pixel wider each way for SDL's rounding (four for the back
  // buffer's keeper, which must take every pixel that may change).
  const bool bounded =
      std::fabs(x0) < 1e8f && std::fabs(x1) < 1e8f && std::fabs(y0) < 1e8f && std::fabs(y1) < 1e8f;
  const int m = s.target ? 1 : 4;
  const int l = bounded ? static_cast<int>(std::floor(x0)) - m : 0,
            t0 = bounded ? static_cast<int>(std::floor(y0)) - m : 0;
  const int w = bounded ? static_cast<int>(std::ceil(x1)) + 2 * m - l : 0,
            h = bounded ? static_cast<int>(std::ceil(y1)) + 2 * m - t0 : 0;
  if (s.target && bounded) {
    s.target->drawn_add(l, t0, w, h);
  } else if (s.target) {
    s.target->drawn_all();
  } else if (bounded) {
    keep_under(l, t0, w, h);
  } else {
    render_keep_all();
  }
}

void keep_under(int x, int y, int w, int h) {
  RenderState& s = st();
  if (!s.keeper || s.target || !s.offscreen) return;
  finish_clear();
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(s.offscreen->w, x + std::max(0, w)),
            y1 = std::min(s.offscreen->h, y + std::max(0, h));
  if (x1 <= x0 || y1 <= y0) return;
  SDL_Texture* t = s.keeper->sdl();
  if (!t) {
    s.keeper = nullptr;
    return;
  }
  SDL_RenderFlush(s.r);
  const int c0 = x0 / kKeepSquare, c1 = (x1 - 1) / kKeepSquare;
  const int r0 = y0 / kKeepSquare, r1 = (y1 - 1) / kKeepSquare;
  auto* px = static_cast<uint8_t*>(s.offscreen->pixels);
  for (int r = r0; r <= r1; ++r) {
    uint8_t* row = s.kept_squares.data() + static_cast<size_t>(r) * s.keep_cols;
    for (int c = c0; c <= c1;) {
      if (row[c]) {
        ++c;
        continue;
      }
      // A run of squares not taken yet, taken in one copy.
      int e = c;
      while (e <= c1 && !row[e]) row[e++] = 1;
      const int l = c * kKeepSquare, top = r * kKeepSquare;
      const SDL_Rect run{l, top, std::min(s.offscreen->w, e * kKeepSquare) - l,
                         std::min(s.offscreen->h, top + kKeepSquare) - top};
      SDL_UpdateTexture(t, &run, px + static_cast<ptrdiff_t>(top) * s.offscreen->pitch + l * 4,
                        s.offscreen->pitch);
      c = e;
    }
  }
}
}  // namespace

namespace {
void after_open() {
  st().keeper = nullptr;
  st().clear_pending = false;
  RenderState& s = st();
  SDL_RendererInfo info;
  s.software = SDL_GetRendererInfo(s.r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  s.composed_ok.clear();
  s.cpu_agrees = {-1, -1};
  s.plain_alpha_factor = 255;
  s.target = nullptr;
  s.transform = Affine{};
  s.clip = false;
  apply_clip();
}
}  // namespace

namespace {

// The software renderer on the back buffer `back` (taken over: freed with the renderer).
bool open_on(SDL_Surface* back) {
  render_close();
  RenderState& s = st();
  s.offscreen = back;
  if (!s.offscreen) return false;
  s.r = SDL_CreateSoftwareRenderer(s.offscreen);
  if (!s.r) {
    SDL_FreeSurface(s.offscreen);
    s.offscreen = nullptr;
    return false;
  }
  after_open();
  SDL_SetRenderDrawColor(s.r, 0, 0, 0, 255);
  SDL_RenderClear(s.r);
  return true;
}

// A back buffer at the window's pixels: the window surface's own pixels where they are laid out
// as ours (the top byte, alpha for us, is left unused by the window), else a buffer of its own
// that each present copies into the window's surface.
SDL_Surface* window_back_buffer(SDL_Window* window) {
  SDL_Surface* shown = SDL_GetWindowSurface(window);
  if (!shown) return nullptr;
  const Uint32 f = shown->format->format;
  if (f == kFormat || f == SDL_PIXELFORMAT_RGB888) {
    return SDL_CreateRGBSurfaceWithFormatFrom(shown->pixels, shown->w, shown->h, 32, shown->pitch,
                                              kFormat);
  }
  return new_surface(shown->w, shown->h);
}

// Software for a window, drawn as offscreen (see render_open_window).
bool open_shown_in(SDL_Window* window) {
  if (!open_on(window_back_buffer(window))) return false;
  st().shown_in = window;
  return true;
}

// Whether an accelerated renderer's pictures are made on the CPU all the same (a software
// implementation of the graphics library, as on machines without a graphics driver): such a
// renderer draws no faster than ours, and shows each frame through a copy that costs more.
bool rasterises_on_cpu(const SDL_RendererInfo& info) {
  const std::string_view name = info.name ? info.name : "";
  if (name.rfind("opengl", 0) != 0 || !SDL_GL_GetCurrentContext()) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kRendererName = 0x1F01;  // GL_RENDERER
  const unsigned char* text = get_string ? get_string(kRendererName) : nullptr;
  if (!text) return false;
  const std::string_view gl(reinterpret_cast<const char*>(text));
  for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader"}) {
    if (gl.find(cpu) != std::string_view::npos) return true;
  }
  return false;
}

}  // namespace

bool render_open_offscreen(int width, int height) { return open_on(new_surface(width, height)); }

bool render_open_window(SDL_Window* window) {
  render_close();
  RenderState& s = st();
  // A software frame reaches the window through the video driver's own shared image, not
  // through a texture of an accelerated renderer made for it (which costs more than the frame).
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  // Each frame is shown at the display's refresh (no tearing) where the renderer can wait for it;
  // a renderer that cannot is taken without the wait rather than a slower one with it.
  constexpr Uint32 kAccelerated = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
  for (const Uint32 flags :
       {kAccelerated | SDL_RENDERER_PRESENTVSYNC, kAccelerated,
        Uint32{SDL_RENDERER_SOFTWARE} | SDL_RENDERER_PRESENTVSYNC, Uint32{SDL_RENDERER_SOFTWARE}}) {
    s.r = SDL_CreateRenderer(window, -1, flags);
    if (s.r) break;
  }
  if (!s.r) return false;
  SDL_RendererInfo info;
  const bool software =
      SDL_GetRendererInfo(s.r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  if (software || rasterises_on_cpu(info)) {
    // Software draws for a window as it draws offscreen: into an in-memory back buffer at the
    // window's pixels, which the engine reaches in place, shown by each present. So does a
    // renderer that draws on the CPU anyway.
    SDL_DestroyRenderer(s.r);
    s.r = nullptr;
    if (open_shown_in(window)) return true;
    s.r = SDL_CreateRenderer(window, -1, software ? Uint32{SDL_RENDERER_SOFTWARE} : kAccelerated);
    if (!s.r) return false;
  }
  after_open();
  return true;
}

void render_fit_window() {
  RenderState& s = st();
  if (!s.shown_in || !s.offscreen) return;
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(s.shown_in, &w, &h);
  if (w <= 0 || h <= 0 || (w == s.offscreen->w && h == s.offscreen->h)) return;
  // Textures belong to the renderer: a new back buffer needs a new renderer.
  int src = s.src, dst = s.dst;
  bool filter = s.filter, blend = s.blend_enabled;
  open_shown_in(s.shown_in);
  s.src = src;
  s.dst = dst;
  s.filter = filter;
  s.blend_enabled = blend;
  for (auto& l : s.lost_listeners) l();
}

void render_close() {
  RenderState& s = st();
  if (!s.r) return;
  s.keeper = nullptr;
  s.clear_pending = false;
  s.shown_in = nullptr;
  for (Texture* t : s.live) t->release();
  drop_scratch();
  SDL_DestroyRenderer(s.r);
  s.r = nullptr;
  if (s.offscreen) SDL_FreeSurface(s.offscreen);
  s.offscreen = nullptr;
  s.target = nullptr;
}

bool render_active() noexcept { return st().r != nullptr; }
bool render_is_software() noexcept { return st().software; }
SDL_Renderer* render_sdl() noexcept { return st().r; }

int render_backbuffer_width() noexcept {
  RenderState& s = st();
  if (s.offscreen) return s.offscreen->w;
  int w = 0, h = 0;
  if (s.r) SDL_GetRendererOutputSize(s.r, &w, &h);
  return w;
}

int render_backbuffer_height() noexcept {
  RenderState& s = st();
  if (s.offscreen) return s.offscreen->h;
  int w = 0, h = 0;
  if (s.r) SDL_GetRendererOutputSize(s.r, &w, &h);
  return h;
}

void render_resize_offscreen(int width, int height) {
  RenderState& s = st();
  if (!s.offscreen) return;
  if (s.offscreen->w == width && s.offscreen->h == height) return;
  // Textures belong to the renderer: a new back buffer needs a new renderer.
  int src = s.src, dst = s.dst;
  bool filter = s.filter, blend = s.blend_enabled;
  render_open_offscreen(width, height);
  s.src = src;
  s.dst = dst;
  s.filter = filter;
  s.blend_enabled = blend;
  for (auto& l : s.lost_listeners) l();
}

bool render_is_offscreen() noexcept { return st().r && st().offscreen; }

bool render_backbuffer_into(Texture* target) {
  RenderState& s = st();
  if (!s.r || !s.offscreen || !target || !target->is_target() ||
      target->width() != s.offscreen->w || target->height() != s.offscreen->h) {
    return false;
  }
  SDL_Texture* t = target->sdl();
  if (!t) return false;
  finish_clear();
  SDL_RenderFlush(s.r);
  if (SDL_UpdateTexture(t, nullptr, s.offscreen->pixels, s.offscreen->pitch) != 0) return false;
  target->drawn_all();
  target->touch();
  return true;
}

bool render_keep_backbuffer(Texture* keeper) {
  RenderState& s = st();
  s.keeper = nullptr;
  if (!keeper || !s.r || !s.offscreen || !keeper->is_target() ||
      keeper->width() != s.offscreen->w || keeper->height() != s.offscreen->h || !keeper->sdl()) {
    return false;
  }
  s.keeper = keeper;
  s.keep_cols = (s.offscreen->w + kKeepSquare - 1) / kKeepSquare;
  s.keep_rows = (s.offscreen->h + kKeepSquare - 1) / kKeepSquare;
  s.kept_squares.assign(static_cast<size_t>(s.keep_cols) * static_cast<size_t>(s.keep_rows), 0);
  keeper->drawn_all();
  keeper->touch();
  return true;
}

void render_keep_all() {
  RenderState& s = st();
  if (!s.keeper || !s.offscreen) return;
  keep_under(0, 0, s.offscreen->w, s.offscreen->h);
  s.keeper = nullptr;
}

void render_present() {
  RenderState& s = st();
  if (s.r && !s.offscreen) SDL_RenderPresent(s.r);
  if (!s.r || !s.shown_in) return;
  // A window resized since the back buffer was fitted gets a new surface from
  // SDL_GetWindowSurface, which frees the old one, whose pixels the back buffer may be: that
  // frame is not shown, and the next poll fits the back buffer to the window.
  int ww = 0, wh = 0;
  SDL_GetWindowSizeInPixels(s.shown_in, &ww, &wh);
  if (ww != s.offscreen->w || wh != s.offscreen->h) return;
  SDL_Surface* shown = SDL_GetWindowSurface(s.shown_in);
  if (!shown) return;
  finish_clear();
  SDL_RenderFlush(s.r);
  if (shown->pixels == s.offscreen->pixels) {
    SDL_UpdateWindowSurface(s.shown_in);
    return;
  }
  SDL_BlendMode was = SDL_BLENDMODE_NONE;
  SDL_GetSurfaceBlendMode(s.offscreen, &was);
  SDL_SetSurfaceBlendMode(s.offscreen, SDL_BLENDMODE_NONE);
  SDL_BlitSurface(s.offscreen, nullptr, shown, nullptr);
  SDL_SetSurfaceBlendMode(s.offscreen, was);
  SDL_UpdateWindowSurface(s.shown_in);
}

void render_device_lost() {
  RenderState& s = st();
  s.keeper = nullptr;
  for (Texture* t : s.live) t->release();
  drop_scratch();
  for (auto& l : s.lost_listeners) l();
}

void render_on_device_lost(std::function<void()> listener) {
  st().lost_listeners.push_back(std::move(listener));
}

void render_set_target(Texture* target) {
  RenderState& s = st();
  s.target = target;
  if (!s.r) return;
  SDL_Texture* t = target ? target->sdl() : nullptr;
  if (target && !t) {
    s.target = nullptr;
  }
  SDL_SetRenderTarget(s.r, t);
  apply_clip();
}

Texture* render_target() noexcept { return st().target; }

void render_set_alpha_unseen(const Texture* target) { st().alpha_unseen = target; }

int render_target_width() noexcept {
  Texture* t = st().target;
  return t ? t->width() : render_backbuffer_width();
}

int render_target_height() noexcept {
  Texture* t = st().target;
  return t ? t->height() : render_backbuffer_height();
}

void render_set_transform(const Affine& m) { st().transform = m; }
const Affine& render_transform() noexcept { return st().transform; }

void render_set_clip(int x, int y, int w, int h) {
  RenderState& s = st();
  if (w < 0) {
    s.clip = false;
  } else {
    s.clip = true;
    s.clip_rect = SDL_Rect{x, y, std::max(w, 0), std::max(h, 0)};
  }
  apply_clip();
}

bool render_get_clip(int& x, int& y, int& w, int& h) noexcept {
  const RenderState& s = st();
  if (!s.clip) return false;
  x = s.clip_rect.x, y = s.clip_rect.y, w = s.clip_rect.w, h = s.clip_rect.h;
  return true;
}

void render_set_blend(int src, int dst) {
  RenderState& s = st();
  s.src = src;
  s.dst = dst;
}

void render_get_blend(int& src, int& dst) noexcept {
  src = st().src;
  dst = st().dst;
}

void render_set_blend_enabled(bool enabled) { st().blend_enabled = enabled; }
bool render_blend_enabled() noexcept { return st().blend_enabled; }
void render_set_filter(bool linear) { st().filter = linear; }
bool render_filter() noexcept { return st().filter; }

void render_set_look(RenderLook look) { st().look = std::move(look); }
bool render_has_look() noexcept { return static_cast<bool>(st().look); }

void render_geometry(Texture* tex, const RenderVertex* v, int n, const int* idx, int ni) {
  RenderState& s = st();
  if (!s.r || n <= 0) return;
  if (s.look && !s.in_look) {
    s.in_look = true;
    try {
      s.look(tex, v, n, idx, ni);
    } catch (...) {
      s.in_look = false;
      throw;
    }
    s.in_look = false;
    return;
  }
  render_geometry_plain(tex, v, n, idx, ni);
}

void render_geometry_plain(Texture* tex, const RenderVertex* v, int n, const int* idx, int ni,
                           bool use_mask) {
  RenderState& s = st();
  if (!s.r || n <= 0) return;
  SDL_Texture* t = nullptr;
  if (tex) {
    t = use_mask ? tex->mask() : tex->sdl();
    if (!t) return;
  }
  // Grown, never shrunk: the next large draw (a floor's tiles) then writes over the vertices
  // without first clearing them.
  if (s.verts.size() < static_cast<size_t>(n)) s.verts.resize(static_cast<size_t>(n));
  const Affine& m = s.transform;
  for (int k = 0; k < n; ++k) {
    const RenderVertex& p = v[k];
    SDL_Vertex& q = s.verts[static_cast<size_t>(k)];
    q.position.x = static_cast<float>(m.a * p.x + m.c * p.y + m.tx);
    q.position.y = static_cast<float>(m.b * p.x + m.d * p.y + m.ty);
    q.color = SDL_Color{p.r, p.g, p.b, p.a};
    q.tex_coord.x = p.u;
    q.tex_coord.y = p.v;
  }
  if (s.target || s.keeper) {
    float x0 = s.verts[0].position.x, x1 = x0, y0 = s.verts[0].position.y, y1 = y0;
    for (const SDL_Vertex& q : std::span(s.verts.data(), static_cast<size_t>(n))) {
      x0 = std::min(x0, q.position.x);
      x1 = std::max(x1, q.position.x);
      y0 = std::min(y0, q.position.y);
      y1 = std::max(y1, q.position.y);
    }
    note_drawn(x0, x1, y0, y1);
  }
  SDL_BlendMode mode;
  BlendPath path = blend_path(mode);
  if (s.clear_pending && !s.target) {
    // The clear waits for the first draw: not where that draw replaces the pixels.
    s.covered.clear();
    if (path == BlendPath::Builtin && t && !use_mask) {
      set_texture_state(tex, t, mode);
      replaced_pixels(tex, t, s.verts.data(), n, idx, ni, mode, s.covered);
    }
    finish_clear();
  }
  if (path == BlendPath::Cpu) {
    composite_cpu(tex, t, s.verts.data(), n, idx, ni);
  } else if (path == BlendPath::Blended) {
    blend_fixing_alpha(tex, t, use_mask, s.verts.data(), n, idx, ni);
  } else {
    draw_in_mode(tex, t, s.verts.data(), n, idx, ni, mode);
  }
  if (s.target) s.target->touch();
}

namespace {
// Copies n pixels; a copy of a few pixels (a tile seen from far off) is a few moves, not a call.
inline void copy_row(const uint32_t* from, int n, uint32_t* to) {
  if (n > 16) {
    std::copy_n(from, n, to);
    return;
  }
  for (; n >= 4; n -= 4, from += 4, to += 4) std::memcpy(to, from, 16);
  for (; n > 0; --n) *to++ = *from++;
}

// One column's (or row's) copies of a floor along its axis, on the target.
struct FloorSpan {
  int at = 0, len = 0;       // whole pixels, as scaled_copy takes them
  bool meets = false;        // it reaches into the target, as SDL_HasIntersectionF finds it
  bool inside = false;       // it lies within the target
  int cut = 0, cut_len = 0;  // what shows under the clip, from `at` (cut_len <= 0: nothing)
};

// A floor's small copies whose opaque texels replace the pixels of the offscreen back buffer:
// where scaled_copy would write a copy's kept texels straight into the rows, they are written
// here from the same kept picture, each copy's place and part found from its column's and row's
// (SDL's tests of rectangles go axis by axis) without going through scaled_copy's choices.
class FloorRows {
 public:
  FloorRows(Texture* tex, SDL_Texture* t, const SDL_Rect& src, SDL_BlendMode mode,
            const RenderTiles& g, const std::vector<float>& xs, const std::vector<float>& ys)
      : s_(st()), tex_(tex), t_(t), src_(src) {
    // What scaled_copy's rows are written on for every copy alike: an opaque texture's texels
    // blended untinted at full alpha (never its own blend: the texels are all opaque), not a
    // target's, onto the offscreen back buffer.
    on_ = mode == SDL_BLENDMODE_BLEND && g.a == 255 && (g.r & g.g & g.b) == 255 &&
          tex->alpha_opaque() && !tex->is_target() && !s_.target && s_.offscreen &&
          s_.offscreen->format->format == kFormat && !SDL_GetRenderTarget(s_.r) &&
          texels_reachable(tex, t);
    const int tw = render_target_width(), th = render_target_height();
    const SDL_Rect whole{0, 0, tw, th};
    SDL_Rect shown = whole;
    if (tw <= 0 || th <= 0 || (s_.clip && !SDL_IntersectRect(&whole, &s_.clip_rect, &shown))) {
      on_ = false;
    }
    if (!on_) return;
    SDL_ScaleMode filter = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(t, &filter);
    filter_ = static_cast<int>(filter);
    back_area_ = static_cast<int64_t>(render_backbuffer_width()) * render_backbuffer_height();
    const SDL_FRect target{0, 0, static_cast<float>(tw), static_cast<float>(th)};
    spans(xs, g.nx, tw, shown.x, shown.w, true, target, cols_);
    spans(ys, g.ny, th, shown.y, shown.h, false, target, rows_);
  }

  // Writes copy (i, j) as scaled_copy would, from a kept picture, or leaves it (false).
  bool write(int i, int j) {
    if (!on_) return false;
    const FloorSpan &cx = cols_[static_cast<size_t>(i)], &ry = rows_[static_cast<size_t>(j)];
    if (!cx.meets || !ry.meets) return true;  // as scaled_copy leaves it
    if (cx.len <= 0 || ry.len <= 0 || (cx.len == src_.w && ry.len == src_.h)) return false;
    const bool shows = cx.cut_len > 0 && ry.cut_len > 0;
    const bool whole =
        shows && cx.cut == 0 && cx.cut_len == cx.len && ry.cut == 0 && ry.cut_len == ry.len;
    if (cx.inside && ry.inside && !whole) return false;  // clipped: SDL cuts it
    if (!shows) return true;
    const SDL_Rect part{cx.cut, ry.cut, cx.cut_len, ry.cut_len};
    const int64_t full = static_cast<int64_t>(cx.len) * ry.len,
                  seen = static_cast<int64_t>(part.w) * part.h;
    const int64_t scaled = full <= 2 * seen || full <= 4096 ? full : seen;
    if (2 * scaled >= back_area_ || scaled > 4096) return false;
    RenderState::Kept* k = kept_for(cx.len, ry.len, part);
    if (!k) return false;
    k->used = ++s_.kept_clock;
    s_.kept_last = static_cast<size_t>(k - s_.kept.data());
    if (!flushed_) SDL_RenderFlush(s_.r);
    flushed_ = true;
    SDL_Surface* out = s_.offscreen;
    const uint32_t* from = k->px.data() + static_cast<ptrdiff_t>(part.y - k->part.y) * k->part.w +
                           (part.x - k->part.x);
    auto* row = reinterpret_cast<uint8_t*>(out->pixels) +
                static_cast<ptrdiff_t>(ry.at + part.y) * out->pitch +
                static_cast<ptrdiff_t>(cx.at + part.x) * 4;
    for (int y = 0; y < part.h; ++y, from += k->part.w, row += out->pitch) {
      copy_row(from, part.w, reinterpret_cast<uint32_t*>(row));
    }
    return true;
  }

  // After scaled_copy drew copy (i, j) itself: the kept pictures may have changed.
  void after_copy() {
    flushed_ = false;
    sizes_.fill(Size{});
  }

 private:
  struct Size {
    int w = -1, h = -1;
    RenderState::Kept* kept = nullptr;
  };

  static void spans(const std::vector<float>& e, int n, int size, int shown_at, int shown_len,
                    bool across, const SDL_FRect& target, std::vector<FloorSpan>& out) {
    out.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      const float lo = e[static_cast<size_t>(2 * i)], len = e[static_cast<size_t>(2 * i + 1)] - lo;
      FloorSpan& f = out[static_cast<size_t>(i)];
      f.at = static_cast<int>(lo);
      f.len = static_cast<int>(len);
      // SDL's own test on a strip one pixel across the other axis, which always meets it.
      const SDL_FRect strip = across ? SDL_FRect{lo, 0, len, 1} : SDL_FRect{0, lo, 1, len};
      f.meets = SDL_HasIntersectionF(&strip, &target);
      f.inside = f.at >= 0 && f.at + f.len <= size;
      const int a = std::max(f.at, shown_at), b = std::min(f.at + f.len, shown_at + shown_len);
      f.cut = a - f.at;
      f.cut_len = b - a;
    }
  }

  bool holds(const RenderState::Kept& e, int w, int h, const SDL_Rect& part) const {
    SDL_Rect in;
    return e.on_cpu && e.of == tex_ && e.sdl == t_ && e.stamp == tex_->stamp() &&
           SDL_RectEquals(&e.src, &src_) && e.to_w == w && e.to_h == h && e.filter == filter_ &&
           SDL_IntersectRect(&e.part, &part, &in) && SDL_RectEquals(&in, &part);
  }

  // A kept picture of the texels at w x h that holds the part (the last one found for that
  // size, while no copy went through scaled_copy), or null.
  RenderState::Kept* kept_for(int w, int h, const SDL_Rect& part) {
    for (const Size& z : sizes_) {
      if (z.w != w || z.h != h) continue;
      const SDL_Rect& p = z.kept->part;
      if (part.x >= p.x && part.y >= p.y && part.x + part.w <= p.x + p.w &&
          part.y + part.h <= p.y + p.h) {
        return z.kept;
      }
    }
    for (RenderState::Kept& e : s_.kept) {
      if (!holds(e, w, h, part)) continue;
      sizes_[next_] = Size{w, h, &e};
      next_ = (next_ + 1) % sizes_.size();
      return &e;
    }
    return nullptr;
  }

  RenderState& s_;
  Texture* tex_;
  SDL_Texture* t_;
  SDL_Rect src_;
  bool on_ = false, flushed_ = false;
  int filter_ = 0;
  int64_t back_area_ = 0;
  std::vector<FloorSpan> cols_, rows_;
  std::array<Size, 8> sizes_{};
  size_t next_ = 0;
};

// The floor's copies straight to scaled_copy, as render_geometry_plain and software_draw take
// them when every copy is an upright rectangle (a transform that neither turns nor mirrors, the
// texels upright, every edge where the target can hold it); false (nothing drawn) otherwise.
bool tiles_direct(Texture* tex, const RenderTiles& g) {
  RenderState& s = st();
  if ((s.look && !s.in_look) || !s.software || !tex) return false;
  SDL_Texture* t = tex->sdl();
  if (!t) return false;
  const Affine& m = s.transform;
  if (m.b != 0 || m.c != 0) return false;
  if (!(g.u0 <= g.u1 && g.v0 <= g.v1)) return false;
  const SDL_Rect src = texel_rect(*tex, SDL_FPoint{g.u0, g.v0}, SDL_FPoint{g.u1, g.v1});
  if (src.w <= 0 || src.h <= 0) return false;
  SDL_BlendMode mode;
  if (blend_path(mode) != BlendPath::Builtin) return false;
  // Each edge where render_geometry_plain puts it (the terms that the transform's zeros make
  // zero left out), each copy's left of its right and top above its bottom.
  auto place = [](const float* e, int count, double scale, double shift, std::vector<float>& out,
                  float& lo, float& hi) {
    out.resize(static_cast<size_t>(2 * count));
    for (int i = 0; i < 2 * count; ++i) {
      if (!std::isfinite(e[i])) return false;
      out[static_cast<size_t>(i)] = static_cast<float>(scale * e[i] + shift);
    }
    lo = out[0];
    hi = out[0];
    for (int i = 0; i < count; ++i) {
      const float a = out[static_cast<size_t>(2 * i)], b = out[static_cast<size_t>(2 * i + 1)];
      if (!std::isfinite(a) || !std::isfinite(b) || !(a < b)) return false;
      lo = std::min(lo, a);
      hi = std::max(hi, b);
    }
    return true;
  };
  float x0, x1, y0, y1;
  if (!place(g.xs, g.nx, m.a, m.tx, s.tile_xs, x0, x1) ||
      !place(g.ys, g.ny, m.d, m.ty, s.tile_ys, y0, y1)) {
    return false;
  }
  const std::vector<float>&xs = s.tile_xs, &ys = s.tile_ys;
  auto dst_of = [&](int i, int j) {
    const float l = xs[static_cast<size_t>(2 * i)], r = xs[static_cast<size_t>(2 * i + 1)];
    const float top = ys[static_cast<size_t>(2 * j)], b = ys[static_cast<size_t>(2 * j + 1)];
    return SDL_FRect{l, top, r - l, b - top};
  };
  if (s.target || s.keeper) note_drawn(x0, x1, y0, y1);
  QuadsFound& found = quads_found();
  if (s.clear_pending && !s.target) {
    // The clear waits for the first draw: not where the copies replace the pixels (as
    // replaced_pixels finds them).
    s.covered.clear();
    set_texture_state(tex, t, mode);
    found.ready = false;
    found.quads.clear();
    SDL_ScaleMode filter = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(t, &filter);
    const SDL_Rect whole{0, 0, render_target_width(), render_target_height()};
    SDL_Rect shown = whole;
    const bool any = mode == SDL_BLENDMODE_BLEND && g.a == 255 &&
                     (!s.clip || SDL_IntersectRect(&whole, &s.clip_rect, &shown));
    ReplacedBands last;
    for (int j = 0; any && j < g.ny; ++j) {
      for (int i = 0; i < g.nx; ++i) {
        add_replaced(tex, t, src, whole_pixels(dst_of(i, j)), filter != SDL_ScaleModeNearest, shown,
                     last, s.covered);
      }
    }
    finish_clear();
  }
  set_texture_state(tex, t, mode);
  found.ready = false;
  FloorRows rows(tex, t, src, mode, g, xs, ys);
  for (int j = 0; j < g.ny; ++j) {
    for (int i = 0; i < g.nx; ++i) {
      if (rows.write(i, j)) continue;
      SDL_SetTextureColorMod(t, g.r, g.g, g.b);
      SDL_SetTextureAlphaMod(t, g.a);
      scaled_copy(tex, t, src, dst_of(i, j), mode);
      rows.after_copy();
    }
  }
  if (s.target) s.target->touch();
  return true;
}
}  // namespace

void render_tiles(Texture* tex, const RenderTiles& g) {
  RenderState& s = st();
  if (!s.r || g.nx <= 0 || g.ny <= 0) return;
  if (tiles_direct(tex, g)) return;
  // Two triangles each, in rows.
  const size_t count = static_cast<size_t>(g.nx) * static_cast<size_t>(g.ny);
  std::vector<RenderVertex> verts;
  std::vector<int> idx;
  verts.reserve(count * 4);
  idx.reserve(count * 6);
  for (int j = 0; j < g.ny; ++j) {
    const float top = g.ys[2 * j], b = g.ys[2 * j + 1];
    for (int i = 0; i < g.nx; ++i) {
      const float l = g.xs[2 * i], r = g.xs[2 * i + 1];
      const auto base = static_cast<int>(verts.size());
      verts.push_back({l, top, g.r, g.g, g.b, g.a, g.u0, g.v0});
      verts.push_back({r, top, g.r, g.g, g.b, g.a, g.u1, g.v0});
      verts.push_back({r, b, g.r, g.g, g.b, g.a, g.u1, g.v1});
      verts.push_back({l, b, g.r, g.g, g.b, g.a, g.u0, g.v1});
      idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
  }
  render_geometry(tex, verts.data(), static_cast<int>(verts.size()), idx.data(),
                  static_cast<int>(idx.size()));
}

void render_clear(double colour, double alpha) {
  RenderState& s = st();
  if (!s.r) return;
  uint8_t r, g, b, a;
  render_colour_bytes(colour, alpha, r, g, b, a);
  SDL_SetRenderDrawColor(s.r, r, g, b, a);
  Texture* t = s.target;
  if (!t) {
    render_keep_all();
    // Every pixel of the back buffer goes: a clear before it is made or not at all.
    s.clear_pending = false;
    if (a == 255 && s.software && s.offscreen) {
      s.clear_pending = true;
      s.clear_colour = SDL_Color{r, g, b, a};
      s.covered.clear();
      return;
    }
  }
  const uint32_t pixel = (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | b;
  if (t && a == 0 && t->cleared_to() == pixel) {
    // Outside what was drawn the texels are this clear's already: only the drawn part is
    // cleared (the clip aside, as a clear is).
    if (!t->drawn_parts().empty()) {
      SDL_RenderSetClipRect(s.r, nullptr);
      SDL_SetRenderDrawBlendMode(s.r, SDL_BLENDMODE_NONE);
      for (const Texture::Part& p : t->drawn_parts()) {
        const SDL_Rect drawn{p.x, p.y, p.w, p.h};
        SDL_RenderFillRect(s.r, &drawn);
      }
      apply_clip();
    }
  } else {
    SDL_RenderClear(s.r);
  }
  if (t) {
    if (a == 0) {
      t->drawn_none();
      t->set_cleared(pixel);
    } else {
      t->drawn_all();
    }
    t->touch();
  }
}

void render_copy_stretched(Texture* src, int x, int y, int w, int h) {
  RenderState& s = st();
  if (!s.r || !src) return;
  SDL_Texture* t = src->sdl();
  if (!t) return;
  set_texture_state(src, t, SDL_BLENDMODE_NONE);
  SDL_Rect d{x, y, w, h};
  if (!s.target) {
    keep_under(x, y, w, h);
    finish_clear();
  }
  SDL_RenderCopy(s.r, t, nullptr, &d);
  if (s.target) {
    s.target->drawn_add(x, y, w, h);
    s.target->touch();
  }
}

SDL_Surface* render_read_backbuffer() {
  RenderState& s = st();
  if (!s.r) return nullptr;
  finish_clear();
  SDL_Texture* back = SDL_GetRenderTarget(s.r);
  SDL_SetRenderTarget(s.r, nullptr);
  SDL_Rect r{0, 0, render_backbuffer_width(), render_backbuffer_height()};
  SDL_Surface* out = read_target_rect(r);
  SDL_SetRenderTarget(s.r, back);
  apply_clip();
  return out;
}

uint32_t render_read_pixel(int x, int y) {
  RenderState& s = st();
  if (!s.r) return 0;
  Uint32 px = 0;
  if (!s.target) finish_clear();
  SDL_Rect r{x, y, 1, 1};
  SDL_RenderReadPixels(s.r, &r, kFormat, &px, 4);
  return px;
}

Value render_texture_value(Texture* t) { return Value::pointer(t); }

Texture* render_texture_from_value(const Value& v) noexcept {
  if (!v.is_ptr()) return nullptr;
  auto* t = static_cast<Texture*>(v.raw_pointer());
  return st().live.count(t) ? t : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Images

namespace {
void put_u32(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v >> 24));
  out.push_back(static_cast<uint8_t>(v >> 16));
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

void put_chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  put_u32(out, static_cast<uint32_t>(data.size()));
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  uLong crc = crc32(0L, Z_NULL, 0);
  crc = crc32(crc, out.data() + start, static_cast<uInt>(out.size() - start));
  put_u32(out, static_cast<uint32_t>(crc));
}
}  // namespace

std::vector<uint8_t> render_encode_png(SDL_Surface* surface) {
  std::vector<uint8_t> out;
  if (!surface) return out;
  SDL_Surface* s =
      surface->format->format == kFormat ? surface : SDL_ConvertSurfaceFormat(surface, kFormat, 0);
  if (!s) return out;
  const int w = s->w, h = s->h;
  // Each row as its difference from the row above ("up"), which a picture of flat areas and
  // horizontal gradients squeezes well at a fast compression level.
  const size_t stride = static_cast<size_t>(w) * 4 + 1;
  std::vector<uint8_t> raw(static_cast<size_t>(h) * stride);
  std::vector<uint8_t> prev(static_cast<size_t>(w) * 4, 0), cur(static_cast<size_t>(w) * 4);
  for (int y = 0; y < h; ++y) {
    auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    uint8_t* c = cur.data();
    for (int x = 0; x < w; ++x) {
      Uint32 p = row[x];
      c[4 * x] = static_cast<uint8_t>(p >> 16);
      c[4 * x + 1] = static_cast<uint8_t>(p >> 8);
      c[4 * x + 2] = static_cast<uint8_t>(p);
      c[4 * x + 3] = static_cast<uint8_t>(p >> 24);
    }
    uint8_t* out_row = raw.data() + static_cast<size_t>(y) * stride;
    out_row[0] = 2;  // up
    for (size_t i = 0; i < cur.size(); ++i) out_row[1 + i] = static_cast<uint8_t>(c[i] - prev[i]);
    prev.swap(cur);
  }
  if (s != surface) SDL_FreeSurface(s);
  uLongf zlen = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> z(zlen);
  if (compress2(z.data(), &zlen, raw.data(), static_cast<uLong>(raw.size()), 2) != Z_OK) {
    return {};
  }
  z.resize(zlen);
  static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  out.assign(sig, sig + 8);
  std::vector<uint8_t> ihdr;
  put_u32(ihdr, static_cast<uint32_t>(w));
  put_u32(ihdr, static_cast<uint32_t>(h));
  ihdr.push_back(8);  // bit depth
  ihdr.push_back(6);  // RGBA
  ihdr.push_back(0);
  ihdr.push_back(0);
  ihdr.push_back(0);
  put_chunk(out, "IHDR", ihdr);
  put_chunk(out, "IDAT", z);
  put_chunk(out, "IEND", {});
  return out;
}

SDL_Surface* render_load_image(const std::string& path) {
  SDL_Surface* img = IMG_Load(path.c_str());
  if (!img) return nullptr;
  SDL_Surface* out = SDL_ConvertSurfaceFormat(img, kFormat, 0);
  SDL_FreeSurface(img);
  if (out) SDL_SetSurfaceBlendMode(out, SDL_BLENDMODE_NONE);
  return out;
}

}  // namespace engine
