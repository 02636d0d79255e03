/*
 * Builds the registry of round scoreboard statistics and answers lookups of their names,
 * descriptions and icons. init_scoreboard_stats turns each row of a static table into a
 * ScoreboardStat, whose constructor registers the English texts and keeps just their keys. The
 * getters find the statistic through stat_of and pass the chosen key to loctext at the time of the
 * call, so the registry holds keys and no display text. Before init_scoreboard_stats has run the
 * registry is empty, and the getters answer as they do for an unknown id.
 */
#include "src/battle/scoreboard_stats.h"

#include <string>

#include "src/assets/sprites.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr const char* kNameNote = "The name of a stat that displays on the round end scoreboard.";
constexpr const char* kShortNote =
    "The abbreviated normalized name of a stat that displays on the round end scoreboard. This "
    "is short for '";
constexpr const char* kFullNote =
    "The full normalized name of a stat that displays on the round end scoreboard.";
constexpr const char* kDescNormNote =
    "The description of the normalized stat that displays on the round end scoreboard.";
constexpr const char* kDescNote =
    "The description of the stat that displays on the round end scoreboard.";

// Registers the definition's text under the key and answers the key; undefined when the
// definition has no such text.
Value register_text(const Value& def, const char* field, const std::string& key,
                    const std::string& note) {
  // An absent text registers nothing. The undefined key it leaves is what the getters test to see
  // that a statistic lacks that text.
  const Value text = struct_get(def, field);
  if (text.is_undefined()) return undefined;
  skd_loctext_setup(key, engine::string(text), Value(note));
  return Value(key);
}

// Gives null for an id that is not a string or not registered. The pointer is borrowed from the
// registry, so use it before init_scoreboard_stats replaces the registry.
const ScoreboardStat* stat_of(const Value& stat_id) {
  if (!stat_id.is_string()) return nullptr;
  const Value s = struct_get(SCOREBOARD_STAT_INFO, stat_id.str());
  return s.is_struct_value() ? struct_cast<ScoreboardStat>(s) : nullptr;
}

}  // namespace

const StructType& ScoreboardStat::type_info() {
  static const StructType t(
      "ScoreboardStat", nullptr,
      {ENGINE_FIELD(ScoreboardStat, id), ENGINE_FIELD(ScoreboardStat, icon),
       ENGINE_FIELD(ScoreboardStat, name), ENGINE_FIELD(ScoreboardStat, description),
       ENGINE_FIELD(ScoreboardStat, name_normalized),
       ENGINE_FIELD(ScoreboardStat, name_normalized_full),
       ENGINE_FIELD(ScoreboardStat, description_normalized)},
      struct_factory<ScoreboardStat>);
  return t;
}

// The text keys are built from the id: "damage_dealt" gives the name key
// "scoreboard_stat_damage_dealt_name". Changing an id therefore changes its keys and also the
// sprite that init_scoreboard_stats looks up.
ScoreboardStat::ScoreboardStat(const Value& def) : Struct(type_info()) {
  id = struct_get(def, "id");
  icon = struct_get(def, "icon");
  // Set ahead of the first register_text call; nothing here puts the former value back.
  LOCTEXT->sort_key_default = "scoreboard_stats";
  const std::string base = "scoreboard_stat_" + engine::string(id);
  name = register_text(def, "name", base + "_name", kNameNote);
  // Read before its own registration because the note of the short name quotes it: for
  // damage_dealt the note ends with "short for 'Average Damage Per Second'". A statistic without a
  // short name gets no note, as register_text returns first.
  const Value full = struct_get(def, "name_normalized_full");
  const std::string full_english = full.is_undefined() ? "" : engine::string(full);
  name_normalized = register_text(def, "name_normalized", base + "_name_normalized",
                                  kShortNote + full_english + "'");
  name_normalized_full =
      register_text(def, "name_normalized_full", base + "_name_normalized_full", kFullNote);
  description_normalized =
      register_text(def, "description_normalized", base + "_description_normalized", kDescNormNote);
  description = register_text(def, "description", base + "_description", kDescNote);
}

void init_scoreboard_stats() {
  // Both containers start empty, so a repeated call leaves no duplicate ids in the column list.
  SCOREBOARD_STAT_INFO = struct_create();
  SCOREBOARD_STAT_IDS = array_create(0);
  struct Def {
    const char* id;
    const char* name;
    const char* name_normalized;
    const char* name_normalized_full;
    const char* description;
    const char* description_normalized;
  };
  // Row order becomes column order. A null marks a text the statistic lacks, but id and name are
  // used without a null check, so each row must have both.
  static const Def kDefs[] = {
      {"knocked_out", "KO'd", nullptr, nullptr, nullptr, nullptr},
      {"saves", "Saves", nullptr, nullptr,
       "How many times this Dude Type recovered from Fatal Damage or Knockouts, or saved another "
       "Dude from the same fate.",
       nullptr},
      {"kills", "Kills", nullptr, nullptr, nullptr, nullptr},
      {"damage_dealt", "Damage Dealt", "Avg Dmg/Sec", "Average Damage Per Second", nullptr,
       "How much damage the average Dude of this type dealt each second while active."},
      {"healing_done", "Healing Done", "Avg HPS", "Average Healing Per Second", nullptr,
       "How much healing the average Dude of this type did each second while active."},
      {"damage_prevented", "Damage Prevented", "Avg DPPS", "Average Damage Prevented Per Second",
       nullptr,
       "How much damage the average Dude of this type prevented each second while active."},
      {"damage_taken", "Damage Taken", "Avg DTPS", "Average Damage Taken Per Second", nullptr,
       "How much damage the average Dude of this type took each second while active."},
  };
  // Turns a null text into undefined, the value register_text checks for.
  const auto opt = [](const char* s) { return s ? Value(s) : undefined; };
  for (const Def& d : kDefs) {
    const Value def =
        struct_create({{"id", Value(d.id)},
                       {"icon", assets_sprite_find(std::string("sp_scoreboard_stat_") + d.id)},
                       {"name", Value(d.name)},
                       {"name_normalized", opt(d.name_normalized)},
                       {"name_normalized_full", opt(d.name_normalized_full)},
                       {"description", opt(d.description)},
                       {"description_normalized", opt(d.description_normalized)}});
    const Value stat(struct_new<ScoreboardStat>(def));
    struct_set(SCOREBOARD_STAT_INFO, d.id, stat);
    array_push(SCOREBOARD_STAT_IDS, Value(d.id));
  }
}

// Falls back from the full per-second name to the short one, then to the plain name. With both
// flags damage_dealt gives "Average Damage Per Second", with normalized alone "Avg Dmg/Sec", while
// saves stays "Saves" either way. The full flag has no effect without normalized.
std::string scoreboard_stat_get_name(const Value& stat_id, bool normalized, bool full) {
  const ScoreboardStat* s = stat_of(stat_id);
  if (!s) return "Unknown Stat";
  if (normalized && full && !s->name_normalized_full.is_undefined()) {
    return loctext(engine::string(s->name_normalized_full));
  }
  if (normalized && !s->name_normalized.is_undefined()) {
    return loctext(engine::string(s->name_normalized));
  }
  return loctext(engine::string(s->name));
}

Value scoreboard_stat_get_description(const Value& stat_id, bool normalized) {
  const ScoreboardStat* s = stat_of(stat_id);
  if (!s) return undefined;
  // The two texts are kept strictly apart: saves has a description in the plain view and undefined
  // in the normalized one, and damage_dealt the reverse.
  const Value& key = normalized ? s->description_normalized : s->description;
  if (key.is_undefined()) return undefined;
  return Value(loctext(engine::string(key)));
}

Value scoreboard_stat_get_icon(const Value& stat_id) {
  const ScoreboardStat* s = stat_of(stat_id);
  return s ? s->icon : Value(-4);
}

}  // namespace skirmada
