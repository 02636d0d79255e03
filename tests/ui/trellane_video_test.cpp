// The video player: the one open video and its slot in the registry, the cue slots of the
// subtitles, and a player after the program's real start-up that draws its video fitted and
// centred, shows stacked subtitles, is skipped from a pad, and goes at the video's end.

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/random.h"
#include "engine/graphics/display.h"
#include "engine/graphics/video.h"
#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/io/file.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "src/ui/formats/trellane_formats.h"
#include "src/ui/formats/trellane_video.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tags.h"
#include "src/ui/renderers/trellane_text_renderer.h"
#include "src/ui/video_is_playing.h"
#include "tests/ui/started_screen.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

// A video description the engine's stand-in plays: its size, its length and its colour.
void write_video(const std::string& name, double w, double h, double ms, double colour) {
  const double f = file_text_open_write(name);
  file_text_write_string(f, "{\"width\": " + string(Value(w)) + ", \"height\": " +
                                string(Value(h)) + ", \"duration\": " + string(Value(ms)) +
                                ", \"color\": " + string(Value(colour)) + "}");
  file_text_close(f);
}

Value cue(double from, double to, const char* text) {
  return def({{"times", def({{"value0", from}, {"value1", to}})}, {"text", text}});
}

class VideoSlots : public TrellaneTest {};

TEST_F(VideoSlots, OpeningClosingAndTheOneVideoSlot) {
  write_video("a.json", 64, 32, 1000, 255);
  write_video("b.json", 64, 32, 1000, 255);
  tl_video_close();  // nothing open: nothing happens
  EXPECT_TRUE(reg().video_path.is_undefined());
  reg().frame_number = 7;
  tl_video_open("a.json");
  EXPECT_EQ(reg().video_path, Value("a.json"));
  EXPECT_EQ(reg().video_frame_loaded, Value(7));
  EXPECT_TRUE(video_is_playing());  // preparing counts
  reg().frame_number = 20;
  tl_video_open("a.json");  // the same path: kept, not restarted
  EXPECT_EQ(reg().video_frame_loaded, Value(7));
  video_pause();
  EXPECT_EQ(video_get_status(), video_status_paused);
  EXPECT_TRUE(video_is_playing());
  video_resume();
  // A missing file closes the open video and opens nothing.
  tl_video_open("missing.json");
  EXPECT_TRUE(reg().video_path.is_undefined());
  EXPECT_FALSE(video_is_playing());
  EXPECT_EQ(reg().video_frame_loaded, Value(7));
  tl_video_open("b.json");
  tl_video_close();
  EXPECT_TRUE(reg().video_path.is_undefined());
  EXPECT_FALSE(video_is_playing());
  file_delete("a.json");
  file_delete("b.json");
}

TEST_F(VideoSlots, CuesAreSortedAndStackedSoThatTheEarlierStandsHigher) {
  struct Case {
    const char* what;
    std::vector<std::vector<double>> spans;  // given order
    std::vector<double> slots;               // in start order
  };
  const Case cases[] = {
      {"a chain of three", {{5, 8}, {0, 4}, {2, 6}}, {2, 1, 0}},
      {"apart", {{0, 1}, {2, 3}}, {0, 0}},
      {"the same start", {{1, 3}, {1, 2}}, {1, 0}},
      {"touching ends", {{0, 2}, {2, 4}}, {0, 0}},
  };
  for (const Case& c : cases) {
    Value cues = arr({});
    for (const auto& s : c.spans) array_push(cues, cue(s[0], s[1], "x"));
    {
      EchoCapture capture;
      _tl_video_subtitles_hydrate(cues);
      EXPECT_EQ(
          capture.lines,
          std::vector<std::string>{"Hydrating " + std::to_string(c.spans.size()) + " subtitles. "})
          << c.what;
    }
    ASSERT_EQ(array_length(cues), c.slots.size()) << c.what;
    for (size_t i = 0; i < c.slots.size(); ++i) {
      EXPECT_EQ(cues.at(i)["slot"], Value(c.slots[i])) << c.what << " " << i;
      EXPECT_FALSE(struct_exists(cues.at(i), "overlaps")) << c.what;
      if (i > 0) {
        EXPECT_LE(num(cues.at(i - 1)["times"]["value0"]), num(cues.at(i)["times"]["value0"]));
      }
    }
  }
}

// Each setting the player checks, given a value that is no number, stops the construction; so
// does a path that is absent or undefined.
TEST_F(VideoSlots, SettingsThatAreNoNumbersAndAMissingPathStopTheConstruction) {
  struct Case {
    const char* key;
    Value value;
    const char* error;
  } cases[] = {
      {"gain", "loud", "Expected real, got string "},
      {"progress_bar_alpha", arr({}), "Expected real, got array "},
      {"progress_bar_background_alpha", "half", "Expected real, got string "},
      {"progress_bar_height", def({}), "Expected real, got struct "},
      {"video_path", Value(), "Video path is undefined. "},
      // A null pointer is no number: only the cues and their switch take it as absent.
      {"gain", pointer_null, "Expected real, got ptr "},
      {"progress_bar_alpha", pointer_null, "Expected real, got ptr "},
      {"progress_bar_background_alpha", pointer_null, "Expected real, got ptr "},
      {"progress_bar_height", pointer_null, "Expected real, got ptr "},
  };
  for (const Case& c : cases) {
    const Value format = def({{"type", "video"}, {"video_path", "v.json"}});
    format.set(c.key, c.value);
    EXPECT_EQ(error_of([&] { _tl_format_parse(format); }), c.error) << c.key;
  }
  EXPECT_EQ(error_of([] {
              _tl_format_parse(def({{"type", "video"}}));
            }),
            "Video path is undefined. ");
  // The cues and their switch given as null pointers: no cues, and the switch on.
  const Value none = _tl_format_parse(
      def({{"type", "video"}, {"video_path", "v.json"}, {"subtitles", pointer_null}}));
  EXPECT_EQ(array_length(none["properties"]["subtitles"]), 0u);
  const Value on = _tl_format_parse(def({{"type", "video"},
                                         {"video_path", "v.json"},
                                         {"subtitles", arr({cue(0, 1, "a")})},
                                         {"show_subtitles", pointer_null}}));
  EXPECT_EQ(on["properties"]["num_subtitle_slots"], Value(1));
}

TEST_F(VideoSlots, TheRecordsDefaultsAndItsChecks) {
  const Value w = _tl_format_parse(def({{"type", "video"}, {"video_path", "v.json"}}));
  EXPECT_EQ(w["tags"].at(0), Value("tl_video_player"));
  EXPECT_EQ(w["properties"]["num_subtitle_slots"], Value(0));
  const Value interior = w["attachments"].at(0);
  EXPECT_EQ(interior["size"].at(0), Value(3840));
  EXPECT_TRUE(interior["attachments"].at(0).is_undefined());  // no subtitle slots
  const Value skip = interior["cells"].at(0);
  EXPECT_EQ(skip["name"], Value("Skip Button"));
  EXPECT_TRUE(skip["format"]["input_action"].is_undefined());
  const Value bar = interior["cells"].at(1)["format"];
  EXPECT_EQ(bar["color"], Value(16777215));
  EXPECT_EQ(bar["bg_color"], Value(0));
  EXPECT_EQ(interior["cells"].at(1)["size"].at(1), Value(16));
  EXPECT_NE(error_of([] { TrellaneVideoPlayer(def({})); }).find("Video path is undefined."),
            std::string::npos);
  EXPECT_NE(error_of([] {
              TrellaneVideoPlayer(def({{"video_path", "v"}, {"progress_bar_height", "x"}}));
            }).find("Expected real, got"),
            std::string::npos);
  // show_subtitles false builds no slots though cues are given.
  const Value off = _tl_format_parse(def({{"type", "video"},
                                          {"video_path", "v.json"},
                                          {"subtitles", arr({cue(0, 1, "a")})},
                                          {"show_subtitles", false}}));
  EXPECT_EQ(off["properties"]["num_subtitle_slots"], Value(0));
}

class VideoScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(started_screen_open(platform_));
    ASSERT_TRUE(studio_splash_room_emptied());
    random_set_seed(5);
  }
  void TearDown() override {
    tl_video_close();
    file_delete("intro.json");
    started_screen_close();
  }
  // A player over the whole GUI with a red border; its video area takes the default size,
  // the safe resolution.
  void player(Fields settings) {
    Value format =
        def({{"type", "video"}, {"video_path", "intro.json"}, {"border_color", 0x0000FF}});
    for (const auto& [k, v] : settings) format.set(k, v);
    tl_parse(def({{"id", "player"},
                  {"size", pair(display_get_gui_width(), display_get_gui_height())},
                  {"position", pair(display_get_gui_width() / 2, display_get_gui_height() / 2)},
                  {"format", format}}));
  }
  static std::string slot_text(int k) {
    const Trellane* f = tl_frame("video_subtitle_slot_" + std::to_string(k));
    if (!f) return "<none>";
    return string(struct_cast<TrellaneTextRenderer>(f->renderers.at(1))->text);
  }
  static bool save(const std::string& name) {
    return started_screen_save("skirmada_ui_video_screen", name);
  }
  OffscreenPlatform platform_;
};

TEST_F(VideoScreen, APlayerDrawsFittedShowsStackedSubtitlesAndGoesAtTheEnd) {
  constexpr double kVideo = 0x30A030;
  write_video("intro.json", 1920, 800, 9000, kVideo);
  exact_screen_end();
  resolution_set(1280, 820);
  player({{"subtitles", arr({cue(5, 8, "C"), cue(0, 4, "A"), cue(2, 6, "B")})}});
  game_frames(2);
  EXPECT_EQ(tl_frame("player")->properties["num_subtitle_slots"], Value(3));
  // 3 s in: A above B.
  game_frames(180);
  EXPECT_EQ(slot_text(2), "A");
  EXPECT_EQ(slot_text(1), "B");
  EXPECT_EQ(slot_text(0), "");
  // The 1920 x 800 video fills the width of the 3840 x 2160 area at scale 2 (the smaller of
  // 2160 / 800 and 3840 / 1920), centred: bands of 280 px above and below show the border.
  const TrellaneBox& inner = box(tl_frame("player")->attachments.at(0)["edge"]);
  ASSERT_EQ(num(inner.width), 3840);
  const double cx = num(inner.xcenter), top = num(inner.top);
  EXPECT_EQ(gui_pixel(cx - 900, top + 320), backbuffer_rgb(kVideo));
  EXPECT_EQ(gui_pixel(cx - 900, top + 240), backbuffer_rgb(0x0000FF));
  EXPECT_EQ(gui_pixel(cx - 900, top + 2160 - 320), backbuffer_rgb(kVideo));
  EXPECT_EQ(gui_pixel(cx - 900, top + 2160 - 240), backbuffer_rgb(0x0000FF));
  EXPECT_TRUE(save("video_subtitles.png"));
  // 5.5 s in: B in slot 1, C in slot 0, slot 2 empty.
  game_frames(150);
  EXPECT_EQ(slot_text(2), "");
  EXPECT_EQ(slot_text(1), "B");
  EXPECT_EQ(slot_text(0), "C");
  // Paused, every line is cleared.
  video_pause();
  game_frame();
  EXPECT_EQ(slot_text(1), "");
  video_resume();
  game_frame();
  EXPECT_EQ(slot_text(1), "B");
  // The end: the player goes and no video stays open.
  ASSERT_TRUE(game_run_until([] { return !tl_exists("player"); }, 400));
  EXPECT_TRUE(TRELLANEFRAMES->video_path.is_undefined());
  EXPECT_FALSE(video_is_playing());
  EXPECT_EQ(array_length(tl_tag_search("tl_video_player")), 0);
}

TEST_F(VideoScreen, APadsBackButtonSkipsAndThePlayerGoesOnceItsVideoHasClosed) {
  write_video("intro.json", 1920, 1080, 60000, 0x30A030);
  player({{"skip_input_action", "back"}});
  game_frames(90);
  ASSERT_TRUE(video_is_playing());
  const double pad = input_inject_gamepad_connect("Xbox Controller");
  input_inject_gamepad_button(pad, gp_shoulderl, true);  // its first press makes it the player's
  game_frame();
  input_inject_gamepad_button(pad, gp_shoulderl, false);
  game_frames(3);
  EchoCapture capture;
  input_inject_gamepad_button(pad, gp_face2, true);
  game_frame();
  input_inject_gamepad_button(pad, gp_face2, false);
  game_frames(15);
  EXPECT_FALSE(video_is_playing());
  EXPECT_FALSE(tl_exists("player"));
  // The skip says why the video ends at once, one line for the one press.
  int kills = 0;
  for (const std::string& line : capture.lines) {
    kills += line == "Killing video because it cannot skip on Steam Deck. " ? 1 : 0;
  }
  EXPECT_EQ(kills, 1);
}

// Nothing opens; the player goes at its first step once 60 drawn frames have passed since the
// last opening (here, since the count began).
TEST_F(VideoScreen, AMissingFileRemovesThePlayerOnceSixtyFramesHavePassed) {
  player({{"video_path", "no_such_video.json"}});
  game_frame();
  EXPECT_TRUE(TRELLANEFRAMES->video_path.is_undefined());
  ASSERT_TRUE(game_run_until([] { return !tl_exists("player"); }, 120));
  EXPECT_GE(num(TRELLANEFRAMES->frame_number) - num(TRELLANEFRAMES->video_frame_loaded), 60);
  EXPECT_LE(num(TRELLANEFRAMES->frame_number) - num(TRELLANEFRAMES->video_frame_loaded), 62);
}

}  // namespace
