#pragma once
// Registers the client's objects that the start-up's table does not list one by one, in their
// fixed order (parents before children).

namespace skirmada {

void tandry_objects_register();

}  // namespace skirmada
