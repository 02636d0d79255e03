/*
 * Holds the table of acts and answers which act a round belongs to and how that act looks.
 * init_acts fills ACT_INFO, and each ActInfo registers its name text as it is constructed, so it
 * has to run before the lookups are of use. get_act_number turns a round into an index that may
 * lie outside the table; act_get_info and ground_act clamp it before reading. The terrain and
 * shadow lookups share ground_act, which also handles the promoter's match.
 */
#include "src/run/acts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/graphics/sprite.h"
#include "src/assets/sprite_memo.h"
#include "src/assets/sprites.h"
#include "src/meta/collectibles.h"
#include "src/ranch/promoter.h"
#include "src/run/tiers.h"
#include "src/startup/game_globals.h"
#include "src/startup/view_globals.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext.h"

namespace skirmada {

using namespace engine;

namespace {

// An optional argument can be missing in two ways, as undefined or as a null pointer; the
// constructor treats both alike.
bool absent(const Value& v) { return v.is_undefined() || v == pointer_null; }

}  // namespace

// Built on the first use and shared by all acts. The lookups below read fields by name, as in
// act["icon"], so a member that should be reachable that way has to be listed here.
const StructType& ActInfo::type_info() {
  static const StructType t(
      "ActInfo", nullptr,
      {ENGINE_FIELD(ActInfo, id), ENGINE_FIELD(ActInfo, name), ENGINE_FIELD(ActInfo, icon),
       ENGINE_FIELD(ActInfo, terrain_sprite), ENGINE_FIELD(ActInfo, shadow_color),
       ENGINE_FIELD(ActInfo, ranch_music), ENGINE_FIELD(ActInfo, battle_music)},
      struct_factory<ActInfo>);
  return t;
}

// Delegates to the default constructor, which hands the type description to the base, before any
// field is set.
ActInfo::ActInfo(const Value& id_, const Value& name_, const Value& icon_, const Value& terrain,
                 const Value& shadow, const Value& ranch, const Value& battle)
    : ActInfo() {
  // Set before the text is registered, so that the name is filed under this key.
  loctext_set_sort_key("acts");
  id = id_;
  const std::string key = "act_name_" + engine::string(id);
  skd_loctext_setup(key, name_,
                    "The name of an Act, which is a section of typically 20 rounds culiminating in "
                    "a boss fight. Each act has a visual theme which is conveyed by its name.");
  // The field keeps the key and not the English text, which lets act_get_name follow the language.
  // The id "act_cave" gives "act_name_act_cave".
  name = key;
  icon = icon_;
  terrain_sprite = absent(terrain) ? assets_sprite_find("sp_act_ground_flats") : terrain;
  shadow_color = absent(shadow) ? Value(1858) : shadow;
  ranch_music = ranch;
  battle_music = battle;
}

void init_acts() {
  // Plain literals keep the table constexpr; the sprites are looked up in the loop at run time.
  struct Act {
    const char *id, *name, *icon, *ground;
    double shadow;
    const char *ranch, *battle;
  };
  static constexpr Act kActs[] = {
      {"act_flats", "The Flats", "sp_act_icon_flats", "sp_act_ground_flats", 1858,
       "mus_gameplay_1_ranch", "mus_gameplay_1_battle"},
      {"act_field", "The Field", "sp_act_icon_field", "sp_act_ground_field", 4009472,
       "mus_gameplay_fields_ranch", "mus_gameplay_fields_battle"},
      {"act_barrens", "The Barrens", "sp_act_icon_barrens", "sp_act_ground_barrens", 1310829,
       "mus_gameplay_barrens_ranch", "mus_gameplay_barrens_battle"},
      {"act_berg", "The Berg", "sp_act_icon_berg", "sp_act_ground_berg", 4325400,
       "mus_gameplay_berg_ranch", "mus_gameplay_berg_battle"},
      {"act_cave", "The Cave", "sp_act_icon_cave", "sp_act_ground_cave", 3080222,
       "mus_gameplay_caves_ranch", "mus_gameplay_caves_battle"},
      {"act_coliseum", "The Coliseum", "sp_act_icon_coliseum", "sp_act_ground_coliseum", 539,
       "mus_gameplay_caves_ranch", "mus_gameplay_caves_battle"},
      {"act_endless", "", "sp_act_icon_coliseum", "sp_act_ground_endless", 0,
       "mus_gameplay_caves_ranch", "mus_gameplay_caves_battle"},
  };
  // A start-up builds the table from empty.
  ACT_INFO = array_create(0);
  // The position in kActs becomes the act number. The endless act must stay last, because
  // get_act_number returns the last index for it, and at index 6, because ground_act names that
  // number.
  for (const Act& a : kActs) {
    array_push(ACT_INFO,
               Value(struct_new<ActInfo>(Value(a.id), Value(a.name), assets_sprite_find(a.icon),
                                         assets_sprite_find(a.ground), Value(a.shadow),
                                         Value(a.ranch), Value(a.battle))));
  }
  loctext_set_sort_key("acts");
  skd_loctext_setup("act_number", "Act {act_number}",
                    "This is shown during the transition screen when entering a new act. It will "
                    "have the name of the act above it, such as 'The Flats'.");
}

// Subtracting 1 keeps a boss round in the act it closes. With 20 rounds per boss, round 20 gives
// floor(19 / 20) = 0 and round 21 gives floor(20 / 20) = 1. The gold-star test comes first, so a
// later round skips the division.
Value get_act_number(const Value& round) {
  const Value r = round.is_undefined() ? WEEK : round;
  if (r > gold_star_round(TIER)) return array_length(ACT_INFO) - 1;
  return std::floor((real(r) - 1) / real(ROUNDS_PER_BOSS));
}

// With seven acts, an index of 9 reads act 6 and one of -1 reads act 0.
Value act_get_info(const Value& act_number) {
  const double last = array_length(ACT_INFO) - 1;
  if (last < 0) return undefined;
  return ACT_INFO.at(static_cast<int64_t>(std::clamp(real(act_number), 0.0, last)));
}

// An undefined number is replaced before the call, since act_get_info converts its argument to a
// number. The result is -1 when no act is found.
Value act_get_icon(const Value& act_number) {
  const Value act = act_get_info(act_number.is_undefined() ? get_act_number(WEEK) : act_number);
  return act.is_struct_value() ? act["icon"] : Value(-1);
}

std::string act_get_name(const Value& act_number) {
  const Value act = act_get_info(act_number);
  if (!act.is_struct_value()) return "";
  // An empty English name registers no text (the endless act): its key found nowhere gives no
  // name rather than the bare key.
  const std::string key = engine::string(act["name"]);
  const std::string text = loctext(key);
  return text == key ? std::string() : text;
}

namespace {

// The act entry a round reads its ground and shadow from: the act clamped to the table, the
// endless act in the promoter's match; act_number is the act before clamping.
Value ground_act(const Value& round, double& act_number) {
  // Handed back unclamped so the caller can tell round 0, which gives -1, from the first act,
  // although both read entry 0.
  act_number = real(get_act_number(round));
  const double last = array_length(ACT_INFO) - 1;
  if (last < 0) return undefined;
  double i = std::clamp(act_number, 0.0, last);
  // The minimum keeps the index inside a table with fewer than seven entries.
  if (static_cast<bool>(PROMOTER_FIGHTING)) i = std::min(6.0, last);
  return ACT_INFO.at(static_cast<int64_t>(i));
}

}  // namespace

// The dark ground is decided before the table is consulted, so it overrides the first act's own
// sprite. The promoter's match is excluded there, since its ground is the endless act's whatever
// the round.
Value get_terrain_sprite(const Value& round) {
  double n = 0;
  const Value act = ground_act(round, n);
  if (!static_cast<bool>(PROMOTER_FIGHTING) && static_cast<bool>(DARK_UI_MODE) && n == 0) {
    return assets_sprite_find("sp_act_ground_flats_dark");
  }
  if (auto* a = struct_cast<ActInfo>(act)) return a->terrain_sprite;
  return assets_sprite_find("sp_act_ground_flats");
}

Value get_shadow_color(const Value& round) {
  // Compares the ground that was really chosen instead of repeating its conditions, so shadow and
  // ground cannot disagree about the dark variant.
  if (get_terrain_sprite(round) == assets_sprite_find("sp_act_ground_flats_dark")) return 539;
  double n = 0;
  if (auto* a = struct_cast<ActInfo>(ground_act(round, n))) return a->shadow_color;
  return 1858;
}

void draw_shadow(double x, double y, double radius) {
  const double r = real(APPLICATION_SURFACE_VIEW_RATIO);
  radius *= r;
  x = (x - real(VIEW_LEFT)) * r;
  y = (y - real(VIEW_TOP)) * r;
  // Static, so the memo lasts from one call to the next.
  static SpriteMemo shadow("sp_shadow");
  const Value sprite = shadow.get();
  // Fits the sprite's width to the diameter in surface pixels: a scaled radius of 32 and a sprite
  // 128 wide give 64 / 128 = 0.5. Using one factor for both axes keeps the sprite's proportions.
  const double scale = 2 * radius / sprite_get_width(sprite);
  draw_sprite_ext(sprite, 0, x, y, scale, scale, 0, 16777215, 1);
}

}  // namespace skirmada
