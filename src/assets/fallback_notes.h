#pragma once
// A record of the fallbacks the game asks for: every lookup of a sprite, sound, text or font
// that names a stand-in for its first choice notes the pair here while noting is on. Noting is
// off unless a check turns it on (nothing is kept in play); a check turns it on before the
// start-up, lets the registries be built, and then asks of each pair whether its stand-in is an
// asset of its own: one that exists and is not the first choice again.

#include <string>
#include <vector>

#include "engine/core/value.h"

namespace skirmada {

enum class FallbackKind { Sprite, Sound, Text, Font };

struct FallbackNote {
  FallbackKind kind;
  // The first choice as asked for: a sprite or font name, a sound id or a list of them, a
  // text key.
  engine::Value first;
  // The stand-in as passed: a sprite asset (or -1, or undefined), a sound id or a list of them,
  // a text key, a font name.
  engine::Value fallback;
};

// Whether lookups note their pairs (false when the program starts).
inline bool FALLBACK_NOTING = false;

// Starts noting with an empty record, or stops noting (the record stays until the next start).
void fallback_noting_set(bool on);
// Notes the pair when noting is on.
void fallback_note(FallbackKind kind, const engine::Value& first, const engine::Value& fallback);
// The pairs noted since noting was last turned on, in the order they were asked for.
const std::vector<FallbackNote>& fallback_notes();

}  // namespace skirmada
