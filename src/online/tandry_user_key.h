#pragma once
// The text that stands for a service user in file names.

#include <string>

#include "engine/core/value.h"

namespace skirmada {

// The id of the signed-in user; the empty text while nobody is signed in.
inline engine::Value TANDRY_CURRENT_USER = "";

// The user's id, or "guest" for the empty id. Without a user (undefined) the signed-in user
// TANDRY_CURRENT_USER is taken.
std::string tandry_user_key(const engine::Value& user = engine::undefined);

}  // namespace skirmada
