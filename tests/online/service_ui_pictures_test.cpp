// The service's shared widgets on the saves screen, from the real start-up in a window: the
// buttons, links, spinner, instructions and server label placed beside the screen, the feedback
// dialog that "Give Feedback" opens, the notice to a player the platform does not let online
// and the changed-terms notice. Each picture is saved and checked for fallback sprites.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/graphics/display.h"
#include "engine/graphics/render.h"
#include "engine/io/debug.h"
#include "engine/io/environment.h"
#include "engine/io/file.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/core/log/echo.h"
#include "src/graphics/resolution.h"
#include "src/online/saves_manager.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_confirmation.h"
#include "src/online/tandry_notices.h"
#include "src/online/tandry_tl.h"
#include "src/online/tandry_users.h"
#include "src/ui/formats/trellane_format_button.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/interface/tl_tree.h"
#include "tests/online/online_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class ServiceUiPictures : public skirmada::testing::OnlineStartup {
 protected:
  void SetUp() override {
    OnlineStartup::SetUp();
    ASSERT_TRUE(platform_.open(1280, 720));
    game_set_platform(&platform_);
    set_debug_message_sink([this](const std::string& line) { lines_.push_back(line); });
    ASSERT_TRUE(start());
  }
  void TearDown() override {
    set_debug_message_sink({});
    game_set_platform(nullptr);
    OnlineStartup::TearDown();
    render_close();
  }
  void save(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / "skirmada_service_ui";
    std::filesystem::create_directories(dir);
    file_set_save_area(dir.string());
    EXPECT_TRUE(screen_save(name));
    file_set_save_area(save_area().string());
    std::printf("picture: %s\n", (dir / name).string().c_str());
    for (const std::string& l : lines_)
      EXPECT_EQ(l.find("fallback is drawn"), std::string::npos) << l;
  }
  static Value find_named(const std::string& name) {
    for (const std::string& id : struct_get_names_list(TRELLANEFRAMES->frames)) {
      if (string(struct_get(TRELLANEFRAMES->frames, id)["name"]) == name) return Value(id);
    }
    return undefined;
  }
  OffscreenPlatform platform_;
  std::vector<std::string> lines_;
};

TEST_F(ServiceUiPictures, TheSharedWidgetsAndDialogsOnTheSavesScreen) {
  room_goto(room_saves_manager());
  game_frames(5);
  ASSERT_EQ(room(), room_saves_manager());
  ASSERT_TRUE(tl_exists("saves_manager_ui"));
  // The shared widgets in a panel over the screen, as a service screen places them.
  const Value server = TANDRY_SERVER;
  TANDRY_SERVER = 0;
  const Value links =
      struct_create({{"name", "Links"},
                     {"size", array_of({1, -1})},
                     {"cells_type", "column"},
                     {"cells_gap", 40},
                     {"cells", array_of({button_tandry_cribnote(), button_tandry_terms(),
                                         button_tandry_privacy(), button_tandry_help()})}});
  const Value corner = struct_create(
      {{"name", "Corner"},
       {"size", array_of({1, -1})},
       {"cells_gap", 40},
       {"cells",
        array_of({button_tandry_back(), tandry_spinner_frame(200), button_tandry_quit()})}});
  tl_parse(struct_create(
      {{"id", "service_widgets_panel"},
       {"position", array_of({GUI_XCENTER, GUI_YCENTER})},
       {"size", array_of({2400, -1})},
       {"padding", 60},
       {"priority", 50},
       {"renderers", struct_create({{"type", "roundRectangle"}, {"color", 0}, {"alpha", 0.85}})},
       {"cells_type", "column"},
       {"cells_gap", 40},
       {"cells",
        array_of({corner,
                  tandry_ui_instructions_frame(
                      "Input your email address to get an access link sent to your inbox."),
                  button_tandry_text("I'll log in!", 1, undefined, undefined, array_of({900, -1})),
                  links})},
       {"attachments", array_of({tandry_tl_server_frame()})}}));
  game_frames(30);
  save("service_widgets.png");
  // "Give Feedback" asks first.
  const Value feedback = find_named("Links");
  ASSERT_FALSE(feedback.is_undefined());
  tl_button_click(tl_get_cells(feedback).at(0)["id"]);
  game_frames(40);
  ASSERT_TRUE(tandry_confirmation_exists());
  save("service_feedback_dialog.png");
  tandry_confirmation_dismiss();
  tl_destroy("service_widgets_panel");
  TANDRY_SERVER = server;
  // A player the platform does not let online is told so in the service dialog.
  WARNING_UNQUALIFIED_USER = true;
  platform_handle_unqualified_user();
  game_frames(40);
  ASSERT_TRUE(tandry_confirmation_exists());
  save("service_unqualified_notice.png");
  tandry_confirmation_dismiss();
  // A signed-in player learns once that the terms changed.
  sign_in_fixture_user();
  TANDRY_TERMS_HAVE_CHANGED = true;
  TANDRY_PRIVACY_HAS_CHANGED = true;
  ASSERT_TRUE(tandry_check_spawn_terms_change_dialogue());
  game_frames(40);
  save("service_terms_notice.png");
  tandry_show_error_message("That didn't work!", 32);
  game_frames(10);
  save("service_error_toast.png");
}

}  // namespace
