#pragma once
// Numbers as the player reads them: thousands separators, fixed decimals, percentages, short
// forms of large numbers and zero-filled digits. The separators and the percent form follow the
// text table's current language (LOCTEXT.current_language), read afresh on every call:
//
//   language                  thousands        decimal  percent
//   0 English                 ","              "."      50%
//   1 German                  "."              ","      50 %   (no-break space)
//   2 French                  no-break space   ","      50 %
//   3 Italian                 "."              ","      50%
//   4 Spanish (Latin America) ","              "."      50 %
//   5 Spanish (Spain)         "."              ","      50 %
//   6 Russian                 no-break space   ","      50 %
//   7 Portuguese              "."              ","      50%
//   8, 11 Chinese             none             "."      50%
//   9 Japanese, 10 Korean     ","              "."      50%
//   12 Polish                 no-break space   ","      50%
//   13 Turkish                "."              ","      %50, -%25
//   any other id              ","              ","      50%
//
// The no-break space is U+00A0. Numbers are written as the engine's string writes them (a whole
// number without a point, others with two decimals) and rounded with the engine's round (an
// exact half to the even neighbour).

#include <string>

#include "engine/core/value.h"

namespace skirmada {

// The no-break space, U+00A0, in UTF-8.
inline constexpr const char* NO_BREAK_SPACE = "\xC2\xA0";

// The value's text, padded in front with "0" to at least min_length characters (default 3).
std::string numberstring_prefix_zeroes(const engine::Value& value,
                                       const engine::Value& min_length = engine::undefined);
// The value with thousands separators; a non-whole value keeps the two decimals of the engine's
// text form. "" for a value that is not a number.
std::string numberstring_add_commas(const engine::Value& value);
// The value rounded to `decimals` decimals (0 or more), with separators. With trim, trailing
// zeros and then a bare decimal separator are removed.
std::string numberstring_with_decimal_precision(const engine::Value& value,
                                                const engine::Value& decimals,
                                                const engine::Value& trim = engine::undefined);
// The fraction (1 for 100 percent) as a percentage in the current language's percent form. With
// decimals of 0 or more (and trim) as numberstring_with_decimal_precision; with the default -1
// a whole percentage shows no decimals and any other two. A text is read with string_to_number;
// an unreadable text or any other value that is not a number counts as 0.
std::string numberstring_as_percent(const engine::Value& fraction,
                                    const engine::Value& decimals = engine::undefined,
                                    const engine::Value& trim = engine::undefined);
// The short form of a large number: "1.2 Mil" / "1.2M" above a million, "2.5 Bil" / "2.5B" above
// a billion, whole thousands with "k" from 10,000 on, and with short_suffix "1.5k" from 1000 on;
// otherwise the value with separators.
std::string numberstring_truncated(const engine::Value& value,
                                   const engine::Value& short_suffix = engine::undefined);
// The value with exactly six decimals, in the current language's separators.
std::string numberstring_for_web(const engine::Value& value);
// The current language's separators.
std::string numberstring_get_comma_character();
std::string numberstring_get_decimal_character();

}  // namespace skirmada
