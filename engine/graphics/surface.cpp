#include "engine/graphics/surface.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/buffer.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/io/environment.h"
#include "engine/io/file.h"

namespace engine {

namespace {

struct SurfaceRec {
  int w = 1, h = 1;
  // The texture's size: the surface's own, but for an application surface larger than the
  // window, which is drawn into at no more than the window's pixels (it is shown scaled down to
  // them anyway), and for the surfaces made at its size then (fit_to_application).
  int tw = 1, th = 1;
  std::unique_ptr<Texture> tex;
  Texture* texture() {
    if (!tex) tex = std::make_unique<Texture>(tw, th, Texture::Kind::Target);
    return tex.get();
  }
  bool reduced() const { return tw != w || th != h; }
};

struct Level {
  int64_t id;  // -1: the back buffer
  Affine transform;
  int cx = 0, cy = 0, cw = -1, ch = 0;
};

struct Surfaces {
  std::map<int64_t, SurfaceRec> live;
  int64_t next = 1;
  bool app_enabled = true;
  Level base{-1, Affine{}, 0, 0, -1, 0};
  std::vector<Level> stack;
  bool listening = false;
  // Where the application surface's pixels are: in its texture; on the offscreen back buffer,
  // where the world is being drawn in its place; or on the back buffer still once the world is
  // done, the texture taking each part of them before the GUI draws over it.
  enum class AppPixels { InTexture, BeingDrawn, BeingKept };
  AppPixels app_pixels = AppPixels::InTexture;
  bool backbuffer_allowed = true;
};

Surfaces& ss() {
  static Surfaces* s = new Surfaces();  // lives as long as the program
  return *s;
}

void listen();

SurfaceRec* find(double id) {
  Surfaces& s = ss();
  if (!std::isfinite(id)) return nullptr;
  auto key = static_cast<int64_t>(id);
  if (key != id) return nullptr;
  if (key == 0 && !s.live.count(0)) {
    // The application surface is there from the start, at the window's size until resized.
    SurfaceRec& app = s.live[0];
    app.w = std::max(1, render_backbuffer_width());
    app.h = std::max(1, render_backbuffer_height());
    if (!render_active()) app.w = 1366, app.h = 768;
    app.tw = app.w;
    app.th = app.h;
    listen();
  }
  auto it = s.live.find(key);
  return it == s.live.end() ? nullptr : &it->second;
}

bool on_stack(int64_t id) {
  for (const Level& l : ss().stack) {
    if (l.id == id) return true;
  }
  return false;
}

void apply(const Level& l) {
  Texture* t = nullptr;
  SurfaceRec* r = l.id >= 0 ? find(static_cast<double>(l.id)) : nullptr;
  if (r && !(l.id == 0 && ss().app_pixels == Surfaces::AppPixels::BeingDrawn)) t = r->texture();
  render_set_target(t);
  if (!r || !r->reduced()) {
    render_set_transform(l.transform);
    render_set_clip(l.cx, l.cy, l.cw, l.ch);
    return;
  }
  // The surface's pixels onto its smaller texture.
  const double kx = static_cast<double>(r->tw) / r->w, ky = static_cast<double>(r->th) / r->h;
  render_set_transform(l.transform.then(Affine::scale(kx, ky)));
  if (l.cw < 0) {
    render_set_clip(0, 0, -1, 0);
    return;
  }
  const int x0 = static_cast<int>(std::floor(l.cx * kx)),
            y0 = static_cast<int>(std::floor(l.cy * ky));
  const int x1 = static_cast<int>(std::ceil((l.cx + l.cw) * kx)),
            y1 = static_cast<int>(std::ceil((l.cy + l.ch) * ky));
  render_set_clip(x0, y0, x1 - x0, y1 - y0);
}

// A surface the game makes at the application surface's size, while that one is drawn at the
// window's fewer pixels, is drawn at those same pixels: it is a layer of the screen, shown
// through the application surface at no more than the window's pixels either way. Decided when
// the surface is made or resized, so that its contents stay when the window changes later.
void fit_to_application(SurfaceRec& r) {
  r.tw = r.w;
  r.th = r.h;
  const auto it = ss().live.find(0);
  if (it == ss().live.end()) return;
  const SurfaceRec& app = it->second;
  if (&app != &r && app.reduced() && r.w == app.w && r.h == app.h) {
    r.tw = app.tw;
    r.th = app.th;
  }
}

// The application surface's texture at its own size, or at the window's where it is larger.
void fit_application_surface(SurfaceRec& app) {
  int tw = app.w, th = app.h;
  if (render_active()) {
    tw = std::min(tw, std::max(1, render_backbuffer_width()));
    th = std::min(th, std::max(1, render_backbuffer_height()));
  }
  if (tw == app.tw && th == app.th) return;
  app.tw = tw;
  app.th = th;
  if (app.tex) app.tex->resize(tw, th);
}

// The application surface's texture takes the pixels drawn for it on the back buffer, and what
// is drawn for it from now on goes into the texture.
void settle_application() {
  Surfaces& s = ss();
  const Surfaces::AppPixels was = s.app_pixels;
  s.app_pixels = Surfaces::AppPixels::InTexture;
  if (was == Surfaces::AppPixels::BeingKept) {
    render_keep_all();
    return;
  }
  if (was != Surfaces::AppPixels::BeingDrawn) return;
  SurfaceRec* app = find(application_surface);
  if (!app) return;
  Texture* t = app->texture();
  render_backbuffer_into(t);
  const Level& top = s.stack.empty() ? s.base : s.stack.back();
  if (top.id == 0 && render_target() == nullptr) render_set_target(t);
}

// A surface whose pixels are about to be read, drawn into or changed.
SurfaceRec* find_settled(double id) {
  if (id == application_surface) settle_application();
  return find(id);
}

void listen() {
  Surfaces& s = ss();
  if (s.listening) return;
  s.listening = true;
  render_on_device_lost([] { detail::surfaces_lose_all(); });
}

void draw_part(double surface, double left, double top, double width, double height, double x,
               double y, double xs, double ys, double rot, double colour, double alpha) {
  if (!render_active()) return;
  SurfaceRec* r = find_settled(surface);
  if (!r) return;
  double l = std::max(0.0, left), t = std::max(0.0, top);
  double rr = std::min<double>(r->w, left + width), b = std::min<double>(r->h, top + height);
  if (rr <= l || b <= t) return;
  double px[4] = {(l - left) * xs, (rr - left) * xs, (rr - left) * xs, (l - left) * xs};
  double py[4] = {(t - top) * ys, (t - top) * ys, (b - top) * ys, (b - top) * ys};
  double xy[8];
  double rad = rot * 3.14159265358979323846 / 180, cs = std::cos(rad), sn = std::sin(rad);
  for (int k = 0; k < 4; ++k) {
    xy[2 * k] = x + px[k] * cs + py[k] * sn;
    xy[2 * k + 1] = y - px[k] * sn + py[k] * cs;
  }
  const double cols[4] = {colour, colour, colour, colour};
  detail::draw_textured_quad(r->texture(), xy, l / r->w, t / r->h, rr / r->w, b / r->h, cols,
                             alpha);
}

// The surface's pixels at its own size.
SDL_Surface* pixels_of(double surface) {
  SurfaceRec* r = find_settled(surface);
  if (!r) return nullptr;
  SDL_Surface* p = r->texture()->read_pixels();
  if (!p || !r->reduced()) return p;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, r->w, r->h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (out) {
    SDL_SetSurfaceBlendMode(p, SDL_BLENDMODE_NONE);
    SDL_BlitScaled(p, nullptr, out, nullptr);
  }
  SDL_FreeSurface(p);
  return out;
}

}  // namespace

double surface_create(double w, double h, double) {
  Surfaces& s = ss();
  listen();
  int64_t id = s.next++;
  SurfaceRec& r = s.live[id];
  r.w = std::max(1, static_cast<int>(std::isfinite(w) ? w : 1));
  r.h = std::max(1, static_cast<int>(std::isfinite(h) ? h : 1));
  find(application_surface);
  fit_to_application(r);
  return static_cast<double>(id);
}

bool surface_exists(double surface) { return find(surface) != nullptr; }

void surface_free(double surface) {
  if (surface == application_surface) return;
  SurfaceRec* r = find(surface);
  if (!r) return;
  auto id = static_cast<int64_t>(surface);
  if (on_stack(id)) {
    show_debug_message(Value("surface_free :: surface " + std::to_string(id) +
                             " is a render target and is not freed"));
    return;
  }
  ss().live.erase(id);
}

void surface_resize(double surface, double w, double h) {
  SurfaceRec* r = find_settled(surface);
  if (!r) return;
  auto id = static_cast<int64_t>(surface);
  if (on_stack(id)) {
    show_debug_message(Value("surface_resize :: surface " + std::to_string(id) +
                             " is a render target and is not resized"));
    return;
  }
  int nw = std::max(1, static_cast<int>(std::isfinite(w) ? w : 1));
  int nh = std::max(1, static_cast<int>(std::isfinite(h) ? h : 1));
  if (nw == r->w && nh == r->h) return;
  bool is_base = ss().base.id == id && r->tex && render_target() == r->tex.get();
  r->w = nw;
  r->h = nh;
  r->tw = nw;
  r->th = nh;
  if (id != 0) fit_to_application(*r);
  if (r->tex) r->tex->resize(r->tw, r->th);
  if (id == 0) fit_application_surface(*r);
  if (is_base) apply(ss().base);
}

double surface_get_width(double surface) {
  SurfaceRec* r = find(surface);
  return r ? r->w : -1;
}

double surface_get_height(double surface) {
  SurfaceRec* r = find(surface);
  return r ? r->h : -1;
}

bool surface_set_target(double surface) {
  SurfaceRec* r = find_settled(surface);
  if (!r) return false;
  Level l{static_cast<int64_t>(surface), Affine{}, 0, 0, -1, 0};
  ss().stack.push_back(l);
  apply(l);
  return true;
}

bool surface_reset_target() {
  Surfaces& s = ss();
  if (s.stack.empty()) return false;
  s.stack.pop_back();
  apply(s.stack.empty() ? s.base : s.stack.back());
  return true;
}

double surface_get_target() {
  Surfaces& s = ss();
  if (!s.stack.empty()) return static_cast<double>(s.stack.back().id);
  return static_cast<double>(s.base.id);
}

Value surface_get_texture(double surface) {
  SurfaceRec* r = find_settled(surface);
  return r ? render_texture_value(r->texture()) : Value(-1);
}

void surface_depth_disable(bool) {}

void application_surface_enable(bool enable) { ss().app_enabled = enable; }
bool application_surface_is_enabled() { return ss().app_enabled; }

void draw_surface(double surface, double x, double y) {
  draw_surface_ext(surface, x, y, 1, 1, 0, c_white, draw_get_alpha());
}

void draw_surface_ext(double surface, double x, double y, double xscale, double yscale, double rot,
                      double colour, double alpha) {
  SurfaceRec* r = find(surface);
  if (!r) return;
  draw_part(surface, 0, 0, r->w, r->h, x, y, xscale, yscale, rot, colour, alpha);
}

void draw_surface_part(double surface, double left, double top, double width, double height,
                       double x, double y) {
  draw_part(surface, left, top, width, height, x, y, 1, 1, 0, c_white, draw_get_alpha());
}

void draw_surface_part_ext(double surface, double left, double top, double width, double height,
                           double x, double y, double xscale, double yscale, double colour,
                           double alpha) {
  draw_part(surface, left, top, width, height, x, y, xscale, yscale, 0, colour, alpha);
}

void draw_surface_stretched(double surface, double x, double y, double w, double h) {
  draw_surface_stretched_ext(surface, x, y, w, h, c_white, draw_get_alpha());
}

void draw_surface_stretched_ext(double surface, double x, double y, double w, double h,
                                double colour, double alpha) {
  SurfaceRec* r = find(surface);
  if (!r) return;
  draw_part(surface, 0, 0, r->w, r->h, x, y, w / r->w, h / r->h, 0, colour, alpha);
}

void surface_copy_part(double dest, double x, double y, double src, double xs, double ys, double ws,
                       double hs) {
  if (!render_active()) return;
  SurfaceRec* d = find_settled(dest);
  SurfaceRec* s = find_settled(src);
  if (!d || !s || dest == src) return;
  // Drawn with blending off into the destination's own pixels.
  Level l{static_cast<int64_t>(dest), Affine{}, 0, 0, -1, 0};
  Texture* keep_target = render_target();
  Affine keep_transform = render_transform();
  apply(l);
  bool blend = render_blend_enabled();
  render_set_blend_enabled(false);
  draw_part(src, xs, ys, ws, hs, x, y, 1, 1, 0, c_white, 1);
  render_set_blend_enabled(blend);
  render_set_target(keep_target);
  render_set_transform(keep_transform);
  Surfaces& st = ss();
  const Level& top = st.stack.empty() ? st.base : st.stack.back();
  render_set_clip(top.cx, top.cy, top.cw, top.ch);
}

void surface_copy(double dest, double x, double y, double src) {
  SurfaceRec* s = find(src);
  if (!s) return;
  surface_copy_part(dest, x, y, src, 0, 0, s->w, s->h);
}

double surface_getpixel_ext(double surface, double x, double y) {
  SurfaceRec* r = find(surface);
  if (!r || x < 0 || y < 0 || x >= r->w || y >= r->h || !render_active()) return 0;
  SDL_Surface* p = pixels_of(surface);
  if (!p) return 0;
  auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(p->pixels) +
                                          static_cast<int>(y) * p->pitch);
  uint32_t v = row[static_cast<int>(x)];
  SDL_FreeSurface(p);
  uint32_t a = v >> 24, rr = (v >> 16) & 0xFF, g = (v >> 8) & 0xFF, b = v & 0xFF;
  return static_cast<double>(rr | (g << 8) | (b << 16)) + static_cast<double>(a) * 16777216.0;
}

double surface_getpixel(double surface, double x, double y) {
  double v = surface_getpixel_ext(surface, x, y);
  return std::fmod(v, 16777216.0);
}

bool surface_save(double surface, StrArg fname) {
  SurfaceRec* r = find(surface);
  if (!r) return false;
  std::string why;
  auto path = file_resolve(fname.view(), true, &why);
  if (!path) {
    show_debug_message(Value("surface_save :: " + why));
    return false;
  }
  SDL_Surface* p = render_active() ? pixels_of(surface) : nullptr;
  if (!p) {
    p = SDL_CreateRGBSurfaceWithFormat(0, r->w, r->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!p) return false;
    SDL_FillRect(p, nullptr, 0);
  }
  std::vector<uint8_t> png = render_encode_png(p);
  SDL_FreeSurface(p);
  return !png.empty() && file_write_atomic(*path, png.data(), png.size());
}

void buffer_get_surface(double buffer, double surface, double offset) {
  SurfaceRec* r = find(surface);
  BufferObj* b = buffer_get(buffer);
  if (!r || !b || !(offset >= 0)) return;
  size_t off = static_cast<size_t>(offset);
  size_t need = static_cast<size_t>(r->w) * static_cast<size_t>(r->h) * 4;
  if (b->type == static_cast<int>(buffer_grow) && b->data.size() < off + need) {
    b->data.resize(off + need);
  }
  if (off >= b->data.size()) return;
  SDL_Surface* p = render_active() ? pixels_of(surface) : nullptr;
  size_t room = b->data.size() - off;
  uint8_t* out = b->data.data() + off;
  size_t n = 0;
  for (int y = 0; y < r->h; ++y) {
    for (int x = 0; x < r->w && n + 4 <= room; ++x, n += 4) {
      uint32_t v = 0;
      if (p) v = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(p->pixels) + y * p->pitch)[x];
      out[n] = static_cast<uint8_t>(v >> 16);
      out[n + 1] = static_cast<uint8_t>(v >> 8);
      out[n + 2] = static_cast<uint8_t>(v);
      out[n + 3] = static_cast<uint8_t>(v >> 24);
    }
  }
  if (p) SDL_FreeSurface(p);
}

void buffer_set_surface(double buffer, double surface, double offset) {
  SurfaceRec* r = find_settled(surface);
  BufferObj* b = buffer_get(buffer);
  if (!r || !b || !(offset >= 0) || !render_active()) return;
  size_t off = static_cast<size_t>(offset);
  if (off >= b->data.size()) return;
  SDL_Surface* img = SDL_CreateRGBSurfaceWithFormat(0, r->w, r->h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!img) return;
  SDL_FillRect(img, nullptr, 0);
  const uint8_t* in = b->data.data() + off;
  size_t room = b->data.size() - off, n = 0;
  for (int y = 0; y < r->h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(img->pixels) + y * img->pitch);
    for (int x = 0; x < r->w && n + 4 <= room; ++x, n += 4) {
      row[x] = (static_cast<uint32_t>(in[n + 3]) << 24) | (static_cast<uint32_t>(in[n]) << 16) |
               (static_cast<uint32_t>(in[n + 1]) << 8) | in[n + 2];
    }
  }
  // Copy the pixels in through a texture drawn with blending off.
  Texture src(r->w, r->h,
              [img]() { return SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_ARGB8888, 0); });
  Texture* keep_target = render_target();
  Affine keep_transform = render_transform();
  render_set_target(r->texture());
  render_set_transform(Affine{});
  render_set_clip(0, 0, -1, 0);
  render_copy_stretched(&src, 0, 0, r->tw, r->th);
  render_set_target(keep_target);
  render_set_transform(keep_transform);
  Surfaces& st = ss();
  const Level& top = st.stack.empty() ? st.base : st.stack.back();
  render_set_clip(top.cx, top.cy, top.cw, top.ch);
  SDL_FreeSurface(img);
}

namespace detail {

Texture* surface_texture(double surface) {
  SurfaceRec* r = find_settled(surface);
  return r ? r->texture() : nullptr;
}

void surface_set_base(double surface, const Affine& transform, int cx, int cy, int cw, int ch) {
  Surfaces& s = ss();
  s.stack.clear();
  s.base = Level{static_cast<int64_t>(surface), transform, cx, cy, cw, ch};
  apply(s.base);
}

size_t surface_stack_depth() { return ss().stack.size(); }

void surface_fit_application() {
  if (SurfaceRec* app = find(application_surface)) fit_application_surface(*app);
}

bool surface_begin_world() {
  Surfaces& s = ss();
  if (s.app_pixels == Surfaces::AppPixels::BeingKept) {
    // The last frame's pixels go: the world starts with a clear of every pixel.
    render_keep_backbuffer(nullptr);
    s.app_pixels = Surfaces::AppPixels::InTexture;
  }
  settle_application();
  SurfaceRec* app = find(application_surface);
  // The world's surface is copied over the back buffer whole, or the world is drawn there: its
  // alpha is the back buffer's, whichever of the two holds the world.
  render_set_alpha_unseen(app ? app->texture() : nullptr);
  // A surface larger than the back buffer has its texture at the back buffer's pixels, drawn
  // into through a scaling: the back buffer takes its place as well.
  if (!s.backbuffer_allowed || !app || !render_is_offscreen() ||
      app->tw != render_backbuffer_width() || app->th != render_backbuffer_height() ||
      !app->texture()->sdl()) {
    return false;
  }
  s.app_pixels = Surfaces::AppPixels::BeingDrawn;
  return true;
}

bool surface_end_world() {
  Surfaces& s = ss();
  if (s.app_pixels != Surfaces::AppPixels::BeingDrawn) return false;
  SurfaceRec* app = find(application_surface);
  if (app && render_keep_backbuffer(app->texture())) {
    s.app_pixels = Surfaces::AppPixels::BeingKept;
  } else {
    settle_application();
  }
  return true;
}

void surface_allow_backbuffer(bool allow) {
  settle_application();
  ss().backbuffer_allowed = allow;
}

void surfaces_lose_all() {
  Surfaces& s = ss();
  render_keep_backbuffer(nullptr);
  s.app_pixels = Surfaces::AppPixels::InTexture;
  for (auto it = s.live.begin(); it != s.live.end();) {
    if (it->first == 0) {
      if (it->second.tex) it->second.tex->release();
      ++it;
    } else {
      it = s.live.erase(it);
    }
  }
  s.stack.clear();
  if (s.base.id > 0) s.base = Level{-1, Affine{}, 0, 0, -1, 0};
}

void surfaces_reset() {
  Surfaces& s = ss();
  // The application surface too: it is made again, at the window's size, when next asked for.
  s.live.clear();
  s.stack.clear();
  s.base = Level{-1, Affine{}, 0, 0, -1, 0};
  s.app_enabled = true;
  render_keep_backbuffer(nullptr);
  s.app_pixels = Surfaces::AppPixels::InTexture;
  s.backbuffer_allowed = true;
  if (render_active()) apply(s.base);
}

}  // namespace detail

}  // namespace engine
