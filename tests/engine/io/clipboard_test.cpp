#include "engine/io/clipboard.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace engine;

namespace {

// Round trips that both clipboards must keep.
void expect_round_trips() {
  for (const std::string text : {"plain", "línea 1\nline 2\ttab", "🙂 emoji", " "}) {
    SCOPED_TRACE(text);
    clipboard_set_text(text);
    EXPECT_TRUE(clipboard_has_text());
    EXPECT_EQ(clipboard_get_text(), text);
  }
  // Text stops at a NUL, as it does for the system's clipboard.
  clipboard_set_text(std::string("before\0after", 12));
  EXPECT_EQ(clipboard_get_text(), "before");
  clipboard_set_text("");
  EXPECT_FALSE(clipboard_has_text());
  EXPECT_EQ(clipboard_get_text(), "");
}

}  // namespace

TEST(Clipboard, TheProgramsOwnClipboardWithoutAWindow) {
  EXPECT_FALSE(clipboard_has_text());
  EXPECT_EQ(clipboard_get_text(), "");
  expect_round_trips();
}

TEST(Clipboard, SdlsClipboardOnceItsVideoIsUp) {
  // The engine finds SDL in the running program; here it is loaded by hand, with the dummy
  // video driver, which keeps its clipboard inside SDL.
  void* sdl = ::dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_GLOBAL);
  if (!sdl) GTEST_SKIP() << "SDL2 is not installed";
  auto init = reinterpret_cast<int (*)(uint32_t)>(::dlsym(sdl, "SDL_InitSubSystem"));
  auto quit = reinterpret_cast<void (*)(uint32_t)>(::dlsym(sdl, "SDL_QuitSubSystem"));
  auto sdl_quit = reinterpret_cast<void (*)()>(::dlsym(sdl, "SDL_Quit"));
  auto sdl_get = reinterpret_cast<char* (*)()>(::dlsym(sdl, "SDL_GetClipboardText"));
  auto sdl_free = reinterpret_cast<void (*)(void*)>(::dlsym(sdl, "SDL_free"));
  ASSERT_TRUE(init && quit && sdl_quit && sdl_get && sdl_free);
  constexpr uint32_t video = 0x20;

  clipboard_set_text("kept in the program");
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ASSERT_EQ(init(video), 0);
  // Now SDL's clipboard is the one: it starts empty, and what is set lands in SDL.
  EXPECT_FALSE(clipboard_has_text());
  clipboard_set_text("through SDL");
  char* raw = sdl_get();
  EXPECT_STREQ(raw, "through SDL");
  sdl_free(raw);
  expect_round_trips();
  quit(video);
  sdl_quit();
  // Without video the program's own clipboard is back, as it was.
  EXPECT_EQ(clipboard_get_text(), "kept in the program");
}
