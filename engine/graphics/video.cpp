/*
 * Simulates one video from a JSON description and keeps its whole state in g_video. Opening closes
 * the previous video and stores size, duration and colour; the clock starts at the first
 * video_draw, which renders each frame to a surface that is kept and reused. The position is
 * worked out from current_time on request, so nothing has to tick between calls. The end is
 * noticed only when the program draws or asks for the status or position.
 */
#include "engine/graphics/video.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/surface.h"
#include "engine/io/environment.h"
#include "engine/io/file.h"
#include "engine/world/async.h"
#include "engine/world/instance.h"

namespace engine {

namespace {

struct Video {
  // Never set to paused: video_get_status derives that from paused_at, so resuming uncovers the
  // status that was there before.
  double status = video_status_closed;
  double width = 0, height = 0, duration = 0, colour = 0;
  double started = -1;    // current_time at the first frame, -1 before it
  double paused_at = -1;  // the position when paused, -1 while not
  bool ended = false;     // the end notice was posted
  double surface = -1;
};

Video g_video;
std::atomic<bool> g_told{false};
double g_volume = 1;

void note_once(const std::string& path) {
  // exchange returns the old flag, so the first bad path of the run is reported and later ones are
  // silent.
  if (!g_told.exchange(true)) {
    show_debug_message(Value("video_open :: \"" + path + "\" is no video this system plays"));
  }
}

double position_now() {
  const Video& v = g_video;
  if (v.status == video_status_closed || v.started < 0) return 0;
  // With started at 1000 and the clock at 3500 the position is 2500; a pause there holds it at
  // 2500.
  const double p = v.paused_at >= 0 ? v.paused_at : current_time() - v.started;
  // clamp needs an upper bound of at least 0, which video_open has checked for the duration.
  return std::clamp(p, 0.0, v.duration);
}

// Posts the end notice once the position has reached the duration.
void check_end() {
  Video& v = g_video;
  if (v.ended || v.status != video_status_playing || v.started < 0) return;
  if (position_now() < v.duration) return;
  v.ended = true;
  async_post(Value(all), AsyncKind::Social, struct_create({{"type", "video_end"}}));
}

}  // namespace

void video_open(StrArg path) {
  // Closing comes first, so a path that fails leaves no video open.
  video_close();
  const std::string name(path.view());
  Value description;
  if (file_exists(name)) {
    const double f = file_text_open_read(name);
    std::string text;
    if (f >= 0) {
      while (!file_text_eof(f)) {
        text += file_text_read_string(f);
        file_text_readln(f);
        text += "\n";
      }
      file_text_close(f);
    }
    try {
      description = json_parse(text);
    } catch (...) {
      description = Value();
    }
  }
  const auto number = [&description](const char* key) {
    const Value v = description.is_struct_value() ? struct_get(description, key) : Value();
    // -1 marks a missing or non-numeric field: it fails the check on size and duration, while a
    // colour falls back to 0.
    return v.is_numeric() ? v.number() : -1.0;
  };
  const double w = number("width"), h = number("height"), d = number("duration");
  // Written as a negation so that NaN is refused too.
  if (!(w >= 1 && h >= 1 && d >= 0)) {
    note_once(name);
    return;
  }
  g_video = Video{};
  g_video.status = video_status_preparing;
  g_video.width = std::floor(w);
  g_video.height = std::floor(h);
  g_video.duration = d;
  g_video.colour = std::max(0.0, number("color"));
}

void video_close() {
  if (g_video.surface >= 0 && surface_exists(g_video.surface)) surface_free(g_video.surface);
  g_video = Video{};
}

Value video_draw() {
  Video& v = g_video;
  if (v.status == video_status_closed) return array_of({Value(-1), Value(-1)});
  if (v.status == video_status_preparing) {
    v.status = video_status_playing;
    v.started = current_time();
  }
  check_end();
  // The surface may have gone since the last frame, so its handle is checked before reuse.
  if (v.surface < 0 || !surface_exists(v.surface)) v.surface = surface_create(v.width, v.height);
  if (v.surface < 0 || !surface_set_target(v.surface)) return array_of({Value(-1), Value(-1)});
  draw_clear(v.colour);
  // A duration of 0 would divide by zero; it counts as fully played.
  const double band = v.duration > 0 ? position_now() / v.duration : 1;
  draw_set_alpha(0.5);
  draw_rectangle_colour(0, v.height * 0.4, v.width * band, v.height * 0.6, 16777215, 16777215,
                        16777215, 16777215, false);
  draw_set_alpha(1);
  surface_reset_target();
  return array_of({Value(0), Value(v.surface)});
}

double video_get_status() {
  check_end();
  return g_video.paused_at >= 0 ? video_status_paused : g_video.status;
}

double video_get_position() {
  check_end();
  return position_now();
}

double video_get_duration() { return g_video.status == video_status_closed ? 0 : g_video.duration; }
double video_get_format() { return video_format_rgba; }

void video_set_volume(double volume) {
  if (std::isfinite(volume)) g_volume = std::clamp(volume, 0.0, 1.0);
}

double video_get_volume() { return g_volume; }

void video_pause() {
  if (g_video.status == video_status_closed || g_video.paused_at >= 0) return;
  g_video.paused_at = position_now();
}

void video_resume() {
  Video& v = g_video;
  if (v.paused_at < 0) return;
  // Moves the start so that the held position carries on: paused at 2500 and resumed at 9000,
  // started becomes 6500. Before the first frame it stays -1 for video_draw to set.
  if (v.started >= 0) v.started = current_time() - v.paused_at;
  v.paused_at = -1;
}

}  // namespace engine
