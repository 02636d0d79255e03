#include "engine/graphics/display.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/buffer.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/graphics/surface.h"
#include "engine/io/file.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class o_display_probe : public Instance {
 public:
  std::function<void()> world, gui;
  void on_draw() override {
    if (world) world();
  }
  void on_draw_gui() override {
    if (gui) gui();
  }
};

const Value& probe_object() {
  static const Value obj = object_register<o_display_probe>("o_display_probe", {});
  return obj;
}

uint32_t px(int x, int y) { return render_read_pixel(x, y) & 0x00FFFFFF; }

// The back buffer's pixels, row by row.
std::vector<uint32_t> window_picture() {
  SDL_Surface* s = render_read_backbuffer();
  std::vector<uint32_t> out(static_cast<size_t>(s->w) * static_cast<size_t>(s->h));
  for (int y = 0; y < s->h; ++y) {
    std::memcpy(out.data() + static_cast<size_t>(y) * static_cast<size_t>(s->w),
                static_cast<const uint8_t*>(s->pixels) + y * s->pitch,
                static_cast<size_t>(s->w) * 4);
  }
  SDL_FreeSurface(s);
  return out;
}

class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    probe_object();
    engine_reset();
    detail::display_reset();
    detail::surfaces_reset();
    detail::draw_state_reset();
    ASSERT_TRUE(platform_.open(200, 100));
    game_set_platform(&platform_);
    room_ = room_register("rm_display_probe", 200, 100);
  }
  void TearDown() override {
    engine_reset();
    detail::display_reset();
    detail::surfaces_reset();
    render_close();
  }
  o_display_probe& probe() {
    if (!probe_)
      probe_ = instance_get<o_display_probe>(instance_create_depth(0, 0, 0, probe_object()));
    return *probe_;
  }
  OffscreenPlatform platform_;
  Value room_;
  o_display_probe* probe_ = nullptr;
};

TEST_F(DisplayTest, CameraMapsRoomCoordinatesToTheWindow) {
  game_start();
  double cam = camera_create_view(50, 0, 100, 50);
  room_set_camera(room(), 0, cam);
  room_set_viewport(room(), 0, true, 0, 0, 200, 100);
  surface_resize(application_surface, 200, 100);
  EXPECT_EQ(view_camera[0], cam);
  EXPECT_EQ(view_wport[0], 200);
  EXPECT_TRUE(view_enabled);
  double target_in_draw = -2;
  probe().world = [&] {
    target_in_draw = surface_get_target();
    draw_set_colour(c_red);
    draw_rectangle(60, 10, 69, 19, false);  // room pixels: 2 window pixels each
  };
  game_frame();
  EXPECT_EQ(target_in_draw, application_surface);
  EXPECT_EQ(px(21, 21), 0xFF0000u);
  EXPECT_EQ(px(38, 38), 0xFF0000u);
  EXPECT_EQ(px(41, 21), 0u);
  EXPECT_EQ(px(18, 21), 0u);
  // Moving the camera moves the picture.
  camera_set_view_pos(cam, 40, 0);
  game_frame();
  EXPECT_EQ(px(41, 21), 0xFF0000u);
  EXPECT_EQ(px(18, 21), 0u);
  // Conversions follow the same mapping.
  double rx, ry;
  display_window_to_room(41, 21, rx, ry);
  EXPECT_NEAR(rx, 60.5, 1e-9);
  EXPECT_NEAR(ry, 10.5, 1e-9);
  // A destroyed camera is gone; the view falls back to the whole room.
  camera_destroy(cam);
  EXPECT_FALSE(camera_exists(cam));
  EXPECT_EQ(camera_get_view_x(cam), -1);
  game_frame();
  EXPECT_EQ(px(61, 11), 0xFF0000u);
}

TEST_F(DisplayTest, TheGuiLayerIsDrawnOverTheWorldInItsOwnSpace) {
  game_start();
  surface_resize(application_surface, 100, 50);  // half the window: stretched twice
  display_set_gui_size(400, 200);                // twice the window: halved
  EXPECT_EQ(display_get_gui_width(), 400);
  double target_in_gui = -2;
  probe().world = [] {
    draw_set_colour(c_red);
    draw_rectangle(0, 0, 199, 99, false);  // the whole room
  };
  probe().gui = [&] {
    target_in_gui = surface_get_target();
    draw_set_colour(c_blue);
    draw_rectangle(200, 100, 239, 139, false);  // GUI pixels
  };
  game_frame();
  EXPECT_EQ(target_in_gui, -1);
  EXPECT_EQ(px(5, 5), 0xFF0000u);
  EXPECT_EQ(px(101, 51), 0x0000FFu);
  EXPECT_EQ(px(118, 68), 0x0000FFu);
  EXPECT_EQ(px(121, 51), 0xFF0000u);
  double gx, gy;
  display_window_to_gui(100, 50, gx, gy);
  EXPECT_EQ(gx, 200);
  EXPECT_EQ(gy, 100);
  // Without the application surface the world draws straight into the window.
  application_surface_enable(false);
  display_set_gui_size(0, 0);
  EXPECT_EQ(display_get_gui_width(), 200);
  game_frame();
  EXPECT_EQ(px(150, 80), 0xFF0000u);
}

TEST_F(DisplayTest, AnApplicationSurfaceLargerThanTheWindowIsDrawnAtTheWindowsPixels) {
  game_start();
  probe().world = [] {
    draw_set_colour(c_red);
    draw_rectangle(60, 10, 69, 19, false);
    draw_set_colour(c_lime);
    draw_rectangle(150.5, 40.5, 171.25, 77.75, false);
  };
  // At the window's size, the picture the window shows.
  game_frame();
  const std::vector<uint32_t> at_window = window_picture();
  // Three times the window: the same picture, drawn into a texture of the window's size.
  surface_resize(application_surface, 600, 300);
  game_frame();
  EXPECT_EQ(surface_get_width(application_surface), 600);
  EXPECT_EQ(surface_get_height(application_surface), 300);
  EXPECT_EQ(detail::surface_texture(application_surface)->width(), 200);
  EXPECT_EQ(detail::surface_texture(application_surface)->height(), 100);
  EXPECT_EQ(window_picture(), at_window);
  EXPECT_EQ(px(60, 10), 0xFF0000u);
  EXPECT_EQ(px(70, 10), 0u);
  // Its pixels read back at its own size and in its own coordinates.
  EXPECT_EQ(surface_getpixel(application_surface, 185, 35), 255);
  EXPECT_EQ(surface_getpixel(application_surface, 215, 35), 0);
  EXPECT_EQ(surface_getpixel(application_surface, 460, 130), 65280);
  // A larger window: the texture follows it, up to the surface's own size.
  render_resize_offscreen(400, 200);
  game_frame();
  EXPECT_EQ(detail::surface_texture(application_surface)->width(), 400);
  EXPECT_EQ(px(121, 21), 0xFF0000u);
  render_resize_offscreen(800, 400);
  game_frame();
  EXPECT_EQ(detail::surface_texture(application_surface)->width(), 600);
  EXPECT_EQ(detail::surface_texture(application_surface)->height(), 300);
  EXPECT_EQ(surface_getpixel(application_surface, 185, 35), 255);
  EXPECT_EQ(px(243, 43), 0xFF0000u);
}

// A layer the game keeps at the application surface's size (shadows drawn in its pixels, then
// laid over the world translucent) shows the same at three times the window's size, drawn at
// the window's pixels and reads back in its own pixels. A surface of any other size keeps its
// own pixels.
TEST_F(DisplayTest, ASurfaceOfTheApplicationSurfacesSizeIsDrawnAtItsPixels) {
  game_start();
  double layer = -1, other = -1;
  int scale = 1;
  probe().world = [&] {
    const double w = surface_get_width(application_surface),
                 h = surface_get_height(application_surface);
    if (!surface_exists(layer) || surface_get_width(layer) != w) {
      if (surface_exists(layer)) surface_free(layer);
      layer = surface_create(w, h);
    }
    draw_set_colour(c_blue);
    draw_rectangle(0, 0, 199, 99, false);
    surface_set_target(layer);
    draw_clear_alpha(c_white, 0);
    draw_set_colour(c_red);
    draw_rectangle(30 * scale, 12 * scale, (71 * scale) - 1, (40 * scale) - 1, false);
    draw_set_colour(c_yellow);
    draw_rectangle(150 * scale, 60 * scale, (163 * scale) - 1, (91 * scale) - 1, false);
    surface_reset_target();
    draw_surface_ext(layer, 0, 0, 1.0 / scale, 1.0 / scale, 0, c_white, 0.5);
  };
  game_frame();
  const std::vector<uint32_t> at_window = window_picture();
  EXPECT_NE(px(40, 20), px(100, 20));  // the layer shows
  surface_resize(application_surface, 600, 300);
  scale = 3;
  game_frame();
  ASSERT_TRUE(surface_exists(layer));
  EXPECT_EQ(surface_get_width(layer), 600);
  EXPECT_EQ(detail::surface_texture(layer)->width(), 200);
  EXPECT_EQ(detail::surface_texture(layer)->height(), 100);
  EXPECT_EQ(window_picture(), at_window);
  // In its own pixels: red at (90, 36) .. (212, 119), nothing just past it.
  EXPECT_EQ(surface_getpixel_ext(layer, 95, 40), 255 + 255.0 * 16777216);
  EXPECT_EQ(surface_getpixel_ext(layer, 215, 40), 16777215);  // the clear's transparent white
  other = surface_create(600, 200);
  EXPECT_EQ(detail::surface_texture(other)->width(), 600);
  // A larger window loses the surfaces; the layer made again follows the window's pixels.
  render_resize_offscreen(400, 200);
  game_frame();
  EXPECT_EQ(detail::surface_texture(application_surface)->width(), 400);
  EXPECT_EQ(detail::surface_texture(layer)->width(), 400);
  EXPECT_EQ(surface_getpixel(layer, 95, 40), 255);
  EXPECT_EQ(px(60, 30), at_window[15 * 200 + 30] & 0x00FFFFFFu);
}

// The world is drawn straight onto the offscreen back buffer when it has the application
// surface's size: the window and the surface show the pixels they show when the world is drawn
// into the surface's texture, also when the surface is read, copied and drawn into in the middle
// of the world, read in the GUI after the GUI drew over the world, and read after the frame.
TEST_F(DisplayTest, AWorldOnTheBackBufferGivesTheApplicationSurfacesPixels) {
  game_start();
  const double layer = surface_create(200, 100), copy = surface_create(200, 100);
  const double bytes = buffer_create(200 * 100 * 4, buffer_grow, 1);
  bool read_in_world = false, read_in_gui = false;
  probe().world = [&] {
    draw_set_alpha(0.6);
    draw_set_colour(c_red);
    draw_rectangle(10, 5, 120, 80, false);
    surface_set_target(layer);
    draw_clear_alpha(c_white, 0);
    draw_set_colour(c_green);
    draw_circle(100, 50, 30, false);
    surface_reset_target();
    draw_set_alpha(1);
    draw_surface_ext(layer, 0, 0, 1, 1, 0, c_yellow, 0.7);
    if (read_in_world) {
      // The surface as drawn so far, copied, then drawn on itself and into as a target.
      surface_copy(copy, 0, 0, application_surface);
      draw_surface_ext(copy, 30, 20, 0.5, 0.5, 0, c_white, 0.5);
      surface_set_target(application_surface);
      draw_set_colour(c_blue);
      draw_rectangle(150, 10, 180, 30, false);
      surface_reset_target();
    }
    draw_set_alpha(0.3);
    draw_set_colour(c_white);
    draw_rectangle(60, 40, 190, 95, false);
    draw_set_alpha(1);
  };
  probe().gui = [&] {
    // Over the world, turned, then the surface itself over some of that.
    draw_set_alpha(0.4);
    draw_set_colour(c_blue);
    draw_rectangle(5, 60, 70, 90, false);
    draw_set_alpha(1);
    draw_surface_ext(layer, 120, 10, 0.5, 0.5, 33, c_white, 0.9);
    if (read_in_gui) draw_surface_ext(application_surface, 40, 50, 0.5, 0.5, 0, c_white, 0.8);
  };
  struct Seen {
    std::vector<uint32_t> window;
    std::vector<uint8_t> surface;
    double pixel;
  };
  auto frame = [&](bool on_backbuffer) {
    detail::surface_allow_backbuffer(on_backbuffer);
    game_frame();
    Seen seen{window_picture(), {}, surface_getpixel_ext(application_surface, 40, 30)};
    buffer_get_surface(bytes, application_surface, 0);
    seen.surface = buffer_get(bytes)->data;
    return seen;
  };
  for (const auto& [in_world, in_gui] :
       {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
    SCOPED_TRACE(testing::Message()
                 << "read in the world " << in_world << ", in the GUI " << in_gui);
    read_in_world = in_world;
    read_in_gui = in_gui;
    const Seen in_texture = frame(false), on_backbuffer = frame(true);
    EXPECT_EQ(on_backbuffer.window, in_texture.window);
    EXPECT_EQ(on_backbuffer.surface, in_texture.surface);
    EXPECT_EQ(on_backbuffer.pixel, in_texture.pixel);
  }
  // Blending is there to be compared: the world's translucent red lies on the black clear.
  const uint32_t p = window_picture()[static_cast<size_t>(30 * 200 + 15)];
  EXPECT_NE(p & 0x00FF0000u, 0u);
  EXPECT_NE(p & 0x00FF0000u, 0x00FF0000u);
  buffer_delete(bytes);
}

TEST_F(DisplayTest, ScreenSaveWritesWhatWasDrawn) {
  game_start();
  fs::path dir = fs::temp_directory_path() / ("skirmada_display_" + std::to_string(getpid()));
  file_set_save_area(dir.string());
  bool saved = false;
  probe().gui = [&] {
    draw_set_colour(c_yellow);
    draw_rectangle(10, 10, 19, 19, false);
    saved = screen_save("Screenshots/shot.png");
  };
  game_frame();
  ASSERT_TRUE(saved);
  SDL_Surface* s = render_load_image((dir / "Screenshots" / "shot.png").string());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 200);
  EXPECT_EQ(s->h, 100);
  auto at = [&](int x, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x];
  };
  EXPECT_EQ(at(15, 15), 0xFFFFFF00u);
  EXPECT_EQ(at(50, 50), 0xFF000000u);  // opaque, even where nothing was drawn
  SDL_FreeSurface(s);
  EXPECT_FALSE(screen_save("../escape.png"));
  file_set_save_area("");
  std::error_code ec;
  fs::remove_all(dir, ec);
}

TEST_F(DisplayTest, ViewsBelongToTheirRooms) {
  Value other = room_register("rm_display_other", 300, 300);
  double c1 = camera_create(), c2 = camera_create_view(1, 2, 3, 4, 5);
  EXPECT_NE(c1, c2);
  EXPECT_EQ(camera_get_view_angle(c2), 5);
  room_set_camera(other, 0, c2);
  room_set_viewport(other, 0, true, 0, 0, 30, 40);
  EXPECT_EQ(room_get_camera(other, 0), c2);
  EXPECT_EQ(room_get_viewport(other, 0)[3], Value(30));
  EXPECT_EQ(room_get_camera(Value(999), 0), -1);
  game_start();  // the first room: its views are its own
  EXPECT_EQ(view_camera[0], -1);
  view_camera[0] = c1;
  view_wport[0] = 123;
  view_visible[0] = true;
  view_enabled = true;
  EXPECT_EQ(view_get_camera(0), c1);
  EXPECT_EQ(view_hport[0], 0);
  EXPECT_EQ(view_wport[0], 123);
  room_goto(other);
  game_frame();
  EXPECT_EQ(view_camera[0], c2);
  EXPECT_EQ(view_wport[0], 30);
  EXPECT_EQ(camera_get_view_x(view_camera[0]), 1);
}

TEST_F(DisplayTest, WindowAndDisplayOffscreenAndHeadless) {
  EXPECT_EQ(window_get_width(), 200);
  window_set_size(320, 240);
  EXPECT_EQ(window_get_width(), 320);
  EXPECT_EQ(render_backbuffer_height(), 240);
  EXPECT_EQ(display_get_width(), 1920);
  EXPECT_EQ(display_get_height(), 1080);
  EXPECT_EQ(display_get_frequency(), 60);
  EXPECT_TRUE(window_has_focus());
  window_set_cursor(cr_none);
  EXPECT_EQ(window_get_cursor(), cr_none);
  window_set_showborder(false);
  EXPECT_FALSE(window_get_showborder());
  window_set_fullscreen(true);
  EXPECT_TRUE(window_get_fullscreen());
  window_mouse_set(10, 20);
  EXPECT_EQ(window_mouse_get_x(), 10);
  EXPECT_TRUE(window_handle().is_ptr());
  render_close();
  window_set_size(640, 360);  // the virtual window
  EXPECT_EQ(window_get_width(), 640);
  EXPECT_EQ(window_get_height(), 360);
  EXPECT_FALSE(screen_save("nothing.png"));
}

}  // namespace
