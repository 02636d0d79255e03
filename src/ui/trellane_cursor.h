#pragma once
// TrellaneCursor: the UI framework's pointer, one per input channel in the registry's cursors
// (the index being the cursor's player id).
//
// So far a cursor follows its player's mouse in GUI pixels and the hover: each update finds the
// interactive frame under it and tells the frames when it begins and ends hovering them. Presses,
// holds, releases, touch points and drag and drop come with the cursor subsystem.
//
// A cursor refers to frames without owning them; a frame that is no longer registered gets no
// hover handler.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class TrellaneCursor : public engine::Struct {
 public:
  engine::Value player_id;         // the input channel whose mouse feeds the cursor
  engine::Value state = 0;         // press-cycle code: 0 none (nothing else yet)
  engine::Value trellane;          // the frame under the cursor, or undefined
  engine::Value trellane_id = "";  // its id; "" when there is none
  engine::Value x = 0.0, y = 0.0;  // GUI pixels

  static const engine::StructType& type_info();
  // The player id is the number of cursors in the registry at construction.
  TrellaneCursor();

  engine::Value self() { return engine::Value(this); }

  // The per-frame update: position, then the hover.
  void update();
  // Ends the cursor's press state and its hover; called before the cursor is dropped.
  void cleanup();
  // Outlines the edge box of the hovered frame in green.
  void _highlight_hovering();

 private:
  void _hover_unset();
};

}  // namespace skirmada
