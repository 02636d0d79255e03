#pragma once
// The renderer: one SDL_Renderer that every drawing call goes through, its textures and render
// targets, the current transform from drawing coordinates to target pixels, and blending.
//
// Three ways to run:
// - no renderer (headless, the default): every drawing call returns at once; sizes, fonts and
//   asset facts still answer;
// - offscreen: a software renderer drawing into an in-memory surface that stands for the
//   window's back buffer (tests, headless runs that save pictures);
// - windowed: a renderer on an SDL window (platform_sdl.h opens it).
//
// Geometry is given in drawing coordinates (room or GUI pixels, or a surface's own pixels) and
// mapped to target pixels by the current affine transform. Colours are the engine's BGR integers
// with an alpha from 0 to 1.
//
// Blending follows the engine's factor pairs (Direct3D numbering, draw.h). Pairs that SDL's
// built-in modes reproduce for colour use them: normal (src alpha, inv src alpha) is SDL's blend,
// add (src alpha, one) its add, (dest colour, zero) its modulate. Any other pair uses a composed
// blend mode where the renderer accepts one, and otherwise (the software renderer) is composited
// exactly on the CPU: the geometry is drawn into a scratch target, read back and combined with
// the destination pixel by pixel with the pair's factors, for colour and alpha alike.
//
// Textures are numbered handles only inside the engine: a Texture lives as long as its owner (a
// sprite frame, a surface, a font's glyph page) and is known to the game as a pointer value that
// render_texture_from_value() checks against the live textures.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/value.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

// One vertex, laid out as SDL_Vertex: position, colour (RGBA bytes), texture coordinate (0..1).
struct RenderVertex {
  float x, y;
  uint8_t r, g, b, a;
  float u, v;
};

// x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  void apply(double x, double y, double& ox, double& oy) const {
    ox = a * x + c * y + tx;
    oy = b * x + d * y + ty;
  }
  Affine then(const Affine& o) const;  // this first, then o
  Affine inverse() const;
  static Affine translate(double x, double y) { return Affine{1, 0, 0, 1, x, y}; }
  static Affine scale(double sx, double sy) { return Affine{sx, 0, 0, sy, 0, 0}; }
  static Affine rotate_degrees(double deg);  // counter-clockwise on a y-down screen
};

// A texture and what it takes to rebuild it. Owned by its user; the renderer keeps a list of the
// live ones so that handles given to the game can be checked and device losses handled.
class Texture {
 public:
  // A texture whose pixels come from `source` (called on first use and after a device loss).
  Texture(int width, int height, std::function<SDL_Surface*()> source);
  // A render target, or a glyph page: a target that starts transparent and takes its pixels
  // rectangle by rectangle through upload(), holding white pixels whose alpha is the picture
  // (so it is its own mask). No copy of a page stays on the CPU: when its SDL texture is made
  // anew (after a device loss or a new renderer) the contents are gone, which losses() tells.
  enum class Kind { Target, Page };
  Texture(int width, int height, Kind kind);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const noexcept { return w_; }
  int height() const noexcept { return h_; }
  bool is_target() const noexcept { return target_; }
  // Creates the SDL texture when needed; nullptr without a renderer.
  SDL_Texture* sdl();
  // The texture's alpha as solid white (the look shaders draw with), rebuilt when the contents
  // changed since it was made.
  SDL_Texture* mask();
  // A copy of the texture's pixels (ARGB8888), or nullptr. The caller frees it.
  SDL_Surface* read_pixels();
  // Forgets the SDL textures (device loss); a target's contents are lost.
  void release();
  // The contents changed (a target drawn into, a page updated).
  void touch() noexcept { ++stamp_; }
  uint64_t stamp() const noexcept { return stamp_; }
  // How many times its SDL texture (and with it a target's contents) has been dropped.
  uint64_t losses() const noexcept { return losses_; }
  // Pages: puts an ARGB8888 picture at (x, y); false without a renderer.
  bool upload(int x, int y, SDL_Surface* pixels);
  // Drops the SDL textures and sets a new size (targets only: the contents go).
  void resize(int width, int height);
  // Linear or nearest filtering; -1 follows the draw state's texture filter.
  int filter = -1;
  // Targets: a rectangle of texels outside which every texel is transparent (what has been
  // drawn since the last transparent clear), or false when none has been drawn.
  bool drawn_bounds(int& x, int& y, int& w, int& h) const noexcept;
  // The same in up to kDrawnParts rectangles that do not overlap: outside them every texel is
  // transparent.
  struct Part {
    int x, y, w, h;
  };
  static constexpr size_t kDrawnParts = 32;
  const std::vector<Part>& drawn_parts() const noexcept { return parts_; }
  // Widens it by a rectangle of texels drawn into, cut to the texture.
  void drawn_add(int x, int y, int w, int h);
  // All transparent (a new target, a transparent clear, lost contents), or all drawn.
  void drawn_none() noexcept {
    drawn_w_ = 0;
    parts_.clear();
  }
  void drawn_all() { drawn_add(0, 0, w_, h_); }
  // Targets: the pixel (ARGB) of every texel outside the drawn rectangle, as the last
  // transparent clear (or the making of the texture) left it.
  uint32_t cleared_to() const noexcept { return cleared_; }
  void set_cleared(uint32_t pixel) noexcept { cleared_ = pixel; }
  // Textures made from pixels, once made: every texel's alpha is 255 (opaque), or 0 or 255
  // (binary). False for targets and before the SDL texture is made.
  bool alpha_opaque() const noexcept { return alpha_ == 2; }
  bool alpha_binary() const noexcept { return alpha_ >= 1; }

 private:
  friend struct RenderAccess;
  int w_, h_;
  bool target_ = false;
  bool page_ = false;
  std::function<SDL_Surface*()> source_;
  SDL_Texture* tex_ = nullptr;
  SDL_Texture* mask_ = nullptr;
  uint64_t losses_ = 0;
  uint64_t stamp_ = 1;
  uint64_t mask_stamp_ = 0;
  int last_blend_ = -1;
  int last_scale_ = -1;
  int drawn_x_ = 0, drawn_y_ = 0, drawn_w_ = 0, drawn_h_ = 0;
  std::vector<Part> parts_;
  uint32_t cleared_ = 0;
  int alpha_ = 0;  // 2 opaque, 1 binary, 0 any
};

// --- The renderer --------------------------------------------------------------------------

// Opens the software renderer on an in-memory back buffer of that size. Replaces any renderer.
bool render_open_offscreen(int width, int height);
// Opens a renderer on a window (accelerated when possible, else software), its presents waiting
// for the display's refresh where the renderer can. Software draws for the window as offscreen,
// into an in-memory back buffer at the window's pixels, which each present shows in the window.
bool render_open_window(SDL_Window* window);
// A window's in-memory back buffer takes the window's size in pixels when that has changed (its
// contents and textures go, as with render_resize_offscreen).
void render_fit_window();
// Closes the renderer; every texture forgets its SDL side.
void render_close();
bool render_active() noexcept;
bool render_is_software() noexcept;
SDL_Renderer* render_sdl() noexcept;
// The back buffer's size in pixels (the window's drawable size, or the offscreen surface's).
int render_backbuffer_width() noexcept;
int render_backbuffer_height() noexcept;
// Offscreen only: a new back buffer of that size (its contents go).
void render_resize_offscreen(int width, int height);
// Whether the back buffer is an in-memory one (offscreen, or software shown in a window).
bool render_is_offscreen() noexcept;
// Offscreen only: every pixel of the back buffer into a render target of its size, as a copy with
// blending off gives them (once what was drawn before has been drawn); false, nothing done, when
// the sizes differ or there is no offscreen back buffer.
bool render_backbuffer_into(Texture* target);
// Offscreen only: `keeper` (a render target of the back buffer's size) is to hold the back
// buffer's pixels as they are now. They are copied into it in pieces, each just before something
// is drawn over it, until render_keep_all copies the rest; nullptr stops, dropping the rest.
// False, nothing kept, when the keeper cannot be.
bool render_keep_backbuffer(Texture* keeper);
void render_keep_all();
// The world's surface, which holds the back buffer's pixels when the world is drawn there: on it,
// as on the back buffer, adding and multiplying take SDL's quick modes (the pair's colour, the
// target's alpha kept), so that it holds the same pixels wherever the world was drawn. Every
// other surface takes the pair's alpha as well. nullptr: there is none.
void render_set_alpha_unseen(const Texture* target);
// Shows the back buffer (windowed).
void render_present();
// Every texture loses its SDL side, as after a lost device; targets lose their contents. The
// listeners run afterwards (surfaces mark themselves lost).
void render_device_lost();
void render_on_device_lost(std::function<void()> listener);

// --- Target and transform --------------------------------------------------------------------

// Draws into the texture (a render target), or into the back buffer for nullptr.
void render_set_target(Texture* target);
Texture* render_target() noexcept;
int render_target_width() noexcept;
int render_target_height() noexcept;
void render_set_transform(const Affine& m);
const Affine& render_transform() noexcept;
// Clips drawing to a rectangle of target pixels; w < 0 removes the clip.
void render_set_clip(int x, int y, int w, int h);
// Whether a clip is set, and if so its rectangle.
bool render_get_clip(int& x, int& y, int& w, int& h) noexcept;

// --- Blending and state ----------------------------------------------------------------------

// The factor pair (draw.h numbering) for colour and alpha alike.
void render_set_blend(int src, int dst);
void render_get_blend(int& src, int& dst) noexcept;
// Disables blending altogether (the source replaces the destination), for copies.
void render_set_blend_enabled(bool enabled);
bool render_blend_enabled() noexcept;
// Linear filtering of textures drawn scaled.
void render_set_filter(bool linear);
bool render_filter() noexcept;

// A draw that goes through a shader look instead of being drawn plainly (shader.h sets it).
using RenderLook =
    std::function<void(Texture* tex, const RenderVertex* v, int n, const int* idx, int ni)>;
void render_set_look(RenderLook look);
bool render_has_look() noexcept;

// --- Drawing -----------------------------------------------------------------------------------

// Draws triangles (idx may be nullptr: consecutive triples) in drawing coordinates, with the
// texture (nullptr: untextured), through the current look, blending and transform.
void render_geometry(Texture* tex, const RenderVertex* v, int n, const int* idx, int ni);
// The same without the look (what looks themselves draw with); `use_mask` draws the texture's
// mask in place of its colours.
void render_geometry_plain(Texture* tex, const RenderVertex* v, int n, const int* idx, int ni,
                           bool use_mask = false);
// A floor of copies of a texture in drawing coordinates: `nx` columns whose left and right edges
// are xs[2i] and xs[2i + 1], `ny` rows whose top and bottom are ys[2j] and ys[2j + 1], each copy
// of one colour taking the texels from (u0, v0) to (u1, v1). Drawn as render_geometry draws the
// same copies given as two triangles each (corners top left, top right, bottom right, bottom
// left), row by row, with the same pixels.
struct RenderTiles {
  const float* xs = nullptr;
  int nx = 0;
  const float* ys = nullptr;
  int ny = 0;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  uint8_t r = 255, g = 255, b = 255, a = 255;
};
void render_tiles(Texture* tex, const RenderTiles& tiles);
// Fills the whole target (ignoring the clip and the transform) with a colour and alpha.
void render_clear(double colour, double alpha);
// Copies a texture onto the target at a pixel rectangle with blending off (application surface).
void render_copy_stretched(Texture* src, int x, int y, int w, int h);

// --- Reading back ------------------------------------------------------------------------------

// The back buffer's pixels (ARGB8888), whatever the current target; nullptr without a renderer.
SDL_Surface* render_read_backbuffer();
// One pixel of the current target as 0xAARRGGBB (tests).
uint32_t render_read_pixel(int x, int y);

// --- Textures known to the game ------------------------------------------------------------------

Value render_texture_value(Texture* t);
// The live texture behind a pointer value, or nullptr.
Texture* render_texture_from_value(const Value& v) noexcept;

// Colour helpers shared by the drawing units: BGR integer and alpha to RGBA bytes.
inline void render_colour_bytes(double colour, double alpha, uint8_t& r, uint8_t& g, uint8_t& b,
                                uint8_t& a) {
  int64_t c = static_cast<int64_t>(colour);
  r = static_cast<uint8_t>(c & 0xFF);
  g = static_cast<uint8_t>((c >> 8) & 0xFF);
  b = static_cast<uint8_t>((c >> 16) & 0xFF);
  double al = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha);
  a = static_cast<uint8_t>(al * 255 + 0.5);
}

// Encodes an ARGB8888 surface as a PNG file image (zlib, each row filtered by the one above).
std::vector<uint8_t> render_encode_png(SDL_Surface* surface);
// Decodes an image file (PNG and what SDL2_image reads) into an ARGB8888 surface, or nullptr.
SDL_Surface* render_load_image(const std::string& path);

}  // namespace engine
