#include "engine/platform/platform_sdl.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/error.h"
#include "engine/core/struct.h"
#include "engine/graphics/display.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/layer.h"
#include "engine/graphics/particles_draw.h"
#include "engine/graphics/render.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/surface.h"
#include "engine/graphics/text.h"
#include "engine/input/input.h"
#include "engine/io/file.h"
#include "engine/io/os.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"

namespace engine {

namespace {

struct Listeners {
  std::vector<std::pair<int, SdlEventListener>> list;
  int next = 1;
};

Listeners& listeners() {
  static Listeners* l = new Listeners();  // lives as long as the program
  return *l;
}

}  // namespace

int platform_add_event_listener(SdlEventListener listener) {
  Listeners& l = listeners();
  int h = l.next++;
  l.list.emplace_back(h, std::move(listener));
  return h;
}

void platform_remove_event_listener(int handle) {
  std::erase_if(listeners().list, [handle](const auto& p) { return p.first == handle; });
}

// ---------------------------------------------------------------------------------------------

bool OffscreenPlatform::open(int width, int height) {
  if (!render_open_offscreen(width, height)) return false;
  particles_draw_install();
  return true;
}
void OffscreenPlatform::draw_begin() { detail::display_frame_world(); }
void OffscreenPlatform::gui_begin() { detail::display_frame_gui(); }
void OffscreenPlatform::present() { detail::display_frame_end(); }

// ---------------------------------------------------------------------------------------------

SdlPlatform::~SdlPlatform() { close(); }

bool platform_display_available() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  bool ok = driver && std::string(driver) != "dummy" && std::string(driver) != "offscreen" &&
            SDL_GetNumVideoDisplays() > 0;
  if (!ok) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return ok;
}

bool SdlPlatform::open(int width, int height, const std::string& caption) {
  close();
  if (!platform_display_available()) return false;
  window_ = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             std::max(1, width), std::max(1, height),
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) return false;
  if (!render_open_window(window_)) {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
  }
  window_set_caption(caption);
  detail::display_set_window(window_);
  particles_draw_install();
  // The window brings the devices: controllers and text input, the sound device, and the
  // mapping of pointer positions through the view and the GUI layer.
  input_sdl_open();
  input_set_room_mapping([](double& x, double& y) { display_window_to_room(x, y, x, y); });
  input_set_gui_mapping([](double& x, double& y) { display_window_to_gui(x, y, x, y); });
  audio_open_device();
  detail::os_apply_powersave();
  return true;
}

void SdlPlatform::close() {
  if (!window_) return;
  audio_close_device();
  input_set_room_mapping({});
  input_set_gui_mapping({});
  input_sdl_close();
  render_close();
  detail::display_set_window(nullptr);
  SDL_DestroyWindow(window_);
  window_ = nullptr;
}

bool SdlPlatform::poll_events() {
  SDL_Event e;
  bool keep = true;
  while (SDL_PollEvent(&e)) {
    // Listeners may remove themselves: walk a copy.
    input_handle_sdl_event(e);
    auto list = listeners().list;
    for (auto& [h, fn] : list) fn(e);
    switch (e.type) {
      case SDL_QUIT:
        keep = false;
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            detail::display_window_resized(e.window.data1, e.window.data2);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            detail::display_window_focus(true);
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            detail::display_window_focus(false);
            break;
          case SDL_WINDOWEVENT_CLOSE:
            keep = false;
            break;
          default:
            break;
        }
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        render_device_lost();
        break;
      default:
        break;
    }
  }
  // A software back buffer follows the window's size before the frame reads it.
  render_fit_window();
  return keep;
}

void SdlPlatform::draw_begin() { detail::display_frame_world(); }
void SdlPlatform::gui_begin() { detail::display_frame_gui(); }

void SdlPlatform::present() {
  detail::display_frame_end();
  render_present();
}

void SdlPlatform::wait_until(int64_t time_us) {
  for (;;) {
    int64_t left = time_us - now_us();
    if (left <= 0) return;
    if (left > 2000) {
      std::this_thread::sleep_for(std::chrono::microseconds(left - 1000));
    } else {
      std::this_thread::yield();
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The test scene

namespace {

struct DemoAssets {
  Value dude, enemy, relic, panel, blob, disc;
  Value title_font, body_font;
  double surface = -1;
  double layer = -1;
};

DemoAssets& demo() {
  static DemoAssets* d = new DemoAssets();  // lives as long as the program
  return *d;
}

class o_draw_demo : public Instance {
 public:
  double t = 0;
  void on_create() override {
    DemoAssets& d = demo();
    double cam = camera_create_view(0, 0, 1280, 720);
    room_set_camera(room(), 0, cam);
    room_set_viewport(room(), 0, true, 0, 0, 1280, 720);
    surface_resize(application_surface, 1280, 720);
    display_set_gui_size(1920, 1080);
    d.layer = layer_create(-50, "DemoFront");
    double e = layer_sprite_create(d.layer, 1040, 560, d.enemy);
    layer_sprite_speed(e, 0);
    layer_sprite_xscale(e, -1.5);
    layer_sprite_yscale(e, 1.5);
  }
  void on_step() override { t += 1.0 / 60; }
  void on_draw() override {
    DemoAssets& d = demo();
    draw_sprite_tiled_ext(d.panel, 0, 0, 0, 2, 2, make_colour_rgb(60, 70, 90), 1);
    draw_set_alpha(0.85);
    draw_roundrect_colour_ext(40, 40, 620, 300, 30, 30, make_colour_rgb(30, 30, 40),
                              make_colour_rgb(70, 60, 90), false);
    draw_set_alpha(1);
    draw_circle_colour(160, 170, 90, c_yellow, c_orange, false);
    draw_circle(160, 170, 100, true);
    draw_triangle_colour(300, 260, 420, 60, 540, 260, c_red, c_lime, c_blue, false);
    for (int k = 0; k < 6; ++k) {
      draw_line_width_colour(60, 330 + k * 12, 600, 330 + k * 12, 1 + k, c_aqua, c_fuchsia);
    }
    draw_rectangle_colour(660, 40, 1240, 120, c_navy, c_teal, c_olive, c_maroon, false);
    // Figures: scaled, turned, tinted, faded, flashed, silhouetted and highlighted.
    for (int k = 0; k < 5; ++k) {
      draw_sprite_ext(d.dude, t * 4 + k, 700 + k * 110, 400, 1 + 0.1 * k, 1 + 0.1 * k,
                      k == 4 ? 15 * std::sin(t * 2) : 0, k == 2 ? c_aqua : c_white,
                      k == 3 ? 0.5 : 1);
    }
    shader_set(shd_flash);
    shader_set_uniform_f(shader_get_uniform(shd_flash, "flash_amt"), 0.5 + 0.5 * std::sin(t * 3));
    draw_sprite_ext(d.dude, 0, 700, 640, 1, 1, 0, c_white, 1);
    shader_set(shd_silhouette);
    shader_set_uniform_f(shader_get_uniform(shd_silhouette, "alpha"), 0.8);
    draw_sprite_ext(d.enemy, 0, 820, 640, 1, 1, 0, c_white, 1);
    shader_set(shd_highlight);
    draw_sprite_ext(d.enemy, 1, 940, 640, 1, 1, 0, c_white, 1);
    shader_reset();
    for (int k = 0; k < 8; ++k) {
      draw_sprite_ext(d.relic, k, 80 + k * 70, 480, 1, 1, t * 40 * (k % 2 ? 1 : -1), c_white, 1);
    }
    gpu_set_blendmode(bm_add);
    for (int k = 0; k < 4; ++k) {
      draw_sprite_ext(d.blob, 0, 120 + k * 130, 620, 2, 2, 0, make_colour_hsv(k * 60, 200, 255),
                      0.8);
    }
    gpu_set_blendmode(bm_normal);
  }
  void on_draw_gui() override {
    DemoAssets& d = demo();
    if (!surface_exists(d.surface)) d.surface = surface_create(256, 256);
    surface_set_target(d.surface);
    draw_clear_alpha(c_black, 0);
    draw_circle_colour(128, 128, 120, c_white, c_purple, false);
    draw_set_font(d.body_font);
    draw_set_halign(fa_center);
    draw_set_valign(fa_middle);
    draw_text_colour(128, 128, "surface", c_black, c_black, c_black, c_black, 1);
    surface_reset_target();
    draw_surface_ext(d.surface, 1700, 820, 0.8, 0.8, t * 30, c_white, 0.9);

    draw_set_font(d.title_font);
    draw_set_halign(fa_left);
    draw_set_valign(fa_top);
    draw_text_transformed_colour(40, 20, "Skirmada drawing test", 1, 1, 0, c_yellow, c_yellow,
                                 c_orange, c_orange, 1);
    draw_set_font(d.body_font);
    draw_text_ext_colour(1000, 200,
                         "Sprites with scale, rotation, colour and alpha; primitives; surfaces; "
                         "shader looks; layers; text that wraps at a width. Ünïcödé, 日本語, "
                         "한국어, русский.",
                         -1, 820, c_white, c_white, c_ltgray, c_ltgray, 1);
    std::string fps_text = "frame " + std::to_string(game_frame_count());
    draw_text(40, 1030, fps_text);
  }
};

}  // namespace

Value draw_demo_scene() {
  DemoAssets& d = demo();
  d.dude = sprite_register("sp_demo_dude", 96, 128, 48, 124, 4);
  d.enemy = sprite_register("sp_demo_enemy", 96, 112, 48, 108, 2);
  d.relic = sprite_register("sp_relic_demo", 56, 56, 28, 28, 8);
  d.panel = sprite_register("sp_demo_panel", 64, 64, 0, 0, 1);
  d.blob = sprite_register("sp_particle_demo", 64, 64, 32, 32, 1);
  d.disc = sprite_register("sp_demo_circle", 32, 32, 16, 16, 1);
  d.title_font =
      font_add(included_file_get_path("Fonts/MaidenOrange-Regular.ttf"), 48, false, false, 32, 128);
  font_enable_sdf(d.title_font, true);
  font_enable_effects(d.title_font, true,
                      struct_create({{"outlineEnable", Value(true)},
                                     {"outlineDistance", Value(3)},
                                     {"outlineColour", Value(0)}}));
  d.body_font =
      font_add(included_file_get_path("Fonts/PTSansNarrow-Bold.ttf"), 30, false, false, 32, 128);
  Value room = room_get_index("rm_draw_demo");
  if (!room_exists(room)) runtime_error("draw_demo_scene :: draw_demo_register has not run");
  return room;
}

Value draw_demo_register() {
  const Value obj = object_register<o_draw_demo>("o_draw_demo", {});
  Value existing = room_get_index("rm_draw_demo");
  if (room_exists(existing)) return existing;
  return room_register("rm_draw_demo", 1280, 720, {RoomInstance{obj, 0, 0}});
}

int draw_demo_run(int argc, char** argv) {
  bool headless = false;
  std::string shot = "draw_demo.png";
  for (int k = 1; k < argc; ++k) {
    std::string a = argv[k];
    if (a == "--vantor_headless") headless = true;
    if (a.rfind("--vantor_screenshot=", 0) == 0) shot = a.substr(20);
  }
  Value scene = draw_demo_scene();
  if (!headless && platform_display_available()) {
    SdlPlatform window;
    if (window.open(1280, 720, "Skirmada")) {
      game_set_platform(&window);
      if (room_exists(scene) && scene.number() != 0) room_goto(scene);
      int code = game_run();
      game_set_platform(nullptr);
      return code;
    }
  }
  OffscreenPlatform offscreen;
  if (!offscreen.open(1280, 720)) return 1;
  game_set_platform(&offscreen);
  if (room_exists(scene) && scene.number() != 0) room_goto(scene);
  // The first frame is announced as soon as it is drawn (start-up is measured by it).
  game_frames(1);
  std::printf("Drew the first frame of the test scene\n");
  std::fflush(stdout);
  game_frames(29);
  bool ok = screen_save(shot);
  std::string where = game_save_id() + shot;
  std::printf("%s %s\n", ok ? "Saved the test scene to" : "Could not save the test scene to",
              where.c_str());
  game_set_platform(nullptr);
  render_close();
  return ok ? 0 : 1;
}

}  // namespace engine
