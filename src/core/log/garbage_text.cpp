#include "src/core/log/garbage_text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/compare.h"
#include "engine/core/random.h"
#include "src/core/text/generate_consonumeric_string.h"

namespace skirmada {

using namespace engine;

std::string generate_garbage_text(const Value& length) {
  double remaining = real(length);
  // An endless length would never finish.
  if (!std::isfinite(remaining)) return "";
  bool first = true;
  std::string text;
  while (remaining > 0) {
    const double word = std::min(remaining, irandom_range(1, 6));
    if (!first) {
      if (real_le(random(1), 0.15)) {
        text += choose({".", "?", "!"}).str();
        remaining -= 1;
      }
      text += ' ';
      remaining -= 1;
    }
    text += generate_consonumeric_string(word);
    remaining -= word;
    first = false;
  }
  return text;
}

}  // namespace skirmada
