#pragma once
// The game's registration of its texts: each text is filed under the current section (the text
// table's default sort key) as section + "/" + key, with a note for translators, no tags and no
// character limit.

#include "engine/core/value.h"

namespace skirmada {

// Registers the key with its English text and note (undefined: none) under the sort key
// LOCTEXT.sort_key_default + "/" + key, replacing an earlier registration. An empty text
// registers nothing and leaves an earlier registration as it was.
void skd_loctext_setup(engine::StrArg key, engine::StrArg text,
                       const engine::Value& description = engine::undefined);

}  // namespace skirmada
