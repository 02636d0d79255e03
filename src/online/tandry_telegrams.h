#pragma once
// Newsletter subscriptions ("telegrams") of the signed-in account: the service's list is kept
// in the account's user record (`telegrams`) so that tandry_user_is_subscribed_to_telegram
// answers offline.

#include "engine/core/value.h"

namespace skirmada {

// Reads the signed-in account's subscriptions (an empty or undefined name) or subscribes it to
// the newsletter, through "/api/telegrams/subscribers/@me", and stores the list the service
// answers with in that account's record (master file saved), unless the account was signed out
// before the answer came. Cool-downs, RAM-only timestamps "telegram_" + name + user:
// 30 minutes for a read, 1 for a subscription, skipped when forced. The callback gets true for a
// status of 200 and false otherwise, at once when nothing is sent. The request id, or -1.
double tandry_telegram_send(const engine::Value& force = false,
                            const engine::Value& telegram = engine::undefined,
                            const engine::Value& callback = engine::undefined);

}  // namespace skirmada
