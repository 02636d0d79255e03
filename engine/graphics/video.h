#pragma once
// Video playback. This system has no video decoder: no video ever opens, so the player always
// reads "closed", draws nothing and never receives the "video_end" notice. One video at a time,
// no handles, as the engine has it.

#include "engine/core/value.h"

namespace engine {

inline constexpr double video_status_closed = 0;
inline constexpr double video_status_preparing = 1;
inline constexpr double video_status_playing = 2;
inline constexpr double video_status_paused = 3;
inline constexpr double video_format_rgba = 0;
inline constexpr double video_format_yuv = 1;

// Notes once on the debug output that the file cannot be played; the status stays closed.
void video_open(StrArg path);
void video_close();
// [status, surface]: status -1 (no frame) and surface -1, as for a video that cannot decode.
Value video_draw();
double video_get_status();
// Milliseconds; 0 with no video.
double video_get_position();
double video_get_duration();
double video_get_format();
void video_set_volume(double volume);
double video_get_volume();
void video_pause();
void video_resume();

}  // namespace engine
