/*
 * Builds the definition of a column of text lines about the game and its build. The compile time
 * is turned into an engine date, written in the order used for the current language, and set into
 * lines that draw their look from two shared templates. The result is only a record; making a
 * frame of it is left to the caller.
 */
#include "src/ui/interface/tl_game_version_display.h"

#include <cstdlib>
#include <cstring>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/struct.h"
#include "src/core/text/numberstring.h"
#include "src/core/text/string_utils.h"
#include "src/graphics/color_functions.h"
#include "src/platform/platform_checks.h"
#include "src/startup/game_globals.h"
#include "src/startup/version.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"

namespace skirmada {

using namespace engine;

namespace {

// Pads to two digits: 7 becomes "07".
std::string padded(double n) { return numberstring_prefix_zeroes(n, 2); }
std::string plain(double n) { return string(Value(n)); }

// A line adds only its text; font, scale, alignment and colour come from the template.
Value line(const Value& template_, const std::string& text) {
  return struct_create(
      {{"template", template_}, {"renderers", struct_create({{"text", Value(text)}})}});
}

}  // namespace

double game_build_date() {
  // __DATE__ reads "Mmm dd yyyy", __TIME__ "hh:mm:ss".
  static const char* const kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
  // Both macros are fixed when this file is compiled, so the date moves only when the file is
  // compiled again.
  const char* d = __DATE__;
  const char* t = __TIME__;
  // The offset of the name in the list, divided by its three letters, gives the month: "Mar" is
  // found at 6, and 6 / 3 + 1 = 3.
  const double month =
      static_cast<double>((std::strstr(kMonths, std::string(d, 3).c_str()) - kMonths) / 3 + 1);
  // The standard pads a day below 10 with a space, which atoi skips, and atoi stops at the first
  // character that is no digit.
  const double day = std::atoi(d + 4), year = std::atoi(d + 7);
  return date_create_datetime(year, month, day, std::atoi(t), std::atoi(t + 3), std::atoi(t + 6));
}

std::string date_to_text(double date) {
  const double year = date_get_year(date), month = date_get_month(date), day = date_get_day(date);
  // Without loaded texts the language counts as 0, which falls to the default order of month, day,
  // year.
  const int language = static_cast<int>(LOCTEXT ? LOCTEXT->current_language.number() : 0);
  // The groups differ in padding as well as order. Day 5 of month 3 begins "05/03/" for 2 and 7,
  // "5.3." for 1, "5.03." for 12 and "3/5/" by default.
  switch (language) {
    case 2:
    case 7:
      return padded(day) + "/" + padded(month) + "/" + plain(year);
    case 1:
      return plain(day) + "." + plain(month) + "." + plain(year);
    case 3:
    case 4:
    case 5:
      return plain(day) + "/" + plain(month) + "/" + plain(year);
    case 12:
      return plain(day) + "." + padded(month) + "." + plain(year);
    case 6:
    case 13:
      return padded(day) + "." + padded(month) + "." + plain(year);
    case 8:
    case 9:
    case 11:
      return plain(year) + "/" + plain(month) + "/" + plain(day);
    case 10:
      return plain(year) + ". " + plain(month) + ". " + plain(day) + ".";
    default:
      return plain(month) + "/" + plain(day) + "/" + plain(year);
  }
}

Value qlp_tl_game_version_display(const Value& title, const Value& alignment_arg,
                                  const Value& color_arg, const Value& scale_arg) {
  const Value alignment = alignment_arg.is_undefined() ? array_of({0, 0}) : alignment_arg;
  const Value color = color_arg.is_undefined() ? Value(16777215) : color_arg;
  const Value scale = scale_arg.is_undefined()
                          ? Value(font_get_scale_for_pt(on_small_screen() ? 26 : 24, FONT_REGULAR))
                          : scale_arg;
  const Value line_template = struct_create({{"size", array_of({-1, -1})},
                                             {"renderers", struct_create({{"font", FONT_HEADER},
                                                                          {"scale", scale},
                                                                          {"alignment", alignment},
                                                                          {"color", color}})}});
  // Built on the line template, it replaces only scale and colour: a scale of 10 becomes 8, while
  // font and alignment are kept.
  const Value detail_template =
      struct_create({{"template", line_template},
                     {"renderers", struct_create({{"scale", scale.number() * 0.8},
                                                  {"color", color_change(color.number(), 0.7)}})}});
  const double built = game_build_date();
  const Value cells = array_of({
      line(line_template, "©" + plain(date_get_year(built)) + " Qlory"),
      line(line_template, "Audio by the Qlory sound team"),
      line(line_template, to_sentence(title, "v" + string(BUILD_VERSION))),
      line(line_template, "Publish v" + game_get_build_version()),
      line(detail_template, "Runtime: " + string(ql_runtime_version)),
      line(detail_template, "Build Date: " + date_to_text(built)),
      line(detail_template, "Optimized: Yes"),
  });
  // The origin follows the alignment at half its value, so 0, 1 and 2 become 0, 0.5 and 1, and the
  // block is anchored on the side its text is aligned to.
  return struct_create(
      {{"id", "game_version_display"},
       {"size", array_of({-1, -1})},
       {"origin", array_of({alignment[0].number() * 0.5, alignment[1].number() * 0.5})},
       {"cells_type", "column"},
       {"cells_alignment", alignment},
       {"cells", cells}});
}

}  // namespace skirmada
