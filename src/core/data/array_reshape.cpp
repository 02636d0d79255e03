#include "src/core/data/array_reshape.h"

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/math.h"
#include "engine/core/struct.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/struct_write.h"

namespace skirmada {

using namespace engine;

namespace {

bool flag(const Value& v) { return v.is_undefined() ? false : static_cast<bool>(v); }

Value fill_struct(const Value& list, const Value& target) {
  if (static_cast<int64_t>(array_length_safe(list)) % 2 != 0) {
    show_error("Array must have an even number of entries to be converted to a struct.", true);
  }
  for (double i = 0; i < array_length_safe(list); i += 2) {
    struct_set_by_name(target, StrArg(array_get(list, i)).view(), array_get(list, i + 1));
  }
  return target;
}

}  // namespace

Value foreach (const Value& array, const Value& callback) {
  double n = array_length_safe(array);
  for (double i = 0; i < n; ++i) callback(array_get(array, i), Value(i), array);
  return undefined;
}

Value array_transform(const Value& array, const Value& callback) {
  Value out = array_create(0);
  double n = array_length_safe(array);
  for (double i = 0; i < n; ++i) array_push(out, callback(array_get(array, i), Value(i), array));
  return out;
}

Value array_move(const Value& array, const Value& index, const Value& offset, const Value& copy) {
  Value work = flag(copy) ? array_clone_shallow(array) : array;
  double length = array_length_safe(work);
  if (index >= Value(0) && index < Value(length)) {
    Value element = array_get(work, real(index));
    double target = engine::clamp(real(index + offset), 0, length - 1);
    array_delete(work, real(index), 1);
    array_insert(work, target, element);
  }
  return work;
}

Value array_swap(const Value& array, const Value& first, const Value& second, const Value& copy) {
  double length = array_length_safe(array);
  bool copying = flag(copy);
  if (first < Value(0) || first >= Value(length) || second < Value(0) || second >= Value(length)) {
    return copying ? array_clone_shallow(array) : array;
  }
  Value a = array_get(array, real(first));
  Value b = array_get(array, real(second));
  Value work = copying ? array_clone_shallow(array) : array;
  array_set(work, real(first), b);
  array_set(work, real(second), a);
  return work;
}

Value array_subdivide(const Value& array, const Value& size) {
  double chunk = size.is_numeric() ? size.number() : NaN;
  if (!(chunk >= 1) || engine::floor(chunk) != chunk) {
    show_error("array_subdivide needs a chunk size that is a positive whole number, got " +
                   engine::string(size),
               true);
  }
  double n = array_length_safe(array);
  Value out = array_create(engine::ceil(n / chunk), undefined);
  double k = 0;
  for (double start = 0; start < n; start += chunk) {
    double m = engine::min({chunk, n - start});
    Value part = array_create(m);
    array_copy(part, 0, array, start, m);
    array_set(out, k, part);
    k += 1;
  }
  return out;
}

Value array_flatten(const Value& array, const Value& unique) {
  Value out = array_create(0);
  for (double i = 0; i < array_length_safe(array); ++i) {
    Value e = array_get(array, i);
    if (e.is_array()) {
      array_merge(out, e);
    } else {
      array_push(out, e);
    }
  }
  if (flag(unique)) array_remove_duplicates(out);
  return out;
}

Value array_to_struct(const Value& list) { return fill_struct(list, struct_create()); }

Value array_to_struct(const Value& list, const Value& target) { return fill_struct(list, target); }

}  // namespace skirmada
