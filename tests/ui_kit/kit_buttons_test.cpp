// The UI kit's text buttons and housing, the main-menu and back buttons, the click bounce and
// the rounded progress bar: their definitions, and what they do once the framework has them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "src/settings/settings_interpret.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_delayed_methods.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/formats/trellane_format_button.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/renderers/trellane_visual.h"
#include "src/ui_kit/back_action.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_text_buttons.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/ui_kit/tooltips.h"
#include "src/ui_kit/ui_kit.h"
#include "tests/graphics/exact_screen.h"
#include "tests/ui/trellane_pointer_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

// The names keep the order in which the struct lists them, and the tests compare them with ordered
// vectors. A missing, extra or moved field therefore fails the comparison.
std::vector<std::string> field_names(const Value& s) {
  std::vector<std::string> out;
  for (const std::string& n : struct_get_names_list(s)) out.push_back(n);
  return out;
}

// The two mode flags are globals that the button builders and colour methods read. They are
// cleared before each test and again after it, so a test that turns one on cannot change the next
// one.
class KitButtons : public TrellanePointerTest {
 protected:
  void SetUp() override {
    TrellanePointerTest::SetUp();
    DARK_UI_MODE = false;
    LARGE_UI_MODE = false;
  }
  void TearDown() override {
    DARK_UI_MODE = false;
    LARGE_UI_MODE = false;
    // The main menu test sets this ratio to 0.75. Putting it back to 1 here holds even when that
    // test stops early at a failure.
    UI_SCALE_RATIO = 1;
    TrellanePointerTest::TearDown();
  }
  // The framework's step and its delayed methods, as the driver runs them.
  void ui_pass(double dt = kFrame) {
    // The order matters: time moves on first, then the two queues of delayed methods run on either
    // side of the step event. Callbacks are drained last, so those queued during the pass are run
    // before it returns.
    tick(dt);
    _tl_delayed_methods_run(reg().delayed_methods);
    tl_event_emit("step");
    _tl_delayed_methods_run(reg().post_draw_delayed_methods);
    _tl_callbacks_drain();
  }
  // A renderer's colour can be a method that takes its frame as the one argument. The const_cast
  // is there because the frame is wrapped as a mutable pointer. The argument list points at the
  // local value, so it is good for the length of this call.
  static Value call(const Value& colour_fn, const Trellane& f) {
    const Value frame = Value(const_cast<Trellane*>(&f));
    return method_call(colour_fn, Args(&frame, 1));
  }
};

// Pins the whole definition, field order included, when the caller passes a label and an action
// and nothing else.
TEST_F(KitButtons, ATextButtonWithOnlyTextAndActionTakesEveryDefault) {
  const Value action = fn([](const Value&, Args) { return Value(); });
  const Value b = button_with_text("Go", action);
  EXPECT_EQ(field_names(b), (std::vector<std::string>{"name", "priority", "size", "selectable",
                                                      "padding", "format", "renderers"}));
  EXPECT_EQ(b["name"], Value("Button"));
  EXPECT_EQ(b["priority"], Value(1));
  EXPECT_EQ(b["size"].at(0), Value(0));
  EXPECT_EQ(b["size"].at(1), Value(100));
  EXPECT_EQ(b["selectable"], Value(false));
  EXPECT_EQ(b["padding"].at(0), Value(20));
  EXPECT_EQ(b["padding"].at(1), Value(10));
  const Value f = b["format"];
  EXPECT_EQ(field_names(f), (std::vector<std::string>{"type", "sound", "fail_sound", "usable",
                                                      "cooldown", "variables", "action"}));
  EXPECT_EQ(f["type"], Value("button"));
  EXPECT_EQ(f["sound"], Value("sfx_ui_click"));
  EXPECT_EQ(f["fail_sound"], Value("sfx_ui_click"));
  EXPECT_EQ(f["cooldown"], Value(0));
  // The default test is itself a function and is called here without a frame, so it has to answer
  // true without reading its arguments.
  EXPECT_EQ(method_call(f["usable"], Args()), Value(true));
  // This checks identity, not equality: the definition must hold the very method the caller
  // passed, not a wrapper around it.
  EXPECT_TRUE(f["action"].same(action));
  // Two defaulted buttons never share their variables.
  const Value other = button_with_text("Go", action);
  EXPECT_TRUE(f["variables"].is_struct_value());
  EXPECT_FALSE(f["variables"].same(other["format"]["variables"]));
  // Writing through one button and looking in the other would reveal a single default struct
  // handed to both, which a comparison of two empty structs could not show.
  struct_set(f["variables"], "mark", 1);
  EXPECT_FALSE(struct_exists(other["format"]["variables"], "mark"));
  // The label: the header font and 0.7 of its scale as they are now, centred.
  const Value label = b["renderers"].at(1);
  EXPECT_EQ(field_names(label),
            (std::vector<std::string>{"font", "text", "scale", "color", "alignment"}));
  EXPECT_TRUE(label["font"] == FONT_HEADER);
  EXPECT_NEAR(real(label["scale"]), real(FONT_HEADER_BASE_SCALE) * 0.7, 1e-9);
  EXPECT_EQ(label["text"], Value("Go"));
  // The colour is a method, unlike the plain font and scale beside it, so it can be worked out
  // anew at each draw.
  EXPECT_TRUE(label["color"].is_method());
  // Given values, 0 and false included, are kept as they are.
  const Value vars = def({{"k", 3}});
  const Value never = fn([](const Value&, Args) { return Value(false); });
  // After the action come selectable, cooldown, width, variables and the usability test, in that
  // order. Each value here differs from its default, so a swapped or ignored argument shows up
  // below.
  const Value given = button_with_text("Go", action, true, 2.5, 0.5, vars, never);
  EXPECT_EQ(given["selectable"], Value(true));
  EXPECT_EQ(given["format"]["cooldown"], Value(2.5));
  EXPECT_EQ(given["size"].at(0), Value(0.5));
  EXPECT_TRUE(given["format"]["variables"].same(vars));
  EXPECT_TRUE(given["format"]["usable"].same(never));
  // Widths of 0.5 and 300 both come through unchanged, so the builder neither rounds nor converts
  // them.
  EXPECT_EQ(button_with_text("Go", action, false, 0, 300)["size"].at(0), Value(300));
}

// One frame is built once and then taken through the cases. Its colour methods must give new
// answers without the definition being made again.
TEST_F(KitButtons, TheLabelAndPlateFollowUsabilityAndTheModeAtEveryDraw) {
  bool usable = true;
  // The lambda holds a reference to the local flag, so assigning to the flag in the loop changes
  // what the frame's own test answers.
  const Value test = fn([&usable](const Value&, Args) { return Value(usable); });
  const Value d = button_with_text("Go", fn([](const Value&, Args) { return Value(); }), undefined,
                                   undefined, 400, undefined, test);
  // The builder gives no id, and the framework calls below find the button by its id, so the test
  // adds one before the frame is made.
  d.set("id", "go");
  d.set("position", pair(500, 500));
  Trellane& f = make(d);
  // Both methods are fetched once, before any case runs. Fetching them again inside the loop would
  // hide a colour that had been fixed at build time.
  const Value label = f.renderers.at(1)["color"];
  const Value plate = f.renderers.at(0)["color"];
  struct Case {
    // Being unusable wins over the mode: the label is 10331831 in light and dark alike, while a
    // usable label is 458873 or 1513239. The plate depends on usability alone. The last case
    // repeats the first to show that the change back works too.
    bool usable, dark;
    double label, plate;
  } cases[] = {{true, false, 458873, UI_GOLD_COLOR},
               {false, false, 10331831, UI_UNUSABLE_COLOR},
               {true, true, 1513239, UI_GOLD_COLOR},
               {false, true, 10331831, UI_UNUSABLE_COLOR},
               {true, false, 458873, UI_GOLD_COLOR}};
  for (const Case& c : cases) {
    usable = c.usable;
    DARK_UI_MODE = c.dark;
    // A pass runs before the checks so that the framework has stepped with the new flag and mode.
    ui_pass();
    EXPECT_EQ(tl_button_is_usable("go"), Value(c.usable));
    EXPECT_EQ(call(label, f), Value(c.label)) << c.usable << c.dark;
    EXPECT_EQ(call(plate, f), Value(c.plate)) << c.usable << c.dark;
  }
}

TEST_F(KitButtons, AClickedTextButtonRunsItsActionOnceWithItsFrame) {
  int ran = 0;
  Value seen;
  // The action counts its runs and keeps its first argument, which must be the clicked frame.
  const Value d = button_with_text("Go", fn([&](const Value&, Args a) {
                                     ++ran;
                                     seen = arg(a, 0);
                                     return Value();
                                   }));
  d.set("id", "go");
  d.set("position", pair(500, 500));
  make(d);
  ui_pass();
  tl_button_click("go");
  // Twelve passes leave time for the click to reach the action, and also for an unwanted second
  // run to show up in the count.
  for (int i = 0; i < 12; ++i) ui_pass();
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(seen["id"], Value("go"));
}

TEST_F(KitButtons, TheHousingHoldsTheCallersCellsOverAStripOfItsColour) {
  const Value cells = arr({def({{"size", 10}}), def({{"size", 20}})});
  const Value h = filigree_button_container(0, 1, cells);
  EXPECT_EQ(field_names(h), (std::vector<std::string>{"name", "size", "attachments",
                                                      "cells_alignment", "cells_gap", "cells"}));
  EXPECT_EQ(h["name"], Value("Housing"));
  EXPECT_EQ(h["size"].at(0), Value(1));
  EXPECT_EQ(h["size"].at(1), Value(-1));
  // The housing holds the caller's array itself, not a copy of it.
  EXPECT_TRUE(h["cells"].same(cells));
  EXPECT_EQ(h["cells_gap"], Value(20));
  const Value strip = h["attachments"].at(0);
  // The strip must leave these two fields out altogether; a field that was present but undefined
  // would fail here.
  EXPECT_FALSE(struct_exists(strip, "priority"));
  EXPECT_FALSE(struct_exists(strip, "template"));
  EXPECT_EQ(strip["size"].at(1), FILIGREE_PIXELS);
  EXPECT_EQ(strip["renderers"].at(0)["filigree_color"], Value(0));  // black is a colour

  // The backed button: half the housing, the housing the caller's width; the strip takes the
  // colour of a usable label when none is given, read once.
  struct Case {
    // Without a colour, the strip takes the usable label colour of the mode in force. A given 255
    // stays 255 even in dark mode.
    bool dark;
    Value colour;
    double strip;
  } cases[] = {{false, undefined, 458873}, {true, undefined, 1513239}, {true, 255, 255}};
  for (const Case& c : cases) {
    DARK_UI_MODE = c.dark;
    const Value backed =
        button_with_filigree_backing("Go", c.colour, undefined, undefined, undefined, 1);
    // The mode is flipped between building and checking. In the first case the strip must still
    // read 458873 although the mode is now dark, which shows that the colour was stored as a
    // number.
    DARK_UI_MODE = !c.dark;
    EXPECT_EQ(backed["name"], Value("Housing"));
    EXPECT_EQ(backed["size"].at(0), Value(1));
    EXPECT_EQ(backed["attachments"].at(0)["renderers"].at(0)["filigree_color"], Value(c.strip));
    // This one is an assertion because the next line indexes into the array and needs the cell to
    // be there.
    ASSERT_EQ(array_length(backed["cells"]), 1);
    EXPECT_EQ(backed["cells"].at(0)["size"].at(0), Value(0.5));
  }
}

TEST_F(KitButtons, MainMenuButtonsTakeTheModesColoursAndOnlyAGivenInputAction) {
  const Value action = fn([](const Value&, Args) { return Value(); });
  // A ratio other than 1 makes the text scale depend on it. The expected header below gets the
  // same 0.75 as its last argument, so a button that ignored the ratio would differ.
  UI_SCALE_RATIO = 0.75;
  struct Case {
    bool dark;
    double edge, backing;
  } cases[] = {{false, 2624925, 2883781}, {true, 2565927, 4276545}};
  for (const Case& c : cases) {
    DARK_UI_MODE = c.dark;
    // The 130, 1 and 2203876 are the arguments that have no effect; further down the same button
    // is built with 9, 9, 9 and compared.
    const Value b = button_skd_mainmenu("button_collections", "MINE", 130, 1, 2203876, action);
    EXPECT_EQ(field_names(b), (std::vector<std::string>{"id", "size", "format", "cells"}));
    EXPECT_EQ(b["id"], Value("button_collections"));
    EXPECT_EQ(b["size"].at(0), Value(-1));
    EXPECT_EQ(field_names(b["format"]), (std::vector<std::string>{"type", "sound", "action"}));
    EXPECT_EQ(b["format"]["sound"], Value("sfx_ui_click"));
    EXPECT_TRUE(b["format"]["action"].same(action));
    // The plate is the filigree header with these arguments.
    const Value expected = header_with_filigree_backing("MINE", MAINMENU_BUTTON_WIDTH, c.edge,
                                                        2203876, c.edge, c.backing, 0.75);
    // The button's one checked cell is the plate. Inside it, cell 1 carries the text, with the
    // backing as renderer 0 and the lettering as renderer 1.
    const Value plate = b["cells"].at(0);
    EXPECT_EQ(plate["size"].at(0), Value(1400));
    EXPECT_EQ(plate["attachments"].at(0)["template"]["renderers"].at(0)["filigree_color"],
              Value(c.edge));
    const Value text = plate["cells"].at(1)["renderers"].at(1);
    const Value want = expected["cells"].at(1)["renderers"].at(1);
    EXPECT_EQ(text["shadow_color"], Value(c.edge));
    // The scale is compared with a header built directly, so the test does not have to repeat how
    // the text is fitted.
    EXPECT_EQ(text["scale"], want["scale"]);
    EXPECT_EQ(plate["cells"].at(1)["renderers"].at(0)["color"], Value(c.backing));
    // The unused arguments change nothing.
    const Value other = button_skd_mainmenu("button_collections", "MINE", 9, 9, 9, action);
    EXPECT_EQ(other["cells"].at(0)["cells"].at(1)["padding"].at(0),
              plate["cells"].at(1)["padding"].at(0));
    EXPECT_EQ(field_names(other["format"]), field_names(b["format"]));
  }
  const Value with_input =
      button_skd_mainmenu("b", "MINE", undefined, undefined, undefined, action, "confirm");
  // An input action adds one field at the end of the format. When it is left out the field is
  // absent, as the three-name list above requires.
  EXPECT_EQ(field_names(with_input["format"]),
            (std::vector<std::string>{"type", "sound", "action", "input_action"}));
  EXPECT_EQ(with_input["format"]["input_action"], Value("confirm"));
  EXPECT_EQ(MAINMENU_BUTTON_WIDTH, Value(1400));
}

TEST_F(KitButtons, HoverTurnsTheMenuTextAndTheBackArrowCreamWithoutARebuild) {
  DARK_UI_MODE = true;
  const Value menu = button_skd_mainmenu("menu", "MINE", undefined, undefined, undefined,
                                         fn([](const Value&, Args) { return Value(); }));
  // The path runs from the button to its plate, to the text cell, to the lettering. Both colours
  // are read from the definitions once, and then only the hover flag changes.
  const Value text_colour = menu["cells"].at(0)["cells"].at(1)["renderers"].at(1)["color"];
  const Value arrow_colour = button_skd_back()["renderers"].at(0)["color"];
  // The text is drawn in the header cell inside the button: the button's hover counts.
  const Value button = def({{"hover", false}});
  // The header's own hover stays false throughout, so the cream colour can come only from the
  // parent button.
  const Value header = def({{"hover", false}, {"parent", button}});
  for (const bool hover : {false, true, false}) {
    button.set("hover", hover);
    const Value want = hover ? 13887992 : 2203876;
    // The text method gets the header and has to look up to its parent, while the arrow method
    // gets the button itself, whose own renderer draws the arrow.
    EXPECT_EQ(method_call(text_colour, Args(&header, 1)), want) << hover;
    EXPECT_EQ(method_call(arrow_colour, Args(&button, 1)), want) << hover;
  }
}

TEST_F(KitButtons, TheBackButtonFollowsTheLargeModeInSizeAloneAndRunsTheBackActionOnce) {
  const Value small = button_skd_back();
  // The small button already exists when the large mode goes on, and its size is checked
  // afterwards. It must still read 80, because the size is taken when the button is built.
  LARGE_UI_MODE = true;
  const Value large = button_skd_back();
  EXPECT_EQ(field_names(small),
            (std::vector<std::string>{"name", "size", "anchor", "origin", "format", "renderers"}));
  EXPECT_EQ(small["name"], Value("Back Button"));
  EXPECT_EQ(small["size"], Value(80));
  EXPECT_EQ(large["size"], Value(100));
  for (const Value& b : {small, large}) {
    EXPECT_EQ(b["anchor"].at(0), Value(0));
    EXPECT_EQ(b["origin"].at(1), Value(0));
    EXPECT_EQ(field_names(b["format"]), (std::vector<std::string>{"type", "sound", "action"}));
    EXPECT_EQ(b["format"]["sound"], Value("sfx_ui_click"));
    const Value arrow = b["renderers"].at(0);
    EXPECT_EQ(arrow["sprite"], asset_get_index("sp_ui_arrow"));
    // A negative horizontal scale mirrors the sprite, and the vertical scale leaves it upright.
    EXPECT_EQ(arrow["scale"].at(0), Value(-1));
    EXPECT_EQ(arrow["scale"].at(1), Value(1));
    EXPECT_FALSE(struct_exists(arrow, "alignment"));
    EXPECT_FALSE(struct_exists(b, "id"));
  }
  // Going back closes the top one of two popups: the press went back once.
  popup_tooltip_spawn(def({{"size", 50}}));
  popup_tooltip_spawn(def({{"size", 60}}));
  // The action is called without a frame, so it cannot depend on one. Two popups are open because
  // with a single one, going back twice would look the same as far as popups are concerned.
  method_call(small["format"]["action"], Args());
  _tl_callbacks_drain();
  EXPECT_TRUE(popup_tooltip_exists());
  popup_tooltip_destroy_top();
  EXPECT_FALSE(popup_tooltip_exists());
}

TEST_F(KitButtons, TheBounceScalesAClickedFrameFromNineTenthsToFullIn065Seconds) {
  EXPECT_EQ(
      field_names(ANIM_BUTTON_BOUNCE),
      (std::vector<std::string>{"id", "type", "start_value", "end_value", "seconds", "fields"}));
  EXPECT_EQ(ANIM_BUTTON_BOUNCE["id"], Value("click"));
  EXPECT_EQ(ANIM_BUTTON_BOUNCE["type"], Value("ease_out_elastic"));
  EXPECT_EQ(ANIM_BUTTON_BOUNCE["fields"], Value("scale"));
  Trellane& f = make(def({{"id", "bar"},
                          {"size", pair(200, 50)},
                          {"position", pair(300, 300)},
                          {"animators", arr({ANIM_BUTTON_BOUNCE})}}));
  ui_pass();
  TrellaneVisual& v = *struct_cast<TrellaneVisual>(f.visual);
  // Having the animator in the definition must not start it: the frame is at full scale until it
  // is played by its id.
  EXPECT_NEAR(at(v.get("scale"), 0), 1, 1e-9);  // at rest until played
  tl_play_animator("bar", "click");
  v.update();
  EXPECT_NEAR(at(v.get("scale"), 0), 0.9, 1e-9);
  EXPECT_NEAR(at(v.get("scale"), 1), 0.9, 1e-9);
  // The clock is moved by hand instead of through passes, so the animation is read at exact times:
  // 0.3 seconds here, then 0.35 more to reach 0.65.
  reg().total_seconds = num(reg().total_seconds) + 0.3;
  v.update();
  // There is no upper limit in this check because an elastic ease can overshoot its end value on
  // the way.
  EXPECT_GT(at(v.get("scale"), 0), 0.9);  // on its way
  reg().total_seconds = num(reg().total_seconds) + 0.35;
  v.update();
  v.update();
  EXPECT_NEAR(at(v.get("scale"), 0), 1, 1e-9);
}

// --- The progress bar, drawn offscreen --------------------------------------------------------

class KitProgressBar : public TrellanePointerTest {
 protected:
  void SetUp() override {
    TrellanePointerTest::SetUp();
    ASSERT_TRUE(render_open_offscreen(400, 120));
    // Drawing state outlives a single test, so it is reset before any pixel is compared.
    engine::detail::draw_state_reset();
    DARK_UI_MODE = false;
    // The corner setting shapes the bar's ends, so it is fixed here to keep the pixel positions
    // below repeatable.
    UI_CORNERS = 30;
  }
  void TearDown() override {
    render_close();
    DARK_UI_MODE = false;
    TrellanePointerTest::TearDown();
  }
  // A frame whose edge box runs from (20, 20) to (380, 100), padded (the bar ignores padding).
  Trellane& bar() {
    // The position is the centre: 200 minus half of 360 gives 20, and 60 minus half of 80 gives
    // 20. A bar that did respect the padding of 15 would miss the sampled pixels.
    return make(def({{"size", pair(360, 80)}, {"position", pair(200, 60)}, {"padding", 15}}));
  }
  // The top byte is masked off so that the rest compares directly with a converted colour.
  static uint32_t px(int x, int y) { return render_read_pixel(x, y) & 0xFFFFFF; }
  static uint32_t rgb(double c) { return backbuffer_rgb(c); }
  // The rightmost column of the bar's middle row in the bar colour, right of the rim.
  static int fill_end(double colour) {
    int end = -1;
    for (int x = 25; x < 376; ++x) {
      if (px(x, 60) == rgb(colour)) end = x;
    }
    return end;
  }
};

TEST_F(KitProgressBar, RimTrackAndFillSitWhereTheValueSaysAndNeverPastTheTrack) {
  constexpr double kBar = 255, kTrack = 65280;
  Trellane& f = bar();
  const Value frame = f.self();
  // The fill spans x from 28 to 372 at most, its end a lerp of the clamped fraction.
  struct Case {
    // The end is 28 plus 344 times the fraction: 5 of 10 gives 200, and 2.5 of 10 gives 114. 25 of
    // 10 is clamped to 1 and stops at 372, and -3 is clamped to 0 and draws no fill.
    double value, maximum;
    int end;  // the fill's last column; -1 for none
  } cases[] = {{0, 10, -1},   {-3, 10, -1},  {5, 10, 200},
               {10, 10, 372}, {25, 10, 372}, {2.5, 10, 114}};
  for (const Case& c : cases) {
    draw_clear(c_black);
    skd_progress_bar_draw(frame, kBar, c.value, c.maximum, kTrack);
    EXPECT_EQ(px(21, 60), rgb(kBar)) << c.value;     // the rim
    EXPECT_EQ(px(26, 60), rgb(kTrack)) << c.value;   // the track's left margin
    EXPECT_EQ(px(374, 60), rgb(kTrack)) << c.value;  // and its right one, full or not
    EXPECT_EQ(px(200, 22), rgb(kBar)) << c.value;    // the rim's top
    EXPECT_EQ(px(200, 26), rgb(kTrack)) << c.value;  // the fill keeps 4 pixels off the rim
    int end = -1;
    // The rim has the same colour as the fill, so the scan has to start and stop inside it. Column
    // 27 still belongs to the track, one before the fill can begin.
    for (int x = 27; x < 376; ++x) {
      if (px(x, 60) == rgb(kBar)) end = x;
    }
    if (c.end < 0) {
      EXPECT_EQ(end, -1) << c.value;
    } else {
      // The tolerance allows for rounding at the fill's end, where the last column that matches
      // the colour exactly may lie a pixel off.
      EXPECT_NEAR(end, c.end, 1.5) << c.value;
    }
  }
  // A fill narrower than twice its radius still draws, from the inset on (28 to 62.4).
  draw_clear(c_black);
  skd_progress_bar_draw(frame, kBar, 1, 10, kTrack);
  EXPECT_EQ(px(30, 60), rgb(kBar));
  EXPECT_EQ(px(27, 60), rgb(kTrack));
  // Column 66 lies just past the fill's end at 62.4. A fill widened to make room for its rounded
  // corners would cover it.
  EXPECT_EQ(px(66, 60), rgb(kTrack));
}

TEST_F(KitProgressBar, TheTrackFollowsTheModeOnlyWhenTheCallerLeavesItOut) {
  Trellane& f = bar();
  const Value frame = f.self();
  struct Case {
    bool dark;
    // An undefined track follows the mode, 74 in light and 263172 in dark. A 0 is a real colour,
    // black, and must not be taken for a missing one.
    Value track;
    double expected;
  } cases[] = {{false, undefined, 74}, {true, undefined, 263172}, {true, 0, 0}, {false, 0, 0}};
  for (const Case& c : cases) {
    DARK_UI_MODE = c.dark;
    // White is cleared first because two cases expect black: on a black background a track that
    // was not drawn at all would pass.
    draw_clear(16777215);
    // A value of 0 leaves no fill, so the pixel in the middle of the bar shows the track.
    skd_progress_bar_draw(frame, 255, 0, 1, c.track);
    EXPECT_EQ(px(200, 60), rgb(c.expected)) << c.dark;
  }
}

}  // namespace
