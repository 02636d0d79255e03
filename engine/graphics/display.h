#pragma once
// The window, the display, the GUI layer, cameras and views, the frame's drawing passes and
// screenshots.
//
// Headless (no window) the display is a virtual one of 1920 x 1080 at 60 Hz and the window a
// virtual one, 1366 x 768 until resized; with the offscreen renderer the window is its back
// buffer.
//
// The world. During the world's draw events drawing goes into the application surface (or,
// with application_surface_enable(false), straight into the window), through view 0 of the
// current room when views are enabled and that view is visible with a camera: the camera's
// rectangle (turned by its angle about its centre) is mapped onto the view's port, and the
// ports' space (from 0 to the right and bottom edge of port 0) onto the whole target. Without
// views the room's rectangle (room_width x room_height) fills the target. Only view 0 is drawn.
// Each frame the application surface is cleared to opaque black first.
//
// The GUI. Before the GUI draw events the application surface is stretched over the whole
// window, and drawing then goes into the window in GUI coordinates: display_set_gui_size's
// size (the application surface's size until set) stretched over the window.
//
// Rooms and views. Each room keeps its own views (enabled flag, and for views 0 to 7 the
// camera, the port and whether it is visible); the view_ built-ins act on the current room's.
// room_set_camera and room_set_viewport change a room's views, the current room's included, at
// once. Cameras are numbered from 0 and never numbered again once destroyed; a camera given no
// follower stays where it is set (following an instance is not done).

#include <cstdint>
#include <string>

#include "engine/core/value.h"

struct SDL_Window;

namespace engine {

// --- Window --------------------------------------------------------------------------------

inline constexpr double cr_none = -1;
inline constexpr double cr_default = 0;
inline constexpr double cr_arrow = 1;
inline constexpr double cr_cross = 2;
inline constexpr double cr_beam = 3;
inline constexpr double cr_size_nesw = 4;
inline constexpr double cr_size_ns = 5;
inline constexpr double cr_size_nwse = 6;
inline constexpr double cr_size_we = 7;
inline constexpr double cr_uparrow = 8;
inline constexpr double cr_hourglass = 9;
inline constexpr double cr_drag = 10;
inline constexpr double cr_appstart = 11;
inline constexpr double cr_handpoint = 12;
inline constexpr double cr_size_all = 13;

void window_set_size(double w, double h);
double window_get_width();
double window_get_height();
void window_set_position(double x, double y);
double window_get_x();
double window_get_y();
void window_set_fullscreen(bool full);
bool window_get_fullscreen();
void window_set_showborder(bool show);
bool window_get_showborder();
bool window_has_focus();
// cr_none hides the system pointer; any other cursor shows it.
void window_set_cursor(double cursor);
double window_get_cursor();
// Moves the pointer to a position in the window.
void window_mouse_set(double x, double y);
double window_mouse_get_x();
double window_mouse_get_y();
// The native window (a pointer value; null headless).
Value window_handle();
void window_set_caption(StrArg caption);
std::string window_get_caption();

// --- Display and GUI -------------------------------------------------------------------------

double display_get_width();
double display_get_height();
double display_get_frequency();
// Sizes of 0 or less go back to the default (the application surface's size).
void display_set_gui_size(double w, double h);
double display_get_gui_width();
double display_get_gui_height();
// Moves the pointer to a position on the display.
void display_mouse_set(double x, double y);

// --- Cameras -------------------------------------------------------------------------------------

double camera_create();
double camera_create_view(double room_x, double room_y, double width, double height,
                          double angle = 0, const Value& object = Value(-1), double x_speed = -1,
                          double y_speed = -1, double x_border = 0, double y_border = 0);
void camera_destroy(double camera);
bool camera_exists(double camera);
double camera_get_view_x(double camera);
double camera_get_view_y(double camera);
double camera_get_view_width(double camera);
double camera_get_view_height(double camera);
double camera_get_view_angle(double camera);
void camera_set_view_pos(double camera, double x, double y);
void camera_set_view_size(double camera, double w, double h);
void camera_set_view_angle(double camera, double angle);

// --- Views of rooms ------------------------------------------------------------------------------

double room_get_camera(const Value& room, double view);
void room_set_camera(const Value& room, double view, double camera);
void room_set_viewport(const Value& room, double view, bool visible, double x, double y, double w,
                       double h);
// [visible, x, y, width, height].
Value room_get_viewport(const Value& room, double view);
void room_set_view_enabled(const Value& room, bool enabled);

double view_get_camera(double view);
void view_set_camera(double view, double camera);
bool view_get_visible(double view);
void view_set_visible(double view, bool visible);
double view_get_xport(double view);
double view_get_yport(double view);
double view_get_wport(double view);
double view_get_hport(double view);
void view_set_xport(double view, double v);
void view_set_yport(double view, double v);
void view_set_wport(double view, double v);
void view_set_hport(double view, double v);
bool view_get_enabled();
void view_set_enabled(bool enabled);

// The engine's view arrays: view_camera[0] = c; double w = view_wport[0]; view_enabled = true.
namespace detail {
enum class PortField { X, Y, W, H };
}
class ViewCameraArray {
 public:
  class Slot {
   public:
    explicit constexpr Slot(int i) : i_(i) {}
    operator double() const { return view_get_camera(i_); }
    const Slot& operator=(double camera) const {
      view_set_camera(i_, camera);
      return *this;
    }

   private:
    int i_;
  };
  constexpr Slot operator[](int i) const { return Slot(i); }
};
class ViewPortArray {
 public:
  class Slot {
   public:
    constexpr Slot(int i, detail::PortField f) : i_(i), f_(f) {}
    operator double() const;
    const Slot& operator=(double v) const;

   private:
    int i_;
    detail::PortField f_;
  };
  explicit constexpr ViewPortArray(detail::PortField f) : f_(f) {}
  constexpr Slot operator[](int i) const { return Slot(i, f_); }

 private:
  detail::PortField f_;
};
class ViewVisibleArray {
 public:
  class Slot {
   public:
    explicit constexpr Slot(int i) : i_(i) {}
    operator bool() const { return view_get_visible(i_); }
    const Slot& operator=(bool v) const {
      view_set_visible(i_, v);
      return *this;
    }

   private:
    int i_;
  };
  constexpr Slot operator[](int i) const { return Slot(i); }
};
class ViewEnabledVar {
 public:
  operator bool() const { return view_get_enabled(); }
  const ViewEnabledVar& operator=(bool v) const {
    view_set_enabled(v);
    return *this;
  }
};
inline constexpr ViewCameraArray view_camera{};
inline constexpr ViewPortArray view_xport{detail::PortField::X};
inline constexpr ViewPortArray view_yport{detail::PortField::Y};
inline constexpr ViewPortArray view_wport{detail::PortField::W};
inline constexpr ViewPortArray view_hport{detail::PortField::H};
inline constexpr ViewVisibleArray view_visible{};
inline constexpr ViewEnabledVar view_enabled{};

// --- Conversions for input ----------------------------------------------------------------------

// A point in window pixels as GUI coordinates, and as room coordinates through view 0.
void display_window_to_gui(double wx, double wy, double& gx, double& gy);
void display_window_to_room(double wx, double wy, double& rx, double& ry);

// --- Screenshots
// ----------------------------------------------------------------------------------

// Writes the window's picture as drawn so far as a PNG file (a name in the save area, folders
// made as needed), opaque. False without a renderer, for a refused name or a failed write.
bool screen_save(StrArg fname);
bool screen_save_part(StrArg fname, double x, double y, double w, double h);

namespace detail {
// The frame's passes, called by the platform: before the world's draw events, before the GUI's,
// and after the last.
void display_frame_world();
void display_frame_gui();
void display_frame_end();
// The windowed platform hands over its window (nullptr: none) and reports window events.
void display_set_window(SDL_Window* window);
SDL_Window* display_window();
void display_window_resized(int w, int h);
void display_window_focus(bool focus);
// Forgets cameras, views, the GUI size and the virtual window (tests).
void display_reset();
}  // namespace detail

}  // namespace engine
