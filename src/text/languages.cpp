#include "src/text/languages.h"

#include "src/text/loctext.h"

namespace skirmada {

using namespace engine;

void init_qlory_languages() { LOCTEXT->current_language = 0; }

}  // namespace skirmada
