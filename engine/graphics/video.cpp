#include "engine/graphics/video.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

#include "engine/core/array.h"
#include "engine/io/environment.h"

namespace engine {

namespace {

std::atomic<bool> g_told{false};
double g_volume = 1;

}  // namespace

void video_open(StrArg path) {
  if (!g_told.exchange(true)) {
    show_debug_message(Value("video_open :: no video decoder on this system; \"" +
                             std::string(path.view()) + "\" is not played"));
  }
}

void video_close() {}

Value video_draw() { return array_of({Value(-1), Value(-1)}); }

double video_get_status() { return video_status_closed; }
double video_get_position() { return 0; }
double video_get_duration() { return 0; }
double video_get_format() { return video_format_rgba; }

void video_set_volume(double volume) {
  if (std::isfinite(volume)) g_volume = std::clamp(volume, 0.0, 1.0);
}

double video_get_volume() { return g_volume; }
void video_pause() {}
void video_resume() {}

}  // namespace engine
