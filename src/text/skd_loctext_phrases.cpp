/*
 * Builds small pieces of text whose form depends on the language or on the values shown: cash
 * amounts, plural suffixes and the stat boost lines. Cash and plurals branch on the current
 * language's id, read anew at each call, and fall to a default form for an id they do not list.
 * The boost lines leave word order to the templates, passing them finished percentages and stat
 * names by field name.
 */
#include "src/text/skd_loctext_phrases.h"

#include <cmath>

#include "engine/core/struct.h"
#include "src/combat/stats.h"
#include "src/core/text/numberstring.h"
#include "src/text/loctext.h"

namespace skirmada {

using namespace engine;

namespace {

bool whole(double n) { return n == std::floor(n); }
bool between(double n, double lo, double hi) { return n >= lo && n <= hi; }

// The current language's id, -1 for a value that is no id.
int current_language_id() {
  const double l = real(LOCTEXT->current_language);
  // Fractions and values outside the table, such as 2.5 or LANGUAGE_COUNT itself, give -1, which
  // matches no listed language in the functions below.
  return whole(l) && l >= 0 && l < LANGUAGE_COUNT ? static_cast<int>(l) : -1;
}

std::string percent_text(const Value& amount) { return numberstring_as_percent(amount, 0, true); }

}  // namespace

std::string cash_to_text(const Value& amount) {
  const std::string number = numberstring_with_decimal_precision(amount, 0, true);
  const int language = current_language_id();
  // For a number text of "5", languages 2 and 6 give "5 $", 1 and 8 give "5$", and the rest give
  // "$5".
  if (language == 2 || language == 6) return number + " $";
  if (language == 1 || language == 8) return number + "$";
  return "$" + number;
}

// Returns an empty suffix for the singular form. Languages 8, 9 and 10 use "_plural" for every
// count, 1 included.
std::string plural_get_suffix(const Value& count) {
  const Value c = count;  // compared with the engine's tolerance
  const double n = real(count);
  const bool million = whole(n) && c >= Value(1000000);
  switch (current_language_id()) {
    case 8:
    case 9:
    case 10:
      return "_plural";
    case 4:
      if (c == Value(1)) return "";
      return million ? "_many" : "_plural";
    case 2:
    case 7:
      // The singular covers the range from 0 up to but not including 2, so 0, 1 and 1.5 all get no
      // suffix.
      if (c >= Value(0) && c < Value(2)) return "";
      return million ? "_many" : "_plural";
    case 6: {
      // Fractions are sorted out first, as the rules below look at the last digits of a whole
      // number: 1.5 gives "_plural".
      if (!whole(n)) return "_plural";
      const double m10 = std::fmod(n, 10), m100 = std::fmod(n, 100);
      // The last two digits take out the exceptions: 21 gives "", 22 gives "_few", while 11 and 12
      // pass both tests by and give "_many", as do 5 and 20.
      if (m10 == 1 && m100 != 11) return "";
      if (between(m10, 2, 4) && !between(m100, 12, 14)) return "_few";
      if (m10 == 0 || between(m10, 5, 9) || between(m100, 11, 14)) return "_many";
      return "_plural";
    }
    default:
      return c == Value(1) ? "" : "_plural";
  }
}

// The percentage and the stat's name are finished texts by the time they reach the template, so
// the template only places them.
std::string skd_loctext_single_stat_boost(const Value& stat_id, const Value& amount) {
  return loctext_fill("ranch_sidebar_single_stat",
                      struct_create({{"percent", Value(percent_text(amount))},
                                     {"stat_name", Value(stat_get_name(string(stat_id)))}}));
}

std::string skd_loctext_double_stat_boost(const Value& stat_id, const Value& amount,
                                          const Value& secondary_stat_id,
                                          const Value& secondary_amount) {
  // The raw amounts are compared, not their percentage texts, so two amounts that differ but round
  // to the same percentage still use the template with two amounts.
  const char* key =
      amount == secondary_amount ? "ranch_sidebar_double_stat_same" : "ranch_sidebar_double_stat";
  const Value percent(percent_text(amount));
  const Value stat_name(stat_get_name(string(stat_id)));
  const Value percent_secondary(percent_text(secondary_amount));
  const Value secondary_stat_name(stat_get_name(string(secondary_stat_id)));
  // Both templates receive all four fields, whichever key was chosen.
  return loctext_fill(key, struct_create({{"percent", percent},
                                          {"stat_name", stat_name},
                                          {"percent_secondary", percent_secondary},
                                          {"secondary_stat_name", secondary_stat_name}}));
}

}  // namespace skirmada
