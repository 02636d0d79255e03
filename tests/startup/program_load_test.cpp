// What the program settles when it loads, before the first room: the globals the script files
// set, the tables they fill, the units they start and the engine variables they give a value.
// One table, checked from the program's own start (what main runs, in a process of its own, so
// that nothing ran before it) and from the tests' launch of the game.

#include "src/startup/program_load.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/buffer.h"
#include "engine/core/ds.h"
#include "engine/core/struct.h"
#include "engine/graphics/text.h"
#include "engine/io/environment.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/battle/arena.h"
#include "src/battle/arena_modifiers.h"
#include "src/battle/economy.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/combat/battlefield_grid.h"
#include "src/combat/buffs.h"
#include "src/combat/buffs_temp_health.h"
#include "src/combat/combat_event_records.h"
#include "src/combat/healing.h"
#include "src/combat/instance_parsing.h"
#include "src/combat/stats.h"
#include "src/combat/taunting.h"
#include "src/core/buffers/keybuffer.h"
#include "src/core/geometry/grid_coord.h"
#include "src/core/geometry/vec2.h"
#include "src/core/log/echo.h"
#include "src/core/log/vantor_internal.h"
#include "src/core/patterns/instance_pool.h"
#include "src/graphics/decals.h"
#include "src/graphics/resolution.h"
#include "src/graphics/view.h"
#include "src/graphics/visual_effects.h"
#include "src/input/actions/input_group.h"
#include "src/input/actions/input_handler.h"
#include "src/input/keyboard/keyboard_layouts.h"
#include "src/items/food/food.h"
#include "src/items/trinkets/full_game_trinkets.h"
#include "src/items/trinkets/trinkets.h"
#include "src/meta/achievements.h"
#include "src/meta/best_runs.h"
#include "src/online/save_slots.h"
#include "src/ranch/flyers.h"
#include "src/ranch/gameplay_right_sidebar.h"
#include "src/ranch/matchup_frame.h"
#include "src/ranch/promoter.h"
#include "src/ranch/ranch_hub.h"
#include "src/ranch/ranch_sidebar_sizes.h"
#include "src/ranch/ranch_tutorials.h"
#include "src/run/ensemble_mode.h"
#include "src/run/game_modes.h"
#include "src/run/global_save.h"
#include "src/run/item_acquisition_order.h"
#include "src/run/new_run_start.h"
#include "src/run/round_schedule.h"
#include "src/run/run_stats.h"
#include "src/screens/matchup_simulator.h"
#include "src/startup/dev_config.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_init.h"
#include "src/startup/registration_table.h"
#include "src/startup/version.h"
#include "src/startup/view_globals.h"
#include "src/text/glossary.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/tools/custom_matchup.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/ui_kit/tooltips.h"
#include "src/ui_kit/ui_kit.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dentist_dude.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_bonuses.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/pirate.h"
#include "src/zuvov/stat_template.h"
#include "tests/startup/fresh_launch.h"
#include "tests/support/fresh_process.h"

using namespace engine;
using namespace skirmada;

namespace {

// One row of the table: a text that names the effect and a check of it. The text appears only when
// the check fails, so it has to say what should hold well enough to be read on its own.
struct Loaded {
  const char* effect;
  // Called each time the table is checked, not when the row is built, so it reads the globals as
  // they are at that moment. That lets one table serve both ways of starting the program.
  std::function<bool()> holds;
};

// The type is tested first, and && stops there if it fails, so a global that was never set gives
// false instead of having its names counted. A record with even one name fails too.
bool empty_record(const Value& v) { return v.is_struct_value() && struct_names_count(v) == 0; }
bool empty_array(const Value& v) { return v.is_array() && array_length(v) == 0; }
// A list is reached through a handle, so its existence as a list is asked before its size. A
// handle to nothing, or to another kind of structure, gives false here.
bool empty_list(const Value& v) { return ds_exists(v, ds_type_list) && ds_list_size(v) == 0; }

std::vector<std::string> texts_of(const Value& a) {
  std::vector<std::string> out;
  // An entry that is no string becomes "?", which keeps its place in the result. The comparison
  // with the expected names then fails at that entry, and the length still matches the array's.
  for (const Value& v : array_items(a)) out.push_back(v.is_string() ? string(v) : "?");
  return out;
}

// Every effect, as the program has it after its load and the registration table, before the
// first room's first frame.
const std::vector<Loaded>& loaded_table() {
  // Built on the first call and kept for the life of the process. The rows capture nothing and
  // hold no results, so calling this before the load does not fix any answer early. A new global
  // needs a row here, since nothing finds it by itself.
  static const std::vector<Loaded> table = {
      // Engine variables and units started.
      {"fonts added from now on get glyph pages of 4096",
       [] { return font_texture_page_size == 4096; }},
      {"the UI registry is made", [] { return static_cast<bool>(TRELLANEFRAMES); }},
      {"echo is on in a developer or debug build or with --echo-enabled, else off",
       [] { return ECHO_ENABLED == Value(dev_config() || debug_mode()); }},
      {"not headless without --vantor_headless", [] { return !vantor_headless; }},
      {"the runtime version text", [] { return ql_runtime_version == Value("2024.14.0.251"); }},
      {"the text table is made, no sort key yet",
       [] { return static_cast<bool>(LOCTEXT) && LOCTEXT->sort_key_default.is_undefined(); }},
      // The core library.
      {"VEC2_PERSPECTIVE_RATIO is 1", [] { return VEC2_PERSPECTIVE_RATIO == Value(1); }},
      {"BUFFER_4BYTE holds 4 bytes",
       [] {
         // The global holds the buffer's handle as a Value, hence the conversion by real.
         // Existence is asked before the size, so a missing buffer fails the row rather than being
         // measured.
         return buffer_exists(real(BUFFER_4BYTE)) && buffer_get_size(real(BUFFER_4BYTE)) == 4;
       }},
      {"BUFFER_8BYTE holds 8 bytes",
       [] {
         return buffer_exists(real(BUFFER_8BYTE)) && buffer_get_size(real(BUFFER_8BYTE)) == 8;
       }},
      {"INSTANCE_POOLS is an empty record", [] { return empty_record(INSTANCE_POOLS); }},
      {"KEYBUFFER_HASH_KEY is 2147483640", [] { return KEYBUFFER_HASH_KEY == Value(2147483640); }},
      // Combat stats and fighters.
      {"the stat registries are empty",
       [] { return empty_record(STATS) && empty_array(STAT_IDS) && empty_array(ABSOLUTE_STATS); }},
      {"the battlefield grid: cells of 250, no fighter in either team's",
       [] {
         // The length is checked before entries 0 and 1 are read, so neither read can go past the
         // end. One record per team is expected, each without names; a single shared record or a
         // third entry would not match this shape.
         return GRID_SIZE == Value(250) && GRID_INSTANCES.is_array() &&
                array_length(GRID_INSTANCES) == 2 && empty_record(array_get(GRID_INSTANCES, 0)) &&
                empty_record(array_get(GRID_INSTANCES, 1));
       }},
      {"HP_BASE is 100", [] { return HP_BASE == Value(100); }},
      {"the largest size is 3", [] { return SIZE_MAX_ == Value(3); }},
      {"DUDE_STATS_NEED_RECALCULATION is false",
       [] { return DUDE_STATS_NEED_RECALCULATION == Value(false); }},
      {"LIVING_ENEMY_INSTANCES is an empty list",
       [] { return empty_list(LIVING_ENEMY_INSTANCES); }},
      {"LIVING_ENEMY_INSTANCES_BY_TYPE is an empty record",
       [] { return empty_record(LIVING_ENEMY_INSTANCES_BY_TYPE); }},
      {"every record pool's two lists are made and empty",
       [] {
         // Nine pools with two lists each, eighteen handles in all. The list is written out by
         // hand, so a pool added to the program is checked only once both of its lists are added
         // here.
         for (const Value& list :
              {DAMAGE_INFO_POOL, DAMAGE_INFO_TO_POOL, HEAL_INFO_POOL, HEAL_INFO_TO_POOL,
               DEFLECTION_INFO_POOL, DEFLECTION_INFO_TO_POOL, MISS_INFO_POOL, MISS_INFO_TO_POOL,
               EVASION_INFO_POOL, EVASION_INFO_TO_POOL, BLOCK_INFO_POOL, BLOCK_INFO_TO_POOL,
               TAUNT_INFO_POOL, TAUNT_INFO_TO_POOL, APPLIED_BUFFS_POOL, APPLIED_BUFFS_TO_POOL,
               LIFESTEAL_POOL, LIFESTEAL_TO_POOL}) {
           // Stops at the first list that is missing or not empty. The failure names the row but
           // not the list, so finding which of the eighteen it was takes a closer look.
           if (!empty_list(list)) return false;
         }
         return true;
       }},
      {"TAUNT_SPEED_BUFF: taunt_speed, one stack for a second, speed +1",
       [] {
         const Value b = TAUNT_SPEED_BUFF;
         // The record is confirmed before its fields are read. Counting the names in stats as well
         // as reading speed means that a second stat slipped into the buff fails the row, even
         // though speed would still be 1.
         return b.is_struct_value() && b["id"] == Value("taunt_speed") &&
                b["stack_max"] == Value(1) && b["duration"] == Value(1) &&
                struct_names_count(b["stats"]) == 1 && b["stats"]["speed"] == Value(1);
       }},
      {"TEMP_HEALTH_REUSABLE_STRUCT is made",
       [] { return TEMP_HEALTH_REUSABLE_STRUCT.is_struct_value(); }},
      {"the buff registries are empty",
       [] {
         // The registries are of three kinds, and each needs its own helper: the expiration queue
         // is a list behind a handle, ENTITY_BUFFS_ARRAY is an array and the others are records.
         // Changing a registry's kind means changing the helper used here.
         return empty_record(ENTITY_BUFFS) && empty_array(ENTITY_BUFFS_ARRAY) &&
                empty_list(BUFF_EXPIRATION_QUEUE) && empty_record(ENTITY_BUFFS_ARCHIVE) &&
                empty_record(ENTITIES_NEEDING_BUFF_VALUE_REFRESH);
       }},
      {"STAT_TEMPLATES is an empty record", [] { return empty_record(STAT_TEMPLATES); }},
      {"DUDE_TYPES and DUDE_TYPE_IDS are empty",
       [] { return empty_record(DUDE_TYPES) && empty_array(DUDE_TYPE_IDS); }},
      {"the roster globals are empty",
       [] {
         // Three kinds of emptiness are told apart: records without names, arrays without entries
         // and counters at 0. A counter left undefined is not accepted as an empty one by this
         // row's intent, which is why each is compared with Value(0).
         return empty_record(ZUVOV) && empty_array(ROSTER_ORDER) && empty_array(DUDE_IDS) &&
                empty_record(DUDE_TALLY) && empty_record(DUDE_IDS_BY_TYPE) &&
                NUM_UNCONSCIOUS_ZUVOV == Value(0) && NUM_REVIVABLE_ZUVOV == Value(0) &&
                empty_record(NUM_ZUVOV_REMAINING_BY_TYPE) && empty_record(ZUVOV_ACTIVE);
       }},
      {"DUDE_TYPE_BONUSES is an empty record", [] { return empty_record(DUDE_TYPE_BONUSES); }},
      {"RUM_BUFF_STRUCT is an empty record", [] { return empty_record(RUM_BUFF_STRUCT); }},
      {"NOVOCAINE_REDUCTION_PER_STACK is 0.03",
       [] { return NOVOCAINE_REDUCTION_PER_STACK == Value(0.03); }},
      {"NOVOCAINE_SURFACES is ten entries of -1",
       [] {
         // The length has to be tested apart from the loop: an empty array would give the loop
         // nothing to reject and would pass, and so would nine entries of -1.
         if (!NOVOCAINE_SURFACES.is_array() || array_length(NOVOCAINE_SURFACES) != 10) return false;
         for (const Value& s : array_items(NOVOCAINE_SURFACES)) {
           if (s != Value(-1)) return false;
         }
         return true;
       }},
      // The battle.
      {"the arena centre is (0, 0)",
       [] { return ARENA_CENTER_X == Value(0) && ARENA_CENTER_Y == Value(0); }},
      {"the arena modifier registries are empty",
       [] {
         return empty_array(ARENA_MODIFIERS_ACTIVE) && empty_array(ARENA_MODIFIER_IDS) &&
                empty_record(ARENA_MODIFIERS);
       }},
      {"SCOREBOARD_NORMALIZED is false", [] { return SCOREBOARD_NORMALIZED == Value(false); }},
      {"the battle's achievement highs are 0",
       [] {
         return JUGGLER_MOST_HITS == Value(0) && HIGHEST_BAD_CREDIT == Value(0) &&
                HIGHEST_LOKIS_ARM == Value(0);
       }},
      {"DEATH_PULSE_TIMESTAMP is 0", [] { return DEATH_PULSE_TIMESTAMP == Value(0); }},
      {"the decal cells: none, 1024 pixels, scale 1",
       [] {
         return empty_record(DECAL_SURFACES) && DECAL_SURFACE_SIZE == Value(1024) &&
                DECAL_SURFACE_SCALE == Value(1);
       }},
      {"the simulator's columns: brawl, swarm, double, triple, entourage",
       [] {
         // Comparing whole vectors checks the order as well as the names. The same five with swarm
         // before brawl would fail, as would a sixth column at the end.
         return texts_of(MATCHUP_SIMULATOR_TYPE_ORDER) ==
                std::vector<std::string>{"brawl", "swarm", "double", "triple", "entourage"};
       }},
      // Items.
      {"the trinket globals",
       [] {
         // The two dude-type globals are expected to be undefined, which differs from an empty
         // text or 0: a start value of either kind would fail. The damage reduction is the one
         // setting here with a value of its own, one half.
         return empty_record(TRINKETS) && empty_array(TRINKET_IDS) &&
                empty_record(TRINKETS_EQUIPPED) && empty_record(DUDE_TYPE_TRINKETS) &&
                empty_array(TRINKET_IDS_OWNED) && FACE_TATTOO_TARGET.is_undefined() &&
                BAD_CREDIT_DUDE_TYPE.is_undefined() && BAD_CREDIT_DAMAGE_REDUCTION == Value(0.5);
       }},
      {"the food registries and the run's meals are empty",
       [] {
         return empty_record(FOOD_TYPES) && empty_array(FOOD_TYPE_IDS) &&
                empty_record(FOOD_STAT_VALUES) && empty_array(FOOD_SECONDARY_STATS) &&
                empty_record(FOOD) && empty_array(FOOD_IDS);
       }},
      // The run and the profile.
      {"the run globals of a new run",
       [] {
         return CURRENT_RUN_ID == Value("") && empty_array(COUPON_RELICS) &&
                GAME_MODE == Value("classic") && DUDE_JUICE_USED_THIS_RUN == Value(false) &&
                CONSUMABLES_USED_IN_BOSS_FIGHT == Value(false) &&
                FREE_DUDE_JUICE_ACQUIRED == Value(false);
       }},
      {"the profile globals before any file is read",
       [] {
         // COHORT is expected undefined while its neighbours have plain start values. The row
         // holds only as long as no profile has been loaded into these globals, so it has to be
         // checked before the game goes on to its rooms.
         return BEST_RUN == Value(0) && DUDE_JUICE_USED == Value(false) && COHORT.is_undefined() &&
                REORDERED_ROSTER == Value(false) && RUN_ENDED == Value(false) &&
                CHECKED_GUEST_SAVE == Value(false) && PRIOR_VERSION_PLAYED == Value("") &&
                FRESHLY_DELETED_SAVE == Value(false) && empty_array(PLATFORMS_PLAYED);
       }},
      {"GAME_MODES and ENSEMBLE_FLYERS_CACHE_BY_TIER are empty",
       [] { return empty_record(GAME_MODES) && empty_array(ENSEMBLE_FLYERS_CACHE_BY_TIER); }},
      {"ITEM_ACQUISITION_ORDER is empty", [] { return empty_array(ITEM_ACQUISITION_ORDER); }},
      {"RUN_STATS and RUN_STAT_INFO are empty records",
       [] { return empty_record(RUN_STATS) && empty_record(RUN_STAT_INFO); }},
      {"ROUNDS_PER_SHOP is 5", [] { return ROUNDS_PER_SHOP == Value(5); }},
      {"FLYERS_POSTED is empty", [] { return empty_array(FLYERS_POSTED); }},
      {"the Ensemble's globals",
       [] {
         // Settings and progress are checked together: the gap, padding, icon size and number of
         // starting flyers already have their values, while the lists of flyers and the number
         // unlocked start from nothing.
         return empty_array(ENSEMBLE_FLYERS_TO_POST) && empty_array(ENSEMBLE_FLYERS_POSTED) &&
                ENSEMBLE_MODE_CELL_GAP == Value(10) &&
                ENSEMBLE_MODE_INTERIOR_PADDING == Value(20) &&
                ENSEMBLE_STARTING_FLYERS == Value(5) && empty_array(ENSEMBLE_FLYER_UNLOCKS) &&
                ENSEMBLE_FLYERS_NUM_UNLOCKED == Value(0) && ENSEMBLE_MODE_ICON_SIZE == Value(180);
       }},
      {"the promoter at rest",
       [] {
         return PROMOTER_MATCHUP.is_undefined() && PROMOTER_FIGHTING == Value(false) &&
                PROMOTER_STATE == Value(0) && empty_record(PROMOTER_PRIOR_DUDE_STATES) &&
                empty_array(PROMOTER_RELICS);
       }},
      {"the round's visitor is due on the ranch",
       [] { return RANCH_POPUP_SHOWING == Value(true); }},
      // Texts, input and the interface.
      {"the glossary's keyword colours",
       [] {
         return KEYWORD_VARIABLE_STRING == Value("[c:fbd285]") &&
                KEYWORD_GLOSSARY_STRING == Value("[c:75AEA5]");
       }},
      {"the first six input tables",
       [] {
         // This holds only before the first room. Once the start-up has reached the
         // user-transition room, INPUT_ORDER has sixteen actions, as the start-up bindings test
         // checks, so running frames before this row would make it fail.
         return empty_record(INPUTS) && empty_record(INPUT_GROUPS) && empty_array(INPUTS_ACTIVE) &&
                empty_array(INPUT_ORDER) && INPUT_IDLE_TIMER == Value(0) &&
                CURSOR_SPEED_MODIFIER == Value(1);
       }},
      {"no keyboard layout table, layout kbdus, no key names",
       [] {
         return empty_record(KEYBOARD_LAYOUTS) && KEYBOARD_LAYOUT_CURRENT == Value("kbdus") &&
                empty_record(KEY_DISPLAYS) && empty_record(KEY_DISPLAY_FONTS);
       }},
      {"RESOLUTION_MODE is 0", [] { return RESOLUTION_MODE == Value(0); }},
      {"the view's cache before the first view",
       [] {
         // The loop goes over pointers, so it reads the eight globals themselves at the time of
         // the check. Edges, centre and size all start at 0.
         for (const Value* v : {&VIEW_LEFT, &VIEW_TOP, &VIEW_RIGHT, &VIEW_BOTTOM, &VIEW_CENTER_X,
                                &VIEW_CENTER_Y, &VIEW_W, &VIEW_H}) {
           if (*v != Value(0)) return false;
         }
         // Unlike the edges, the ratios start at 1 and the surface's sides at 10, so none of these
         // six is 0 before a view has been worked out.
         return GUI_VIEW_RATIO == Value(1) && VIEW_GUI_RATIO == Value(1) &&
                APPLICATION_SURFACE_WIDTH == Value(10) && APPLICATION_SURFACE_HEIGHT == Value(10) &&
                APPLICATION_SURFACE_VIEW_RATIO == Value(1) &&
                VIEW_APPLICATION_SURFACE_RATIO == Value(1);
       }},
      {"POPUP_TOOLTIP_STACK is empty", [] { return empty_array(POPUP_TOOLTIP_STACK); }},
      {"the button bounce and the main-menu button width",
       [] {
         return ANIM_BUTTON_BOUNCE["id"] == Value("click") &&
                ANIM_BUTTON_BOUNCE["type"] == Value("ease_out_elastic") &&
                ANIM_BUTTON_BOUNCE["start_value"] == Value(0.9) &&
                ANIM_BUTTON_BOUNCE["end_value"] == Value(1) &&
                ANIM_BUTTON_BOUNCE["seconds"] == Value(0.65) &&
                ANIM_BUTTON_BOUNCE["fields"] == Value("scale") &&
                MAINMENU_BUTTON_WIDTH == Value(1400);
       }},
      {"the matchup list's sizes: 850, 70, 110",
       [] {
         return MATCHUP_FRAME_WIDTH == Value(850) && MATCHUP_FRAME_ICON_SIZE == Value(70) &&
                MATCHUP_FRAME_TOP_ROW_HEIGHT == Value(110);
       }},
      {"the sidebar's sizes: 124, 110, open, 10, 16, 10",
       [] {
         // The comparisons follow the order of the numbers in the row's text, so 124, 110, open,
         // 10, 16 and 10 can be matched to their globals one by one. Keep both in step when a size
         // changes.
         return RANCH_TOP_BAR_HEIGHT == Value(124) && GAMEPLAY_SIDEBAR_ICON_SIZE == Value(110) &&
                GAMEPLAY_SIDEBAR_OPEN == Value(true) &&
                NUM_RELICS_TO_SHOW_COLLAPSE_BUTTON == Value(10) &&
                GAMEPLAY_SIDEBAR_ITEMS_PER_COLUMN == Value(16) && GAMEPLAY_SIDEBAR_GAP == Value(10);
       }},
      {"the combat tip is not seen yet",
       [] { return COMBAT_CONSUMABLE_TUTORIAL_SEEN == Value(false); }},
      // Cloud saves and the editor.
      {"the cloud sync's globals",
       [] {
         return CLOUDSAVE_GAMEPLAY_MINUTES_INTERVAL == Value(1) &&
                CLOUDSAVE_MINUTES_COOLDOWN == Value(2) &&
                CLOUDSAVE_MINUTES_PLAYED_AT_LAST_UPLOAD == Value(0) &&
                FORCE_SYNC_TIMESTAMP == Value(-10) && FORCE_NEXT_SYNC_ATTEMPT == Value(false) &&
                CLOUDSAVE_TANDRY_ITEM_ID == Value("");
       }},
      {"the saves screen's globals",
       [] {
         return SAVES_MANAGER_VIEWED == Value(false) && CLOUD_SAVING_PROMPT_SHOWN == Value(false) &&
                CLOUD_SAVING_PROMPT_PLAYTIME_MINUTES == Value(120);
       }},
      {"the editor: no custom fight, a fresh record, its file and icon size",
       [] {
         const Value m = CUSTOM_MATCHUP;
         // Leaves before any field is read if the global is no record, because the loops and the
         // final comparison all look up fields in m by name.
         if (CUSTOM_MATCHUP_MODE != Value(false) || !m.is_struct_value()) return false;
         // Fields that must be records are kept apart from those that must be arrays, since an
         // empty array does not pass for an empty record. A field missing from the fight fails as
         // well, being neither.
         for (const char* map : {"zuvov", "dude_type_trinkets", "trinket_dude_types", "food",
                                 "relics", "enemies", "non_boss_enemies", "consumables"}) {
           if (!empty_record(m[map])) return false;
         }
         for (const char* list : {"food_ids", "arena_modifiers", "relic_order", "roster_order"}) {
           if (!empty_array(m[list])) return false;
         }
         // The scalar fields have start values of which two are not zero: tier 1 and cash 100. The
         // file name is wrapped in std::string so that its characters are compared.
         return m["tier"] == Value(1) && m["boss_fight_id"] == Value("") &&
                m["difficulty_score"] == Value(0) && m["cash"] == Value(100) &&
                m["estimated_round"] == Value(0) && m["estimated_dude_count"] == Value(0) &&
                m["estimated_relic_count"] == Value(0) &&
                std::string(CUSTOM_MATCHUP_FILENAME) == "DevTools/custom_matchup.json" &&
                CUSTOM_MATCHUP_ICON_SIZE == 105;
       }},
  };
  return table;
}

void expect_loaded_table() {
  // EXPECT_TRUE lets the loop go on after a failure, so one run reports every effect that is
  // wrong, each with its own text.
  for (const Loaded& row : loaded_table()) EXPECT_TRUE(row.holds()) << row.effect;
}

TEST(ProgramLoad, TheProgramsOwnStartSettlesEveryEffectBeforeTheFirstRoom) {
  // The order in this block matters: the load comes first, then the registration table, and the
  // table of effects is checked before game_run_until runs any frame. The page size is looked at
  // again after the fonts exist, to show that starting the room did not change it.
  IN_FRESH_PROCESS({
    // What main runs before the first room.
    program_load();
    registration_table_run();
    expect_loaded_table();
    // The start-up room then loads the first font set on glyph pages of that size.
    ASSERT_TRUE(game_run_until([] { return room() == room_user_transition(); }, 10));
    EXPECT_TRUE(font_exists(FONT_HEADER));
    EXPECT_EQ(font_texture_page_size, 4096);
  });
}

TEST(ProgramLoad, TheTestsLaunchOfTheGameSettlesThemToo) {
  IN_FRESH_PROCESS({
    skirmada::testing::fresh_launch();
    expect_loaded_table();
  });
}

TEST(ProgramLoad, ALaunchAfterAnotherSettlesTheUnitsAgain) {
  // Runs in the test process itself, unlike the two tests above, because the subject is a second
  // launch in a process that has already had one.
  skirmada::testing::fresh_launch();
  // The value the first launch left, put back by the last line of the test.
  const double page_size = font_texture_page_size;
  // Any value other than 4096 would do. Without this change the check below would pass on what the
  // first launch had left, even if the second set nothing.
  font_texture_page_size = 2048;
  // Set to the opposite of what is expected later: in a debug build it becomes false here and must
  // be true after the second launch, so a leftover value cannot pass.
  ECHO_ENABLED = !debug_mode();
  // Kept only to compare addresses. It must not be dereferenced after the next launch, which is
  // expected to replace the registry it points to.
  const TrellaneFrames* before = TRELLANEFRAMES.get();
  skirmada::testing::fresh_launch();
  EXPECT_EQ(font_texture_page_size, 4096);
  EXPECT_EQ(ECHO_ENABLED, Value(debug_mode()));
  // A registry that was merely emptied in place would keep its address and fail here; the launch
  // has to make another one.
  EXPECT_NE(TRELLANEFRAMES.get(), before);
  // Reached even when a check above fails, since those are EXPECT and not ASSERT.
  font_texture_page_size = page_size;
}

}  // namespace
