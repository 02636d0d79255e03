// Every place the running game names its version, from the real start-up against the stand-in
// service on loopback: the agent of each HTTP request, the service's own agent text that the
// client sends with it, and the settings screen's version column, reached through the main
// menu's gear. Each names the game's version text, the one game_get_version gives.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/input/input.h"
#include "engine/input/mouse.h"
#include "engine/io/http.h"
#include "engine/io/os.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/graphics/resolution.h"
#include "src/online/tandry_config.h"
#include "src/startup/version.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "tests/online/client_at_stand_in.h"
#include "tests/online/stand_in_service.h"
#include "tests/ui/started_screen.h"

using namespace engine;
using namespace skirmada;

namespace {

// Frames with real time for the HTTP worker, until done (at most 30 s).
bool frames_until(const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    game_frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

std::string frame_named(const std::string& name) {
  for (const std::string& id : struct_get_names_list(TRELLANEFRAMES->frames)) {
    if (string(struct_get(TRELLANEFRAMES->frames, id)["name"]) == name) return id;
  }
  return "";
}

// The texts of the frame's subtree, depth first.
void texts_under(const Value& id, std::vector<std::string>& out) {
  const Value renderers = tl_get_frame(id)["renderers"];
  for (size_t i = 0; renderers.is_array() && i < array_length(renderers); ++i) {
    const Value r = renderers.at(static_cast<int64_t>(i));
    if (r.is_struct_value() && r["text"].is_string()) out.push_back(string(r["text"]));
  }
  for (const Value& child : array_items(tl_get_children(id))) texts_under(child["id"], out);
}

class VersionNames : public ::testing::Test {
 protected:
  void SetUp() override {
    service_ = std::make_unique<skirmada::testing::StandInService>();
    saved_ = skirmada::testing::client_at_stand_in(*service_);
    ASSERT_NO_FATAL_FAILURE(skirmada::testing::started_screen_open(
        platform_, 1280, 720, skirmada::testing::started_screen_without_splash));
    // The game's own sizing, on a display with room to spare.
    skirmada::testing::exact_screen_end();
    resolution_set(1280, 820);
  }
  void TearDown() override {
    skirmada::testing::started_screen_close();
    engine::detail::os_set_network_stand_in(false);
    engine::detail::http_reset();
    tandry_config() = saved_;
    service_.reset();
  }
  std::unique_ptr<skirmada::testing::StandInService> service_;
  TandryConfig saved_;
  OffscreenPlatform platform_;
};

TEST_F(VersionNames, EveryPlaceTheGameNamesItsVersionNamesTheSameOne) {
  const std::string version = string(game_get_version());
  ASSERT_TRUE(frames_until([this] { return !service_->seen().empty(); }))
      << "the start-up asked the service nothing";
  const engine::testing::Seen request = service_->seen().front();
  // The settings, through the main menu's gear.
  ASSERT_TRUE(frames_until([] { return tl_exists("mainmenu_ui"); }));
  game_frames(40);
  const std::string gear = frame_named("Mainmenu Settings Button");
  ASSERT_FALSE(gear.empty());
  const TrellaneBox& box = *struct_cast<TrellaneBox>(tl_frame(Value(gear))->edge);
  input_inject_mouse_move_gui(0, box.xcenter.number(), box.ycenter.number());
  game_frames(2);
  input_inject_mouse_button_down(0, mb_left);
  game_frame();
  input_inject_mouse_button_up(0, mb_left);
  ASSERT_TRUE(frames_until([] { return tl_exists("game_version_display"); }));
  std::vector<std::string> lines;
  texts_under("game_version_display", lines);
  std::string settings_line;
  for (const std::string& l : lines) {
    if (l.rfind("Skirmada? ", 0) == 0) settings_line = l;
  }

  struct Place {
    const char* what;
    std::string text;
    std::string names;  // how it names the version
  };
  const auto header = [&request](const char* name) {
    const auto it = request.headers.find(name);
    return it == request.headers.end() ? std::string() : it->second;
  };
  const Place places[] = {
      {"the HTTP agent", header("user-agent"), "skirmada/" + version},
      {"the service's agent text", header("tandry-agent"), "/" + version + " Platform:"},
      {"the settings' version column", settings_line, "Skirmada? v" + version},
  };
  for (const Place& p : places) {
    EXPECT_NE(p.text.find(p.names), std::string::npos)
        << p.what << " reads \"" << p.text << "\", not \"" << p.names << "\"";
  }
}

}  // namespace
