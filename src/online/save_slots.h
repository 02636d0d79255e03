#pragma once
// The cloud-save bookkeeping of the profile: the storage item of its cloud save, the play time at
// the last upload, whether the saves screen and the cloud-saving prompt have been seen.

#include "engine/core/value.h"

namespace skirmada {

inline engine::Value CLOUD_SAVING_PROMPT_SHOWN = false;  // not kept in any save
inline engine::Value CLOUDSAVE_MINUTES_PLAYED_AT_LAST_UPLOAD = 0;
inline engine::Value CLOUDSAVE_TANDRY_ITEM_ID = "";  // "" when the profile has no cloud save
inline engine::Value SAVES_MANAGER_VIEWED = false;

// Starts a sync of the saves with the cloud when the player is signed in and online and the
// sync cool-down has run out; answers the syncer, or noone when there is none to start. This
// build signs no one in: every player is a guest, so nothing is synced.
inline engine::Value skd_cloud_sync_attempt(const engine::Value& /*force*/ = engine::undefined,
                                            const engine::Value& /*silent*/ = engine::undefined) {
  return engine::noone;
}

// Once per profile invites a guest who played a while to sign in for cloud saves. Nobody can
// sign in yet, so there is nothing to invite to.
inline void skd_cloud_check_show_prompt() {}

}  // namespace skirmada
