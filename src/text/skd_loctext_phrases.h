#pragma once
// Language-aware phrases of the current language (LOCTEXT.current_language): amounts of cash,
// the plural form a count needs, and the ranch sidebar's stat-boost lines.

#include <string>

#include "engine/core/value.h"

namespace skirmada {

// The amount as a whole number with the language's thousands separators and "$": "n $" in
// French and Russian, "n$" in German and Simplified Chinese, "$n" in every other language
// (1234.6 gives $1,235, -5 gives $-5).
std::string cash_to_text(const engine::Value& amount);

// The suffix of the key of a count-dependent text: "" (the base key), "_plural", "_few" or
// "_many", by the language's plural rule. Remainders keep the count's sign (-1 by 10 is -1);
// comparisons of the count itself with 0, 1, 2 and 1,000,000 allow the engine's tolerance.
//   Chinese (Simplified), Japanese, Korean: "_plural" always.
//   Spanish (Latin America): 1 ""; a whole number of at least 1,000,000 "_many"; else
//     "_plural".
//   French, Portuguese: from 0 to below 2 ""; a whole number of at least 1,000,000 "_many";
//     else "_plural".
//   Russian: not whole "_plural"; n % 10 = 1 and n % 100 != 11 ""; n % 10 in 2..4 and n % 100
//     not in 12..14 "_few"; n % 10 = 0 or in 5..9, or n % 100 in 11..14 "_many"; else
//     "_plural".
//   Every other language (Chinese (Traditional) among them): 1 ""; else "_plural".
std::string plural_get_suffix(const engine::Value& count);

// "+{percent} {stat_name}" ("ranch_sidebar_single_stat") with the amount as a whole percent
// and the stat's name: "toughness", 0.1 gives +10% Toughness.
std::string skd_loctext_single_stat_boost(const engine::Value& stat_id,
                                          const engine::Value& amount);
// The two-stat line: "ranch_sidebar_double_stat_same" when the amounts are equal (within the
// engine's tolerance), else "ranch_sidebar_double_stat", filled with percent, stat_name,
// percent_secondary and secondary_stat_name.
std::string skd_loctext_double_stat_boost(const engine::Value& stat_id, const engine::Value& amount,
                                          const engine::Value& secondary_stat_id,
                                          const engine::Value& secondary_amount);

}  // namespace skirmada
