#include "src/zuvov/finance_zuvov.h"

namespace skirmada {

void finance_zuvov_perform_payout() {}

}  // namespace skirmada
