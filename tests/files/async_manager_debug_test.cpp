#include "src/files/async_manager_debug.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/graphics/text.h"
#include "engine/io/file.h"
#include "src/files/async_manager_load.h"
#include "src/files/async_manager_save.h"
#include "src/tools/o_async_manager_tester.h"
#include "tests/core/log/debug_capture.h"
#include "tests/files/async_manager_fixture.h"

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
  m().seconds_passed = 240;
  EXPECT_NE(panel().find("[ \"Reads/Minute\",\"0.25\" ]"), std::string::npos);
}

TEST_F(Debug, FileLinesShowStatusCooldownAndIdleTime) {
  async_manager_save_string("w", "Game/waiting.json");
  rec("Game/waiting.json")->save_cooldown_timer = 2.4;
  async_manager_save_string("s", "Game/short.json");
  rec("Game/short.json")->save_cooldown_timer = 0.2;
  _async_manager_cachefile_get("Game/idle.json");
  rec("Game/idle.json")->inactive_timer = 12.2;
  _async_manager_cachefile_get("Game/new.json");
  const double white = make_colour_rgb(255, 255, 255), grey = make_colour_rgb(128, 128, 128);
  const std::vector<std::pair<std::string, double>> expected = {
      {"Game/waiting.json | Waiting to Save | Write Cooldown 3", white},
      {"Game/short.json | Waiting to Save | Write Cooldown 1", white},
      {"13 | Game/idle.json", grey},
      {"Game/new.json", grey},
  };
  EXPECT_EQ(lines(), expected);
  rec("Game/short.json")->save_cooldown_timer = 0;
  _async_manager_cachefile_set_status("Game/short.json", CACHEFILE_STATUS::SAVING);
  EXPECT_EQ(lines()[1],
            std::make_pair(std::string("Game/short.json | Saving"), make_colour_rgb(0, 255, 0)));
}

TEST_F(Debug, TheResetAndTheLog) {
  const fs::path dir =
      fs::temp_directory_path() / ("skirmada_debuglog_" + std::to_string(getpid()));
  file_set_save_area(dir.string());
  async_manager_save_string("a", "Game/a.json");
  async_manager_save_string("b", "Game/a.json");
  async_manager_debug_write_log();
  auto read = [&] {
    std::ifstream in(dir / "AsyncManagerFileWrites.txt");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  EXPECT_EQ(read().substr(0, read().find("===== Actual")),
            "{\"Game/a.json\":2}\n===== Save Attempts ======\nGame/a.json\t2\n");
  m().seconds_passed = 100;
  m().saves_per_minute_max = 33;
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

TEST_F(Debug, StatusDumpAndSwitches) {
  const Value id = async_manager_save_string("a", "Game/a.json");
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
  async_manager_spawn_tester();
  EXPECT_EQ(instance_number(o_async_manager_tester_object()), 2);
}

TEST_F(Debug, TheOverlayDrawsOnlyWhenSwitchedOn) {
  ASSERT_TRUE(render_open_offscreen(640, 480));
  engine::detail::draw_state_reset();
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
  EXPECT_EQ(draw_get_alpha(), 1);
  EXPECT_EQ(draw_get_halign(), fa_left);
  EXPECT_EQ(draw_get_valign(), fa_middle);
  render_close();
}

}  // namespace
