// A software back buffer shown in a window whose size changes mid-frame (the automatic
// screenshots resize the window): the frame is not shown from the old pixels, and the next fit
// gives the back buffer the window's new size. (Showing it would read the freed pixels of the old
// window surface: the address sanitizer, or valgrind, reports that read.)

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/graphics/render.h"

using namespace engine;

namespace {

TEST(WindowResizePresent, APresentAfterAResizeWaitsForTheFit) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("resize", 0, 0, 320, 200, 0);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  ASSERT_TRUE(render_open_window(window));
  ASSERT_TRUE(render_is_offscreen());  // the dummy driver has no accelerated renderer
  render_clear(0x0000FF, 1);
  render_present();
  for (int round = 0; round < 3; ++round) {
    const int w = 400 + 40 * round, h = 300 + 20 * round;
    SDL_SetWindowSize(window, w, h);
    render_clear(0x00FF00, 1);
    render_present();  // the old surface would be freed under the back buffer here
    render_fit_window();
    EXPECT_EQ(render_backbuffer_width(), w);
    EXPECT_EQ(render_backbuffer_height(), h);
    render_clear(0xFF0000, 1);
    render_present();
    SDL_Surface* shown = SDL_GetWindowSurface(window);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->w, w);
    Uint8 r = 0, g = 0, b = 0;
    const Uint32 px =
        static_cast<const Uint32*>(shown->pixels)[(h / 2) * (shown->pitch / 4) + w / 2];
    SDL_GetRGB(px, shown->format, &r, &g, &b);
    EXPECT_EQ(b, 255);  // the engine's colours are BGR: 0xFF0000 is blue
    EXPECT_EQ(r, 0);
  }
  render_close();
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
