#pragma once
// Loading the translations file, the included data file "Localization/l10n.json":
//
//   { "translations": { "de-DE": { "<key>": "<text>", ... }, "fr-FR": { ... }, ... } }
//
// Each language of the language table whose region code names a member of "translations" gets
// that object as its map of texts and is enabled; every other language but English gets a new
// empty map and is disabled. After a good load English and Automatic are enabled (Automatic
// also without a member "xx-XX"); English never comes from the file ("en-US" is not read). A
// missing file, or one that is not JSON, is not an object or whose "translations" is missing or
// no object, leaves English the only enabled language, the maps untouched and the fonts as they
// were. A language member that is no object counts as missing (and is logged).

namespace skirmada {

// The file's name among the included files.
inline constexpr const char* LOCALIZATION_FILE = "Localization/l10n.json";

// False when the file is missing or unusable, true after a good load, which ends by making
// English current when the current language is not enabled and refreshing the font set.
bool loctext_load_languages();

}  // namespace skirmada
