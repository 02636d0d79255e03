/*
 * Checks the file manager's debug aids: the rate panel, the list of files, the log file, the
 * counter reset, the status print and the overlay. The text tests put records and counters in a
 * known state by hand and compare the output. The drawing tests render off screen and judge the
 * pixels by a count, against the same layout drawn by hand, or against a frame that had no
 * overlay.
 */
#include "src/files/async_manager_debug.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/graphics/text.h"
#include "engine/io/file.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "src/files/async_manager_load.h"
#include "src/files/async_manager_save.h"
#include "src/graphics/draw_text_functions.h"
#include "src/text/ql_fonts.h"
#include "src/tools/o_async_manager_tester.h"
#include "tests/core/log/debug_capture.h"
#include "tests/files/async_manager_fixture.h"
#include "tests/graphics/picture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;
namespace fs = std::filesystem;

namespace {

class Debug : public ManagerTest {
 protected:
  std::vector<std::pair<std::string, double>> lines() {
    std::vector<std::pair<std::string, double>> out;
    const Value l = async_manager_debug_file_lines(m());
    for (double i = 0; i < array_length(l); ++i) {
      out.push_back({array_get(l, i).get("text").str(), real(array_get(l, i).get("colour"))});
    }
    return out;
  }
  std::string panel() { return string(async_manager_debug_panel(m())); }
};

TEST_F(Debug, ThePanelShowsRatesAndTheCache) {
  EXPECT_EQ(panel(),
            "[ [ \"File Manager\",\"\" ],[ \"Writes/Minute\",\"0/10000\" ],"
            "[ \"Writes MB/Minute\",\"0\" ],[ \"Reads/Minute\",\"0\" ],"
            "[ \"Cached Files\",\"0\" ] ]");
  disk.disk["Game/a.json"] = bytes("A");
  async_manager_load_sync("Game/a.json");
  m().seconds_passed = 30;  // the first minute counts as a whole one
  EXPECT_NE(panel().find("[ \"Reads/Minute\",\"1\" ]"), std::string::npos);
  EXPECT_NE(panel().find("[ \"Cached Files\",\"1\" ]"), std::string::npos);
  // 240 seconds are four minutes, so the one load shows as 1 / 4 = 0.25.
  m().seconds_passed = 240;
  EXPECT_NE(panel().find("[ \"Reads/Minute\",\"0.25\" ]"), std::string::npos);
}

TEST_F(Debug, FileLinesShowStatusCooldownAndIdleTime) {
  async_manager_save_string("w", "Game/waiting.json");
  // No frame runs in this test, so timers set by hand keep their values. The lines show them
  // rounded up to whole seconds: 2.4 as 3, 0.2 as 1 and the idle 12.2 as 13.
  rec("Game/waiting.json")->save_cooldown_timer = 2.4;
  async_manager_save_string("s", "Game/short.json");
  rec("Game/short.json")->save_cooldown_timer = 0.2;
  _async_manager_cachefile_get("Game/idle.json");
  rec("Game/idle.json")->inactive_timer = 12.2;
  _async_manager_cachefile_get("Game/new.json");
  const double white = make_colour_rgb(255, 255, 255), grey = make_colour_rgb(128, 128, 128);
  // Files waiting to save come first in white, then the idle ones in grey. A record with no idle
  // time yet shows its bare name.
  const std::vector<std::pair<std::string, double>> expected = {
      {"Game/waiting.json | Waiting to Save | Write Cooldown 3", white},
      {"Game/short.json | Waiting to Save | Write Cooldown 1", white},
      {"13 | Game/idle.json", grey},
      {"Game/new.json", grey},
  };
  EXPECT_EQ(lines(), expected);
  // With the cooldown at 0 the line loses its cooldown part, and the file keeps its second place
  // in the list when its status changes.
  rec("Game/short.json")->save_cooldown_timer = 0;
  _async_manager_cachefile_set_status("Game/short.json", CACHEFILE_STATUS::SAVING);
  EXPECT_EQ(lines()[1],
            std::make_pair(std::string("Game/short.json | Saving"), make_colour_rgb(0, 255, 0)));
}

TEST_F(Debug, TheResetAndTheLog) {
  const fs::path dir =
      fs::temp_directory_path() / ("skirmada_debuglog_" + std::to_string(getpid()));
  // The log goes through the real file layer into this folder, while saves still belong to the
  // fake backend's map.
  file_set_save_area(dir.string());
  async_manager_save_string("a", "Game/a.json");
  async_manager_save_string("b", "Game/a.json");
  async_manager_debug_write_log();
  auto read = [&] {
    std::ifstream in(dir / "AsyncManagerFileWrites.txt");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  // Two save calls for one name count as two attempts, though nothing has been written yet. Were
  // the next heading missing, find would give npos and the whole text would be compared.
  EXPECT_EQ(read().substr(0, read().find("===== Actual")),
            "{\"Game/a.json\":2}\n===== Save Attempts ======\nGame/a.json\t2\n");
  m().seconds_passed = 100;
  m().saves_per_minute_max = 33;
  // The reset zeroes what was counted but keeps the limit, which is a setting: 33 must survive.
  async_manager_reset_counters();
  EXPECT_EQ(m().seconds_passed, Value(0));
  EXPECT_EQ(m().saves_counter, Value(0));
  EXPECT_EQ(m().saves_per_minute_max, Value(33));
  async_manager_debug_write_log();
  EXPECT_EQ(read(),
            "{}\n===== Save Attempts ======\n===== Actual Saves ======\n"
            "===== Directories Loaded From ======\n");
  file_set_save_area("");
  fs::remove_all(dir);
}

TEST_F(Debug, TheLogListsWritesAndFoldersByCountAndLeavesTheTalliesAlone) {
  const fs::path dir =
      fs::temp_directory_path() / ("skirmada_debuglog_tallies_" + std::to_string(getpid()));
  file_set_save_area(dir.string());
  ds_map_clear(m().file_save_calls);
  ds_map_clear(m().file_async_writes);
  ds_priority_clear(m().async_load_directories);
  ds_map_set(m().file_save_calls, "Game/a.json", 3);
  ds_map_set(m().file_async_writes, "Game/a.json", 2);
  // The folders go in with counts 1, 4, 2 and must be listed with the highest first: 4, 2, 1.
  ds_priority_add(m().async_load_directories, "Game", 1);
  ds_priority_add(m().async_load_directories, "Saves", 4);
  ds_priority_add(m().async_load_directories, "Misc", 2);
  async_manager_debug_write_log();
  std::ifstream in(dir / "AsyncManagerFileWrites.txt");
  const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(log,
            "{\"Game/a.json\":3}\n===== Save Attempts ======\nGame/a.json\t3\n"
            "===== Actual Saves ======\nGame/a.json\t2\n===== Directories Loaded From ======\n"
            "4: Saves\n2: Misc\n1: Game\n");
  // The log reads a copy of the folder queue: a second log says the same.
  EXPECT_EQ(ds_priority_size(m().async_load_directories), 3);
  async_manager_debug_write_log();
  std::ifstream again(dir / "AsyncManagerFileWrites.txt");
  // An equal text also proves that the second log replaces the file rather than adding to it.
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()),
            log);
  file_set_save_area("");
  fs::remove_all(dir);
}

TEST_F(Debug, StatusDumpAndSwitches) {
  const Value id = async_manager_save_string("a", "Game/a.json");
  // Capturing starts after the save, so the single line expected can come only from the two
  // prints. The id 99 belongs to no operation and prints nothing.
  DebugCapture capture;
  async_manager_print_status(id);
  async_manager_print_status(99);
  ASSERT_EQ(capture.lines.size(), 1u);
  EXPECT_EQ(echo_message(capture.lines[0]),
            "Status of async operation: 1 : {\"saving\":true,\"filename\":\"Game/a.json\","
            "\"filename_broken\":[\"Game\",\"a.json\"],\"status\":1,\"timer\":0} ");
  async_manager_debug_display(true);
  EXPECT_TRUE(static_cast<bool>(m().debug_display_active));
  async_manager_spawn_tester();
  // A second call adds another instance; spawning does not stop at one that is already there.
  async_manager_spawn_tester();
  EXPECT_EQ(instance_number(o_async_manager_tester_object()), 2);
}

TEST_F(Debug, TheOverlayDrawsOnlyWhenSwitchedOn) {
  ASSERT_TRUE(render_open_offscreen(640, 480));
  engine::detail::draw_state_reset();
  // Counts the pixels in the panel's area that differ from the grey ground. The mask drops the top
  // byte and leaves the three colour bytes.
  auto lit = [] {
    SDL_Surface* s = render_read_backbuffer();
    int n = 0;
    for (int y = 150; y < 260; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
      for (int x = 20; x < 380; ++x) n += (row[x] & 0xFFFFFF) != 0x808080 ? 1 : 0;
    }
    SDL_FreeSurface(s);
    return n;
  };
  async_manager_save_string("w", "Game/waiting.json");
  draw_clear(make_colour_rgb(128, 128, 128));
  async_manager_debug_draw(m());
  EXPECT_EQ(lit(), 0);
  async_manager_debug_display(true);
  async_manager_debug_draw(m());
  EXPECT_GT(lit(), 1000);
  // Alpha and alignment must end at these values, or whatever draws next would inherit the
  // overlay's own settings.
  EXPECT_EQ(draw_get_alpha(), 1);
  EXPECT_EQ(draw_get_halign(), fa_left);
  EXPECT_EQ(draw_get_valign(), fa_middle);
  render_close();
}

}  // namespace

namespace {

// The back buffer's pixels after the drawing, on a grey ground that the black panel shows on.
std::vector<uint32_t> drawn_on_grey(const std::function<void()>& draw) {
  // Both sides of a comparison start from the same draw state and ground, so a difference can come
  // only from the drawing itself.
  engine::detail::draw_state_reset();
  draw_clear(make_colour_rgb(128, 128, 128));
  draw();
  return backbuffer_pixels();
}

// The overlay as its rules lay it out, for a panel of the given values and a list of lines
// (text, colour), drawn with the same primitives.
void draw_overlay_by_hand(const std::vector<std::string>& values,
                          const std::vector<std::pair<std::string, double>>& rows) {
  // The caller must pass one value for each of these five labels, as the loop below indexes both
  // lists with k.
  const std::vector<std::string> labels = {"File Manager", "Writes/Minute", "Writes MB/Minute",
                                           "Reads/Minute", "Cached Files"};
  font_set(FONT_REGULAR, fa_left, fa_middle);
  double h = real(FONT_SPACING) * 0.6;
  // Ten pixels of margin above and below five rows. With a spacing of 40, h is 24 and the panel
  // ends at 150 + 20 + 120 = 290.
  const double bottom = 150 + 20 + 5 * h;
  draw_set_alpha(0.75);
  draw_roundrect_colour_ext(20, 150, 380, bottom, 20, 20, c_black, c_black, false);
  draw_set_alpha(1);
  double y = 160;
  for (size_t k = 0; k < labels.size(); ++k) {
    const double colour = k == 0 ? make_colour_rgb(0, 255, 255) : c_white;
    // Text is centred on y, so y moves half a row before and half a row after each draw.
    y += h / 2;
    font_set(FONT_REGULAR, fa_left, fa_middle);
    drawtext(30, y, labels[k], 0.6, 0, colour, 1);
    font_set(FONT_REGULAR, fa_right, fa_middle);
    drawtext(370, y, values[k], 0.6, 0, colour, 1);
    y += h / 2;
  }
  font_set(FONT_REGULAR, fa_left, fa_middle);
  y = bottom + 10;
  h = real(FONT_SPACING) * 0.5;
  for (const auto& [text, colour] : rows) {
    y += h / 2;
    // The width is scaled by 0.5 like the text, and the backing reaches 3 pixels past the text on
    // both sides.
    const double width = string_width(text) * 0.5;
    draw_set_alpha(0.5);
    draw_rectangle_colour(27, y - h / 2, 30 + width + 3, y + h / 2, c_black, c_black, c_black,
                          c_black, false);
    draw_set_alpha(1);
    shadowtext(30, y, text, 0.5, 0.5, 0, colour, 1);
    y += h / 2;
  }
}

TEST_F(Debug, TheOverlayLaysOutThePanelAndTheFileList) {
  ASSERT_TRUE(render_open_offscreen(640, 480));
  async_manager_save_string("w", "Game/waiting.json");
  rec("Game/waiting.json")->save_cooldown_timer = 2.4;
  _async_manager_cachefile_get("Game/idle.json");
  rec("Game/idle.json")->inactive_timer = 12.2;
  // The write figures are shown as they stand, while the loads are divided by time: 3 loads in 120
  // seconds give 1.50 a minute.
  m().current_saves_per_minute = 4;
  m().saves_per_minute_max = 20;
  m().current_mb_saved_per_minute = 1.5;
  m().loads_counter = 3;
  m().seconds_passed = 120;
  async_manager_debug_display(true);
  const auto got = drawn_on_grey([&] { async_manager_debug_draw(m()); });
  const auto want = drawn_on_grey([] {
    draw_overlay_by_hand({"", "4/20", "1.50", "1.50", "2"},
                         {{"Game/waiting.json | Waiting to Save | Write Cooldown 3", c_white},
                          {"13 | Game/idle.json", make_colour_rgb(128, 128, 128)}});
  });
  EXPECT_TRUE(got == want);
  // The drawing is not empty: the panel and both rows show on the grey.
  const auto ground = drawn_on_grey([] {});
  EXPECT_FALSE(want == ground);
  render_close();
}

}  // namespace

namespace {

// The pixels of the panel's area on the back buffer after one frame of the game.
std::vector<uint32_t> panel_area_after_a_frame() {
  game_frame();
  const std::vector<uint32_t> all = backbuffer_pixels();
  const int w = render_backbuffer_width();
  std::vector<uint32_t> out;
  // Copies rows 150 to 199 and columns 20 to 379 out of the row-by-row pixel list; the second
  // pointer is one past the end.
  for (int y = 150; y < 200; ++y) out.insert(out.end(), &all[y * w + 20], &all[y * w + 380]);
  return out;
}

TEST_F(Debug, TheSelfTestShowsTheOverlayInTheGamesGuiPass) {
  OffscreenPlatform platform;
  ASSERT_TRUE(platform.open(640, 480));
  game_set_platform(&platform);
  const auto before = panel_area_after_a_frame();
  // Two frames without the overlay must match first, or a later difference would prove nothing.
  EXPECT_EQ(panel_area_after_a_frame(), before);
  async_manager_spawn_tester();
  EXPECT_TRUE(static_cast<bool>(m().debug_display_active));
  EXPECT_NE(panel_area_after_a_frame(), before);
  instance_destroy(o_async_manager_tester_object());
  EXPECT_FALSE(static_cast<bool>(m().debug_display_active));
  EXPECT_EQ(panel_area_after_a_frame(), before);
  // The platform is a local of this test, so the engine must let go of the pointer before the test
  // returns.
  game_set_platform(nullptr);
  render_close();
}

}  // namespace
