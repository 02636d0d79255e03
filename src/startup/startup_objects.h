#pragma once
// The objects of the game so far, registered in one fixed order (parents before children) before
// the first room is entered, until the start-up registration table lists them. The rooms that
// place them come with the asset tables, registered after the objects.

namespace skirmada {

void startup_objects_register();

}  // namespace skirmada
