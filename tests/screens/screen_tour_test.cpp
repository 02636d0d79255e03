// Every screen a run reaches, from the program's real start-up, headless, at the fixed frame
// time: the studio splash, the main menu, the settings, the collection, NEW RUN's act card, the
// ranch (with its round strip's tooltip and the run summary), each ranch visitor, the battle, the
// victory and every step of the reward chain, the loss and the best runs. On each screen no
// sprite may have fallen back (a sprite looked up by a name no sprite has), every drawn frame
// that shows something (a panel, a text, a picture) lies on the screen, and each reward panel
// leaves the round number and the cash above it in view. Each screen is seen at
// 1280 x 720 in the light scheme, at 1920 x 1080 in the dark one, and at 1280 x 720 again with
// the large UI scale; each ranch visitor in a start-up of his own.
//
// With SKIRMADA_TOUR_PICTURES naming a folder, each screen is saved there as a PNG file (the
// tour command of the README).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/graphics/render.h"
#include "engine/graphics/surface.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"
#include "engine/io/environment.h"
#include "engine/io/file.h"
#include "engine/io/http.h"
#include "engine/io/os.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/battle/animal.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/matchup.h"
#include "src/battle/round_end_rewards.h"
#include "src/core/data/array_basics.h"
#include "src/graphics/resolution.h"
#include "src/input/onscreen/skd_cursor.h"
#include "src/items/consumables/consumables.h"
#include "src/items/food/food.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinkets.h"
#include "src/meta/best_runs.h"
#include "src/meta/collectibles.h"
#include "src/online/tandry_back_actions.h"
#include "src/online/tandry_config.h"
#include "src/online/tandry_confirmation.h"
#include "src/online/tandry_keyboards.h"
#include "src/online/tandry_login_menu.h"
#include "src/platform/platform_checks.h"
#include "src/ranch/dude_trainer.h"
#include "src/ranch/flyers.h"
#include "src/ranch/food_dude.h"
#include "src/ranch/promoter.h"
#include "src/ranch/ranch_hub.h"
#include "src/ranch/scavenger.h"
#include "src/run/item_acquisition_order.h"
#include "src/run/new_run_start.h"
#include "src/run/round_schedule.h"
#include "src/run/scavenger_offers.h"
#include "src/screens/run_summary.h"
#include "src/settings/setting_info.h"
#include "src/settings/setting_queries.h"
#include "src/settings/settings_file.h"
#include "src/settings/skd_settings.h"
#include "src/settings/ui/ingame_settings_ui.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_persistent_controller.h"
#include "src/text/languages.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/formats/trellane_format_button.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_focus.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui/renderers/trellane_text_renderer.h"
#include "src/ui/renderers/trellane_visual.h"
#include "src/ui/trellane_virtual_keyboard.h"
#include "src/ui_kit/skd_confirmation.h"
#include "src/ui_kit/tooltips.h"
#include "src/zuvov/dude.h"
#include "tests/online/stand_in_service.h"
#include "tests/screens/act_transition_skip.h"
#include "tests/support/read_guard.h"
#include "tests/ui/started_screen.h"
#include "tests/ui/trellane_fixture.h"
#include "tests/ui_kit/confirmation_dialog.h"

namespace {

using namespace engine;
using namespace skirmada;
namespace t = skirmada::testing;

// The food tooltip's CHOOSE button: the cell of the "Choose Button" row under the tooltip slot.
std::string food_choose_button(const Value& id = Value("food_tooltip_container")) {
  for (const Value& c : array_items(tl_get_children(id))) {
    if (c["name"] == Value("Choose Button") && array_length(tl_get_cells(c["id"])) == 0) {
      return string(c["id"]);
    }
    const std::string found = food_choose_button(c["id"]);
    if (!found.empty()) return found;
  }
  return "";
}

struct TourLook {
  int width, height;
  bool dark;
  bool large;  // the settings' large UI scale
  const char* tag;
};

const TourLook kLooks[] = {{1280, 720, false, false, "1280x720_light"},
                           {1920, 1080, true, false, "1920x1080_dark"},
                           {1280, 720, false, true, "1280x720_light_large"}};

void PrintTo(const TourLook& look, std::ostream* os) { *os << look.tag; }

// The sprite lookups that fell back, as the sprite registry reports them.
std::mutex g_fallbacks_mutex;
std::vector<std::string> g_fallbacks;

// The scavenger's round with two relics owned to lend: his two offers made.
void scavenger_tour_offers() {
  relic_acquire("healthcare");
  relic_acquire("motivational_poster");
  scavenger_populate();
}
// His return round: both offers of his visit accepted, their relics lent, their bonus relics
// waiting last in the acquisition orders.
void scavenger_tour_loans() {
  const Value round = WEEK;
  WEEK = 26;
  scavenger_tour_offers();
  WEEK = round;
  for (const Value& offer : array_items(SCAVENGER_OFFERS)) {
    struct_set(offer, "accepted", true);
    array_push(SCAVENGER_OFFERS_ACCEPTED, offer);
    for (const Value& lent : array_items(offer["relics_to_borrow"])) {
      struct_remove(RELICS_OWNED, string(lent));
    }
    array_push_unique(RELIC_ACQUISITION_ORDER, offer["relic_to_gain"]);
    relic_add_to_item_acquisition_order(offer["relic_to_gain"]);
  }
  SCAVENGER_OFFERS = array_create(0);
}

// The tour's steps, for any parameter that names a look.
class ScreenTourSteps : public ::testing::Test {
 protected:
  virtual const TourLook& look() const = 0;

  void SetUp() override {
    set_debug_message_sink([](const std::string& line) {
      if (line.find("fallback is drawn") != std::string::npos) {
        std::lock_guard lock(g_fallbacks_mutex);
        g_fallbacks.push_back(line);
      }
      std::fputs((line + "\n").c_str(), stderr);
    });
    {
      std::lock_guard lock(g_fallbacks_mutex);
      g_fallbacks.clear();
    }
    guard_.emplace();
  }
  void TearDown() override {
    // Every screen of the tour, from the start-up on, read nothing quietly that is not there.
    guard_->check("the screen tour");
    guard_.reset();
    if (opened_) t::started_screen_close();
    set_debug_message_sink({});
  }

  // The real start-up on a window of the look's size, in its colour scheme, with or without the
  // studio splash; the game's own sizing from there on.
  void start(bool splash) {
    const TourLook& look = this->look();
    const bool dark = look.dark, large = look.large;
    ASSERT_NO_FATAL_FAILURE(
        t::started_screen_open(platform_, look.width, look.height, [splash, dark, large] {
          std::string global = std::string(R"({\"splash_screen\":)") + (splash ? "1" : "0") +
                               R"(,\"dark_mode\":)" + (dark ? "1" : "0") + R"(,\"uisc\":)" +
                               (large ? "1" : "0") + "}";
          const double f = file_text_open_write(settings_filename());
          file_text_write_string(
              f, R"({"hotkeys":{},"user_settings":"{}","global_settings":")" + global + R"("})");
          file_text_close(f);
        }));
    opened_ = true;
    t::exact_screen_end();
    resolution_set(look.width, look.height + 100);  // a display with room to spare
    random_set_seed(5);
    ASSERT_EQ(static_cast<bool>(DARK_UI_MODE), look.dark);
    ASSERT_EQ(static_cast<bool>(LARGE_UI_MODE), look.large);
  }

  // --- Checks -----------------------------------------------------------------------------------

  // Lets the screen settle, then checks it and saves its picture.
  void visit(const std::string& screen, int settle_frames = 40) {
    game_frames(settle_frames);
    visited_.push_back(screen);
    SCOPED_TRACE(screen + " at " + look().tag);
    {
      std::lock_guard lock(g_fallbacks_mutex);
      for (const std::string& line : g_fallbacks) ADD_FAILURE() << "a sprite fell back: " << line;
      g_fallbacks.clear();
    }
    std::vector<std::string> outside;
    texts_measured_ = 0;
    const Value tops = TRELLANEFRAMES->active_frames;
    for (size_t i = 0; tops.is_array() && i < array_length(tops); ++i) {
      collect_outside(tops.at(static_cast<int64_t>(i)), false, outside, texts_measured_);
    }
    for (const std::string& o : outside) ADD_FAILURE() << "off the screen: " << o;
    picture(screen);
  }

  // The frames of the subtree that draw something and reach past the GUI's edges, as the
  // drawing walks them: a hidden or inactive frame draws nothing below it, nor does a frame
  // outside its scroll view. The content of a scroller is clipped by it and left out.
  static void collect_outside(const Value& value, bool outside_view, std::vector<std::string>& out,
                              int& texts) {
    const Trellane* f = struct_cast<Trellane>(value);
    if (!f || !static_cast<bool>(f->visible) || !static_cast<bool>(f->active)) return;
    if (static_cast<bool>(f->draw_outside_view)) outside_view = true;
    if (!outside_view && !static_cast<bool>(f->in_hover_region)) return;
    const TrellaneVisual* v = struct_cast<TrellaneVisual>(f->visual);
    const TrellaneBox* b = struct_cast<TrellaneBox>(v ? v->edge : f->edge);
    if (b && f->num_renderers.number() > 0 && b->width.number() > 0 && b->height.number() > 0) {
      constexpr double slack = 2;  // GUI pixels of rounding
      const double l = b->left.number(), r = b->right.number();
      const double top = b->top.number(), bottom = b->bottom.number();
      // A backdrop that covers the whole screen may reach past it.
      const bool backdrop =
          l <= slack && top <= slack && r >= GUIWIDTH - slack && bottom >= GUIHEIGHT - slack;
      if (!backdrop &&
          (l < -slack || top < -slack || r > GUIWIDTH + slack || bottom > GUIHEIGHT + slack)) {
        std::ostringstream s;
        s << "'" << string(f->name) << "' (" << string(f->id) << ") at [" << l << ", " << top
          << "] - [" << r << ", " << bottom << "] on a " << GUIWIDTH << " x " << GUIHEIGHT
          << " screen";
        out.push_back(s.str());
      }
    }
    // Its texts, as wide and high as they ask of their boxes, placed by their alignment (a text
    // may reach past its frame).
    const Value renderers = f->renderers;
    for (size_t i = 0; renderers.is_array() && i < array_length(renderers); ++i) {
      const auto* text = struct_cast<TrellaneTextRenderer>(renderers.at(static_cast<int64_t>(i)));
      if (!text || !static_cast<bool>(text->cached_active) || static_cast<bool>(f->surface) ||
          text->cached_text_lines.is_undefined()) {
        continue;
      }
      constexpr double slack = 4;
      const double w = text->box_intended_pixels.get(0), h = text->box_intended_pixels.get(1);
      const double ax = text->alignment.is_array() && array_length(text->alignment) > 0
                            ? t::num(text->alignment.at(0)) * 0.5
                            : 0;
      const double x = text->draw_position.get(0);
      const double l = x - ax * w, r = x + (1 - ax) * w;
      if (w > 0) ++texts;
      if (w > 0 && (l < -slack || r > GUIWIDTH + slack || h > GUIHEIGHT)) {
        std::ostringstream s;
        s << "the text '" << string(text->cached_text) << "' of '" << string(f->name) << "' ("
          << string(f->id) << ") from x " << l << " to " << r << ", " << h << " high";
        out.push_back(s.str());
      }
    }
    if (!f->scroller.is_undefined()) return;
    const Value children = f->children;
    for (size_t i = 0; children.is_array() && i < array_length(children); ++i) {
      const Value child = children.at(static_cast<int64_t>(i));
      const Trellane* c = struct_cast<Trellane>(child);
      if (c && !static_cast<bool>(c->top_level)) collect_outside(child, outside_view, out, texts);
    }
  }

  void picture(const std::string& screen) {
    const char* folder = std::getenv("SKIRMADA_TOUR_PICTURES");
    if (folder == nullptr || *folder == '\0') return;
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(folder) / look().tag;
    fs::create_directories(dir);
    // "<test>_<NN>_<screen>.png", in the order the test saw them.
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    test = test.substr(0, test.find('/'));
    char number[8];
    std::snprintf(number, sizeof number, "_%02d_", static_cast<int>(visited_.size()));
    file_set_save_area(fs::absolute(dir).string());
    EXPECT_TRUE(screen_save(test + number + screen + ".png"));
    file_set_save_area("");
  }

  // --- Moving on --------------------------------------------------------------------------------

  static const TrellaneBox& edge(const std::string& id) {
    return t::box(tl_frame(Value(id))->edge);
  }
  // Runs the game undrawn until the condition holds, then draws again on a screen of the same
  // size.
  void undrawn(const std::function<bool()>& condition, int frames, const char* what) {
    const int w = render_backbuffer_width(), h = render_backbuffer_height();
    game_set_platform(nullptr);
    render_close();
    const bool reached = game_run_until(condition, frames);
    ASSERT_TRUE(platform_.open(w, h));
    game_set_platform(&platform_);
    skd_cursor_spawn();
    ASSERT_TRUE(reached) << "never reached: " << what;
  }
  // A reward panel leaves the round number and the cash above it in view.
  void leaves_status_row_in_view(const std::string& panel) {
    SCOPED_TRACE(panel + " at " + look().tag);
    for (const std::string& hud :
         {first_named("Round Number Frame"), std::string("cash_tracker")}) {
      EXPECT_TRUE(!hud.empty() && tl_exists(Value(hud))) << hud;
      if (!hud.empty() && tl_exists(Value(hud))) {
        EXPECT_FALSE(overlap(panel, hud)) << panel << " covers " << hud;
      }
    }
  }
  static bool overlap(const std::string& a, const std::string& b) {
    const TrellaneBox& x = edge(a);
    const TrellaneBox& y = edge(b);
    return x.left.number() < y.right.number() && y.left.number() < x.right.number() &&
           x.top.number() < y.bottom.number() && y.top.number() < x.bottom.number();
  }
  static void point_at(const std::string& id) {
    input_inject_mouse_move_gui(0, t::num(edge(id).xcenter), t::num(edge(id).ycenter));
    game_frames(2);
  }
  static void click(const std::string& id) {
    ASSERT_TRUE(!id.empty() && tl_exists(Value(id))) << "no frame '" << id << "' to click";
    point_at(id);
    input_inject_mouse_button_down(0, mb_left);
    game_frame();
    input_inject_mouse_button_up(0, mb_left);
    game_frames(15);
  }
  static void press_back() {
    input_inject_key_down(vk_escape);
    game_frame();
    input_inject_key_up(vk_escape);
    game_frames(15);
  }
  static void until(const std::function<bool()>& condition, int frames, const char* what) {
    ASSERT_TRUE(game_run_until(condition, frames)) << "never reached: " << what;
  }
  static void until_room(const char* name) {
    const Value target = room_get_index(name);
    ASSERT_TRUE(game_run_until([target] { return room() == target; }, 300)) << name;
  }
  static std::string cell(const std::string& parent, int64_t index) {
    if (parent.empty() || !tl_exists(Value(parent))) return "";
    const Value cells = tl_get_cells(Value(parent));
    const int64_t n = static_cast<int64_t>(array_length(cells));
    if (index < 0) index += n;
    if (index < 0 || index >= n) return "";
    return string(cells.at(index)["id"]);
  }
  static std::string first_named(const std::string& name) {
    for (const std::string& id : struct_get_names_list(TRELLANEFRAMES->frames)) {
      if (string(struct_get(TRELLANEFRAMES->frames, id)["name"]) == name) return id;
    }
    return "";
  }
  static std::string first_with_text(const std::string& text) {
    for (const std::string& id : struct_get_names_list(TRELLANEFRAMES->frames)) {
      const Value renderers = struct_get(TRELLANEFRAMES->frames, id)["renderers"];
      for (size_t i = 0; renderers.is_array() && i < array_length(renderers); ++i) {
        const Value r = renderers.at(static_cast<int64_t>(i));
        if (r.is_struct_value() && r["text"].is_string() && string(r["text"]) == text) return id;
      }
    }
    return "";
  }
  // The sign-in chooser's button of a login method (its icon carries no text).
  static std::string login_method_button(double method) {
    for (const std::string& id : struct_get_names_list(TRELLANEFRAMES->frames)) {
      const Value format = struct_get(TRELLANEFRAMES->frames, id)["properties"];
      if (!format.is_struct_value()) continue;
      const Value variables = format["variables"];
      if (variables.is_struct_value() && variables["login_method"] == Value(method)) return id;
    }
    return "";
  }
  static std::string fight_button() {
    const std::string list = cell("matchup_selection_frame", 0);
    for (int64_t i = 0; i < 3; ++i) {
      const std::string button = cell(cell(cell(list, i), 0), 1);
      if (!button.empty()) return button;
    }
    return "";
  }

  // A new classic run put at the round and entered into the ranch, its visitor let in or not.
  void enter_ranch(double round, bool visitor, void (*state)() = nullptr) {
    new_run_start("classic", 1);
    WEEK = round;
    RANCH_POPUP_SHOWING = visitor;
    if (state) state();
    ASSERT_NO_FATAL_FAILURE(
        until([] { return room() == room_ranch() && tl_exists("ranch_ui"); }, 300, "the ranch"));
    t::act_transition_dismiss();
  }

  // The battle of the first matchup, fought undrawn from FIGHT! to its end (won by fighters that
  // fall at the first hit, or lost a second in), its round-end screen drawn again.
  // by_click: the round's own first matchup, through its FIGHT! button; else ten toddlers for
  // a roster of three, the rewards given (undefined: rolled as the matchup begins).
  void fight(bool win, const Value& rewards = Value(), bool by_click = false) {
    if (!by_click) {
      BEST_RUN = 20;
      zuvov_clear();
      for (int i = 0; i < 3; ++i) dude_generate("basic");
      Value m = Value(struct_new<Matchup>(WEEK));
      m.set("enemies", struct_create({{"toddler", 10}}));
      m.set("payout", 100);
      MATCHUPS = array_of({m});
      if (!rewards.is_undefined()) ROUND_END_REWARDS = rewards;
      matchup_begin(m);
    } else {
      game_frames(40);  // FIGHT! takes presses half a second after it appears
      ASSERT_NO_FATAL_FAILURE(click(fight_button()));
    }
    ASSERT_NO_FATAL_FAILURE(fight_to_end(win));
  }

  // The battle begun, from its room's entry to its round-end screen: won by fighters that fall
  // at the first hit, or lost a second in.
  void fight_to_end(bool win) {
    const int w = render_backbuffer_width(), h = render_backbuffer_height();
    ASSERT_NO_FATAL_FAILURE(until([] { return room() == room_battle(); }, 120, "the battle"));
    // The intro and the controls run undrawn; the battle is seen a few frames after.
    int intro = 0;
    ASSERT_NO_FATAL_FAILURE(undrawn([&intro] { return ++intro > 150; }, 200, "the intro"));
    ASSERT_NO_FATAL_FAILURE(visit("battle", 5));
    if (win) {
      for (const std::string& id : struct_get_names_list(ANIMALS)) {
        struct_get(ANIMALS, id).set("hp", 1);
      }
    }
    game_set_platform(nullptr);
    render_close();
    game_frames(60);
    if (!win) GAMEPLAY_STATE = Value::int64(4);
    const bool decided = game_run_until(
        [] { return GAMEPLAY_STATE == Value(2) || GAMEPLAY_STATE == Value(4); }, 60 * 300);
    ASSERT_TRUE(platform_.open(w, h));
    game_set_platform(&platform_);
    skd_cursor_spawn();
    ASSERT_TRUE(decided) << "the battle never ended";
    ASSERT_NO_FATAL_FAILURE(
        until([] { return GAMEPLAY_STATE == Value(3) || GAMEPLAY_STATE == Value(5); }, 300,
              "the round end"));
  }

  // The reward chain from the victory screen, each step seen and taken, to the next ranch.
  void take_rewards() {
    for (int step = 0; step < 14; ++step) {
      if (room() == room_ranch() && tl_exists("ranch_ui")) break;
      if (tl_exists("skd_confirmation_window")) {
        // A step's question (destroying a trinket): yes, the last button.
        ASSERT_NO_FATAL_FAILURE(visit("reward_confirmation", 20));
        ASSERT_NO_FATAL_FAILURE(click(t::dialog_button_id(-1)));
      } else if (tl_exists("victory_ui")) {
        ASSERT_NO_FATAL_FAILURE(visit("victory"));
        ASSERT_NO_FATAL_FAILURE(click(first_named("Choose Reward Button")));
      } else if (tl_exists("flyer_chooser_ui")) {
        ASSERT_NO_FATAL_FAILURE(visit("reward_flyer"));
        leaves_status_row_in_view("flyer_chooser_ui");
        ASSERT_NO_FATAL_FAILURE(click(cell("flyers_buttons_row", 0)));
      } else if (tl_exists("victory_recruitment_ui")) {
        ASSERT_NO_FATAL_FAILURE(visit("reward_recruits"));
        leaves_status_row_in_view("victory_recruitment_ui");
        ASSERT_NO_FATAL_FAILURE(click(cell(cell(cell("victory_recruitment_ui", 2), 0), 0)));
      } else if (tl_exists("relic_chooser_ui")) {
        ASSERT_NO_FATAL_FAILURE(visit("reward_relics"));
        leaves_status_row_in_view("relic_chooser_ui");
        ASSERT_NO_FATAL_FAILURE(click(cell("relic_chooser_buttons_row", 0)));
      } else if (tl_exists("trinket_chooser_ui")) {
        // The stash, then the binding of the trinket chosen: this roster of Regular Dudes has
        // no type to bind it to, so it is destroyed.
        const std::string destroy = first_with_text("DESTROY");
        if (destroy.empty()) {
          ASSERT_NO_FATAL_FAILURE(visit("reward_trinkets"));
          ASSERT_NO_FATAL_FAILURE(click(first_named("Choose Button")));
        } else {
          ASSERT_NO_FATAL_FAILURE(visit("reward_trinket_binding"));
          ASSERT_NO_FATAL_FAILURE(click(destroy));
        }
      } else if (tl_exists("victory_ui_gold")) {
        ASSERT_NO_FATAL_FAILURE(visit("reward_tier_won"));
        ASSERT_NO_FATAL_FAILURE(click(cell(cell("victory_ui_gold", -1), 1)));
      } else if (tl_exists("victory_freedude_ui")) {
        ASSERT_NO_FATAL_FAILURE(visit("reward_free_dude"));
        leaves_status_row_in_view("victory_freedude_ui");
        ASSERT_NO_FATAL_FAILURE(click(cell("victory_freedude_ui", 2)));
      } else if (tl_exists("victory_consumables_ui")) {
        ASSERT_NO_FATAL_FAILURE(visit("reward_consumables"));
        leaves_status_row_in_view("victory_consumables_ui");
        ASSERT_NO_FATAL_FAILURE(click(cell(cell("victory_consumables_ui", 2), 0)));
      } else {
        game_frames(30);
      }
    }
    std::string open;
    const Value tops = TRELLANEFRAMES->active_frames;
    for (size_t i = 0; tops.is_array() && i < array_length(tops); ++i) {
      open += " " + string(tops.at(static_cast<int64_t>(i))["id"]);
    }
    ASSERT_TRUE(game_run_until([] { return room() == room_ranch() && tl_exists("ranch_ui"); }, 300))
        << "never reached the next ranch; open:" << open;
    ASSERT_NO_FATAL_FAILURE(visit("ranch_next_round"));
  }

  // The first underground match (won) or the second (lost), answered back at the ranch.
  void promoters_match(bool win) {
    ASSERT_NO_FATAL_FAILURE(start(false));
    ASSERT_NO_FATAL_FAILURE(until_room("rm_mainmenu"));
    std::vector<double> rounds;
    for (double r = 2; r < 100 && rounds.size() < 2; ++r) {
      if (round_has_promoter(r)) rounds.push_back(r);
    }
    ASSERT_EQ(rounds.size(), 2u);
    ASSERT_NO_FATAL_FAILURE(enter_ranch(win ? rounds[0] : rounds[1], true));
    ASSERT_NO_FATAL_FAILURE(until([] { return tl_exists("promoter_ui"); }, 120, "the offer"));
    zuvov_clear();
    for (int i = 0; i < 3; ++i) dude_generate("basic");
    PROMOTER_MATCHUP.set("enemies", struct_create({{"toddler", 10}}));
    CASH = promoter_get_cost();
    game_frames(40);  // BET! takes presses half a second after it appears
    ASSERT_NO_FATAL_FAILURE(click(first_named("Accept Button")));
    ASSERT_NO_FATAL_FAILURE(fight_to_end(win));
    if (win) {
      ASSERT_NO_FATAL_FAILURE(until([] { return tl_exists("victory_ui"); }, 300, "the victory"));
      ASSERT_NO_FATAL_FAILURE(visit("promoter_victory"));
      ASSERT_NO_FATAL_FAILURE(click(first_named("Choose Reward Button")));
    } else {
      ASSERT_NO_FATAL_FAILURE(until([] { return tl_exists("loss_ui"); }, 300, "the loss"));
      ASSERT_NO_FATAL_FAILURE(visit("promoter_loss", 60));
      ASSERT_NO_FATAL_FAILURE(click(first_named("Loss UI End Button")));
    }
    const char* popup = win ? "promoter_reward_ui" : "promoter_dude_failure_ui";
    ASSERT_NO_FATAL_FAILURE(until([popup] { return tl_exists(popup); }, 300, popup));
    ASSERT_NO_FATAL_FAILURE(visit(win ? "ranch_promoter_prizes" : "ranch_promoter_loss", 60));
    if (win) {
      ASSERT_NO_FATAL_FAILURE(click(first_named("Relic Choose Button")));
    } else {
      ASSERT_NO_FATAL_FAILURE(click(cell(cell("promoter_dude_failure_ui", -1), 0)));
    }
    ASSERT_NO_FATAL_FAILURE(until([popup] { return !tl_exists(popup); }, 60, "the popup gone"));
    EXPECT_EQ(PROMOTER_STATE, Value(3));
  }

  bool seen(const std::string& screen) const {
    for (const std::string& s : visited_) {
      if (s == screen) return true;
    }
    return false;
  }

  OffscreenPlatform platform_;
  std::optional<t::ReadGuard> guard_;
  bool opened_ = false;
  int texts_measured_ = 0;  // the texts the last check measured
  std::vector<std::string> visited_;
};

class ScreenTour : public ScreenTourSteps, public ::testing::WithParamInterface<TourLook> {
 protected:
  const TourLook& look() const override { return GetParam(); }
};

TEST_P(ScreenTour, TheFrontScreens) {
  ASSERT_NO_FATAL_FAILURE(start(true));
  ASSERT_NO_FATAL_FAILURE(
      until([] { return room_get_name(room()) != "rm_user_transition"; }, 300, "the splash"));
  ASSERT_NO_FATAL_FAILURE(visit("studio_splash", 90));  // past its fade from black
  ASSERT_NO_FATAL_FAILURE(until_room("rm_mainmenu"));
  ASSERT_NO_FATAL_FAILURE(visit("main_menu"));
  EXPECT_GE(texts_measured_, 2);  // NEW RUN and MY COLLECTION at least
  ASSERT_NO_FATAL_FAILURE(click(first_named("Mainmenu Settings Button")));
  ASSERT_NO_FATAL_FAILURE(until_room("rm_settings"));
  ASSERT_NO_FATAL_FAILURE(visit("settings"));
  // The game holds its texts in English alone (no translation comes with it): the language row
  // offers English and Automatic, which finds English.
  const Value languages = struct_cast<SettingInfo>(setting_get_info("lang"))->values_array;
  ASSERT_EQ(array_length(languages), 2u);
  EXPECT_EQ(languages.at(0), Value(0));
  EXPECT_EQ(languages.at(1), Value(14));
  // The settings screen's back arrow in its top-left corner goes back to the menu.
  ASSERT_NO_FATAL_FAILURE(click(first_named("Back Button")));
  ASSERT_NO_FATAL_FAILURE(until_room("rm_mainmenu"));
  // The collection, then the detail pane of its first trinket.
  ASSERT_NO_FATAL_FAILURE(click("button_collections"));
  ASSERT_NO_FATAL_FAILURE(until_room("rm_collections"));
  ASSERT_NO_FATAL_FAILURE(visit("collection"));
  ASSERT_NO_FATAL_FAILURE(click("collection_trinket_" + engine::string(TRINKET_IDS.at(0))));
  ASSERT_NO_FATAL_FAILURE(visit("collection_detail"));
  ASSERT_NO_FATAL_FAILURE(press_back());
  ASSERT_NO_FATAL_FAILURE(until_room("rm_mainmenu"));
  game_frames(40);
  ASSERT_NO_FATAL_FAILURE(click(first_named("Mainmenu Saves Button")));
  ASSERT_NO_FATAL_FAILURE(until_room("rm_saves_manager"));
  ASSERT_NO_FATAL_FAILURE(visit("saves"));
  EXPECT_FALSE(first_with_text("Save Manager").empty());
  ASSERT_NO_FATAL_FAILURE(press_back());
  ASSERT_NO_FATAL_FAILURE(until_room("rm_mainmenu"));
}

// The sign-in menu, reached from the saves screen's "Sign In": its first screen, the e-mail
// screen with and without an on-screen keyboard, the account-linking screen and the quit
// question.
TEST_P(ScreenTour, TheSignInScreens) {
  // The sign-in menu stays only while the game is online: a stand-in of the service on loopback.
  ::setenv("no_proxy", "127.0.0.1", 1);
  ::setenv("NO_PROXY", "127.0.0.1", 1);
  skirmada::testing::StandInService service;
  const TandryConfig saved = tandry_config();
  for (int i = 0; i < 3; ++i) tandry_config().base_urls[i] = service.origin();
  tandry_config().domain = "127.0.0.1";
  engine::detail::os_set_network_stand_in(true);
  struct Offline {
    TandryConfig config;
    ~Offline() {
      engine::detail::os_set_network_stand_in(std::nullopt);
      engine::detail::http_reset();
      tandry_config() = config;
    }
  } offline_after{saved};
  ASSERT_NO_FATAL_FAILURE(start(true));
  ASSERT_NO_FATAL_FAILURE(
      until([] { return room_get_name(room()) != "rm_user_transition"; }, 300, "the splash"));
  game_frames(90);
  ASSERT_NO_FATAL_FAILURE(until_room("rm_mainmenu"));
  game_frames(40);
  ASSERT_NO_FATAL_FAILURE(click(first_named("Mainmenu Saves Button")));
  ASSERT_NO_FATAL_FAILURE(until_room("rm_saves_manager"));
  game_frames(40);
  const std::string sign_in = first_with_text("Sign In");
  ASSERT_FALSE(sign_in.empty());
  ASSERT_NO_FATAL_FAILURE(click(sign_in));
  ASSERT_NO_FATAL_FAILURE(until_room("rm_tandry_login"));
  ASSERT_NO_FATAL_FAILURE(visit("sign_in_menu"));
  ASSERT_NO_FATAL_FAILURE(click(login_method_button(0)));  // e-mail
  ASSERT_TRUE(tl_exists("tandry_email_login_textbox"));
  input_inject_text("kim@example.org");
  ASSERT_NO_FATAL_FAILURE(visit("sign_in_email"));
  tl_unset_focus("tandry_email_login_textbox");
  game_frames(2);
  tl_virtual_keyboard_set_state(true);
  ASSERT_NO_FATAL_FAILURE(visit("sign_in_email_keyboard", 20));
  tl_virtual_keyboard_set_state(false);
  // The service's drawn e-mail keyboard over the menu.
  const Value keyboard = tandry_spawn_email_keyboard();
  ASSERT_NO_FATAL_FAILURE(visit("service_email_keyboard", 20));
  instance_destroy(keyboard);
  // A device whose focused box summons its keyboard, the e-mail screen left with it up: the
  // method chooser comes back with its help links.
  platform_set_os_type(os_android);
  tandry_perform_back_action();
  game_frames(5);
  ASSERT_NO_FATAL_FAILURE(click(login_method_button(0)));
  game_frames(15);
  EXPECT_TRUE(tl_virtual_keyboard_showing());
  EXPECT_FALSE(tl_is_active("tandry_help_area"));
  tandry_perform_back_action();
  platform_set_os_type(undefined);
  ASSERT_NO_FATAL_FAILURE(visit("sign_in_menu_after_keyboard"));
  EXPECT_TRUE(tl_is_active("tandry_help_area"));
  // A platform account new to the service: the new-account screen, then its link button.
  tandry_login_menu_set_ui_state(6);
  game_frames(5);
  ASSERT_TRUE(tl_button_execute(
      tl_frame(Value(first_with_text("Wait! I already have a Tandry account!")))->parent["id"]));
  ASSERT_NO_FATAL_FAILURE(visit("sign_in_account_link"));
  ASSERT_NO_FATAL_FAILURE(click("button_tandry_quit"));
  ASSERT_NO_FATAL_FAILURE(visit("sign_in_quit_question"));
  EXPECT_TRUE(tandry_confirmation_exists());
}

TEST_P(ScreenTour, ANewRunsActCard) {
  ASSERT_NO_FATAL_FAILURE(start(false));
  ASSERT_NO_FATAL_FAILURE(until_room("rm_mainmenu"));
  game_frames(40);
  ASSERT_NO_FATAL_FAILURE(click("button_play"));
  ASSERT_NO_FATAL_FAILURE(
      until([] { return room() == room_ranch() && tl_exists("ranch_ui"); }, 300, "the ranch"));
  // The card's runners come on undrawn.
  ASSERT_NO_FATAL_FAILURE(
      undrawn([] { return t::act_transition_state() >= 5; }, 600, "the act card's runners"));
  ASSERT_NO_FATAL_FAILURE(visit("act_card"));
  ASSERT_NO_FATAL_FAILURE(click("act_transition"));
  ASSERT_NO_FATAL_FAILURE(
      until([] { return !tl_exists("act_transition") && !tl_exists("transition_fadeout"); }, 300,
            "the act card's end"));
  ASSERT_NO_FATAL_FAILURE(visit("ranch"));
}

// The first round of a new classic run, as the act card leaves its ranch.
TEST_P(ScreenTour, ANewRunsFirstRound) {
  ASSERT_NO_FATAL_FAILURE(start(false));
  ASSERT_NO_FATAL_FAILURE(until_room("rm_mainmenu"));
  ASSERT_NO_FATAL_FAILURE(enter_ranch(1, false));
  ASSERT_NO_FATAL_FAILURE(visit("ranch"));
  ASSERT_NO_FATAL_FAILURE(fight(true, Value(), true));
  ASSERT_NO_FATAL_FAILURE(take_rewards());
  EXPECT_TRUE(seen("reward_flyer"));
  EXPECT_TRUE(seen("reward_recruits"));
  // The run summary, behind the menu icon at the top right once a flyer is posted.
  ASSERT_NO_FATAL_FAILURE(
      until([] { return tl_exists("relic_summary_button"); }, 300, "the run summary's button"));
  ASSERT_NO_FATAL_FAILURE(click("relic_summary_button"));
  ASSERT_NO_FATAL_FAILURE(until([] { return tl_exists("run_summary_ui"); }, 60, "the run summary"));
  ASSERT_NO_FATAL_FAILURE(visit("run_summary"));
  // Its audio settings, the icon at its top right.
  ingame_settings_ui_spawn();
  ASSERT_TRUE(tl_exists("audio_settings_ui"));
  ASSERT_NO_FATAL_FAILURE(visit("run_summary_audio"));
}

TEST_P(ScreenTour, TheRewardChainsOfLaterRounds) {
  ASSERT_NO_FATAL_FAILURE(start(false));
  ASSERT_NO_FATAL_FAILURE(until_room("rm_mainmenu"));
  // A free-relic round paying a free dude, consumables and recruits.
  double relic_round = 2;
  while (!round_has_free_relic(relic_round) || round_has_flyer(relic_round)) ++relic_round;
  ASSERT_NO_FATAL_FAILURE(enter_ranch(relic_round, false));
  ASSERT_NO_FATAL_FAILURE(
      fight(true, struct_create({{"regular_dude", true},
                                 {"consumables", array_of({"cons_pocket_dice"})},
                                 {"zuvov", array_of({"basic", "wizard"})},
                                 {"relics", array_of({array_of({"motivational_poster", "healthcare",
                                                                "winged_shoes"})})}})));
  ASSERT_NO_FATAL_FAILURE(take_rewards());
  for (const char* s :
       {"victory", "reward_recruits", "reward_free_dude", "reward_relics", "reward_consumables"}) {
    EXPECT_TRUE(seen(s)) << s;
  }
}

TEST_P(ScreenTour, ABossRoundsTooltips) {
  ASSERT_NO_FATAL_FAILURE(start(false));
  ASSERT_NO_FATAL_FAILURE(until_room("rm_mainmenu"));
  // A boss round, with its arena modifier.
  double boss_round = 2;
  while (!round_has_free_trinket(boss_round)) ++boss_round;
  ASSERT_NO_FATAL_FAILURE(enter_ranch(boss_round, false));
  ASSERT_NO_FATAL_FAILURE(visit("ranch_boss_round"));
  // A boss round's tooltip in the strip at the top: its arena modifiers and enemies.
  std::string boss_cell;
  for (const std::string& id : struct_get_names_list(TRELLANEFRAMES->frames)) {
    const Value f = struct_get(TRELLANEFRAMES->frames, id);
    if (f["properties"].is_struct_value() && struct_exists(f["properties"], "tooltip_id") &&
        f["properties"]["tooltip_id"] == Value("boss") && static_cast<bool>(f["interactive"])) {
      boss_cell = id;
    }
  }
  ASSERT_FALSE(boss_cell.empty());
  point_at(boss_cell);
  ASSERT_NO_FATAL_FAILURE(until([] { return tl_exists("mouseover_tooltip"); }, 30, "a tooltip"));
  ASSERT_NO_FATAL_FAILURE(visit("ranch_boss_round_tooltip", 30));
  // Its texts grow with the UI scale, and it with them.
  EXPECT_LT(edge("mouseover_tooltip").height.number(), GUIHEIGHT / 3 * real(UI_SCALE_RATIO));
  // The arena modifier's description: hovered, then opened by a click.
  const std::string modifier = first_named("Modifier Name");
  ASSERT_FALSE(modifier.empty());
  point_at(modifier);
  ASSERT_NO_FATAL_FAILURE(until([] { return tl_exists("mouseover_tooltip"); }, 30, "a tooltip"));
  ASSERT_NO_FATAL_FAILURE(visit("ranch_modifier_tooltip", 30));
  // A one-line description at the tooltips' text size: a strip, not a wall.
  EXPECT_LT(edge("mouseover_tooltip").height.number(), GUIHEIGHT / 4 * real(UI_SCALE_RATIO));
  ASSERT_NO_FATAL_FAILURE(click(modifier));
  ASSERT_NO_FATAL_FAILURE(visit("ranch_modifier_popup", 30));
  ASSERT_NO_FATAL_FAILURE(press_back());
}

TEST_P(ScreenTour, ABossRoundsRewards) {
  ASSERT_NO_FATAL_FAILURE(start(false));
  ASSERT_NO_FATAL_FAILURE(until_room("rm_mainmenu"));
  // A boss round's rewards: a trinket among them.
  double boss_round = 2;
  while (!round_has_free_trinket(boss_round)) ++boss_round;
  ASSERT_NO_FATAL_FAILURE(enter_ranch(boss_round, false));
  ASSERT_NO_FATAL_FAILURE(fight(true));
  ASSERT_NO_FATAL_FAILURE(take_rewards());
  EXPECT_TRUE(seen("reward_trinkets"));
}

TEST_P(ScreenTour, AFlyerRoundOfThreeCardsAndTheRoundTooltips) {
  ASSERT_NO_FATAL_FAILURE(start(false));
  ASSERT_NO_FATAL_FAILURE(until_room("rm_mainmenu"));
  ASSERT_NO_FATAL_FAILURE(enter_ranch(3, false));
  // The coming rounds of the strip at the top, each with its tooltip; the last is the nearest
  // to the screen's right.
  std::vector<std::string> rounds;
  for (const std::string& id : struct_get_names_list(TRELLANEFRAMES->frames)) {
    const Value f = struct_get(TRELLANEFRAMES->frames, id);
    if (f["properties"].is_struct_value() && struct_exists(f["properties"], "round_number") &&
        struct_exists(f["properties"], "tooltip_id") && static_cast<bool>(f["interactive"])) {
      rounds.push_back(id);
    }
  }
  ASSERT_FALSE(rounds.empty());
  std::sort(rounds.begin(), rounds.end(), [](const std::string& a, const std::string& b) {
    return edge(a).xcenter.number() < edge(b).xcenter.number();
  });
  const double sidebar_right = edge("ranch_left_sidebar").right.number();
  for (const std::string& round : {rounds.front(), rounds.back()}) {
    point_at(round);
    ASSERT_NO_FATAL_FAILURE(until([] { return tl_exists("mouseover_tooltip"); }, 30, "a tooltip"));
    ASSERT_NO_FATAL_FAILURE(visit("ranch_round_tooltip", 30));
    EXPECT_GE(edge("mouseover_tooltip").left.number(), sidebar_right - 1)
        << "the tooltip of round "
        << string(tl_get_frame(Value(round))["properties"]["round_number"]) << " covers the roster";
  }
  input_inject_mouse_move_gui(0, GUIWIDTH / 2, GUIHEIGHT / 2);
  ASSERT_NO_FATAL_FAILURE(fight(true));
  ASSERT_NO_FATAL_FAILURE(take_rewards());
  EXPECT_TRUE(seen("reward_flyer"));
}

TEST_P(ScreenTour, TheTiersLastRound) {
  ASSERT_NO_FATAL_FAILURE(start(false));
  ASSERT_NO_FATAL_FAILURE(until_room("rm_mainmenu"));
  // The choice to go on into Endless.
  ASSERT_NO_FATAL_FAILURE(enter_ranch(real(gold_star_round()), false));
  ASSERT_NO_FATAL_FAILURE(visit("ranch_last_round"));
  ASSERT_NO_FATAL_FAILURE(fight(true));
  ASSERT_NO_FATAL_FAILURE(take_rewards());
  EXPECT_TRUE(seen("reward_tier_won"));
}

// A ranch visitor: the rounds he comes in, the state his screen is seen with, his popup.
struct TourVisitor {
  const char* name;
  bool (*comes)(const Value&);
  const char* popup;
  void (*state)() = nullptr;
};
const TourVisitor kVisitors[] = {
    {"merchant", [](const Value& r) { return round_has_shop(r); }, "ranch_shop_ui"},
    {"food_dude", [](const Value& r) { return round_has_food(r); }, "food_dude_ui",
     [] {
       dude_generate("viking");
       dude_generate("ninja");
       food_consume(Value(struct_new<Food>("ft_taco", "hpmax")), "viking");
     }},
    {"smuggler", [](const Value& r) { return round_has_smuggler(r); }, "smuggler_ui"},
    {"scavenger", [](const Value& r) { return round_has_scavenger(r); }, "scavenger_ui",
     scavenger_tour_offers},
    {"dude_trainer", [](const Value& r) { return round_has_dude_trainer(r); }, "dude_trainer_ui",
     [] {
       FLYERS_POSTED = array_of({"western", "pirate"});
       DUDE_TRAINING_TYPES_AVAILABLE = array_of({"western", "pirate"});
     }},
    {"trained_dudes_return", [](const Value& r) { return round_has_returning_trained_zuvov(r); },
     "dude_trainer_returning_zuvov_popup",
     [] {
       FLYERS_POSTED = array_of({"western", "pirate"});
       ZUVOV_TRAINING = struct_create({{"western", 2}, {"pirate", 1}});
     }},
    {"business_dude", [](const Value& r) { return round_has_business(r); }, "business_dude_ui"},
    {"promoter", [](const Value& r) { return round_has_promoter(r); }, "promoter_ui"},
};

// A look and one visitor: each visitor is seen in a start-up of his own.
struct VisitorLook {
  TourLook look;
  size_t visitor;
};
void PrintTo(const VisitorLook& v, std::ostream* os) {
  *os << v.look.tag << "_" << kVisitors[v.visitor].name;
}
std::vector<VisitorLook> visitor_looks() {
  std::vector<VisitorLook> all;
  for (const TourLook& look : kLooks) {
    for (size_t i = 0; i < std::size(kVisitors); ++i) all.push_back({look, i});
  }
  return all;
}

class ScreenTourVisitor : public ScreenTourSteps,
                          public ::testing::WithParamInterface<VisitorLook> {
 protected:
  const TourLook& look() const override { return GetParam().look; }
};

TEST_P(ScreenTourVisitor, TheRanchWithAVisitor) {
  const TourVisitor& v = kVisitors[GetParam().visitor];
  ASSERT_NO_FATAL_FAILURE(start(false));
  ASSERT_NO_FATAL_FAILURE(until_room("rm_mainmenu"));
  double round = 2;
  while (round < 100 && !v.comes(round)) ++round;
  ASSERT_LT(round, 100);
  ASSERT_NO_FATAL_FAILURE(enter_ranch(round, true, v.state));
  const std::string popup = v.popup;
  ASSERT_NO_FATAL_FAILURE(until([&popup] { return tl_exists(Value(popup)); }, 120, v.popup));
  ASSERT_NO_FATAL_FAILURE(visit(std::string("ranch_") + v.name, 60));
  if (popup == "food_dude_ui") {
    // A meal chosen: the selector of the dude type that eats it.
    CASH = 100000;
    game_frames(2);
    ASSERT_TRUE(tl_button_execute(Value(food_choose_button())));
    ASSERT_TRUE(tl_exists("food_dude_selector"));
    ASSERT_NO_FATAL_FAILURE(visit("ranch_food_dude_selector", 60));
  }
}

TEST_P(ScreenTour, ThePromotersFirstMatchWon) { promoters_match(true); }

TEST_P(ScreenTour, ThePromotersSecondMatchLost) { promoters_match(false); }

TEST_P(ScreenTour, TheScavengersReturn) {
  ASSERT_NO_FATAL_FAILURE(start(false));
  ASSERT_NO_FATAL_FAILURE(until_room("rm_mainmenu"));
  // His return round with the loans of his visit: the run map's tooltip of the round, then the
  // popup that hands the relics back.
  ASSERT_NO_FATAL_FAILURE(enter_ranch(37, false, scavenger_tour_loans));
  std::string return_cell;
  for (const std::string& id : struct_get_names_list(TRELLANEFRAMES->frames)) {
    const Value f = struct_get(TRELLANEFRAMES->frames, id);
    if (f["properties"].is_struct_value() && struct_exists(f["properties"], "tooltip_id") &&
        f["properties"]["tooltip_id"] == Value("scavenger_summary") &&
        static_cast<bool>(f["interactive"])) {
      return_cell = id;
    }
  }
  ASSERT_FALSE(return_cell.empty());
  point_at(return_cell);
  ASSERT_NO_FATAL_FAILURE(until([] { return tl_exists("mouseover_tooltip"); }, 30, "a tooltip"));
  ASSERT_NO_FATAL_FAILURE(visit("ranch_scavenger_summary_tooltip", 30));
  point_at("ranch_left_sidebar");  // off the run map, where nothing shows a tooltip
  mouseover_tooltip_despawn();
  ASSERT_NO_FATAL_FAILURE(enter_ranch(37, true, scavenger_tour_loans));
  ASSERT_NO_FATAL_FAILURE(until([] { return tl_exists("scavenger_returning_popup"); }, 120,
                                "scavenger_returning_popup"));
  ASSERT_NO_FATAL_FAILURE(visit("ranch_scavenger_return", 60));
}

TEST_P(ScreenTour, TheRunMapsTallyOfDudesInTraining) {
  ASSERT_NO_FATAL_FAILURE(start(false));
  ASSERT_NO_FATAL_FAILURE(until_room("rm_mainmenu"));
  // Dudes sent to the trainer on round 29 come back on round 34, whose cell's tooltip counts
  // them by type.
  ASSERT_NO_FATAL_FAILURE(enter_ranch(31, false, [] {
    FLYERS_POSTED = array_of({"western", "pirate"});
    ZUVOV_TRAINING = struct_create({{"western", 2}, {"pirate", 1}});
  }));
  std::string return_cell;
  for (const std::string& id : struct_get_names_list(TRELLANEFRAMES->frames)) {
    const Value f = struct_get(TRELLANEFRAMES->frames, id);
    if (f["properties"].is_struct_value() && struct_exists(f["properties"], "tooltip_id") &&
        f["properties"]["tooltip_id"] == Value("trainer_summary") &&
        static_cast<bool>(f["interactive"])) {
      return_cell = id;
    }
  }
  ASSERT_FALSE(return_cell.empty());
  point_at(return_cell);
  ASSERT_NO_FATAL_FAILURE(until([] { return tl_exists("mouseover_tooltip"); }, 30, "a tooltip"));
  ASSERT_FALSE(first_named("Training Header").empty());
  ASSERT_NO_FATAL_FAILURE(visit("ranch_trainer_summary_tooltip", 30));
}

TEST_P(ScreenTour, TheRanchsReviveReportAndDudeJuiceTip) {
  ASSERT_NO_FATAL_FAILURE(start(false));
  ASSERT_NO_FATAL_FAILURE(until_room("rm_mainmenu"));
  ASSERT_NO_FATAL_FAILURE(enter_ranch(4, false));
  // Three of five dudes knocked out and a Dude Juice in hand, the ranch entered again.
  zuvov_clear();
  for (int i = 0; i < 5; ++i) {
    const Value d = dude_generate(i < 3 ? "basic" : "wizard");
    if (i % 2 == 0) d.set("knockout_rounds", i == 0 ? 1 : 3);
  }
  consumable_acquire("dude_juice");
  room_goto(room_get_index("rm_user_transition"));
  ASSERT_NO_FATAL_FAILURE(until_room("rm_user_transition"));
  room_goto(room_ranch());
  ASSERT_NO_FATAL_FAILURE(
      until([] { return room() == room_ranch() && tl_exists("ranch_ui"); }, 300, "the ranch"));
  t::act_transition_dismiss();
  ASSERT_NO_FATAL_FAILURE(
      until([] { return tl_exists("dude_juice_tutorial_frame"); }, 60, "the dude juice tip"));
  ASSERT_NO_FATAL_FAILURE(visit("ranch_dude_juice_tip", 60));
  ASSERT_NO_FATAL_FAILURE(click("button_knockout_report"));
  ASSERT_NO_FATAL_FAILURE(until([] { return tl_exists("knockout_report"); }, 30, "the report"));
  ASSERT_NO_FATAL_FAILURE(visit("ranch_revive_report", 40));
}

TEST_P(ScreenTour, ALostRoundAndTheBestRuns) {
  ASSERT_NO_FATAL_FAILURE(start(false));
  ASSERT_NO_FATAL_FAILURE(until_room("rm_mainmenu"));
  // A won round makes the run a best run; the next is lost.
  ASSERT_NO_FATAL_FAILURE(enter_ranch(4, false));
  ASSERT_NO_FATAL_FAILURE(fight(true));
  ASSERT_NO_FATAL_FAILURE(take_rewards());
  ASSERT_NO_FATAL_FAILURE(fight(false));
  ASSERT_TRUE(tl_exists("loss_ui"));
  ASSERT_NO_FATAL_FAILURE(visit("loss", 60));
  std::string main_menu;
  for (const std::string& id : struct_get_names_list(TRELLANEFRAMES->frames)) {
    const Value f = struct_get(TRELLANEFRAMES->frames, id);
    if (string(f["name"]) == "Loss UI End Button" &&
        string(f["renderers"].at(1)["text"]) == "MAIN MENU") {
      main_menu = id;
    }
  }
  ASSERT_NO_FATAL_FAILURE(click(main_menu));
  ASSERT_NO_FATAL_FAILURE(until_room("rm_mainmenu"));
  game_frames(40);
  ASSERT_NO_FATAL_FAILURE(click("button_best_runs"));
  ASSERT_NO_FATAL_FAILURE(until_room("rm_best_runs"));
  ASSERT_NO_FATAL_FAILURE(visit("best_runs"));
}

// A look's tag as a test name's part.
std::string look_name(const TourLook& look) {
  std::string tag = look.tag;
  for (char& c : tag) {
    if (c == 'x') c = '_';
  }
  return tag;
}

INSTANTIATE_TEST_SUITE_P(Looks, ScreenTour, ::testing::ValuesIn(kLooks),
                         [](const ::testing::TestParamInfo<TourLook>& info) {
                           return look_name(info.param);
                         });
INSTANTIATE_TEST_SUITE_P(Looks, ScreenTourVisitor, ::testing::ValuesIn(visitor_looks()),
                         [](const ::testing::TestParamInfo<VisitorLook>& info) {
                           return look_name(info.param.look) + "_" +
                                  kVisitors[info.param.visitor].name;
                         });

}  // namespace
