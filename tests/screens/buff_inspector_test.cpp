// The buff inspector in a battle from the real start-up: the rows made from applied buffs (name,
// stacks, temporary health, ordering key, and the content each comes from), the rows gathered
// from a dude's own buffs and the team-wide ones of all dudes and of its type, and the popup: its
// two sections, each row's badge, the colours of both schemes, and a row's click opening the
// summary of its source. A picture of the popup over the battle is saved as a PNG.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/display.h"
#include "engine/input/input.h"
#include "engine/input/mouse.h"
#include "engine/io/file.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/battle/arena_modifiers.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/traits.h"
#include "src/combat/buffs.h"
#include "src/combat/buffs_temp_health.h"
#include "src/combat/global_buffs.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinkets.h"
#include "src/screens/buff_inspector.h"
#include "src/startup/game_globals.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/tooltips.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/synergy.h"
#include "tests/battle/offscreen_battle_picture.h"
#include "tests/battle/round_one_battle.h"
#include "tests/graphics/exact_screen.h"
#include "tests/screens/frame_search.h"

using namespace engine;
using namespace skirmada;
namespace fs = std::filesystem;

namespace {

// Names come in the order struct_get_names_list gives, so `skip` 1 means the second name. A
// registry too short for `skip` yields an undefined Value rather than an out-of-range read, and
// callers test for that before using the key.
Value first_key(const Value& registry, int skip = 0) {
  const std::vector<std::string> names = struct_get_names_list(registry);
  return names.size() > static_cast<size_t>(skip) ? Value(names[skip]) : Value();
}

// The id is written after `keys`, so it replaces an "id" given among them.
Value buff_def(const std::string& id,
               std::initializer_list<std::pair<std::string_view, Value>> keys = {}) {
  const Value d = struct_create(keys);
  struct_set(d, "id", Value(id));
  return d;
}

// The row must already hold a BuffInspectorBuffInfo. The result refers into that struct, so the
// row has to outlive its use.
BuffInspectorBuffInfo& info(const Value& row) { return *struct_cast<BuffInspectorBuffInfo>(row); }

Value inspector_find(const Value& id, const std::string& name) {
  return skirmada::testing::frame_named_under(id, name);
}

// Clicks through the input layer at the centre of the frame's laid-out box, so the frame must have
// been placed by earlier game frames. Press and release fall in separate frames, since both within
// one frame would not be seen as a held and then released button. A failed ASSERT here only leaves
// this helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
void click_frame(const Value& frame) {
  ASSERT_TRUE(frame.is_struct_value());
  const TrellaneBox& box = *struct_cast<TrellaneBox>(struct_cast<Trellane>(frame)->edge);
  input_inject_mouse_move_gui(0, real(box.xcenter), real(box.ycenter));
  game_frames(2);
  input_inject_mouse_button_down(0, mb_left);
  game_frame();
  input_inject_mouse_button_up(0, mb_left);
  game_frames(20);
}

// Each test starts from a launched battle with drawing on, so popups get real layout and pixels.
// `dude_` is the first live dude; `synergy_type_` is the first type other than "basic" with a
// non-empty synergy list, and stays undefined if there is none.
class BuffInspector : public skirmada::testing::OffscreenBattlePicture {
 protected:
  void SetUp() override {
    skirmada::testing::round_one_launch(11, [this] { drawing(true, 1920, 1080); });
    room_goto(room_battle());
    // The wait is capped at 60 * 10 = 600, so a battle that doesn't reach this state fails the
    // test instead of hanging it.
    ASSERT_TRUE(game_run_until([] { return GAMEPLAY_STATE == Value(1); }, 60 * 10));
    dude_ = DUDE_IDS.at(0);
    ASSERT_TRUE(dude_get(dude_).is_struct_value());
    for (size_t i = 0; i < array_length(DUDE_TYPE_IDS); ++i) {
      const Value t = DUDE_TYPE_IDS.at(static_cast<int64_t>(i));
      const Value synergies = dude_type_get(t)["synergies"];
      // is_array comes before array_length, so a type without a synergy list is passed over and
      // its length isn't asked for.
      if (t != Value("basic") && synergies.is_array() && array_length(synergies) > 0) {
        synergy_type_ = t;
        break;
      }
    }
  }
  void TearDown() override {
    // The scheme test flips this global while its popup is open, and a failed ASSERT can leave it
    // there. Resetting it here keeps the dark scheme out of the next test.
    DARK_UI_MODE = false;
    popup_tooltips_clear_all();
    OffscreenBattlePicture::TearDown();
  }
  // An undefined name becomes "" instead of being dropped, so positions in the result still match
  // positions in `rows`.
  static std::vector<std::string> names_of(const Value& rows) {
    std::vector<std::string> out;
    for (size_t i = 0; i < array_length(rows); ++i) {
      const Value name = info(rows.at(static_cast<int64_t>(i))).name;
      out.push_back(name.is_undefined() ? "" : engine::string(name));
    }
    return out;
  }
  Value dude_, synergy_type_;
};

TEST_F(BuffInspector, ARowKeepsItsBuffsCopiesItsKeyAndItsSource) {
  const Value relic = first_key(RELICS), other_relic = first_key(RELICS, 1);
  const Value trinket = first_key(TRINKETS), trait = first_key(TRAITS);
  const Value arenamod = first_key(ARENA_MODIFIERS);
  ASSERT_FALSE(relic.is_undefined() || other_relic.is_undefined() || trinket.is_undefined() ||
               trait.is_undefined() || arenamod.is_undefined());
  // An arena modifier's id that is also a trinket's.
  struct_set(TRINKETS, arenamod.str(), struct_get(TRINKETS, trinket.str()));
  // `buff`, `stacks` and `temp` are the constructor's inputs; the remaining fields are what the
  // finished row must hold.
  struct Case {
    const char* what;
    Value buff, stacks, temp;
    Value sort_index, name, relic_id, trinket_id, arenamod_id, trait_id, dude_synergy;
  };
  const Value none;
  // Without temporary health the key is the stack count padded to five digits, then the buff's own
  // name, even when the shown name comes from a source. Padding makes text order agree with number
  // order: "00003" sorts below "00012", while a bare "3" would sort above "12". With temporary
  // health the key is the amount itself, 15 and not a string. For the source, a "relic" key beats
  // the buff's id, an arena modifier beats a trinket of the same id, and a trait's name beats both
  // the buff's own and the synergy's.
  const Case cases[] = {
      {"named", buff_def("test_rage", {{"name", "Rage"}}), 3, 0, "00003_Rage", "Rage", none, none,
       none, none, none},
      {"unnamed", buff_def("test_plain"), 12, none, "00012_undefined", none, none, none, none, none,
       none},
      {"no stack total", buff_def("test_plain"), none, none, "00001_undefined", none, none, none,
       none, none, none},
      {"temporary health", buff_def("test_ward", {{"name", "Ward"}}), 2, 15, 15, "Ward", none, none,
       none, none, none},
      {"a relic's id", buff_def(relic.str()), 1, 0, "00001_undefined", Value(relic_get_name(relic)),
       relic, none, none, none, none},
      {"another relic named", buff_def(relic.str(), {{"relic", other_relic}}), 1, 0,
       "00001_undefined", Value(relic_get_name(other_relic)), other_relic, none, none, none, none},
      {"arena modifier and trinket", buff_def(arenamod.str()), 1, 0, "00001_undefined",
       Value(arenamod_get_name(arenamod)), none, none, arenamod, none, none},
      {"trinket", buff_def(trinket.str()), 1, 0, "00001_undefined", trinket_get_name(trinket), none,
       trinket, none, none, none},
      {"trait", buff_def(trait.str()), 4, 0, "00004_undefined", Value(trait_get_name(trait)), none,
       none, none, trait, none},
      {"a synergy's bare buff", buff_def("test_syn", {{"dude_synergy", synergy_type_}}), 1, 0,
       "00001_undefined", Value(dude_synergy_get_name(synergy_type_)), none, none, none, none,
       synergy_type_},
      {"a synergy's named trait buff",
       buff_def(trait.str(), {{"dude_synergy", synergy_type_}, {"name", "Own"}}), 1, 0, "00001_Own",
       Value(trait_get_name(trait)), none, none, none, trait, synergy_type_},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Value row = Value(struct_new<BuffInspectorBuffInfo>(c.buff, c.stacks, c.temp));
    const BuffInspectorBuffInfo& r = info(row);
    EXPECT_EQ(r.sort_index, c.sort_index);
    EXPECT_EQ(r.name, c.name);
    EXPECT_EQ(r.relic_id, c.relic_id);
    EXPECT_EQ(r.trinket_id, c.trinket_id);
    EXPECT_EQ(r.arenamod_id, c.arenamod_id);
    EXPECT_EQ(r.trait_id, c.trait_id);
    EXPECT_EQ(r.dude_synergy, c.dude_synergy);
    // An undefined total counts as one stack, which agrees with the "00001" in that case's key.
    EXPECT_EQ(r.stacks, c.stacks.is_undefined() ? Value(1) : c.stacks);
  }
  // Stacks and temporary health are left to the constructor's defaults here; only the icon taken
  // from the synergy's type matters.
  const Value synergy =
      Value(struct_new<BuffInspectorBuffInfo>(buff_def("s", {{"dude_synergy", synergy_type_}})));
  EXPECT_EQ(info(synergy).icon, dude_type_get_icon(synergy_type_));
  // The checks above are EXPECTs, which don't leave the test on failure, so the borrowed trinket
  // entry is still removed from the shared registry.
  struct_remove(TRINKETS, arenamod.str());
}

TEST_F(BuffInspector, TheDudesOwnTeamAndTypeBuffsAreGatheredAndOrdered) {
  const Value type = dude_get(dude_)["type"];
  // A relic's buff keyed by its own name, a nameless trait's buff: both shown as their sources.
  const Value relic = first_key(RELICS), trait = first_key(TRAITS);
  buff_apply(dude_, buff_def(relic.str(), {{"name", "Bash"}, {"stacks", 3}, {"stack_max", 0}}));
  buff_apply(dude_, buff_def(trait.str(), {{"stacks", 2}, {"stack_max", 0}}));
  // Temporary health of one id adds up; a buff without any stays an ordinary row.
  buff_apply_temp_health(dude_, "test_ward", 10, 0);
  buff_apply_temp_health(dude_, "test_ward", 5, 0);
  buff_apply_temp_health(dude_, "test_shell", 20.5, 0);
  global_buff_apply(buff_def(
      "test_zeal", {{"global_type", "dude"}, {"name", "Zeal"}, {"stacks", 12}, {"stack_max", 0}}));
  // Same stack count as Zeal, so the names decide. Keys run from high to low: ignoring case,
  // "zeal" is above "armor" and comes first. A comparison by character code would reverse them, as
  // 'a' (97) is above 'Z' (90).
  global_buff_apply(buff_def(
      "test_armor", {{"global_type", type}, {"name", "armor"}, {"stacks", 12}, {"stack_max", 0}}));
  const BuffInspectorRows rows = buff_inspector_gather_rows(dude_);
  // Twelve stacks first, Zeal before armor whatever the case; then the relic (3), the trait.
  EXPECT_EQ(names_of(rows.buffs), (std::vector<std::string>{"Zeal", "armor", relic_get_name(relic),
                                                            trait_get_name(trait)}));
  ASSERT_EQ(array_length(rows.buffs), 4u);
  EXPECT_EQ(info(rows.buffs.at(0)).stacks, Value(12));
  // The key keeps "Bash" although the row is shown under the relic's name, so ordering follows the
  // buff and not its source.
  EXPECT_EQ(info(rows.buffs.at(2)).sort_index, Value("00003_Bash"));
  EXPECT_EQ(info(rows.buffs.at(3)).sort_index, Value("00002_undefined"));
  EXPECT_EQ(info(rows.buffs.at(3)).temp_health, Value(0));
  ASSERT_EQ(array_length(rows.temp_health), 2u);
  // Larger amounts come first: 20.5 precedes 10 + 5 = 15, although test_shell was applied last.
  EXPECT_EQ(info(rows.temp_health.at(0)).id, Value("test_shell"));
  EXPECT_DOUBLE_EQ(real(info(rows.temp_health.at(0)).temp_health), 20.5);
  EXPECT_DOUBLE_EQ(real(info(rows.temp_health.at(1)).temp_health), 15);
  // The popup: both sections, a row per entry after each header.
  dude_buffs_inspector_spawn(dude_);
  game_frames(20);
  ASSERT_TRUE(popup_tooltip_exists());
  // The newest popup is the last entry of the stack.
  const Value top =
      POPUP_TOOLTIP_STACK.at(static_cast<int64_t>(array_length(POPUP_TOOLTIP_STACK) - 1));
  const Value stat = inspector_find(top, "Stat Buffs");
  const Value temp = inspector_find(top, "Temp Health");
  ASSERT_TRUE(stat.is_struct_value() && temp.is_struct_value());
  // One header cell plus the four gathered rows; the section below has one header plus two.
  EXPECT_EQ(array_length(tl_get_cells(stat["id"])), 1u + 4);
  EXPECT_EQ(array_length(tl_get_cells(temp["id"])), 1u + 2);
  const fs::path dir = fs::temp_directory_path() / "skirmada_buff_inspector";
  // screen_save gets a bare file name, so the folder must exist and be the save area before the
  // call.
  fs::create_directories(dir);
  file_set_save_area(dir.string());
  EXPECT_TRUE(screen_save("buff_inspector.png"));
  file_set_save_area("");
}

TEST_F(BuffInspector, TheHealthBarIconsInspectorOpensItFromItsBuffsButton) {
  const Value relic = first_key(RELICS);
  buff_apply(dude_, buff_def(relic.str(), {{"stacks", 3}, {"stack_max", 0}}));
  // Health bar blocks are named by dude type, so the name is built from this dude's type.
  const Value block = "dude_type_healthbars_" + engine::string(dude_get(dude_)["type"]);
  ASSERT_TRUE(tl_exists(block));
  // The block's first cell is the type's icon button.
  const Value icon = tl_frame(block)->cells.at(0);
  ASSERT_NO_FATAL_FAILURE(click_frame(icon));
  ASSERT_TRUE(tl_exists("dude_inspector"));
  EXPECT_EQ(tl_get_frame_properties("dude_inspector")["dude_id"], dude_);
  game_frames(40);  // past the buttons' cooldown
  ASSERT_NO_FATAL_FAILURE(click_frame(inspector_find("dude_inspector", "Buffs Button")));
  ASSERT_TRUE(popup_tooltip_exists());
  const Value top =
      POPUP_TOOLTIP_STACK.at(static_cast<int64_t>(array_length(POPUP_TOOLTIP_STACK) - 1));
  EXPECT_TRUE(inspector_find(top, "Buffs Inspector").is_struct_value());
  const fs::path dir = fs::temp_directory_path() / "skirmada_buff_inspector";
  fs::create_directories(dir);
  file_set_save_area(dir.string());
  EXPECT_TRUE(screen_save("buff_inspector_from_hud.png"));
  file_set_save_area("");
  // The popup closes first; the inspector's DISMISS then closes the panel.
  popup_tooltips_clear_all();
  game_frames(5);
  ASSERT_NO_FATAL_FAILURE(click_frame(inspector_find("dude_inspector", "Dismiss Button")));
  // No extra wait is needed: click_frame already runs 20 frames after the release.
  EXPECT_FALSE(tl_exists("dude_inspector"));
}

TEST_F(BuffInspector, ARowsBadgeShowsTemporaryHealthRoundedUpElseItsStacks) {
  struct Case {
    double stacks, temp;
    const char* badge;  // "" for no badge cell
  };
  // One stack earns no badge. Temporary health wins over stacks, so 3 stacks with 5 health show
  // "5", and 12.2 rounds up to "13". Stack counts are grouped by thousands.
  const Case cases[] = {{1, 0, ""}, {2, 0, "2"}, {1234, 0, "1,234"}, {1, 12.2, "13"}, {3, 5, "5"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.badge);
    const Value row = Value(
        struct_new<BuffInspectorBuffInfo>(buff_def("test_b", {{"name", "B"}}), c.stacks, c.temp));
    const Value frame = _buff_frame(row);
    const Value cells = frame["cells"];
    // Two cells without a badge, three with one, so index 2 is read only in the second case.
    ASSERT_EQ(array_length(cells), std::string(c.badge).empty() ? 2u : 3u);
    EXPECT_EQ(cells.at(1)["name"], Value("Buff Name"));
    if (array_length(cells) == 3) {
      EXPECT_EQ(cells.at(2)["name"], Value("Buff Stacks"));
      EXPECT_EQ(cells.at(2)["renderers"].at(0)["text"], Value(c.badge));
      EXPECT_EQ(cells.at(2)["renderers"].at(0)["color"], Value(2203876));
    }
    // Identity, not equality: the frame must carry this very row, because its click handler works
    // from the frame's properties.
    EXPECT_TRUE(frame["properties"]["buff_info"].same(row));
    EXPECT_EQ(frame["interactive"], Value(true));
  }
}

TEST_F(BuffInspector, OrdinaryBuffsAloneGiveOneSectionInTheColoursOfTheScheme) {
  buff_apply(dude_, buff_def("test_bash", {{"name", "Bash"}, {"stacks", 2}, {"stack_max", 0}}));
  struct Case {
    bool dark;
    double panel, border, section, row;
  };
  const Case cases[] = {{false, 2883781, 74, 2624925, 458873},
                        {true, 4276545, 263172, 2565927, 1513239}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dark);
    DARK_UI_MODE = c.dark;
    dude_buffs_inspector_spawn(dude_);
    DARK_UI_MODE = !c.dark;  // a switch while open changes nothing
    game_frames(20);
    const Value top =
        POPUP_TOOLTIP_STACK.at(static_cast<int64_t>(array_length(POPUP_TOOLTIP_STACK) - 1));
    const Value root = inspector_find(top, "Buffs Inspector");
    ASSERT_TRUE(root.is_struct_value());
    // With no temporary health the whole section is absent, not left as an empty header.
    EXPECT_TRUE(inspector_find(top, "Temp Health").is_undefined());
    const Value stat = inspector_find(top, "Stat Buffs");
    ASSERT_TRUE(stat.is_struct_value());
    const TrellaneBox& edge = *struct_cast<TrellaneBox>(struct_cast<Trellane>(root)->edge);
    // 1100 plus 40 on both sides gives 1180, with half a unit allowed for rounding.
    EXPECT_NEAR(real(edge.width), 1100 + 2 * 40, 0.5);
    const Value panel = root["renderers"].at(0);
    EXPECT_EQ(panel["main_color"], Value(c.panel));
    EXPECT_EQ(panel["border_color"], Value(c.border));
    // The section's plain fill, beside its rows.
    const TrellaneBox& section = *struct_cast<TrellaneBox>(struct_cast<Trellane>(stat)->edge);
    EXPECT_EQ(skirmada::testing::gui_pixel(real(section.left) + 8, real(section.ycenter)),
              skirmada::testing::backbuffer_rgb(c.section));
    const Value cell = tl_get_cells(stat["id"]).at(1);
    // Cell 0 is the header, so cell 1 is the first row. A cell may be a frame struct or just an
    // id; both are resolved to the frame.
    const Value row = tl_get_frame(cell.is_struct_value() ? cell["id"] : cell);
    EXPECT_EQ(row["renderers"].at(0)["main_color"], Value(c.row));
    EXPECT_EQ(row["renderers"].at(0)["border_color"], Value(c.row));
    // Closing the popup and running two frames lets the next scheme start with its own popup on
    // top.
    popup_tooltips_clear_all();
    game_frames(2);
  }
}

TEST_F(BuffInspector, ClickingARowOpensItsSourcesSummaryAndAPlainRowNothing) {
  const Value relic = first_key(RELICS);
  // Given no stacks, this buff counts as one and sorts last, which fixes its index at 2.
  buff_apply(dude_, buff_def("test_plain", {{"name", "Plain"}}));
  buff_apply(dude_,
             buff_def("test_relic_buff", {{"relic", relic}, {"stacks", 5}, {"stack_max", 0}}));
  buff_apply(dude_, buff_def("test_syn",
                             {{"dude_synergy", synergy_type_}, {"stacks", 3}, {"stack_max", 0}}));
  const BuffInspectorRows rows = buff_inspector_gather_rows(dude_);
  ASSERT_EQ(array_length(rows.buffs), 3u);
  // Relic (5), synergy (3), plain (1).
  for (const auto& [index, opens] : {std::pair{0, true}, {1, true}, {2, false}}) {
    SCOPED_TRACE(index);
    // Without this, the popup opened by the synergy row would still exist when the plain row is
    // checked, and its `false` could not hold.
    popup_tooltips_clear_all();
    const Value row = _buff_frame(rows.buffs.at(index));
    const Value frame = struct_create({{"properties", row["properties"]}});
    method_call_with(row["on_click"], frame, {});
    EXPECT_EQ(popup_tooltip_exists(), opens);
  }
}

}  // namespace
