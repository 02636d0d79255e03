#pragma once
// CombatStat: the definition of one combat stat, and STAT_STYLE, how a change of it combines.

#include <cstdint>

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// How a change by an amount a turns a stat's value v (stored as 64-bit integers):
//   DIMINISHING     1 - (1 - v)(1 - a)   a chance whose increases shrink towards 1
//   ADDITIVE        v + a
//   MULTIPLICATIVE  v (1 + a)
//   DERIVED         never changed directly (dps follows damage and attack_speed)
struct STAT_STYLE {
  enum : int64_t { DIMINISHING = 0, ADDITIVE = 1, MULTIPLICATIVE = 2, DERIVED = 3 };
};

// What a fighter's modifier of a stat of this style holds before any change: 0 for a diminishing
// or additive stat, 1 for a multiplicative one; false for a style no change reaches.
inline bool stat_modifier_start(int64_t style, double& start) noexcept {
  switch (style) {
    case STAT_STYLE::DIMINISHING:
    case STAT_STYLE::ADDITIVE:
      start = 0;
      return true;
    case STAT_STYLE::MULTIPLICATIVE:
      start = 1;
      return true;
    default:
      return false;
  }
}

// A modifier v of a stat of this style changed by an amount.
inline double stat_modifier_changed(int64_t style, double v, double amount) noexcept {
  return style == STAT_STYLE::DIMINISHING ? v + amount * (1 - v) : v + amount;
}

class CombatStat : public engine::Struct {
 public:
  engine::Value id = "";
  engine::Value name = "";         // "stat_name_" + id
  engine::Value description = "";  // "stat_desc_" + id
  engine::Value minimum = 0;
  engine::Value icon;   // the "sp_stat_" + id sprite when there is one, else the fallback
  engine::Value style;  // a STAT_STYLE member
  engine::Value dude_baseline = 0;
  engine::Value relative = true;
  engine::Value glossary;  // thing ids the description links

  CombatStat() : Struct(type_info()) {}
  // Builds the stat and registers it in STATS, STAT_IDS and (when not relative) ABSOLUTE_STATS,
  // with its two texts. name and description are the English texts; an argument given as
  // undefined takes its default (icon undefined, relative true, minimum 0, style ADDITIVE,
  // glossary a new empty array).
  CombatStat(const engine::Value& stat_id, const engine::Value& english_name,
             const engine::Value& fallback_icon, const engine::Value& english_description,
             const engine::Value& baseline, const engine::Value& is_relative,
             const engine::Value& floor, const engine::Value& stat_style,
             const engine::Value& glossary_ids);
  static const engine::StructType& type_info();

  // The style as a number (ADDITIVE for a style that is no number).
  int64_t style_code() const noexcept;
};

// The stat definition behind a value, or nullptr. A record of the type itself is known by one
// comparison, before the engine's walk up the types.
inline CombatStat* combat_stat_of(const engine::Value& v) noexcept {
  static const engine::StructType* const own = &CombatStat::type_info();
  if (v.is_struct_value() && v.struct_obj()->struct_type() == own) {
    return static_cast<CombatStat*>(v.struct_obj());
  }
  return engine::struct_cast<CombatStat>(v);
}

}  // namespace skirmada
