/*
 * Registers the game modes and answers questions about them by id. init_game_modes builds each
 * mode, and the constructor sets up its texts and enters it in GAME_MODES, which the getters
 * search through gamemode_get_info. Registration therefore has to come before any lookup, and
 * TIER_INFO must be filled before it, because the ensemble cache is sized from it.
 */
#include "src/run/game_modes.h"

#include <string>

#include "src/assets/sprites.h"
#include "src/meta/collectibles.h"
#include "src/ranch/ranch_sidebar_sizes.h"
#include "src/run/tiers.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext.h"

namespace skirmada {

using namespace engine;

// The getters below ask for these fields by name through get(), so a renamed field has to be
// renamed there too.
const StructType& GameMode::type_info() {
  static const StructType t("GameMode", nullptr,
                            {ENGINE_FIELD(GameMode, id), ENGINE_FIELD(GameMode, name),
                             ENGINE_FIELD(GameMode, description), ENGINE_FIELD(GameMode, icon),
                             ENGINE_FIELD(GameMode, discoveries_required)},
                            struct_factory<GameMode>);
  return t;
}

GameMode::GameMode(const Value& id_, const Value& english_name, const Value& icon_,
                   const Value& english_description)
    : GameMode() {
  id = id_;
  // This is a setting of LOCTEXT itself, so it must be in place before the two setups, and it
  // stays in force after the constructor returns.
  LOCTEXT->sort_key_default = "game_modes";
  const std::string mode = engine::string(id);
  // For the id "custom" the keys are "game_mode_custom_name" and "game_mode_custom_description".
  const std::string name_key = "game_mode_" + mode + "_name";
  const std::string description_key = "game_mode_" + mode + "_description";
  const std::string en_name = engine::string(english_name);
  const std::string en_description = engine::string(english_description);
  skd_loctext_setup(name_key, en_name,
                    "The name of a game mode with the description: " + en_description);
  skd_loctext_setup(description_key, en_description,
                    "The description of a game mode called: " + en_name);
  // The fields hold text keys, not English; the getters pass them to loctext at each call.
  name = name_key;
  description = description_key;
  // -1 means no icon; game_mode_frame tests for it and then builds nothing.
  icon = icon_.is_undefined() ? Value(-1) : icon_;
  // With 0 required, a profile without discoveries already passes gamemode_is_unlocked, as 0 >= 0.
  discoveries_required = 0;
  // The mode enters itself in the registry, since init_game_modes drops what struct_new returns. A
  // second mode with the same id would replace the first.
  struct_set(GAME_MODES, mode, Value(this));
}

void init_game_modes() {
  struct Mode {
    const char *id, *name, *icon, *description;
  };
  static constexpr Mode kModes[] = {
      {"classic", "Standard", "sp_game_mode_classic",
       "Post Flyers, assemble your team of Zarav, and defeat bosses across 6 acts!"},
      {"daily_challenge", "The Daily Dude", "sp_game_mode_daily_challenge",
       "Every day, a new team of Zarav emerges from the Daredador, looking for a fight!"},
      {"rematch", "Rematch", "sp_game_mode_rematch",
       "Go again with your most recent full team! All Flyers from this team are posted at the "
       "start of the run."},
      {"custom", "Ensemble", "sp_game_mode_custom",
       "Assemble your DREAM TEAM by pre-posting Flyers of your choosing before the Run begins!"},
  };
  for (const Mode& m : kModes) {
    struct_new<GameMode>(Value(m.id), Value(m.name), assets_sprite_find(m.icon),
                         Value(m.description));
  }
  // With 4 entries in TIER_INFO this fills indices 0 to 3, so that a tier number can be used as
  // the index directly. It empties what was cached, so running it after a profile is loaded would
  // lose the stored selections.
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(TIER_INFO)); ++i) {
    array_set(ENSEMBLE_FLYERS_CACHE_BY_TIER, static_cast<double>(i), array_create(0));
  }
}

Value gamemode_get_info(const Value& id) {
  // Filters out an undefined GAME_MODE, for instance, before str() is called on it.
  if (!id.is_string()) return undefined;
  return struct_get(GAME_MODES, id.str());
}

std::string gamemode_get_name(const Value& id) {
  const Value mode = gamemode_get_info(id);
  return mode.is_undefined() ? std::string() : loctext(engine::string(mode.get("name")));
}

std::string gamemode_get_description(const Value& id) {
  const Value mode = gamemode_get_info(id);
  return mode.is_undefined() ? std::string() : loctext(engine::string(mode.get("description")));
}

Value gamemode_get_icon(const Value& id) {
  const Value mode = gamemode_get_info(id);
  return mode.is_undefined() ? Value(-1) : mode.get("icon");
}

// An unknown id counts as locked.
bool gamemode_is_unlocked(const Value& id) {
  const Value mode = gamemode_get_info(id);
  if (mode.is_undefined()) return false;
  return Value(collectibles_get_num_discovered(false)) >= mode.get("discoveries_required");
}

Value game_mode_frame() {
  const Value icon = gamemode_get_icon(GAME_MODE);
  if (icon == Value(-1)) return undefined;
  return struct_create(
      {{"size", RANCH_TOP_BAR_HEIGHT * 0.6}, {"renderers", struct_create({{"sprite", icon}})}});
}

}  // namespace skirmada
