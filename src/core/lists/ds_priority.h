#pragma once
// Priority queues that keep one entry per value: setting or raising a value's priority changes
// its entry in place instead of adding a second one.

#include "engine/core/value.h"

namespace skirmada {

// Whether the queue holds the value.
bool ds_priority_exists(const engine::Value& priority, const engine::Value& value);

// Gives the value the priority amount, adding it when the queue lacks it.
void ds_priority_set(const engine::Value& priority, const engine::Value& value,
                     const engine::Value& amount);

// Raises the value's priority by amount; a value the queue lacks is added with priority amount,
// as though it had been 0.
void ds_priority_increment(const engine::Value& priority, const engine::Value& value,
                           const engine::Value& amount);

}  // namespace skirmada
