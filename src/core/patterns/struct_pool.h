#pragma once
// Pools of record structs: a pair of engine lists, the pool list of structs ready for reuse and
// the return list of structs handed back since the last resolve. The battle controller resolves
// every pair once per frame in its begin step, so a struct handed back becomes reusable only
// then, and within one frame every take yields a distinct struct. The most recently available
// struct is taken first. A reused struct is not reset: the taker sets every field it relies on.

#include <vector>

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// A struct of the constructor's type: the last of the pool list, or a new one (the constructor's
// defaults) when the pool list is empty. With a return list the struct is handed back at once:
// it stays valid until the next resolve.
engine::Value constructor_get_pooled(const engine::StructType& constructor,
                                     const engine::Value& pool_list,
                                     const engine::Value& return_list = engine::undefined);
template <class T>
engine::Value constructor_get_pooled(const engine::Value& pool_list,
                                     const engine::Value& return_list = engine::undefined) {
  return constructor_get_pooled(T::type_info(), pool_list, return_list);
}
// Hands a struct back; it becomes available at the next resolve. Handing back a struct that is
// already in the return list fails an assertion and changes nothing.
void struct_add_to_pool(const engine::Value& return_list, const engine::Value& record);
// Hands back every struct of records, first to last, as struct_add_to_pool one at a time would
// (the same assertion for a struct already handed back, including one earlier in records), with
// the return list searched once instead of once per struct.
void struct_add_all_to_pool(const engine::Value& return_list,
                            const std::vector<engine::Value>& records);
// Appends every struct of the return list, in order, to the pool list, then empties the return
// list. Nothing happens unless both are existing lists.
void constructor_pool_resolve(const engine::Value& pool_list, const engine::Value& return_list);

}  // namespace skirmada
