#pragma once
// Video playback, one video at a time with no handles, as the engine has it.
//
// This system has no video decoder. What it plays instead is a video description: a JSON file
// {"width": w, "height": h, "duration": milliseconds, "color": c} (color optional, an engine
// colour). Opening one reports "preparing" until the first frame is asked for, then "playing";
// the position follows the engine's clock (current_time) from that moment, held while paused;
// each frame is a surface of the described size in the colour with a lighter band that grows
// with the position. When the position reaches the duration, the asynchronous notice
// {"type": "video_end"} is posted once to every instance (the social kind, as the engine posts
// it); the status stays "playing" at the end until video_close. A file that is missing or is no
// such description is noted once on the debug output and leaves the status closed.

#include "engine/core/value.h"

namespace engine {

inline constexpr double video_status_closed = 0;
inline constexpr double video_status_preparing = 1;
inline constexpr double video_status_playing = 2;
inline constexpr double video_status_paused = 3;
inline constexpr double video_format_rgba = 0;
inline constexpr double video_format_yuv = 1;

void video_open(StrArg path);
void video_close();
// [status, surface]: status 0 and the frame's surface while a video plays (or pauses); status
// -1 and surface -1 when there is no frame (closed, or no surface can be made).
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
