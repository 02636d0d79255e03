/*
 * Holds the window, GUI, camera and view state in one shared Display, and turns it into the
 * transforms that each frame is drawn with. Setters record their value and pass it to the SDL
 * window when there is one; without a window the recorded values, or the offscreen back buffer,
 * answer instead. Cameras are kept by id and view ports by room, and world_mapping joins them into
 * one room-to-target transform used both for drawing and for turning window positions into room
 * positions. A frame runs display_frame_world, then display_frame_gui, then display_frame_end, and
 * each of them does nothing while rendering is inactive.
 */
#include "engine/graphics/display.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "engine/core/array.h"
#include "engine/graphics/render.h"
#include "engine/graphics/surface.h"
#include "engine/io/environment.h"
#include "engine/io/file.h"
#include "engine/world/room.h"

namespace engine {

namespace {

// x, y, w and h are the part of the room the camera sees, in room units, and angle turns it about
// its centre. world_mapping reads only these five.
struct Camera {
  double x = 0, y = 0, w = 0, h = 0, angle = 0;
  Value object = Value(-1);
  double xspeed = -1, yspeed = -1, xborder = 0, yborder = 0;
};

// The area of the target that a view fills. A camera of -1 matches no camera, and a width or
// height of 0 or less stands for the target's own size.
struct Port {
  bool visible = false;
  double camera = -1;
  double x = 0, y = 0, w = 0, h = 0;
};

// The ports take effect only while enabled is true; otherwise world_mapping stretches the whole
// room over the target.
struct RoomViews {
  bool enabled = false;
  std::array<Port, 8> ports{};
};

struct Display {
  SDL_Window* window = nullptr;
  // The virtual window (headless) and what the real one was last set to.
  int win_w = 1366, win_h = 768;
  int win_x = 277, win_y = 156;
  bool fullscreen = false;
  bool border = true;
  bool focus = true;
  double cursor = cr_default;
  double mouse_x = 0, mouse_y = 0;
  std::string caption = "Skirmada";
  double gui_w = 0, gui_h = 0;  // 0: not set
  std::map<int64_t, Camera> cameras;
  double next_camera = 0;
  std::map<int64_t, RoomViews> rooms;  // by room index; -1 stands for "no room"
};

Display& ds() {
  static Display* d = new Display();  // lives as long as the program
  return *d;
}

// An unknown room gives -2, since -1 is already the map key for "no room". Callers therefore
// reject anything below -1.
int64_t room_index_of(const Value& r) {
  if (!room_exists(r)) return -2;
  return static_cast<int64_t>(r.number());
}

// The map makes a default entry on first use, so there is always something to return. Adding other
// rooms later does not move it, but display_reset destroys it.
RoomViews& current_views() {
  Value r = room();
  int64_t i = room_exists(r) ? static_cast<int64_t>(r.number()) : -1;
  return ds().rooms[i];
}

// The test is written as a negated range so that NaN fails it too. A fraction is cut off, so view
// 2.7 means port 2.
Port* port_of(double view) {
  if (!(view >= 0 && view < 8)) return nullptr;
  return &current_views().ports[static_cast<size_t>(view)];
}

// The id must match exactly: 1.5 truncates to key 1, which differs from 1.5, so the result is
// null. NaN and infinity are turned away first because converting them to an integer is undefined.
// The pointer holds until that camera is erased or the display is reset.
Camera* camera_of(double camera) {
  if (!std::isfinite(camera)) return nullptr;
  auto it = ds().cameras.find(static_cast<int64_t>(camera));
  return it == ds().cameras.end() || static_cast<double>(it->first) != camera ? nullptr
                                                                              : &it->second;
}

bool windowed() { return ds().window != nullptr; }

// The window's size in pixels: the real window's, the offscreen back buffer's, or the virtual.
int win_width() {
  if (windowed()) {
    int w, h;
    SDL_GetWindowSize(ds().window, &w, &h);
    return w;
  }
  if (render_active()) return render_backbuffer_width();
  return ds().win_w;
}

int win_height() {
  if (windowed()) {
    int w, h;
    SDL_GetWindowSize(ds().window, &w, &h);
    return h;
  }
  if (render_active()) return render_backbuffer_height();
  return ds().win_h;
}

// Where room coordinates land in a target of tw x th pixels, and the clip of the view's port.
Affine world_mapping(double tw, double th, SDL_Rect& clip, bool& clipped) {
  // Only port 0 is consulted. The view path needs views enabled, a visible port and an existing
  // camera of non-zero size, which also keeps the divisions by the camera's size valid.
  RoomViews& v = current_views();
  const Port& p = v.ports[0];
  Camera* cam = camera_of(p.camera);
  clipped = false;
  if (v.enabled && p.visible && cam && cam->w != 0 && cam->h != 0) {
    double pw = p.w > 0 ? p.w : tw, ph = p.h > 0 ? p.h : th;
    // The port's right and bottom edges define a space that is stretched to the target. A port at
    // x 100 and 400 wide on a target 1000 wide gives a space of 500 and a scale of 2, so the clip
    // starts at 200 and is 800 wide.
    double space_w = p.x + pw, space_h = p.y + ph;
    double sx = tw / space_w, sy = th / space_h;
    // Room -> view (turned about its centre) -> port -> target.
    double cx = cam->x + cam->w / 2, cy = cam->y + cam->h / 2;
    // The steps apply in the order written. With a camera at x 100 and 400 wide, no angle, and a
    // port at 0 that is 800 wide on an 800 wide target, room x 300 becomes 0, then 200, then 400,
    // the middle of the target.
    Affine m = Affine::translate(-cx, -cy);
    // The room turns opposite to the camera. This must happen while the view's centre is at the
    // origin, or the picture would swing around a corner.
    if (cam->angle != 0) m = m.then(Affine::rotate_degrees(-cam->angle));
    m = m.then(Affine::translate(cam->w / 2, cam->h / 2))
            .then(Affine::scale(pw / cam->w, ph / cam->h))
            .then(Affine::translate(p.x, p.y))
            .then(Affine::scale(sx, sy));
    clip =
        SDL_Rect{static_cast<int>(std::lround(p.x * sx)), static_cast<int>(std::lround(p.y * sy)),
                 static_cast<int>(std::lround(pw * sx)), static_cast<int>(std::lround(ph * sy))};
    clipped = true;
    return m;
  }
  // Without a usable view the whole room fills the target, each axis scaled on its own. clip is
  // left unwritten here, so a caller may use it only when clipped is true or when it has set it
  // beforehand.
  double rw = room_width(), rh = room_height();
  if (rw <= 0 || rh <= 0) return Affine{};
  return Affine::scale(tw / rw, th / rh);
}

// A size set by display_set_gui_size wins, then the application surface's, then the window's.
// Width and height are decided separately, so one may be set while the other follows the surface.
double gui_w() {
  Display& d = ds();
  if (d.gui_w > 0) return d.gui_w;
  return application_surface_is_enabled() ? surface_get_width(application_surface) : win_width();
}

double gui_h() {
  Display& d = ds();
  if (d.gui_h > 0) return d.gui_h;
  return application_surface_is_enabled() ? surface_get_height(application_surface) : win_height();
}

// Any cursor other than cr_none just shows the pointer; its shape is not changed here.
void apply_cursor() {
  if (!windowed()) return;
  SDL_ShowCursor(ds().cursor == cr_none ? SDL_DISABLE : SDL_ENABLE);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Window

void window_set_size(double w, double h) {
  // Fractions are cut off and the result is held to at least 1, so a width of 0.5 or -20 becomes
  // 1.
  int iw = std::max(1, static_cast<int>(w)), ih = std::max(1, static_cast<int>(h));
  Display& d = ds();
  d.win_w = iw;
  d.win_h = ih;
  if (windowed()) {
    SDL_SetWindowSize(d.window, iw, ih);
  } else if (render_active()) {
    // Without a window the back buffer plays its part: win_width and win_height report the
    // buffer's size while rendering is active, so it has to be resized along with the recorded
    // values.
    render_resize_offscreen(iw, ih);
  }
}

double window_get_width() { return win_width(); }
double window_get_height() { return win_height(); }

void window_set_position(double x, double y) {
  Display& d = ds();
  d.win_x = static_cast<int>(x);
  d.win_y = static_cast<int>(y);
  if (windowed()) SDL_SetWindowPosition(d.window, d.win_x, d.win_y);
}

double window_get_x() {
  // A real window is asked each time because the user can move it, which leaves the recorded
  // position out of date.
  if (windowed()) {
    int x, y;
    SDL_GetWindowPosition(ds().window, &x, &y);
    return x;
  }
  return ds().win_x;
}

double window_get_y() {
  if (windowed()) {
    int x, y;
    SDL_GetWindowPosition(ds().window, &x, &y);
    return y;
  }
  return ds().win_y;
}

void window_set_fullscreen(bool full) {
  Display& d = ds();
  d.fullscreen = full;
  // The desktop variant covers the screen at its current resolution and does not switch the
  // display mode.
  if (windowed()) SDL_SetWindowFullscreen(d.window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool window_get_fullscreen() {
  // SDL's desktop fullscreen flag includes the plain fullscreen bit, so this test holds for both
  // kinds.
  if (windowed()) return (SDL_GetWindowFlags(ds().window) & SDL_WINDOW_FULLSCREEN) != 0;
  return ds().fullscreen;
}

void window_set_showborder(bool show) {
  Display& d = ds();
  d.border = show;
  if (windowed()) SDL_SetWindowBordered(d.window, show ? SDL_TRUE : SDL_FALSE);
}

bool window_get_showborder() {
  if (windowed()) return (SDL_GetWindowFlags(ds().window) & SDL_WINDOW_BORDERLESS) == 0;
  return ds().border;
}

// Reads the recorded flag, which display_set_window and display_window_focus keep up to date. It
// is true when there is no window.
bool window_has_focus() { return ds().focus; }

void window_set_cursor(double cursor) {
  ds().cursor = cursor;
  apply_cursor();
}

double window_get_cursor() { return ds().cursor; }

void window_mouse_set(double x, double y) {
  Display& d = ds();
  d.mouse_x = x;
  d.mouse_y = y;
  if (windowed()) SDL_WarpMouseInWindow(d.window, static_cast<int>(x), static_cast<int>(y));
}

double window_mouse_get_x() { return ds().mouse_x; }
double window_mouse_get_y() { return ds().mouse_y; }

// A null pointer value when there is no window.
Value window_handle() { return Value::pointer(ds().window); }

void window_set_caption(StrArg caption) {
  Display& d = ds();
  // The text is copied because the argument is only a view for the length of the call, and
  // display_set_window needs it again for a window attached later.
  d.caption = std::string(caption.view());
  if (windowed()) SDL_SetWindowTitle(d.window, d.caption.c_str());
}

std::string window_get_caption() { return ds().caption; }

// ---------------------------------------------------------------------------------------------
// Display and GUI

double display_get_width() {
  SDL_DisplayMode m;
  // windowed() comes first so that SDL is never asked about a null window, and m is read only
  // after SDL reports success. Otherwise a fixed size is given.
  if (windowed() && SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(ds().window), &m) == 0) {
    return m.w;
  }
  return 1920;
}

double display_get_height() {
  SDL_DisplayMode m;
  if (windowed() && SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(ds().window), &m) == 0) {
    return m.h;
  }
  return 1080;
}

double display_get_frequency() {
  SDL_DisplayMode m;
  // SDL reports a rate of 0 when it does not know it, which leads to the fallback of 60 as well.
  if (windowed() && SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(ds().window), &m) == 0 &&
      m.refresh_rate > 0) {
    return m.refresh_rate;
  }
  return 60;
}

// Zero, a negative size or NaN clears that axis, and the GUI then follows the application surface
// or the window again.
void display_set_gui_size(double w, double h) {
  Display& d = ds();
  d.gui_w = w > 0 ? w : 0;
  d.gui_h = h > 0 ? h : 0;
}

double display_get_gui_width() { return gui_w(); }
double display_get_gui_height() { return gui_h(); }

void display_mouse_set(double x, double y) {
  if (windowed()) {
    SDL_WarpMouseGlobal(static_cast<int>(x), static_cast<int>(y));
  } else {
    Display& d = ds();
    // Display coordinates become window coordinates by taking off the virtual window's position:
    // with the default x of 277, display x 300 is stored as 23.
    d.mouse_x = x - d.win_x;
    d.mouse_y = y - d.win_y;
  }
}

// ---------------------------------------------------------------------------------------------
// Cameras

double camera_create() {
  Display& d = ds();
  // The counter only goes up, so the id of a destroyed camera is not handed out again until
  // display_reset starts over from 0.
  double id = d.next_camera++;
  d.cameras[static_cast<int64_t>(id)] = Camera{};
  return id;
}

double camera_create_view(double room_x, double room_y, double width, double height, double angle,
                          const Value& object, double x_speed, double y_speed, double x_border,
                          double y_border) {
  double id = camera_create();
  // Dereferencing is valid because the camera was added on the line before.
  Camera& c = *camera_of(id);
  c.x = room_x;
  c.y = room_y;
  c.w = width;
  c.h = height;
  c.angle = angle;
  c.object = object;
  c.xspeed = x_speed;
  c.yspeed = y_speed;
  c.xborder = x_border;
  c.yborder = y_border;
  return id;
}

// Ports that name the camera keep its id. If port 0 does, world_mapping finds no camera and goes
// back to showing the whole room.
void camera_destroy(double camera) {
  if (camera_of(camera)) ds().cameras.erase(static_cast<int64_t>(camera));
}

bool camera_exists(double camera) { return camera_of(camera) != nullptr; }

// An unknown camera reads as -1, which a position or angle can also be; camera_exists tells the
// two apart.
#define CAMERA_GET(fn, field)      \
  double fn(double camera) {       \
    Camera* c = camera_of(camera); \
    return c ? c->field : -1;      \
  }
CAMERA_GET(camera_get_view_x, x)
CAMERA_GET(camera_get_view_y, y)
CAMERA_GET(camera_get_view_width, w)
CAMERA_GET(camera_get_view_height, h)
CAMERA_GET(camera_get_view_angle, angle)
#undef CAMERA_GET

void camera_set_view_pos(double camera, double x, double y) {
  // An unknown camera is ignored without an error, as in the other camera setters.
  if (Camera* c = camera_of(camera)) {
    c->x = x;
    c->y = y;
  }
}

void camera_set_view_size(double camera, double w, double h) {
  if (Camera* c = camera_of(camera)) {
    c->w = w;
    c->h = h;
  }
}

void camera_set_view_angle(double camera, double angle) {
  if (Camera* c = camera_of(camera)) c->angle = angle;
}

// ---------------------------------------------------------------------------------------------
// Views

double room_get_camera(const Value& room, double view) {
  // Works on the room given, whether or not it is the current one, so its views can be prepared
  // before it is entered. Asking about a valid room also makes its default entry.
  int64_t r = room_index_of(room);
  if (r < -1 || !(view >= 0 && view < 8)) return -1;
  return ds().rooms[r].ports[static_cast<size_t>(view)].camera;
}

void room_set_camera(const Value& room, double view, double camera) {
  int64_t r = room_index_of(room);
  if (r < -1 || !(view >= 0 && view < 8)) return;
  ds().rooms[r].ports[static_cast<size_t>(view)].camera = camera;
}

void room_set_viewport(const Value& room, double view, bool visible, double x, double y, double w,
                       double h) {
  int64_t r = room_index_of(room);
  if (r < -1 || !(view >= 0 && view < 8)) return;
  RoomViews& v = ds().rooms[r];
  Port& p = v.ports[static_cast<size_t>(view)];
  // Hiding a port here leaves the room's enabled flag as it was; only room_set_view_enabled or
  // view_set_enabled turns it off.
  p.visible = visible;
  p.x = x;
  p.y = y;
  p.w = w;
  p.h = h;
  // A room with a visible viewport draws through its views.
  if (visible) v.enabled = true;
}

Value room_get_viewport(const Value& room, double view) {
  int64_t r = room_index_of(room);
  // An unknown room or a view outside 0 to 7 gives an empty array, so check the length before
  // reading the five elements.
  if (r < -1 || !(view >= 0 && view < 8)) return array_of({});
  const Port& p = ds().rooms[r].ports[static_cast<size_t>(view)];
  return array_of({Value(p.visible), Value(p.x), Value(p.y), Value(p.w), Value(p.h)});
}

void room_set_view_enabled(const Value& room, bool enabled) {
  int64_t r = room_index_of(room);
  if (r >= -1) ds().rooms[r].enabled = enabled;
}

double view_get_camera(double view) {
  // The view_ functions act on the current room's ports, so the same view number means another
  // port after a room change.
  Port* p = port_of(view);
  return p ? p->camera : -1;
}

void view_set_camera(double view, double camera) {
  if (Port* p = port_of(view)) p->camera = camera;
}

bool view_get_visible(double view) {
  Port* p = port_of(view);
  return p && p->visible;
}

void view_set_visible(double view, bool visible) {
  // Unlike room_set_viewport, this does not enable the room's views. A port shown this way is
  // drawn through only once view_set_enabled or room_set_view_enabled has turned them on.
  if (Port* p = port_of(view)) p->visible = visible;
}

// An invalid view gives -1 here and in the three getters that follow, and the matching setters
// ignore it.
double view_get_xport(double view) { return port_of(view) ? port_of(view)->x : -1; }
double view_get_yport(double view) { return port_of(view) ? port_of(view)->y : -1; }
double view_get_wport(double view) { return port_of(view) ? port_of(view)->w : -1; }
double view_get_hport(double view) { return port_of(view) ? port_of(view)->h : -1; }
void view_set_xport(double view, double v) {
  if (Port* p = port_of(view)) p->x = v;
}
void view_set_yport(double view, double v) {
  if (Port* p = port_of(view)) p->y = v;
}
void view_set_wport(double view, double v) {
  if (Port* p = port_of(view)) p->w = v;
}
void view_set_hport(double view, double v) {
  if (Port* p = port_of(view)) p->h = v;
}
bool view_get_enabled() { return current_views().enabled; }
void view_set_enabled(bool enabled) { current_views().enabled = enabled; }

// A slot holds just a view number and a field, and looks the port up on every read, so it follows
// the current room.
ViewPortArray::Slot::operator double() const {
  switch (f_) {
    case detail::PortField::X:
      return view_get_xport(i_);
    case detail::PortField::Y:
      return view_get_yport(i_);
    case detail::PortField::W:
      return view_get_wport(i_);
    default:
      return view_get_hport(i_);
  }
}

// The assignment is const because it changes the port and not the slot.
const ViewPortArray::Slot& ViewPortArray::Slot::operator=(double v) const {
  switch (f_) {
    case detail::PortField::X:
      view_set_xport(i_, v);
      break;
    case detail::PortField::Y:
      view_set_yport(i_, v);
      break;
    case detail::PortField::W:
      view_set_wport(i_, v);
      break;
    default:
      view_set_hport(i_, v);
      break;
  }
  return *this;
}

// ---------------------------------------------------------------------------------------------
// Conversions

void display_window_to_gui(double wx, double wy, double& gx, double& gy) {
  // The position is scaled by the ratio of the sizes: in a window 1000 wide with a GUI 500 wide, x
  // 250 becomes 125. A window size of 0 passes the position through and avoids dividing by zero.
  double w = win_width(), h = win_height();
  gx = w > 0 ? wx * gui_w() / w : wx;
  gy = h > 0 ? wy * gui_h() / h : wy;
}

void display_window_to_room(double wx, double wy, double& rx, double& ry) {
  // Window pixels to the world's target, then back through the world mapping.
  double tw =
      application_surface_is_enabled() ? surface_get_width(application_surface) : win_width();
  double th =
      application_surface_is_enabled() ? surface_get_height(application_surface) : win_height();
  // The world's target may differ in size from the window, so the position is first scaled to the
  // target's pixels. This has to be the same target size that display_frame_world uses, or the
  // result would not match what is drawn.
  double w = win_width(), h = win_height();
  double tx = w > 0 ? wx * tw / w : wx, ty = h > 0 ? wy * th / h : wy;
  SDL_Rect clip;
  bool clipped;
  // Inverting the drawing transform keeps camera, port and angle in step with the picture. The
  // clip is not used, so a position outside the port still gets room coordinates.
  Affine inv = world_mapping(tw, th, clip, clipped).inverse();
  inv.apply(tx, ty, rx, ry);
}

// ---------------------------------------------------------------------------------------------
// Screenshots

bool screen_save_part(StrArg fname, double x, double y, double w, double h) {
  if (!render_active()) return false;
  std::string why;
  // The path is settled before the back buffer is read, so a refused name costs no readback and
  // has no surface to free.
  auto path = file_resolve(fname.view(), true, &why);
  if (!path) {
    show_debug_message(Value("screen_save :: " + why));
    return false;
  }
  // The surface belongs to this function from here on, and every later way out has to free it.
  SDL_Surface* all = render_read_backbuffer();
  if (!all) return false;
  SDL_Rect r{static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h)};
  SDL_Rect whole{0, 0, all->w, all->h};
  SDL_Rect part;
  // The request is cut to the picture: x -20 with width 100 saves the 80 columns from 0. The file
  // can thus be smaller than asked for, and a request with no overlap returns false.
  if (!SDL_IntersectRect(&r, &whole, &part)) {
    SDL_FreeSurface(all);
    return false;
  }
  SDL_Surface* out =
      SDL_CreateRGBSurfaceWithFormat(0, part.w, part.h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) {
    SDL_FreeSurface(all);
    return false;
  }
  // With blending off the blit copies pixels as they are; otherwise their alpha would mix them
  // with the empty destination.
  SDL_SetSurfaceBlendMode(all, SDL_BLENDMODE_NONE);
  SDL_BlitSurface(all, &part, out, nullptr);
  SDL_FreeSurface(all);
  // The window's picture is opaque, whatever its alpha channel holds.
  for (int yy = 0; yy < out->h; ++yy) {
    // Rows are stepped by pitch, which is in bytes and may be more than four times the width.
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + yy * out->pitch);
    for (int xx = 0; xx < out->w; ++xx) row[xx] |= 0xFF000000u;
  }
  std::vector<uint8_t> png = render_encode_png(out);
  SDL_FreeSurface(out);
  // An empty result means that encoding failed, and then no file is written.
  return !png.empty() && file_write_atomic(*path, png.data(), png.size());
}

bool screen_save(StrArg fname) {
  return screen_save_part(fname.view(), 0, 0, win_width(), win_height());
}

// ---------------------------------------------------------------------------------------------
// The frame

namespace detail {

void display_frame_world() {
  if (!render_active()) return;
  double tw, th;
  if (application_surface_is_enabled()) {
    // Must come before the size is read, since tw and th feed the mapping.
    surface_fit_application();
    tw = surface_get_width(application_surface);
    th = surface_get_height(application_surface);
    surface_begin_world();
    surface_set_base(application_surface, Affine{}, 0, 0, -1, 0);
  } else {
    tw = render_backbuffer_width();
    th = render_backbuffer_height();
    render_set_alpha_unseen(nullptr);
    surface_set_base(-1, Affine{}, 0, 0, -1, 0);
  }
  // Clearing happens under the plain base with no clip; the room's mapping and the port's clip are
  // set only afterwards.
  render_clear(0, 1);
  // Starts at zero because world_mapping may leave it unwritten, while its x, y and height are
  // passed on below in either case.
  SDL_Rect clip{0, 0, 0, 0};
  bool clipped = false;
  // Worked out once per frame, so a camera moved while the world is being drawn shows its new
  // place in the next frame.
  Affine m = world_mapping(tw, th, clip, clipped);
  surface_set_base(application_surface_is_enabled() ? application_surface : -1, m, clip.x, clip.y,
                   clipped ? clip.w : -1, clip.h);
}

void display_frame_gui() {
  if (!render_active()) return;
  // Drawing goes back to the unscaled back buffer first, so the stretched copy is not affected by
  // the world's transform or clip.
  surface_set_base(-1, Affine{}, 0, 0, -1, 0);
  int w = render_backbuffer_width(), h = render_backbuffer_height();
  // A world drawn straight onto the back buffer is there already; else the copy replaces every
  // pixel of the back buffer, which is cleared only when there is none.
  const bool drawn_there = surface_end_world();
  if (!drawn_there && application_surface_is_enabled()) {
    Texture* app = surface_texture(application_surface);
    if (app && app->sdl()) {
      render_copy_stretched(app, 0, 0, w, h);
    } else {
      // With no texture to copy, clearing keeps old back buffer contents from showing under the
      // GUI.
      render_clear(0, 1);
    }
  }
  double gw = gui_w(), gh = gui_h();
  // GUI units are scaled to fill the back buffer: a buffer 1366 wide with a GUI 683 wide draws at
  // twice the size. An empty GUI size falls back to plain pixels.
  Affine m = gw > 0 && gh > 0 ? Affine::scale(w / gw, h / gh) : Affine{};
  surface_set_base(-1, m, 0, 0, -1, 0);
}

// Removes the GUI's scale, so anything drawn after it works in back buffer pixels.
void display_frame_end() {
  if (!render_active()) return;
  surface_set_base(-1, Affine{}, 0, 0, -1, 0);
}

// The caption and cursor chosen before the window existed are applied now, while size, position,
// border and fullscreen are not. The pointer is only borrowed: replacing it or passing null does
// not destroy the old window.
void display_set_window(SDL_Window* window) {
  Display& d = ds();
  d.window = window;
  if (window) {
    SDL_SetWindowTitle(window, d.caption.c_str());
    d.focus = (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0;
    apply_cursor();
  } else {
    d.focus = true;
  }
}

SDL_Window* display_window() { return ds().window; }

// Only records the size and does not call SDL, as the window has already changed. The numbers
// serve again once no window is attached and rendering is inactive.
void display_window_resized(int w, int h) {
  Display& d = ds();
  d.win_w = w;
  d.win_h = h;
}

void display_window_focus(bool focus) { ds().focus = focus; }

// Everything but the window pointer returns to its defaults: cameras and views are dropped, ids
// start again at 0 and focus reads true. An id kept from before can then name a new camera. SDL is
// not called, so the real window keeps its title, size and cursor.
void display_reset() {
  Display& d = ds();
  SDL_Window* keep = d.window;
  d = Display();
  d.window = keep;
}

}  // namespace detail

}  // namespace engine
