/*
 * Keeps the noted pairs in one shared list, which is emptied whenever noting is switched on, even
 * if already on, and survives switching off.
 */
#include "src/assets/fallback_notes.h"

namespace skirmada {

namespace {

std::vector<FallbackNote>& notes() {
  static std::vector<FallbackNote> all;  // main thread only
  return all;
}

}  // namespace

void fallback_noting_set(bool on) {
  if (on) notes().clear();
  FALLBACK_NOTING = on;
}

void fallback_note(FallbackKind kind, const engine::Value& first, const engine::Value& fallback) {
  if (FALLBACK_NOTING) notes().push_back({kind, first, fallback});
}

const std::vector<FallbackNote>& fallback_notes() { return notes(); }

}  // namespace skirmada
