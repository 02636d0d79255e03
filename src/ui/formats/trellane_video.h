#pragma once
// The video player widget: a frame whose definition carries a "video" format is painted in its
// border colour and carries the video area, in which the one open video is drawn fitted and
// centred, with a skip button and a progress bar at its foot and, when the definition brings
// subtitle cues, stacked subtitle lines above the bar. The player opens its video when it is
// made and removes itself once the video has closed (by its end, by skipping, or because the
// file was missing), no sooner than 60 drawn frames after the opening.
//
// One video at a time for the whole game: the registry's video_path changes only through
// tl_video_open and tl_video_close.
//
// Format fields: video_path (required), gain, skip_points, progress_bar_color,
// progress_bar_alpha, progress_bar_background, progress_bar_background_alpha,
// progress_bar_height (16), border_color, video_size (the safe resolution), skip_input_action,
// subtitles (cues {times: {value0 start, value1 end} in seconds, text: a text key}) and
// show_subtitles.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// Makes the file the open video, unless it already is; a missing file closes the open one and
// opens nothing.
void tl_video_open(const engine::Value& path);
// Closes the open video, if any.
void tl_video_close();

// Sorts the cues by start time and gives each a slot: the number of later cues reachable from
// it through "starts while the other still shows", so that cues on screen together never share
// a line and the earlier one stands higher.
void _tl_video_subtitles_hydrate(const engine::Value& cues);

// The widget record: tags ["tl_video_player"], properties, on_create, on_step, the border
// renderer and the interior frame as the one attachment.
class TrellaneVideoPlayer : public engine::Struct {
 public:
  explicit TrellaneVideoPlayer(const engine::Value& format = engine::undefined);
  static const engine::StructType& type_info();
};

}  // namespace skirmada
