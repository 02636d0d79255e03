// Names for diagnostics: the engine event being run, the system's release name and facts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ds.h"
#include "engine/core/struct.h"
#include "engine/io/environment.h"
#include "engine/io/os.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "engine/world/room.h"
#include "src/startup/event_names.h"
#include "src/startup/os_info.h"

using namespace engine;
using namespace skirmada;

namespace {

// The event names in the order the engine ran the events. The instances write here and the test
// reads it, so it has to be emptied before the instance under test is created.
std::vector<std::string> g_seen;

// Each handler asks for the name without saying which event it is, so the answer has to come from
// the engine's own state. A further handler here adds an entry to the list the test expects.
class o_event_namer : public Instance {
 public:
  void on_create() override { g_seen.push_back(event_to_string()); }
  void on_begin_step() override { g_seen.push_back(event_to_string()); }
  void on_step() override { g_seen.push_back(event_to_string()); }
  void on_end_step() override { g_seen.push_back(event_to_string()); }
  void on_draw_gui() override { g_seen.push_back(event_to_string()); }
  void on_destroy() override { g_seen.push_back(event_to_string()); }
  void on_clean_up() override { g_seen.push_back(event_to_string()); }
};

TEST(EventNames, ByTypeAndNumber) {
  struct Case {
    double type, number;
    const char* name;
  };
  // Numbers without a name of their own fall back to the plain event: 8 with 5 is "draw", 3 with 9
  // is "step". Alarms share one name whatever their number. An unknown type gives both numbers in
  // brackets, so in "[-1--1]" the middle dash is the separator.
  const Case cases[] = {
      {8, 74, "draw_gui_begin"}, {8, 64, "draw_gui"}, {8, 75, "draw_gui_end"},
      {8, 72, "draw_begin"},     {8, 73, "draw_end"}, {8, 77, "draw_post"},
      {8, 76, "draw_pre"},       {8, 0, "draw"},      {8, 5, "draw"},
      {0, 0, "create"},          {1, 3, "destroy"},   {3, 1, "step_begin"},
      {3, 2, "step_end"},        {3, 0, "step"},      {3, 9, "step"},
      {2, 0, "alarm"},           {2, 11, "alarm"},    {12, 0, "cleanup"},
      {7, 10, "[7-10]"},         {-1, -1, "[-1--1]"},
  };
  for (const Case& c : cases) EXPECT_EQ(event_to_string_of(c.type, c.number), c.name);
}

TEST(EventNames, TheRunningEventNamesItself) {
  engine_reset();
  object_register<o_event_namer>("o_event_namer", {});
  room_register("rm_test", 640, 480);
  game_start();
  g_seen.clear();
  // The create event runs inside this call, before the frame, so "create" comes first. Exactly one
  // frame follows, as a second would repeat the step and draw names.
  const Value id = instance_create_depth(0, 0, 0, object_of<o_event_namer>());
  game_frame();
  instance_destroy(id);
  EXPECT_EQ(g_seen, (std::vector<std::string>{"create", "step_begin", "step", "step_end",
                                              "draw_gui", "destroy", "cleanup"}));
  engine_reset();
}

TEST(OsReleaseNames, ByPlatformTable) {
  struct Case {
    double platform, version;
    const char* text;
  };
  // Windows versions hold the major number times 65536 plus the minor: 393217 is 6 * 65536 + 1, so
  // 6.1. The macOS and iOS ones hold major, minor and patch: 134234113 is 8 * 16777216 + 4 * 4096
  // + 1, so 8.4.1. The platform picks the table first, which is why 393217 on Linux stays digits.
  const Case cases[] = {
      {os_windows, 393217, "Server_2008_R2_6.1"},
      {os_windows, 393218, "Server_2012_6.2"},
      {os_windows, 655360, "10.0"},
      {os_windows, 393220, "393220"},  // not in the table: its own digits
      {os_android, 21, "5.0-5.1.1"},
      {os_android, 22, "5.0-5.1.1"},
      {os_android, 24, "7.0-7.11"},
      {os_android, 25, "7.0-7.11"},
      {os_android, 27, "8.0-8.11"},
      {os_android, 20, "20"},
      {os_android, 29, "29"},
      {os_android, 19, "4.4.x"},
      {os_macosx, 167813120, "Yosemite_10.10"},
      {os_macosx, 167813121, "167813121"},  // 10.10.1 has no entry
      {os_macosx, 167829504, "Mojave_10.14"},
      {os_ios, 201326592, "12.0"},
      {os_ios, 134234113, "8.4.1"},
      {os_linux, 393217, "393217"},  // no table for this platform
      {2, 327681, "327681"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(os_version_to_text_for(c.platform, c.version), c.text)
        << c.platform << " " << c.version;
  }
  // This build: Linux, no table.
  EXPECT_EQ(os_version_to_text(), string(os_version()));
}

TEST(OsInfo, EachCallMakesItsOwnStructFromTheSystemsMap) {
  Value a = os_get_info_as_struct();
  const Value b = os_get_info_as_struct();
  ASSERT_TRUE(a.is_struct_value());
  // Checked first, because the comparison of the two structs below would say little if the name
  // were missing from both.
  EXPECT_TRUE(struct_exists(a, "kernel_name"));
  EXPECT_EQ(a["kernel_name"], b["kernel_name"]);
  EXPECT_EQ(a["cpu_count"], b["cpu_count"]);
  // Changing one struct must not show in the other, which it would if both calls returned the same
  // one.
  struct_set(a, "kernel_name", "changed");
  EXPECT_NE(b["kernel_name"], Value("changed"));
}

}  // namespace
