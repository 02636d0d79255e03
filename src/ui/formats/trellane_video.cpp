/*
 * Builds the video widget as a nested frame definition and drives it through callbacks while it
 * lives. The constructor gives the cues their subtitle slots and assembles a player whose interior
 * frame carries the subtitles, the skip button and the progress bar. The player's create callback
 * opens the video, its step callback writes the subtitles or destroys the player, and the
 * interior's draw callback paints the picture. The callbacks share the registry's video_path and
 * video_frame_loaded, and read the rest from the properties of their frames.
 */
#include "src/ui/formats/trellane_video.h"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/surface.h"
#include "engine/graphics/video.h"
#include "engine/io/file.h"
#include "src/audio/sonavel/sonavel_group.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/custom_sorter.h"
#include "src/core/data/paths.h"
#include "src/core/data/struct_methods.h"
#include "src/core/log/assertions.h"
#include "src/core/log/echo.h"
#include "src/startup/init_qlory.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/renderers/trellane_text_renderer.h"
#include "src/ui/renderers/trellane_visual.h"

namespace skirmada {

using namespace engine;

namespace {

// A setting of the format record, or the default when the key is absent or undefined. A null
// pointer is a value like any other here: the numeric settings refuse it.
Value setting(const Value& format, std::string_view key, const Value& fallback) {
  // A format that is no struct, such as the constructor's undefined default, takes the fallback
  // for each setting; video_path then stays undefined and fails the constructor's assertion.
  if (!is_struct(format)) return fallback;
  const Value v = variable_struct_get(format, key);
  return v.is_undefined() ? fallback : v;
}

// Gives undefined for a value that is no frame, so calls can be nested without checks in between.
Value parent_of(const Value& frame) {
  const Trellane* f = struct_cast<Trellane>(frame);
  return f ? f->parent : Value();
}

// The slot frames are built and looked up through this one id form; a change made elsewhere by
// hand would leave the step unable to find them.
std::string slot_id(double k) { return "video_subtitle_slot_" + string(Value(k)); }

// Depends on the renderer order set in slot_frame: index 0 is the background box, index 1 the
// text. A missing frame or a shorter renderer list gives null, which callers must test.
TrellaneTextRenderer* slot_text(const Value& slot_frame) {
  const Trellane* f = struct_cast<Trellane>(slot_frame);
  if (!f || !f->renderers.is_array() || array_length(f->renderers) < 2) return nullptr;
  return struct_cast<TrellaneTextRenderer>(f->renderers.at(1));
}

// Shows the text of every cue whose span holds the playback position in its slot, and clears
// the other slots.
void subtitles_step(const Value& props) {
  const double slots = struct_get_safe(props, "num_subtitle_slots", 0).number();
  // Without slots the constructor made no container, so there are no slot frames to look up.
  if (slots <= 0) return;
  // Slots with a cue on show in this step. It stays empty unless the video is playing, and the
  // last loop then blanks every slot.
  std::vector<double> active;
  if (video_get_status() == video_status_playing) {
    // The position is divided by 1000 to match the cue times in seconds: 2500 becomes 2.5.
    const double t = video_get_position() / 1000;
    const Value cues = props["subtitles"];
    for (double i = 0; i < array_length_safe(cues); ++i) {
      const Value cue = cues.at(i);
      const Value times = cue["times"];
      // The span is half open: a cue from 2 to 4 shows at 2 but no longer at 4. A cue starting at
      // 4 can thus use the same slot, which agrees with the overlap test in
      // _tl_video_subtitles_hydrate.
      if (!(Value(times["value0"]) <= Value(t) && Value(t) < Value(times["value1"]))) continue;
      const double slot = cue["slot"].number();
      active.push_back(slot);
      const Value frame = tl_get_frame(slot_id(slot));
      TrellaneTextRenderer* text = slot_text(frame);
      if (!text) continue;
      const Value shown(loctext(string(cue["text"])));
      // The comparison has to come before the assignment. It plays the animator only when the line
      // changes; otherwise it would be started again on every step of the same cue.
      if (!(text->text == shown)) tl_play_animator(frame["id"]);
      text->text = shown;
    }
  }
  for (double s = 0; s < slots; ++s) {
    if (std::find(active.begin(), active.end(), s) != active.end()) continue;
    if (TrellaneTextRenderer* text = slot_text(tl_get_frame(slot_id(s)))) text->text = "";
  }
}

const Value& on_create_function() {
  static const Value f = function_create("_trellane_video_on_create", [](const Value& self, Args) {
    // The opening waits for the frame's creation, so constructing the widget record alone does not
    // disturb a video that is already open.
    tl_video_open(self["properties"]["video_path"]);
    return Value();
  });
  return f;
}

const Value& on_step_function() {
  static const Value f = function_create("_trellane_video_on_step", [](const Value& self, Args) {
    if (!TRELLANEFRAMES) return Value();
    const double since =
        TRELLANEFRAMES->frame_number.number() - TRELLANEFRAMES->video_frame_loaded.number();
    // A closed status counts only from the 60th frame after opening: a video opened at frame 500
    // can end the player from frame 560 on.
    if (since >= 60 && video_get_status() == video_status_closed) {
      tl_destroy(self["id"]);
      // Leaves at once, because tl_destroy has just taken the frame apart and its subtitles need
      // no further update.
      return Value();
    }
    subtitles_step(self["properties"]);
    return Value();
  });
  return f;
}

// The interior frame closes the video when it goes, if the video is still its own.
const Value& interior_destroy_function() {
  static const Value f =
      function_create("_trellane_video_interior_destroy", [](const Value& self, Args) {
        // When another player has opened a different file meanwhile, the registry holds that path
        // and its video is left running. When the path is still this frame's own, the close also
        // resets it, even after the video ended by itself; otherwise tl_video_open would take the
        // same file for already open and return early.
        if (TRELLANEFRAMES && TRELLANEFRAMES->video_path == self["properties"]["video_path"]) {
          tl_video_close();
        }
        return Value();
      });
  return f;
}

// Draws the current video frame fitted into the interior's edge box, centred.
const Value& draw_function() {
  static const Value f = function_create("_trellane_video_draw", [](const Value& self, Args a) {
    // The frame is the first argument when one is passed, else self.
    const Value frame = a.size() > 0 ? arg(a, 0) : self;
    const Trellane* t = struct_cast<Trellane>(frame);
    const TrellaneVisual* visual = t ? struct_cast<TrellaneVisual>(t->visual) : nullptr;
    const TrellaneBox* box = visual ? struct_cast<TrellaneBox>(visual->edge) : nullptr;
    if (!box) return Value(false);
    const Value drawn = video_draw();
    // The first element of the result is the status, with 0 for success; only then is the second
    // one read as a surface.
    if (!(drawn.at(0) == Value(0))) return Value(false);
    const double format = video_get_format();
    // Set again on every successful draw, so a change to the sound group's gain reaches a video
    // that is already running.
    video_set_volume(sonavel_group_get_gain("sonavel_sounds").number());
    // Only one surface is drawn below, so a format other than RGBA is not painted.
    if (format != video_format_rgba) return Value(false);
    const double surface = drawn.at(1).number();
    if (!surface_exists(surface)) return Value(false);
    const double w = surface_get_width(surface), h = surface_get_height(surface);
    // The smaller ratio keeps the whole picture inside the box without distortion. A 1920 by 1080
    // picture in a 960 by 600 box gives min(0.556, 0.5) = 0.5 and is drawn 960 by 540.
    const double scale = std::min(box->height.number() / h, box->width.number() / w);
    // Half the scaled size is taken off the box's middle. In the example above y is 300 - 270 = 30
    // from the top of the box, and x is 480 - 480 = 0 from its left.
    const double x = box->_get_relative_position(0, 0.5) - w * 0.5 * scale;
    const double y = box->_get_relative_position(1, 0.5) - h * 0.5 * scale;
    draw_surface_ext(surface, x, y, scale, scale, 0, 16777215, 1);
    return Value(true);
  });
  return f;
}

// The skip button's action: the player is the parent of the button's parent.
const Value& skip_action_function() {
  static const Value f = function_create("_trellane_video_skip", [](const Value& self, Args a) {
    const Value button = a.size() > 0 ? arg(a, 0) : self;
    const Value player = parent_of(parent_of(button));
    // If either parent is gone the player is undefined and the press does nothing. The action is
    // read from the player's properties at each press, so a method put there later takes effect.
    const Value skip = player.is_struct_value() ? player["properties"]["skip_to_next"] : Value();
    if (skip.is_method()) method_call(skip, Args());
    return Value();
  });
  return f;
}

const Value& skip_to_next_function() {
  static const Value f = function_create("_trellane_video_skip_to_next", [](const Value&, Args) {
    echo("Killing video because it cannot skip on Steam Deck.");
    // Only the video is closed here. The player goes later, when its own step sees the closed
    // status and the 60 frames have passed; the interior then finds the registry's path already
    // reset and does not close again.
    tl_video_close();
    return Value();
  });
  return f;
}

// The slot box shows only behind a line of text.
const Value& slot_alpha_function() {
  static const Value f =
      function_create("_trellane_video_slot_alpha", [](const Value& self, Args a) {
        const TrellaneTextRenderer* text = slot_text(a.size() > 0 ? arg(a, 0) : self);
        return Value(text && !(text->text == Value("")) ? 0.75 : 0.0);
      });
  return f;
}

const Value& progress_function() {
  static const Value f = function_create("_trellane_video_progress", [](const Value&, Args) {
    const double duration = video_get_duration();
    // No progress before the length is known.
    return Value(duration > 0 ? video_get_position() / duration : 0.0);
  });
  return f;
}

// One subtitle line: k is its slot number and line the line height, from which the padding is
// taken. A height of 54 gives 21.6 and 2.7. The box must stay the first renderer and the text the
// second, since slot_text picks the text by index. The text starts empty, which keeps the box at
// alpha 0 until subtitles_step fills it.
Value slot_frame(double k, double line) {
  return struct_create(
      {{"id", slot_id(k)},
       {"name", "Subtitle Slot " + string(Value(k))},
       {"size", array_of({-1, 1})},
       {"size_max", array_of({1, std::numeric_limits<double>::infinity()})},
       {"padding", array_of({line * 0.4, line * 0.05})},
       {"animators", struct_create({{"id", "appear"},
                                    {"type", "ease_out_elastic"},
                                    {"start_value", 0.9},
                                    {"end_value", 1},
                                    {"seconds", 0.3},
                                    {"fields", "scale"}})},
       {"renderers", array_of({struct_create({{"color", 0},
                                              {"corners", 20},
                                              {"box", "edge"},
                                              {"alpha", slot_alpha_function()}}),
                               struct_create({{"text", ""},
                                              {"font", FONT_REGULAR},
                                              {"scale", 10},
                                              {"alignment", array_of({1, 1})}})})}});
}

}  // namespace

void tl_video_open(const Value& path) {
  if (!TRELLANEFRAMES) return;
  // Asking for the open file again leaves it playing from where it is. An undefined path with
  // nothing open returns here too.
  if (TRELLANEFRAMES->video_path == path) return;
  // The old video must be closed while its path is still registered, because tl_video_close does
  // nothing once the path is undefined.
  tl_video_close();
  // A path that is no string or names no existing file is stored as undefined, the mark for no
  // open video.
  TRELLANEFRAMES->video_path = path.is_string() && file_exists(path.str()) ? path : Value();
  if (!TRELLANEFRAMES->video_path.is_undefined()) {
    video_open(string(path));
    // Starts the 60-frame wait that the player's step measures.
    TRELLANEFRAMES->video_frame_loaded = TRELLANEFRAMES->frame_number;
  }
}

void tl_video_close() {
  // An undefined path means nothing is open, so a second call in a row ends here.
  if (!TRELLANEFRAMES || TRELLANEFRAMES->video_path.is_undefined()) return;
  video_close();
  TRELLANEFRAMES->video_path = Value();
}

// Works on the caller's cues: they are sorted in place and each gets a slot field. Take A from 0
// to 4, B from 2 to 6 and C from 5 to 8. The first pass finds B for A, C for B and nothing for C.
// The second extends A's list to B and C, so the slots are A 2, B 1 and C 0.
void _tl_video_subtitles_hydrate(const Value& cues) {
  // The first pass looks only at cues further on in the array, so it needs them in order of their
  // start.
  sort_by(cues, array_of({"times", "value0"}));
  const double n = array_length_safe(cues);
  echo("Hydrating", n, "subtitles.");
  for (double i = 0; i < n; ++i) {
    const Value cue = cues.at(i);
    Value overlaps = array_create(0);
    const Value times = cue["times"];
    for (double j = i + 1; j < n; ++j) {
      const Value start = cues.at(j)["times"]["value0"];
      // Cues with the same start count as overlapping, while one that starts exactly when another
      // ends does not.
      if (start >= times["value0"] && start < times["value1"]) array_push(overlaps, cues.at(j));
    }
    cue.set("overlaps", overlaps);
  }
  for (double i = 0; i < n; ++i) {
    const Value cue = cues.at(i);
    const Value overlaps = cue["overlaps"];
    double before;
    // Repeats until a round adds nothing, so that indirect overlaps are found too. It must end, as
    // duplicates are refused and the number of cues is finite.
    do {
      before = array_length(overlaps);
      // Collected in a separate array, so that the list is not extended while it is being walked.
      Value merged = array_create(0);
      for (double k = 0; k < array_length(overlaps); ++k) {
        array_merge_unique(merged, overlaps.at(k)["overlaps"]);
      }
      array_merge_unique(overlaps, merged);
    } while (array_length(overlaps) != before);
    // Whatever a later cue reaches is also reached by an earlier cue that overlaps it, and the
    // earlier one counts that cue as well. Its number is therefore strictly higher, and the two
    // cannot share a slot.
    cue.set("slot", array_length(overlaps));
  }
  // The lists were only working data that tied cues to one another. They may go only after the
  // second pass, which reads the lists of later cues.
  for (double i = 0; i < n; ++i) struct_remove(cues.at(i), "overlaps");
}

const StructType& TrellaneVideoPlayer::type_info() {
  static const StructType t("TrellaneVideoPlayer", nullptr, {},
                            struct_factory<TrellaneVideoPlayer>);
  return t;
}

TrellaneVideoPlayer::TrellaneVideoPlayer(const Value& format) : Struct(type_info()) {
  const Value video_path = setting(format, "video_path", Value());
  const Value gain = assert_real(setting(format, "gain", 1));
  const Value skip_points = setting(format, "skip_points", array_create(0));
  const Value bar_color = setting(format, "progress_bar_color", 16777215);
  const Value bar_alpha = assert_real(setting(format, "progress_bar_alpha", 1));
  const Value bar_background = setting(format, "progress_bar_background", 0);
  const Value bar_background_alpha =
      assert_real(setting(format, "progress_bar_background_alpha", 1));
  const Value bar_height = assert_real(setting(format, "progress_bar_height", 16));
  const Value border_color = setting(format, "border_color", 0);
  const Value video_size =
      setting(format, "video_size", array_of({RESOLUTION_SAFE_WIDTH, RESOLUTION_SAFE_HEIGHT}));
  const Value skip_input_action = setting(format, "skip_input_action", Value());
  // The cues and their switch also take a null pointer as absent.
  Value subtitles = struct_get_safe(format, "subtitles", Value());
  if (subtitles.is_undefined() || subtitles.is_ptr()) subtitles = array_create(0);
  Value show = struct_get_safe(format, "show_subtitles", true);
  if (show.is_ptr()) show = true;
  assert(!video_path.is_undefined(), "Video path is undefined.");

  // Must come before the count below, which reads the slot this call writes into each cue.
  _tl_video_subtitles_hydrate(subtitles);
  double slots = 0;
  if (array_length_safe(subtitles) > 0 && static_cast<bool>(show)) {
    for (double i = 0; i < array_length(subtitles); ++i) {
      // Slots count from 0, so the highest one plus 1 is the number needed: slots 2, 1 and 0 make
      // 3 lines.
      slots = std::max(slots, subtitles.at(i)["slot"].number() + 1);
    }
    slots = std::max(slots, 1.0);
  }
  // Stays undefined when there are no cues or they are switched off, and is handed to the
  // interior's attachments that way.
  Value container;
  if (slots >= 1) {
    // A line takes 5% of the video's height: 54 for a height of 1080.
    const double line = video_size.at(1).number() * 0.05;
    Value cells = array_create(0);
    for (double i = 0; i < slots; ++i) {
      // The cells are added from the highest slot down. With three slots the column holds 2, 1, 0
      // from top to bottom, so the cue that started first stands above those that joined it.
      array_push(cells, struct_create({{"size", array_of({1, line})},
                                       {"cells_alignment", array_of({1, 1})},
                                       {"cells", array_of({slot_frame(slots - 1 - i, line)})}}));
    }
    // The container hangs from the bottom middle, raised by the bar's height plus one line: 16 +
    // 54 = 70 with the default bar and a line of 54.
    container = struct_create({{"id", "video_subtitles_container"},
                               {"name", "Subtitles Container"},
                               {"size", array_of({0.8, -1})},
                               {"origin", array_of({0.5, 1})},
                               {"anchor", array_of({0.5, 1})},
                               {"offset", array_of({0, -bar_height.number() - line})},
                               {"cells_type", "column"},
                               {"cells_alignment", array_of({1, 2})},
                               {"cells", cells}});
  }

  set("tags", array_of({"tl_video_player"}));
  // The working data of the callbacks: creation reads video_path, the step reads subtitles and
  // num_subtitle_slots, and the skip button calls skip_to_next. Renaming a key here means changing
  // its reader too.
  const Value props = struct_create({{"video_path", video_path},
                                     {"gain", gain},
                                     {"subtitles", subtitles},
                                     {"subtitle_scale", 1},
                                     {"num_subtitle_slots", slots},
                                     {"skip_points", skip_points},
                                     {"skip_to_next", skip_to_next_function()}});
  struct_bind_methods(props);
  set("properties", props);
  set("on_create", on_create_function());
  set("on_step", on_step_function());
  set("renderers", array_of({struct_create({{"color", border_color}, {"box", "edge"}})}));

  // This format and the bar's below are plain records, so their type must be a name in the table
  // of _tl_format_parse. The input action is added only when given, which keeps the key absent
  // otherwise.
  Value button_format = struct_create({{"type", "button"}, {"action", skip_action_function()}});
  if (!skip_input_action.is_undefined()) button_format.set("input_action", skip_input_action);
  const Value skip = struct_create(
      {{"name", "Skip Button"},
       {"size", 70},
       {"padding", 10},
       {"format", button_format},
       {"renderers",
        array_of({struct_create({{"sprite", asset_get_index("sp_ui_arrow")}, {"alpha", 0.66}})})}});
  const Value bar =
      struct_create({{"name", "Progress Bar"},
                     {"size", array_of({0, bar_height})},
                     {"padding", 1},
                     {"format", struct_create({{"type", "progress_bar"},
                                               {"color", bar_color},
                                               {"alpha", bar_alpha},
                                               {"bg_color", bar_background},
                                               {"bg_alpha", bar_background_alpha},
                                               {"get_progress", progress_function()}})}});
  // Carries its own video_path, because its on_destroy runs with the interior as self, not the
  // player. The skip button must remain a direct cell of this frame, and this frame a direct
  // attachment of the player, since the skip action climbs exactly two parents.
  const Value interior = struct_create(
      {{"name", "Video Interior Frame"},
       {"size", video_size},
       {"cells_type", "column"},
       {"properties", struct_create({{"video_path", video_path}})},
       {"cells_alignment", array_of({2, 2})},
       {"cells_gap", 5},
       {"padding", 5},
       {"on_destroy", interior_destroy_function()},
       {"cells", array_of({skip, bar})},
       {"attachments", array_of({container})},
       {"renderers", array_of({struct_create({{"box", "edge"}, {"draw", draw_function()}})})}});
  set("attachments", array_of({interior}));
}

}  // namespace skirmada
