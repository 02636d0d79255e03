/*
 * Records a toast at the end of the list after deleting records with the same text.
 */
#include "src/screens/skd_infostream.h"

#include "engine/core/struct.h"

namespace skirmada {

using namespace engine;

void skd_infostream_spawn(const Value& text, const Value& color, const Value&, const Value&) {
  // Backwards, so a deletion moves only entries already checked.
  for (int64_t i = static_cast<int64_t>(array_length(INFOSTREAM_MESSAGES)) - 1; i >= 0; --i) {
    if (INFOSTREAM_MESSAGES.at(i)["text"] == text) array_delete(INFOSTREAM_MESSAGES, i, 1);
  }
  array_push(
      INFOSTREAM_MESSAGES,
      struct_create({{"text", text}, {"color", color.is_undefined() ? Value(16777215) : color}}));
}

}  // namespace skirmada
