/*
 * Compares a type's current template stat with its definition value and turns the result into a
 * dim label in brackets. The stat's style decides both the comparison and the way it is printed,
 * so the two functions have to agree on it: a difference is neutral at 0, a ratio at 1. A new
 * style needs a branch in each.
 */
#include "src/screens/dude_roster_stat_boost.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/combat/combat_stat.h"
#include "src/combat/stats.h"
#include "src/core/text/numberstring.h"
#include "src/settings/settings_interpret.h"
#include "src/text/ql_fonts.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/stat_template.h"

namespace skirmada {

using namespace engine;

namespace {

// Gives -1 for an unknown stat or a style that is not a number. The amount is then a ratio, but
// stat_boost_frame falls to its default case and shows no label.
int64_t stat_style(const Value& stat_id) {
  const CombatStat* stat = stat_find(engine::string(stat_id));
  return stat && stat->style.is_numeric() ? static_cast<int64_t>(stat->style.number()) : -1;
}

}  // namespace

// An additive stat going from 0.1 to 0.25 gives the difference 0.15; a multiplicative one going
// from 100 to 125 gives the ratio 1.25.
double dude_stat_get_boosted_amount(const Value& dude_type_id, const Value& stat_id) {
  const Value baseline = dude_type_get_baseline_stat_value(dude_type_id, stat_id);
  const Value current = stat_template_get(dude_type_id)["stats"][engine::string(stat_id)];
  const int64_t style = stat_style(stat_id);
  if (style == STAT_STYLE::ADDITIVE || style == STAT_STYLE::DIMINISHING)
    return current.number() - baseline.number();
  // Keeps the division below from ever having a zero divisor.
  if (baseline == Value(0)) return current.number();
  return current.number() / baseline.number();
}

Value stat_boost_frame(const Value& dude_type_id, const Value& stat_id, const Value& scale_arg,
                       const Value& using_defaults) {
  // The definition value itself is on show here, so there is nothing to compare it with.
  if (static_cast<bool>(using_defaults)) return undefined;
  const double scale = scale_arg.is_undefined() ? 1 : scale_arg.number();
  std::string text;
  const Value amount = dude_stat_get_boosted_amount(dude_type_id, stat_id);
  const std::string id = engine::string(stat_id);
  switch (stat_style(stat_id)) {
    case STAT_STYLE::DIMINISHING:
      // A loss leaves the text empty, so this style is labelled only for gains.
      if (amount > Value(0)) text = "+" + numberstring_as_percent(amount, 0, true);
      break;
    case STAT_STYLE::ADDITIVE:
      text = engine::string(amount);
      if (id == "crit_damage" || id == "cleave" || id == "lifesteal" || id == "regeneration")
        text = numberstring_as_percent(amount, id == "regeneration" ? 1 : 0, true);
      if (amount == Value(0)) {
        text.clear();
      } else if (amount > Value(0)) {
        // Only the plus is added by hand; a negative amount brings its own minus sign.
        text = "+" + text;
      }
      break;
    case STAT_STYLE::MULTIPLICATIVE:
    case STAT_STYLE::DERIVED:
      if (amount == Value(1)) break;
      // The ratio becomes a change around 1: 1.25 gives +25%, 0.8 gives -20%.
      text = numberstring_as_percent(amount.number() - 1, 0, true);
      if (amount > Value(1)) text = "+" + text;
      break;
    default:
      break;
  }
  // Empty text is the one signal for no label, whichever case left it so.
  if (text.empty()) return undefined;
  return struct_create(
      {{"name", "Stat Boost Amount"},
       {"size", array_of({-1, -1})},
       {"padding", array_of({array_of({10 * scale, 0}), 0})},
       {"renderers", array_of({struct_create({{"text", Value("(" + text + ")")},
                                              {"alignment", array_of({0, 1})},
                                              {"font", FONT_HEADER},
                                              {"scale", TOOLTIP_TEXT_SCALE * scale},
                                              {"color", 13887992},
                                              {"alpha", 0.5}})})}});
}

}  // namespace skirmada
