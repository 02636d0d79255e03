#include "engine/io/clipboard.h"

#include <dlfcn.h>

#include <cstdint>
#include <mutex>

namespace engine {

namespace {

// The few SDL functions the clipboard needs, looked up in the running program: whichever part
// of the program opens the window links SDL, and until SDL's video is up there is no system
// clipboard to reach anyway.
constexpr uint32_t sdl_init_video = 0x00000020;  // SDL_INIT_VIDEO
using WasInit = uint32_t (*)(uint32_t);
using HasText = int (*)();  // SDL_bool
using GetText = char* (*)();
using SetText = int (*)(const char*);
using Free = void (*)(void*);

struct Sdl {
  HasText has = nullptr;
  GetText get = nullptr;
  SetText set = nullptr;
  Free free = nullptr;
};

template <class F>
F find(const char* name) {
  return reinterpret_cast<F>(::dlsym(RTLD_DEFAULT, name));
}

// SDL's clipboard functions when its video subsystem is running.
bool sdl_video(Sdl& out) {
  auto was_init = find<WasInit>("SDL_WasInit");
  if (!was_init || (was_init(sdl_init_video) & sdl_init_video) == 0) return false;
  out.has = find<HasText>("SDL_HasClipboardText");
  out.get = find<GetText>("SDL_GetClipboardText");
  out.set = find<SetText>("SDL_SetClipboardText");
  out.free = find<Free>("SDL_free");
  return out.has && out.get && out.set && out.free;
}

struct Local {
  std::mutex mutex;
  std::string text;
};

Local& local() {
  static Local* l = new Local();  // lives as long as the program
  return *l;
}

}  // namespace

bool clipboard_has_text() {
  Sdl sdl;
  if (sdl_video(sdl)) return sdl.has() != 0;
  Local& l = local();
  std::lock_guard lock(l.mutex);
  return !l.text.empty();
}

std::string clipboard_get_text() {
  Sdl sdl;
  if (sdl_video(sdl)) {
    char* t = sdl.get();
    std::string out = t ? std::string(t) : std::string();
    if (t) sdl.free(t);
    return out;
  }
  Local& l = local();
  std::lock_guard lock(l.mutex);
  return l.text;
}

void clipboard_set_text(StrArg text) {
  // SDL takes a C string: the text ends at its first NUL either way.
  std::string t(text.view());
  if (size_t nul = t.find('\0'); nul != std::string::npos) t.resize(nul);
  Sdl sdl;
  if (sdl_video(sdl)) {
    sdl.set(t.c_str());
    return;
  }
  Local& l = local();
  std::lock_guard lock(l.mutex);
  l.text = std::move(t);
}

}  // namespace engine
