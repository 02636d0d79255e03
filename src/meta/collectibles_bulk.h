#pragma once
// Developer shortcuts over every collectible at once. None of them writes a file.

namespace skirmada {

// Every tier's record emptied, the count caches invalidated, COLLECTIBLES on the current tier's.
void collectibles_reset_all();
// Every collectible discovered, by the ordinary discovery.
void collectibles_discover_all();
// Every collectible given its silver and then its gold star, by the ordinary operations.
void collectibles_master_all();

}  // namespace skirmada
