#pragma once
// o_steam_controller: the one persistent instance that owns Steam's life in the desktop build.
// It starts Steam and Steam Input, pumps Steam once a frame while Steam is up, notices a Steam
// Deck being docked or undocked (and redoes the display setup), fetches the session ticket that
// the service sign-in needs, and at game end marks the exit on Steam's timeline and shuts Steam
// down. Every Steam call goes through the Steam layer.
//
// Session ticket: none (query_complete true, no token, handle 0, buffer -1), then requested
// (steam_query_session_token: query_complete false, the buffer Steam returned), then ready
// (a "ticket_response" with a handle above 0: the handle and the buffer's bytes as lower-case
// hexadecimal text) or back to none (any other handle: "Steam ticket retrieval failed.").

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_steam_controller : public engine::Instance {
 public:
  // Steam's handle of the current session ticket; 0: no live ticket.
  engine::Value auth_ticket_handle = 0;
  // The buffer Steam fills with the ticket's bytes, owned by the controller; -1: none.
  engine::Value auth_ticket_buffer = -1;
  // The ticket's bytes as lower-case hexadecimal text; empty: no ticket.
  engine::Value auth_ticket_token = "";
  // False from a ticket request until its answer has been handled.
  engine::Value query_complete = true;
  // The Steam Deck's docked state as last seen (battery power 255: on mains power).
  engine::Value docked = false;
  // Methods bound to the instance (see below); binary_to_hex takes a buffer and gives its bytes
  // as hexadecimal text, two lower-case digits a byte, the high digit first, leaving the read
  // position at the end ("" for an empty buffer, or one that does not exist).
  engine::Value reset_query_session;
  engine::Value steam_query_session_token;
  engine::Value binary_to_hex;

  void on_create() override;
  void on_step() override;
  void on_async_steam() override;
  void on_game_end() override;

  // What the bound methods run. Drops the current ticket (the token, a live handle, which is
  // cancelled at Steam with "Invalidating old Steam session ticket.", and its buffer), leaving
  // query_complete alone.
  void _reset_query_session();
  // Resets, then asks Steam for a new ticket; the answer comes as a "ticket_response".
  void _steam_query_session_token();
};

engine::Value o_steam_controller_register();
engine::Value o_steam_controller_object();

}  // namespace skirmada
