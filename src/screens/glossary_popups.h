#pragma once
// The glossary popups: a panel of glossary terms over the popup tooltip stack, each term shown
// collapsed or expanded, from which the player walks from term to related term. The terms
// themselves, their names, icons, descriptions and related ids, come from the glossary.

#include "engine/core/value.h"

namespace skirmada {

// Every factory takes a scale (undefined: 1) that multiplies its lengths and the tooltip text
// scale of its texts, and reads the dark and large interface modes as it builds.
//
// The popup panel: the "glossary_title" header over a body of one frame per term, in list order
// (duplicates and unknown ids kept). More than three terms are all collapsed, else all
// expanded. Undefined for a list that is undefined, not an array or empty.
engine::Value glossary_terms_frame(const engine::Value& terms,
                                   const engine::Value& scale = engine::undefined);
// "Glossary Term Collapsed": the term's icon (when it has one) and name on a highlighting
// border; a click opens the term alone, expanded, in a popup above.
engine::Value glossary_term_frame_collapsed(const engine::Value& term_id,
                                            const engine::Value& scale = engine::undefined);
// "Glossary Term": icon, name and the coloured description. Only a term with related terms is
// interactive and bordered; a click opens the popup of those terms. Echoes the related terms.
engine::Value glossary_term_frame(const engine::Value& term_id,
                                  const engine::Value& scale = engine::undefined);
// Opens the popup, at ZOOMED_TOOLTIP_SCALE, of the glossary terms of the thing id (a dude type,
// relic, trinket, consumable, combat stat, arena modifier, trait or glossary term); nothing
// when it has none.
void glossary_popup_spawn(const engine::Value& thing_id);
// The same popup of the term ids in the array; nothing when it is empty.
void glossary_popup_spawn_terms(const engine::Value& terms);

}  // namespace skirmada
