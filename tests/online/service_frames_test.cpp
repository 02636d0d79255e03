// The service's shared frames from the real start-up: the confirmation dialog, the standard
// text button with the link, back and quit buttons, the spinner and instructions frames, the
// staff server label and the notices (bottom text, error toasts, changed terms).

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/io/os.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/core/text/string_utils.h"
#include "src/graphics/resolution.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_confirmation.h"
#include "src/online/tandry_draw_logo.h"
#include "src/online/tandry_http_request.h"
#include "src/online/tandry_notices.h"
#include "src/online/tandry_texts.h"
#include "src/online/tandry_tl.h"
#include "src/online/tandry_users.h"
#include "src/settings/skd_settings.h"
#include "src/startup/dev_config.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_init.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/formats/trellane_format_button.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_focus.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/interface/tl_tree.h"
#include "tests/graphics/picture.h"
#include "tests/startup/fresh_launch.h"
#include "tests/ui/trellane_fixture.h"
#include "tests/ui_kit/toasts.h"

using namespace engine;
using namespace skirmada;
using skirmada::testing::arr;
using skirmada::testing::def;
using skirmada::testing::error_of;
using skirmada::testing::fn;

namespace {

// The gold expected for the dialog's border and body text, and for the text button's border and
// idle label.
constexpr double kGold = 2203876;
// The time that frames_timer hands to the engine once a test installs it. It moves only when a
// test assigns it, so animated drawing can be held at one instant.
double g_frames_timer_us = 0;
double frames_timer() { return g_frames_timer_us; }

// The numbers of a pair or list, for comparing by value.
std::vector<double> nums(const Value& list) {
  std::vector<double> out;
  // A value that is not a list gives an empty result, so comparing it with a non-empty expectation
  // fails as an ordinary mismatch.
  if (!list.is_array()) return out;
  for (const Value& v : array_items(list)) out.push_back(real(v));
  return out;
}
using N = std::vector<double>;

// Runs the tests on one real launch that the whole suite shares. Dialogs, toasts and globals
// therefore outlive a single test, and SetUp and TearDown put back the ones they list. A test that
// changes other state, such as TANDRY_SERVER or the GUI centre, restores it itself.
class ServiceFrames : public ::testing::Test {
 protected:
  // The launch comes first, then the platform is opened and attached, and frames run until the
  // game reaches room_user_transition. The tests need that room's live UI tree, so failing to
  // reach it fails the suite's set-up.
  static void SetUpTestSuite() {
    skirmada::testing::fresh_launch();
    platform_ = new OffscreenPlatform();
    ASSERT_TRUE(platform_->open(480, 270));
    game_set_platform(platform_);
    ASSERT_TRUE(game_run_until([] { return room() == room_user_transition(); }, 10));
  }
  // The game is given a null platform before the platform is deleted, because it was handed a raw
  // pointer to it. Deletion comes last, after the engine and the renderer are closed.
  static void TearDownTestSuite() {
    game_set_platform(nullptr);
    engine_reset();
    render_close();
    delete platform_;
  }
  void SetUp() override {
    DARK_UI_MODE = false;
    POPUP_ANIMATIONS_ENABLED = true;
    TRELLANEFRAMES->virtual_keyboard_active = false;
    // Replaces the launching of a browser: the last argument, which the tests read as the address,
    // is recorded and success is reported. The lambda captures this fixture, so TearDown has to
    // remove it before the object is destroyed.
    url_open_set_launcher([this](const std::vector<std::string>& argv) {
      opened_.push_back(argv.empty() ? "" : argv.back());
      return true;
    });
    skirmada::testing::toasts_clear();
  }
  // Undoes what tests change in shared state, and runs even when an assertion ended the test
  // early. The dialog goes first, so the next test does not start with one holding the focus.
  void TearDown() override {
    tandry_confirmation_dismiss();
    skirmada::testing::toasts_clear();
    url_open_set_launcher({});
    engine::detail::os_set_network_stand_in(false);
    TRELLANEFRAMES->virtual_keyboard_active = false;
    TANDRY_CURRENT_USER = "";
    TANDRY_TERMS_HAVE_CHANGED = false;
    TANDRY_PRIVACY_HAS_CHANGED = false;
    LOCTEXT->current_language = 0;
    dev_config_stand_in(std::nullopt);
    DARK_UI_MODE = false;
    POPUP_ANIMATIONS_ENABLED = true;
    // Detaches frames_timer; otherwise later tests would run with the frame clock stuck at the
    // last assigned value.
    date_set_frame_clock(nullptr, nullptr);
  }
  // Builds one dialog button. Leaving the action undefined gives the record its default closing
  // action, and an input of -1 binds no input to it.
  static Value button(const std::string& text, const Value& action = undefined,
                      const Value& input = -1) {
    return Value(struct_new<TandryConfirmationButton>(Value(text), undefined, action, input));
  }
  static Value dialog() { return tl_get_frame("tandry_confirmation"); }
  static Value dialog_cells() { return tl_get_cells("tandry_confirmation"); }
  // The button row is the last cell whatever else the dialog has: index 0 with neither title nor
  // body, 1 with one of them, 2 with both.
  static Value row() {
    const Value cells = dialog_cells();
    return cells.at(static_cast<int64_t>(array_length(cells)) - 1);
  }
  // Reads the labels in row order, so an index here is also the index for row_button. A label's
  // text sits in the second renderer of its button.
  static std::vector<std::string> labels() {
    std::vector<std::string> out;
    for (const Value& b : array_items(tl_get_cells(row()["id"]))) {
      out.push_back(string(b["renderers"].at(1)["text"]));
    }
    return out;
  }
  static Value row_button(int64_t i) { return tl_get_cells(row()["id"]).at(i); }
  // Valid only for a dialog that has a title. Without one, the first cell is the body or the
  // button row, and the text read here would not be a title.
  static std::string title_text() {
    const Value container = dialog_cells().at(0);
    return string(tl_get_cells(container["id"]).at(0)["renderers"].at(1)["text"]);
  }
  // Finds the body by name because its index depends on whether there is a title. Returns an empty
  // string when the dialog has no body.
  static std::string body_text() {
    for (const Value& c : array_items(dialog_cells())) {
      if (c["name"] == Value("Body Frame")) return string(c["renderers"].at(1)["text"]);
    }
    return "";
  }
  // Runs frames of the UI for the seconds.
  static void run_seconds(double seconds) {
    // Counts 60 frames to the second and rounds up, so a wait is never shorter than asked: 0.2 s
    // is 12 frames and 0.3 s is 18.
    for (int i = 0; i < static_cast<int>(std::ceil(seconds * 60)); ++i) game_frame();
  }
  // Stores credentials under the same id that becomes the current user, so the type can be looked
  // up from that id. The server label test passes "staff" here.
  static void sign_in(const char* type = "player") {
    tandry_user_record_credentials("u77", "tok-77", type, "Seventy", "");
    TANDRY_CURRENT_USER = "u77";
  }
  // The renderer of a definition: the first one (the list's, or the one record).
  static Value first_renderer(const Value& definition) {
    const Value r = definition["renderers"];
    return r.is_array() ? r.at(0) : r;
  }

  // One entry for each launch, in order. GoogleTest builds a new fixture object for each test, so
  // the list starts empty.
  std::vector<std::string> opened_;
  static inline OffscreenPlatform* platform_ = nullptr;
};

TEST_F(ServiceFrames, AButtonRecordKeepsItsFieldsAndItsDefaultClosesTheDialog) {
  const Value b = button("OK");
  // Compares the order of the fields as well as their names.
  EXPECT_EQ(struct_get_names_list(b),
            (std::vector<std::string>{"text", "variables", "action", "sound", "input_action"}));
  EXPECT_EQ(b["sound"], Value("sfx_ui_click"));
  EXPECT_EQ(b["input_action"], Value(-1));
  EXPECT_TRUE(b["variables"].is_undefined());
  ASSERT_TRUE(b["action"].is_method());
  // A null pointer as action also closes.
  const Value null_action =
      Value(struct_new<TandryConfirmationButton>(Value("N"), undefined, pointer_null));
  ASSERT_TRUE(null_action["action"].is_method());
  // No title and no text: the row alone; one record in place of a list.
  EXPECT_TRUE(tandry_spawn_confirmation(undefined, undefined, undefined, b));
  // Neither a title nor a body is needed for a dialog to open; the cell count of 1 below shows
  // that no empty placeholders are added for them.
  ASSERT_TRUE(tandry_confirmation_exists());
  EXPECT_EQ(array_length(dialog_cells()), 1);
  EXPECT_EQ(row()["name"], Value("Button Row"));
  EXPECT_EQ(labels(), (std::vector<std::string>{"OK"}));
  // One button is at most half the row.
  const Value only = row_button(0);
  // Only the width is limited, to half of the row; the infinite second entry leaves the height
  // free.
  EXPECT_EQ(only["size_max"].at(0), Value(0.5));
  EXPECT_EQ(only["size_max"].at(1), Value(std::numeric_limits<double>::infinity()));
  // Laid out, the one button sits in the middle of the row.
  game_frame();
  // Averages the two ends of the frame's horizontal extent. The frame is looked up again by its id
  // so that the box read is the one from the frame just laid out.
  const auto middle = [](const Value& f) {
    const auto& b = skirmada::testing::box(tl_get_frame(f["id"])["edge"]);
    return (b.bounds.get(0, 0) + b.bounds.get(0, 1)) / 2;
  };
  EXPECT_NEAR(middle(only), middle(row()), 1);
  // Runs the button's action directly, without an input press. The action is the default one here,
  // so the dialog closing proves that the default is wired up.
  ASSERT_TRUE(tl_button_execute(only["id"]));
  EXPECT_FALSE(tandry_confirmation_exists());
  EXPECT_TRUE(tandry_confirmation_get_properties().is_undefined());
  tandry_confirmation_dismiss();  // nothing open: nothing happens
  EXPECT_FALSE(tandry_confirmation_exists());
}

TEST_F(ServiceFrames, ANewDialogReplacesTheOpenOneAndSkipsUndefinedButtons) {
  int ran = 0;
  // Counts runs of the first dialog's buttons. It must stay at 0: replacing a dialog discards it
  // without pressing anything on its behalf.
  const Value count = fn([&](const Value&, Args) {
    ++ran;
    return Value();
  });
  // The struct passed third becomes the dialog's properties, which is how n can be read back
  // below.
  tandry_spawn_confirmation("first", "body one", def({{"n", 1}}),
                            arr({button("A", count), button("B", count)}));
  EXPECT_EQ(tandry_confirmation_get_properties()["n"], Value(1));
  EXPECT_EQ(array_length(dialog_cells()), 3);
  EXPECT_EQ(body_text(), "body one");
  tandry_spawn_confirmation("second", undefined, undefined,
                            arr({button("C"), undefined, button("D")}));
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(title_text(), "second");
  // Three entries went in and two buttons come out, with the order kept and no gap where the
  // undefined entry was.
  EXPECT_EQ(labels(), (std::vector<std::string>{"C", "D"}));
  // The properties belong to one dialog: n from the replaced dialog must not show through in the
  // new one.
  EXPECT_FALSE(tandry_confirmation_get_properties()["n"] == Value(1));
  EXPECT_EQ(array_length(dialog_cells()), 2);  // title and row
  // An empty list leaves an empty row, and the dialog stays until code closes it.
  tandry_spawn_confirmation("empty", undefined, undefined, arr({}));
  EXPECT_EQ(array_length(tl_get_cells(row()["id"])), 0);
  run_seconds(0.5);
  EXPECT_TRUE(tandry_confirmation_exists());
  // Anything but a struct fails the assertion; the old dialog is already gone.
  EXPECT_NE(error_of([] { tandry_spawn_confirmation("x", undefined, undefined, arr({5})); }), "");
  // The previous dialog is closed before the new buttons are checked, so a failed spawn leaves no
  // dialog at all.
  EXPECT_FALSE(tandry_confirmation_exists());
}

TEST_F(ServiceFrames, TheTitleIsUpperCasedForTurkishOnlyAndTheBodyAndLabelsNever) {
  // Language 13 is the Turkish case. The bytes C4 B0 are the UTF-8 form of the dotted capital I,
  // and only the letter i changes: "give it time" has three of them. In these literals each escape
  // is followed by v, t or m, which are not hex digits; a following digit or a to f would be read
  // as part of the escape.
  const struct {
    double language;
    const char* title;
  } cases[] = {{0, "give it time"}, {1, "give it time"}, {13, "g\xC4\xB0ve \xC4\xB0t t\xC4\xB0me"}};
  for (const auto& c : cases) {
    // Set before the spawn, since the title is converted while the dialog is being built.
    LOCTEXT->current_language = c.language;
    tandry_spawn_confirmation("give it time", "in its time", undefined, button("lift it"));
    EXPECT_EQ(title_text(), c.title) << c.language;
    EXPECT_EQ(body_text(), "in its time") << c.language;
    EXPECT_EQ(labels(), (std::vector<std::string>{"lift it"})) << c.language;
  }
}

TEST_F(ServiceFrames, TheDialogsPaletteFollowsTheDarkModeWhenBuilt) {
  // The border and the body text stay gold in both modes; the three colours listed here are the
  // ones that differ. Dark is the last case, and the check after the loop relies on that dark
  // dialog still being open.
  const struct {
    bool dark;
    double main, body, label;
  } cases[] = {{false, 2624925, 74, 458873}, {true, 2565927, 263172, 1513239}};
  for (const auto& c : cases) {
    DARK_UI_MODE = c.dark;
    tandry_spawn_confirmation("Q", "text", undefined, button("B"));
    const Value w = dialog();
    EXPECT_EQ(w["priority"], Value(100));
    // Renderer 0 of the dialog is the dim over the screen, so its background is renderer 1.
    const Value background = w["renderers"].at(1);
    EXPECT_EQ(background["main_color"], Value(c.main)) << c.dark;
    EXPECT_EQ(background["border_color"], Value(kGold));
    EXPECT_EQ(background["highlightable_border"], Value(false));
    const Value body = dialog_cells().at(1);
    const Value fill = body["renderers"].at(0)["color"];
    // The fill colour may be one value or a list; for a list the first entry is compared.
    EXPECT_EQ(fill.is_array() ? fill.at(0) : fill, Value(c.body)) << c.dark;
    EXPECT_EQ(body["renderers"].at(1)["color"], Value(kGold));
    EXPECT_EQ(row_button(0)["renderers"].at(1)["color"], Value(c.label)) << c.dark;
  }
  // An open dialog keeps its colours when the mode changes.
  DARK_UI_MODE = false;
  // The mode is now light, yet the dark main colour remains, because the palette was chosen when
  // the dialog was built.
  EXPECT_EQ(dialog()["renderers"].at(1)["main_color"], Value(2565927));
}

TEST_F(ServiceFrames, TheDialogTakesTheFocusAndItsBackButtonWaitsOutTheCooldown) {
  // Remembered so that the end of the test can check that closing the dialog hands the focus back
  // to the same frame.
  const Value before = tl_get_focus_frame();
  int ran = 0;
  // A custom action replaces the default closing one, so this one has to dismiss the dialog
  // itself.
  const Value count = fn([&](const Value&, Args) {
    ++ran;
    tandry_confirmation_dismiss();
    return Value();
  });
  tandry_spawn_confirmation("Sure?", undefined, undefined, arr({button("No", count, "back")}));
  EXPECT_EQ(tl_takeover_get_current_id(), Value("tandry_confirmation"));
  const Value b = row_button(0);
  const Value press = def({{"input_action", "back"}, {"player_id", 0}});
  // At once: within the 0.25 s cooldown the press is ignored.
  _trellane_button_on_input_press(b, press);
  run_seconds(0.2);
  // The wait of 0.2 s equals the one that lets the accepted press act below. Had the first press
  // been taken, the count would already be 1.
  EXPECT_EQ(ran, 0);
  // Brings the dialog's age to 0.3 s, just past the 0.25 s cooldown, so the same press now counts.
  run_seconds(0.1);
  _trellane_button_on_input_press(b, press);
  run_seconds(0.2);  // the activation delay
  EXPECT_EQ(ran, 1);
  EXPECT_FALSE(tandry_confirmation_exists());
  EXPECT_FALSE(tl_takeover_get_current_id() == Value("tandry_confirmation"));
  EXPECT_TRUE(tl_get_focus_frame() == before);
}

TEST_F(ServiceFrames, TheDimFadesInByTheUiClockThePopInFollowsTheSettingAndResizesRecentre) {
  tandry_spawn_confirmation("Q");
  const Value dim = dialog()["renderers"].at(0);
  const Value frame = dialog();
  // Draws the dim alone over a white screen with a chosen time step and reads one colour channel.
  // The steps add up in the renderer's timer at 3 per second: 0.1 s gives 0.3 dark, 0.15 s gives
  // 0.45, and the long step stops at 0.7. White then reads 255 times the remaining share, so 178.5
  // after the first step, with 3 levels of tolerance.
  const auto grey_after = [&](double dt) {
    TRELLANEFRAMES->seconds_delta = dt;
    draw_clear(c_white);
    method_call(dim["draw"], Args(&frame, 1));
    return static_cast<int>(render_read_pixel(10, 10) & 0xFF);
  };
  EXPECT_NEAR(grey_after(0.1), 255 * 0.7, 3);    // 0.3 dark
  EXPECT_NEAR(grey_after(0.05), 255 * 0.55, 3);  // 0.45 dark
  EXPECT_NEAR(grey_after(10), 255 * 0.3, 3);     // 0.7 at most
  for (const bool animate : {true, false}) {
    POPUP_ANIMATIONS_ENABLED = animate;
    tandry_spawn_confirmation("Q");
    // A new dialog starts its dim from zero, although the one it replaces had progressed.
    EXPECT_EQ(dialog()["renderers"].at(0)["timer"], Value(0));
    const Value animators = dialog()["visual"]["animators"];
    const Value spawn = animators.is_array() ? animators.at(0) : animators;
    // The setting decides whether the animator starts playing; the animator itself exists either
    // way.
    EXPECT_EQ(static_cast<bool>(spawn["playing"]), animate) << animate;
  }
  // Saved because the centre is shared state that TearDown does not restore.
  const double x = real(Value(GUI_XCENTER)), y = real(Value(GUI_YCENTER));
  GUI_XCENTER = 1000;
  GUI_YCENTER = 600;
  // The new centre must be in the globals before the event goes out, since the open dialog moves
  // to it in response to the event.
  tl_event_emit("resolution_change");
  EXPECT_EQ(dialog()["position"].at(0), Value(1000));
  EXPECT_EQ(dialog()["position"].at(1), Value(600));
  GUI_XCENTER = x;
  GUI_YCENTER = y;
  // Sent again after the old centre is back, so whatever listens for a resolution change sees the
  // restored values too.
  tl_event_emit("resolution_change");
}

TEST_F(ServiceFrames, TheTextButtonsDefinitionFollowsItsArguments) {
  const Value plain = button_tandry_text("Hello");
  EXPECT_EQ(nums(plain["size"]), (N{1, -1}));
  EXPECT_EQ(nums(plain["padding"]), (N{30, 20}));
  EXPECT_EQ(plain["format"]["type"], Value("button"));
  EXPECT_EQ(plain["format"]["sound"], Value("sfx_ui_click"));
  EXPECT_TRUE(is_struct(plain["format"]["variables"]));
  EXPECT_TRUE(plain["format"]["action"].is_method());
  // A text button answers no input action unless it is given one, unlike the back button.
  EXPECT_TRUE(struct_get(plain["format"], "input_action").is_undefined());
  EXPECT_EQ(plain["cells_gap"], Value(20));
  const Value background = plain["renderers"].at(0);
  EXPECT_EQ(background["main_color"], Value(0));
  EXPECT_EQ(background["border_color"], Value(kGold));
  const Value text = plain["cells"].at(0);
  EXPECT_EQ(nums(text["size"]), (N{0, -1}));
  EXPECT_EQ(first_renderer(text)["text"], Value("Hello"));
  EXPECT_EQ(first_renderer(text)["font"], FONT_HEADER);
  EXPECT_EQ(nums(first_renderer(text)["alignment"]), (N{1, 1}));
  EXPECT_DOUBLE_EQ(real(first_renderer(text)["scale"]), font_get_scale_for_pt(80, FONT_HEADER));
  // The icon's place stays in the cell list as undefined when there is no icon, so the text is at
  // index 0 in both forms.
  EXPECT_TRUE(plain["cells"].at(1).is_undefined());
  // Sizes pass to the text and icon cells.
  const struct {
    Value size;
    bool icon;
    Value text_size, icon_size;
  } cases[] = {
      {arr({-1, -1}), false, arr({-1, -1}), Value()},
      {arr({300, 100}), true, arr({0, 1}), arr({-1, 1})},
      {arr({1, -1}), true, arr({0, -1}), arr({-1, 160})},
  };
  for (const auto& c : cases) {
    // Scale 2 doubles the default measures: padding 30 and 20 become 60 and 40, and the icon's
    // height of 80 becomes 160 when the button has no set height. With a set height, as in 300 by
    // 100, the text and icon cells take 1 for their height instead.
    const Value b = button_tandry_text("x", 2, def({{"k", 3}}), undefined, c.size, c.icon);
    EXPECT_EQ(nums(b["padding"]), (N{60, 40}));
    EXPECT_EQ(b["format"]["variables"]["k"], Value(3));
    EXPECT_EQ(nums(b["cells"].at(0)["size"]), nums(c.text_size));
    if (c.icon) {
      EXPECT_EQ(nums(b["cells"].at(1)["size"]), nums(c.icon_size));
      EXPECT_EQ(first_renderer(b["cells"].at(1))["sprite"], asset_get_index("sp_tandry_link"));
    } else {
      EXPECT_TRUE(b["cells"].at(1).is_undefined());
    }
  }
  // The hover colour: white while the frame is hovered, else gold.
  const Value colour = first_renderer(text)["color"];
  const Value hovered = def({{"hover", true}}), idle = def({{"hover", false}});
  EXPECT_EQ(method_call(colour, Args(&hovered, 1)), Value(c_white));
  EXPECT_EQ(method_call(colour, Args(&idle, 1)), Value(kGold));
}

TEST_F(ServiceFrames, TheLinkButtonsAreSmallIconedAndBackgroundless) {
  // These buttons use a scale of 0.85, from which the numbers below follow: 30 × 0.85 = 25.5 and
  // 20 × 0.85 = 17 for the padding, and 80 × 0.85 = 68 for both the text's point size and the
  // icon's height.
  const struct {
    Value (*make)();
    const char* key;
    const char* english;
  } cases[] = {{&button_tandry_cribnote, "rst_report_bug", "Give Feedback"},
               {&button_tandry_terms, "rst_button_terms", "Terms"},
               {&button_tandry_privacy, "rst_button_privacy", "Privacy"},
               {&button_tandry_help, "rst_get_help", "Help"}};
  for (const auto& c : cases) {
    const Value b = c.make();
    EXPECT_EQ(loctext(c.key), c.english);
    EXPECT_EQ(first_renderer(b["cells"].at(0))["text"], Value(c.english)) << c.key;
    EXPECT_NEAR(real(b["padding"].at(0)), 25.5, 1e-9);
    EXPECT_NEAR(real(b["padding"].at(1)), 17, 1e-9);
    // The background's slot is kept but left undefined, so nothing is drawn behind the label.
    EXPECT_TRUE(b["renderers"].at(0).is_undefined()) << c.key;
    EXPECT_EQ(nums(b["size"]), (N{1, -1}));
    EXPECT_EQ(nums(first_renderer(b["cells"].at(0))["alignment"]), (N{2, 1}));
    EXPECT_NEAR(real(first_renderer(b["cells"].at(0))["scale"]),
                font_get_scale_for_pt(68, FONT_HEADER), 1e-9);
    EXPECT_NEAR(real(b["cells"].at(1)["size"].at(1)), 68, 1e-9);
  }
}

TEST_F(ServiceFrames, TheLinksOpenTheirPagesAndDoNothingWhileTheKeyboardShows) {
  engine::detail::os_set_network_stand_in(true);
  ASSERT_TRUE(is_online(false));
  const Value server = TANDRY_SERVER;
  // The order matters: the first three open a page at once and are run in loops up to 3, while the
  // fourth asks through a dialog first.
  const Value links[] = {button_tandry_terms(), button_tandry_privacy(), button_tandry_help(),
                         button_tandry_cribnote()};
  // With the virtual keyboard showing, the action must return before doing anything: no launch, no
  // dialog and no toast.
  TRELLANEFRAMES->virtual_keyboard_active = true;
  for (const Value& b : links) method_call(b["format"]["action"], Args());
  EXPECT_TRUE(opened_.empty());
  EXPECT_FALSE(tandry_confirmation_exists());
  EXPECT_TRUE(skirmada::testing::toasts_shown().empty());
  TRELLANEFRAMES->virtual_keyboard_active = false;
  for (int i = 0; i < 3; ++i) method_call(links[i]["format"]["action"], Args());
  ASSERT_EQ(opened_.size(), 3u);
  EXPECT_EQ(opened_[0], tandry_maker_web_address() + "/terms");
  EXPECT_EQ(opened_[1], tandry_maker_web_address() + "/privacy");
  EXPECT_EQ(opened_[2], tandry_get_base_url() + "/support/");
  // Help follows the server; terms and privacy stay on the maker's site.
  TANDRY_SERVER = real(server) == 0 ? 2 : 0;
  // Cuts the 9 characters of "/support/" off the recorded help address to get the earlier base
  // address. If both servers shared one base, the comparison that follows would prove nothing.
  ASSERT_NE(tandry_get_base_url(), opened_[2].substr(0, opened_[2].size() - 9));
  for (int i = 0; i < 3; ++i) method_call(links[i]["format"]["action"], Args());
  ASSERT_EQ(opened_.size(), 6u);
  EXPECT_EQ(opened_[3], opened_[0]);
  EXPECT_EQ(opened_[4], opened_[1]);
  EXPECT_EQ(opened_[5], tandry_get_base_url() + "/support/");
  EXPECT_NE(opened_[5], opened_[2]);
  // TearDown leaves the server alone, so it is put back here for the tests that follow.
  TANDRY_SERVER = server;
  // Offline, a page shows the offline message and opens nothing.
  engine::detail::os_set_network_stand_in(false);
  method_call(links[0]["format"]["action"], Args());
  // The count still stands at 6 from the two online rounds, so the offline press launched nothing.
  EXPECT_EQ(opened_.size(), 6u);
  ASSERT_EQ(skirmada::testing::toasts_shown().size(), 1u);
  EXPECT_EQ(skirmada::testing::toasts_shown()[0].text, loctext("offline_error"));
}

TEST_F(ServiceFrames, GiveFeedbackAsksFirstAndItsNevermindAnswersTheBackInput) {
  method_call(button_tandry_cribnote()["format"]["action"], Args());
  ASSERT_TRUE(tandry_confirmation_exists());
  EXPECT_EQ(title_text(), "Give Feedback");
  EXPECT_EQ(body_text(), loctext("report_bug_prompt"));
  // "Nevermind." is at index 0 and "Open my browser!" at index 1; the row_button calls below
  // depend on this order.
  EXPECT_EQ(labels(), (std::vector<std::string>{"Nevermind.", "Open my browser!"}));
  // The back input presses "Nevermind.", which closes the dialog.
  run_seconds(0.3);
  _trellane_button_on_input_press(row_button(0), def({{"input_action", "back"}, {"player_id", 0}}));
  run_seconds(0.2);
  EXPECT_FALSE(tandry_confirmation_exists());
  method_call(button_tandry_cribnote()["format"]["action"], Args());
  // Direct execution is not held up by the cooldown, so no frames need to run after the dialog
  // opens.
  ASSERT_TRUE(tl_button_execute(row_button(0)["id"]));
  EXPECT_FALSE(tandry_confirmation_exists());
  // "Open my browser!" opens the feedback page and closes the dialog.
  engine::detail::os_set_network_stand_in(true);
  method_call(button_tandry_cribnote()["format"]["action"], Args());
  ASSERT_TRUE(tl_button_execute(row_button(1)["id"]));
  EXPECT_FALSE(tandry_confirmation_exists());
}

TEST_F(ServiceFrames, BackQuitSpinnerAndInstructionsFrames) {
  const Value back = button_tandry_back();
  EXPECT_EQ(back["name"], Value("Back Button"));
  EXPECT_EQ(back["size"], Value(130));
  EXPECT_EQ(back["format"]["input_action"], Value("back"));
  EXPECT_EQ(back["format"]["sound"], Value("sfx_ui_click"));
  EXPECT_EQ(first_renderer(back)["sprite"], asset_get_index("sp_tandry_back"));
  const Value quit = button_tandry_quit();
  EXPECT_EQ(quit["id"], Value("button_tandry_quit"));
  EXPECT_EQ(quit["size"], Value(130));
  EXPECT_TRUE(struct_get(quit["format"], "input_action").is_undefined());
  EXPECT_EQ(first_renderer(quit)["sprite"], asset_get_index("sp_tandry_quit"));
  // Quit asks before leaving; its first button answers the back input.
  method_call(quit["format"]["action"], Args());
  ASSERT_TRUE(tandry_confirmation_exists());
  EXPECT_EQ(labels(), (std::vector<std::string>{"Nevermind!", "I quit!"}));
  // Back holds off while the dialog is open.
  method_call(back["format"]["action"], Args());
  EXPECT_TRUE(tandry_confirmation_exists());
  tandry_confirmation_dismiss();

  const Value instructions = tandry_ui_instructions_frame("Read me");
  EXPECT_EQ(nums(instructions["size"]), (N{1, -1}));
  const Value r = first_renderer(instructions);
  EXPECT_EQ(r["text"], Value("Read me"));
  EXPECT_EQ(r["color"], Value(c_white));
  EXPECT_EQ(r["multi_line"], Value(true));
  EXPECT_EQ(nums(r["alignment"]), (N{1, 1}));
  EXPECT_EQ(r["font"], FONT_HEADER);
  EXPECT_DOUBLE_EQ(real(r["scale"]), font_get_scale_for_pt(80));

  const Value spinner = tandry_spinner_frame(200);
  EXPECT_EQ(spinner["name"], Value("Spinner"));
  EXPECT_EQ(spinner["padding"], Value(0.1));
  // Its renderer draws the animated logo as wide as the canvas, at the canvas's centre.
  date_set_frame_clock(&frames_timer, nullptr);
  // Fixes the time for both drawings below. The logo is animated, so pictures taken at different
  // times could differ even with the same arguments.
  g_frames_timer_us = 700000;
  const Value canvas = def({{"xcenter", 240}, {"ycenter", 130}, {"width", 90}});
  // A bare frame is enough, since the renderer takes its position and width from the frame's
  // visual canvas.
  const Value frame = def({{"visual", def({{"canvas", canvas}})}});
  const Value draw = first_renderer(spinner)["draw"];
  const auto got = skirmada::testing::picture([&] { method_call(draw, Args(&frame, 1)); });
  const auto want = skirmada::testing::picture([] { tandry_draw_logo(240, 130, 90, 1, true); });
  EXPECT_TRUE(got == want);
  // Two blank pictures would also be equal, so this makes sure that something was drawn.
  EXPECT_NE(skirmada::testing::lit_box(got), skirmada::testing::LitBox{});
}

TEST_F(ServiceFrames, TheServerLabelShowsForDevelopmentStaffOrTheDeveloperBuild) {
  const Value server = TANDRY_SERVER;
  // Server 0 shows its label to everyone, while the others need a staff user or the developer
  // build. A number without a label of its own, such as 5, falls back to "DEV SERVER" for staff,
  // but 3 shows nothing to an ordinary player, so the fallback text does not make the label
  // public.
  const struct {
    double server;
    bool staff, dev;
    const char* text;  // nullptr: no label
    double colour;
  } cases[] = {
      {1, false, false, nullptr, 0},
      {0, false, false, "DEV SERVER", 839167},
      {2, false, false, nullptr, 0},
      {2, true, false, "PROD SERVER", 6946617},
      {1, true, false, "BETA SERVER", 3229183},
      {1, false, true, "BETA SERVER", 3229183},
      {2, false, true, "PROD SERVER", 6946617},
      {5, true, false, "DEV SERVER", 839167},
      {3, false, false, nullptr, 0},
  };
  for (const auto& c : cases) {
    // Signs out first, so that a staff user from an earlier row does not carry over into one that
    // expects none.
    TANDRY_CURRENT_USER = "";
    if (c.staff) sign_in("staff");
    // Set on every row, false included, so the result does not depend on the configuration of the
    // machine running the test.
    dev_config_stand_in(c.dev);
    // The setting stores whole numbers.
    TANDRY_SERVER = Value::int64(static_cast<int64_t>(c.server));
    const Value label = tandry_tl_server_frame();
    if (c.text == nullptr) {
      EXPECT_TRUE(label.is_undefined()) << c.server << c.staff << c.dev;
      continue;
    }
    ASSERT_TRUE(is_struct(label)) << c.server;
    EXPECT_EQ(struct_get_names_list(label),
              (std::vector<std::string>{"size", "origin", "padding", "renderers"}));
    EXPECT_EQ(nums(label["size"]), (N{250, 50}));
    EXPECT_EQ(nums(label["origin"]), (N{0.5, 0}));
    EXPECT_EQ(label["padding"], Value(8));
    // The renderers are drawn in list order: the translucent black fill, then the outline, then
    // the text. The outline and the text share the server's colour.
    const Value r = label["renderers"];
    EXPECT_EQ(r.at(0)["type"], Value("roundRectangle"));
    EXPECT_EQ(r.at(0)["color"], Value(0));
    EXPECT_EQ(r.at(0)["alpha"], Value(0.8));
    EXPECT_EQ(r.at(1)["color"], Value(c.colour)) << c.server;
    EXPECT_EQ(r.at(1)["outline"], Value(true));
    EXPECT_EQ(r.at(2)["text"], Value(c.text)) << c.server;
    EXPECT_EQ(r.at(2)["color"], Value(c.colour));
    EXPECT_EQ(r.at(2)["font"], FONT_HEADER);
  }
  TANDRY_SERVER = server;
}

TEST_F(ServiceFrames, TheBottomTextHasThreeLinesAndErrorsShowTheirCode) {
  const std::string text = tandry_menu_get_bottom_text();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
  // Searching backwards from position 0 can match only at the start, so this is a test for a
  // prefix.
  EXPECT_EQ(text.rfind(loctext("game_title"), 0), 0u) << text;
  EXPECT_NE(text.back(), '\n');
  // The game title is filled into the "powered" text, and the terms and unlink lines follow. The
  // newlines only separate, which is why three lines contain two of them.
  EXPECT_EQ(text, string(string_interpolate(Value(tandry_get_text("tandry_powered")),
                                            Value(loctext("game_title")))) +
                      "\n" + tandry_get_text("terms") + "\n" + tandry_get_text("unlink"));
  // Code 0 is a real code and is shown; only -1 and undefined mean that there is none and drop the
  // prefix. An empty message still gets its prefix, with the space kept: "Code 28: ".
  const struct {
    const char* text;
    Value code;
    std::string shown;
  } cases[] = {
      {"Nope.", 0, "Code 0: Nope."}, {"Nope.", 916, "Code 916: Nope."},
      {"Nope.", -1, "Nope."},        {"Nope.", undefined, "Nope."},
      {"", 28, "Code 28: "},
  };
  for (const auto& c : cases) {
    // Clears the toast of the previous case, so that a count of 1 means this call raised exactly
    // one.
    skirmada::testing::toasts_clear();
    tandry_show_error_message(c.text, c.code);
    const auto shown = skirmada::testing::toasts_shown();
    ASSERT_EQ(shown.size(), 1u) << c.shown;
    EXPECT_EQ(shown[0].text, c.shown);
    EXPECT_EQ(shown[0].color, Value(3229183));
  }
}

TEST_F(ServiceFrames, TheChangedTermsNoticeShowsOnceToASignedInPlayer) {
  // When both documents changed, a single combined text is used instead of two dialogs. The fourth
  // row has a change but no signed-in player, so nothing opens.
  const struct {
    bool terms, privacy, signed_in, opens;
    const char* key;
  } cases[] = {
      {true, false, true, true, "terms_changed"},
      {false, true, true, true, "privacy_changed"},
      {true, true, true, true, "privacy_terms_changed"},
      {true, false, false, false, nullptr},
      {false, false, true, false, nullptr},
  };
  for (const auto& c : cases) {
    tandry_confirmation_dismiss();
    TANDRY_CURRENT_USER = "";
    if (c.signed_in) sign_in();
    TANDRY_TERMS_HAVE_CHANGED = c.terms;
    TANDRY_PRIVACY_HAS_CHANGED = c.privacy;
    EXPECT_EQ(tandry_check_spawn_terms_change_dialogue(), c.opens) << c.terms << c.privacy;
    // Both flags are cleared in every case, even when no dialog opened for want of a player. This
    // is what limits the notice to one showing.
    EXPECT_FALSE(static_cast<bool>(TANDRY_TERMS_HAVE_CHANGED));
    EXPECT_FALSE(static_cast<bool>(TANDRY_PRIVACY_HAS_CHANGED));
    EXPECT_EQ(tandry_confirmation_exists(), c.opens);
    if (c.opens) {
      // The two cells are the body and the button row, so title_text must not be used on this
      // dialog.
      EXPECT_EQ(array_length(dialog_cells()), 2);  // no title
      EXPECT_EQ(body_text(), tandry_get_text(c.key));
      EXPECT_EQ(labels(), (std::vector<std::string>{"Okay"}));
      ASSERT_TRUE(tl_button_execute(row_button(0)["id"]));
      EXPECT_FALSE(tandry_confirmation_exists());
    }
    // Asked again, nothing is raised.
    EXPECT_FALSE(tandry_check_spawn_terms_change_dialogue());
  }
}

}  // namespace
