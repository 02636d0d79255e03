#include "src/audio/sonavel/sonavel_play.h"

#include "engine/audio/audio.h"
#include "src/core/log/assertions.h"

namespace skirmada {

using namespace engine;

Value sonavel_play(const Value& sound_id, const Value&, const Value&, const Value&, const Value&,
                   const Value&, const Value&, const Value&, const Value&) {
  Value id = sound_id;
  if (id.is_ref() && id.ref_type() == RefType::Sound) id = Value(audio_get_name(id));
  assert(id.is_string(), "Sonavel sound IDs must be strings.");
  // No sound is registered under any id yet.
  return Value();
}

}  // namespace skirmada
