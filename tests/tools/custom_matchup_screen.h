#pragma once
// The custom matchup editor's tests from the real start-up on an offscreen window: a fresh
// battle and no custom battle file at the start of each test, the editor room entered as its
// developer button enters it, frames found under a frame, a button pressed, and the file read.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/io/file.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/startup/game_globals.h"
#include "src/tools/custom_matchup.h"
#include "src/ui/formats/trellane_format_button.h"
#include "src/ui/interface/tl_lookup.h"
#include "tests/meta/meta_screen_frames.h"
#include "tests/ui/started_screen.h"

namespace skirmada::testing {

class CustomMatchupScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(meta_screen_open(platform_));
    CUSTOM_MATCHUP = engine::Value(engine::struct_new<CustomMatchup>());
    CUSTOM_MATCHUP_MODE = false;
    engine::file_delete(CUSTOM_MATCHUP_FILENAME);
  }
  void TearDown() override {
    DARK_UI_MODE = false;
    CUSTOM_MATCHUP_MODE = false;
    CUSTOM_MATCHUP = engine::Value(engine::struct_new<CustomMatchup>());
    started_screen_close();
  }
  static void enter() {
    engine::room_goto(engine::room_get_index("rm_custom_matchup"));
    ASSERT_TRUE(engine::game_run_until([] { return tl_exists("custom_matchup_ui"); }, 10));
    engine::game_frames(40);  // the buttons' activation
  }
  engine::OffscreenPlatform platform_;
};

// The first live frame under the frame (depth first) that the test accepts.
template <class F>
engine::Value custom_matchup_find_if(const engine::Value& frame, const F& accept) {
  const engine::Value cells = cells_of(frame);
  for (size_t i = 0; i < engine::array_length(cells); ++i) {
    const engine::Value c = cells.at(static_cast<int64_t>(i));
    if (accept(c)) return c;
    const engine::Value deeper = custom_matchup_find_if(c, accept);
    if (!deeper.is_undefined()) return deeper;
  }
  return engine::Value();
}

inline engine::Value custom_matchup_named(const engine::Value& under, const std::string& name) {
  return custom_matchup_find_if(
      under, [&](const engine::Value& c) { return c["name"] == engine::Value(name); });
}

// A press of a button frame: its format's action, run now.
inline void custom_matchup_press_button(const engine::Value& frame) {
  ASSERT_TRUE(frame.is_struct_value());
  ASSERT_TRUE(tl_button_execute(frame["id"]));
  engine::game_frames(2);
}

// The custom battle file's line, or "" when there is none.
inline std::string custom_matchup_file_text() {
  const double f = engine::file_text_open_read(CUSTOM_MATCHUP_FILENAME);
  if (f < 0) return "";
  std::string text = engine::file_text_readln(f);
  engine::file_text_close(f);
  return text;
}

}  // namespace skirmada::testing
