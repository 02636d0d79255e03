#include "src/combat/stats.h"

#include "src/text/loctext.h"

namespace skirmada {

using namespace engine;

Value stat_get(StrArg stat_id) { return struct_get(STATS, stat_id.view()); }

std::string stat_get_name(StrArg stat_id) {
  return loctext(string(struct_get(stat_get(stat_id.view()), "name")));
}

}  // namespace skirmada
