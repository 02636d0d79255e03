#pragma once
// The start-up registration table: every object, room and record type of the game is registered
// here, in one fixed order, before the first room, so that their indices never depend on which
// code happened to run first. A unit gives a register function (o_button_register, ...) and adds
// one line to the table; its accessor (o_button_object) then answers the registered object.
//
// main runs the table before the first room, and so does every test that uses the game's
// objects (after engine_reset, which forgets the rooms). Running it again registers nothing new:
// objects answer the object they already have, rooms that exist are kept.

namespace skirmada {

void registration_table_run();

}  // namespace skirmada
