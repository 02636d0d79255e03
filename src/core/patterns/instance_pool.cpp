/*
 * Moves instances through two lists per pool: a return puts them in to_pool, the resolve shifts
 * them to pooled, and a take removes them from the end of pooled. The waiting set gains an id at
 * the return, keeps it across the resolve and loses it at the take, which is how a second return
 * is noticed.
 */
#include "src/core/patterns/instance_pool.h"

#include "engine/core/ds.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "src/core/instances/instance_create.h"
#include "src/core/lists/ds_list.h"
#include "src/core/log/assertions.h"

namespace skirmada {

using namespace engine;

const StructType& InstancePool::type_info() {
  static const StructType t(
      "InstancePool", nullptr,
      {ENGINE_FIELD(InstancePool, id), ENGINE_FIELD(InstancePool, to_pool),
       ENGINE_FIELD(InstancePool, pooled), ENGINE_FIELD(InstancePool, object)},
      struct_factory<InstancePool>);
  return t;
}

InstancePool::InstancePool(const Value& name)
    : Struct(type_info()), id(name), to_pool(ds_list_create()), pooled(ds_list_create()) {
  if (!name.is_undefined()) struct_set(INSTANCE_POOLS, string(name), Value(this));
}

namespace {

// Names are matched as text, so 5 and "5" mean one pool; null tells the caller that no pool has
// that name yet.
InstancePool* find_pool(const Value& name) {
  return struct_cast<InstancePool>(struct_get(INSTANCE_POOLS, string(name)));
}

template <class F>
void for_each_pool(F&& f) {
  for (const std::string& name : struct_get_names_list(INSTANCE_POOLS)) {
    if (InstancePool* p = find_pool(name)) f(*p);
  }
}

}  // namespace

void instance_add_to_pool(const Value& instance, const Value& name, const Value& pool) {
  if (!static_cast<bool>(pool)) {
    instance_destroy(instance);
    return;
  }
  InstancePool* p = find_pool(name);
  if (!p) p = make_ref<InstancePool>(name).get();  // INSTANCE_POOLS holds it
  Instance* inst = instance_get(instance);
  if (inst) {
    const Value object = inst->object_index.value();
    if (p->object.is_undefined()) p->object = object;
    if (p->object != object) {
      assert(false, "Instance pool", name, "holds", object_get_name(p->object),
             "and cannot take an instance of", object_get_name(object));
    }
    // insert tests and records in one step: second is false when the id is already in the set.
    if (!p->waiting.insert(inst->id_number()).second) {
      assert(false, "Instance", string(instance), "was returned to the pool", name,
             "twice before it was taken.");
    }
  }
  ds_list_add(p->to_pool, instance);
  instance_deactivate_object(instance);
}

Value instance_get_from_pool(const Value& name) {
  InstancePool* p = find_pool(name);
  if (!p) return Value(noone);
  // An entry whose instance has gone meanwhile (a room change removes deactivated instances
  // too) is dropped rather than handed out.
  while (!ds_list_empty(p->pooled)) {
    // With 7, 8 and 9 in the list, last is 2, so 9 is taken and 7 and 8 stay.
    const double last = ds_list_size(p->pooled) - 1;
    const Value inst = ds_list_find_value(p->pooled, last);
    ds_list_delete(p->pooled, last);
    Instance* i = instance_get(inst);
    if (!i) continue;
    // Without this the instance's next return would fail the assertion in instance_add_to_pool.
    p->waiting.erase(i->id_number());
    instance_activate_object(inst);
    return inst;
  }
  return Value(noone);
}

Value instance_create_pooled(const Value& x, const Value& y, const Value& object,
                             const Value& name) {
  if (InstancePool* p = find_pool(name); p && !p->object.is_undefined() && p->object != object) {
    assert(false, "Instance pool", name, "holds", object_get_name(p->object),
           "and cannot give an instance of", object_get_name(object));
  }
  Value inst = instance_get_from_pool(name);
  if (inst == Value(noone)) inst = instance_create(x, y, object);
  Instance* i = instance_get(inst);
  if (!i) return undefined;
  // Set for a newly created instance too, so x and y win over a position its Create event chose.
  i->x = real(x);
  i->y = real(y);
  return i->id.value();
}

void instance_pools_resolve() {
  for_each_pool([](InstancePool& p) {
    // to_pool is emptied only after a merge that reports success; otherwise its entries wait for a
    // later resolve.
    if (ds_list_merge(p.pooled, p.to_pool)) ds_list_clear(p.to_pool);
  });
}

// The pool's object is left as it is, so a pool that has had a return still accepts only that
// object after the clear.
void instance_pools_clear() {
  for_each_pool([](InstancePool& p) {
    ds_list_clear(p.pooled);
    ds_list_clear(p.to_pool);
    p.waiting.clear();
  });
}

}  // namespace skirmada
