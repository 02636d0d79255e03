#pragma once
// Filling the game's text templates: descriptions whose brace tokens name values known only
// when the text is shown.
//
// A token runs from a "{" to the first "}" after it (so it may hold a "{"); its content splits
// at "|" into kind, argument and format (empty parts kept, further parts ignored):
//   {dudename|<type>}              the dude type's name for a count of 1
//   {dudename_plural|<type>}       its plural name
//   {dudetag|<family>}             the family's name
//   {dudetag_ext_plural|<family>}  the text of the family's name_extended_plural key
//   {dudetag_ext_singular|<family>} the text of its name_extended_singular key
//   {statname|<stat>}              the combat stat's name
//   {variables|<name>[|<format>]}  the named value of the variables struct (a method is called
//                                  and its result used): format "percent" as a percentage with at
//                                  most two decimals, "cash" as cash, anything else as a number
//                                  with at most one decimal; a missing, undefined or null value
//                                  is 0. With highlight the text is wrapped in "[c:v]" ... "[/c]".
// Any other kind, a "variables" token without a variables struct, a type, family or stat that
// is not registered, and a variable that is no number give "UNKNOWN". A "{" without a "}" after
// it ends the scan and stays as written, with the rest of the text. Every token is replaced
// where it first occurs, in the order found, so a token written twice fills both places. Last,
// "[c:v]" and "[c:g]" become the colour tags of values and glossary keywords.

#include <string>

#include "engine/core/value.h"

namespace skirmada {

std::string skd_loctext_fill(engine::StrArg key, const engine::Value& variables = engine::undefined,
                             bool highlight = false);

// The position (from 1) of the first occurrence of substring in text that begins after
// after_position characters, 0 when there is none: string_pos_next("A", "A234567A9", 2) is 8.
double string_pos_next(engine::StrArg substring, engine::StrArg text, double after_position);

}  // namespace skirmada
