#pragma once
// The round scoreboard's statistics: knock-outs, saves, kills, damage dealt, healing done,
// damage prevented and damage taken. Each is a ScoreboardStat with its icon and the text keys
// of its names and descriptions; the four damage and healing statistics also have a
// per-second presentation with its own short and full names and description.

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class ScoreboardStat : public engine::Struct {
 public:
  engine::Value id;
  engine::Value icon;
  engine::Value name;                    // text key, always present
  engine::Value description;             // text key or undefined
  engine::Value name_normalized;         // text key or undefined
  engine::Value name_normalized_full;    // text key or undefined
  engine::Value description_normalized;  // text key or undefined

  ScoreboardStat() : Struct(type_info()) {}
  // From a definition with id, icon and the English texts it has: registers those texts under
  // "scoreboard_stat_" + id + suffix, keeps their keys, and files the statistic in the
  // registry.
  explicit ScoreboardStat(const engine::Value& definition);
  static const engine::StructType& type_info();
};

inline engine::Value SCOREBOARD_STAT_INFO = engine::struct_create();  // id -> ScoreboardStat
inline engine::Value SCOREBOARD_STAT_IDS = engine::array_create(0);   // in column order

// Registers the seven statistics in column order.
void init_scoreboard_stats();

// The statistic's display name: with normalized the per-second name (the full one with full
// too) where it has one, else its plain name; "Unknown Stat" for an unregistered id.
std::string scoreboard_stat_get_name(const engine::Value& stat_id, bool normalized = false,
                                     bool full = false);
// The description of the chosen presentation, or undefined when it has none (no fallback
// between the two) or the id is unregistered.
engine::Value scoreboard_stat_get_description(const engine::Value& stat_id,
                                              bool normalized = false);
// The statistic's icon sprite, or -4 for an unregistered id.
engine::Value scoreboard_stat_get_icon(const engine::Value& stat_id);

}  // namespace skirmada
