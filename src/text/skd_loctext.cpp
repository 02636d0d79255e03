/*
 * Files a text under the current section by building its sort key and passing everything on to
 * loctext_setup.
 */
#include "src/text/skd_loctext.h"

#include <string>

#include "src/text/loctext.h"

namespace skirmada {

using namespace engine;

void skd_loctext_setup(StrArg key, StrArg text, const Value& description) {
  if (text.view().empty()) return;
  // With the section "shop", the key "buy" is filed under "shop/buy".
  const std::string sort_key = string(LOCTEXT->sort_key_default) + "/" + std::string(key.view());
  loctext_setup(key.view(), text.view(), Value(sort_key), description);
}

}  // namespace skirmada
