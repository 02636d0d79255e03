/*
 * Reads, writes and removes values in nested structs and arrays by following a list of keys. The
 * reader and the writer recurse one key per level: they take the key at the current position,
 * check that its kind fits the container, and go on with the value found there. The writer stores
 * each level's result into its container on the way back, which links newly made containers to
 * their parents. Removal finds the parent with the reader and deletes the last key from it.
 */
#include "src/core/data/paths.h"

#include <cmath>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/strings.h"
#include "engine/core/struct.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/comparisons.h"
#include "src/core/data/struct_write.h"
#include "src/core/log/assertions.h"
#include "src/core/log/echo.h"

namespace skirmada {

using namespace engine;

namespace {

bool flag(const Value& v) { return v.is_undefined() ? false : static_cast<bool>(v); }

bool is_key(const Value& key) { return key.is_numeric() || key.is_string(); }

// A missing container fits neither kind of key, so both walkers deal with undefined before they
// report an incompatible one.
bool compatible(const Value& container, const Value& key) {
  return (key.is_numeric() && container.is_array()) || (key.is_string() && is_struct(container));
}

Value read_key(const Value& container, const Value& key) {
  // No default is passed, so an absent element reads as undefined, and so does a struct field that
  // holds the null pointer.
  return key.is_numeric() ? array_get_safe(container, key) : struct_get_safe(container, key);
}

Value write_key(const Value& container, const Value& key, const Value& value) {
  return key.is_numeric() ? array_set_safe(container, key, value)
                          : struct_set_safe(container, key, value);
}

[[noreturn]] void incompatible(const Value& path, double position, const Value& container) {
  show_error(array_join(array_of({"Found incompatible data structure for key in path", path,
                                  "at path position", position, container})),
             true);
  throw_value(Value("unreachable"));  // show_error with abort set always raises
}

}  // namespace

Value array_get_safe(const Value& array, const Value& index, const Value& fallback) {
  if (!array.is_array()) return fallback;
  if (!index.is_numeric() || is_nan(index.number())) return fallback;
  // The tests are the engine's comparisons, within 0.00001: an index a hair below 0 reads the
  // first element and one a hair below the length reads nothing. A negative index counts from
  // the end; the fraction is dropped toward zero.
  const Value length = array_length_safe(array);
  Value i = index;
  // With length 3, an index of 2.999995 counts as equal to 3 and gives the default, while 2.5 goes
  // on and reads element 2.
  if (i >= length) return fallback;
  if (i < Value(0)) {
    // With 3 elements, -1 becomes 2 and -3 becomes 0, while -4 becomes -1 and gives the default.
    i = Value(i.number() + length.number());
    if (i < Value(0)) return fallback;
  }
  // What passed lies above -0.00001 and more than 0.00001 below the length.
  const double at = std::trunc(i.number());
  return array.array_obj()->items[at <= 0 ? 0 : static_cast<size_t>(at)];
}

Value struct_get_safe(const Value& s, const Value& key, const Value& fallback) {
  if (!is_struct(s)) return fallback;
  if (!key.is_string()) return fallback;
  Value v = variable_struct_get(s, key.string_obj()->text);
  if (v.is_undefined() || v == pointer_null) return fallback;
  return v;
}

Value array_pad(const Value& array, const Value& length, const Value& fill) {
  double old_length = array_length(array);
  double target = real(length);
  // The negated test also catches a target that is NaN: the comparison is false, and the array
  // comes back unchanged.
  if (!(old_length < target)) return array;
  array_resize(array, target);
  // Growing has already put 0 in the new slots, so a zero fill needs no second pass.
  if (is_equal(fill, 0)) return array;
  double new_length = array_length(array);
  for (double i = old_length; i < new_length; ++i) array_set(array, i, fill);
  return array;
}

Value array_set_safe(const Value& array, const Value& index, const Value& value,
                     const Value& fill) {
  assert(array.is_array() || array.is_undefined(), "Cannot set values in non-arrays!");
  assert(index >= Value(0), "Cannot set values at an index below 0!");
  Value target = array.is_undefined() ? array_create(0) : array;
  // The fraction goes toward zero: an index a hair below 0 passed the test above and is 0.
  double i = std::trunc(real(index));
  if (i <= 0) i = 0;
  // Padding to i + 1 makes the slot exist before the write: index 5 on an array of 2 grows it to
  // 6, and slots 2 to 4 keep the fill.
  array_pad(target, i + 1, fill);
  array_set(target, i, value);
  return target;
}

Value struct_set_safe(const Value& s, const Value& key, const Value& value,
                      const Value& only_if_undefined) {
  assert(is_struct(s) || s.is_undefined(), "Cannot set fields on non-structs!");
  Value target = s.is_undefined() ? struct_create() : s;
  StrArg name(key);
  // The raw field is tested here, so one that holds the null pointer counts as set and stays,
  // although struct_get_safe would report it as missing.
  if (flag(only_if_undefined) && !variable_struct_get(target, name).is_undefined()) return target;
  struct_set_by_name(target, name.view(), value);
  return target;
}

Value string_to_path_array(const Value& path) {
  if (path.is_array()) return path;
  Value parts = string_split(StrArg(path), "/");
  auto& items = parts.array_obj()->items;
  // Going backwards keeps the indices still to be visited valid when an empty part is deleted.
  for (size_t i = items.size(); i-- > 0;) {
    const std::string& piece = items[i].string_obj()->text;
    // Emptiness is tested first because an empty piece equals its own digits and would otherwise
    // go to the number conversion.
    if (piece.empty()) {
      array_delete(parts, static_cast<double>(i), 1);
    } else if (string_digits(piece) == piece) {
      items[i] = Value(real(items[i]));
    }
  }
  return parts;
}

Value path_array_extend(const Value& path, Args parts) {
  double length = array_length(path);
  // The parts go into a new array, so one base path can be extended in several ways without
  // changing.
  Value out = array_create(length + static_cast<double>(parts.size()));
  array_copy(out, 0, path, 0, length);
  for (size_t k = 0; k < parts.size(); ++k)
    array_set(out, length + static_cast<double>(k), parts[k]);
  return out;
}

Value path_array_get_prior(const Value& path, const Value& count) {
  Value n = count.is_undefined() ? Value(1) : count;
  if (array_empty(path) || Value(array_length_safe(path)) <= n) return array_create(0);
  Value copy = variable_clone(path);
  double length = array_length_safe(copy);
  // With 3 parts and a count of 2, deletion starts at index 1 and leaves the first part.
  array_delete(copy, length - real(n), real(n));
  return copy;
}

Value assert_throws(const Value& fn, const Value& message) {
  Value text = message.is_undefined() ? Value("Function did not throw an error") : message;
  try {
    method_call(fn, Args());
  } catch (const EngineThrow& e) {
    return e.value();
  } catch (const std::exception& e) {
    return Value(e.what());
  }
  // This stands outside the try block, so the failed assertion reaches the caller instead of being
  // caught and returned as if fn had raised it.
  assert(false, text);
  return undefined;
}

Value get_path_value(const Value& container, const Value& path, const Value& fallback,
                     const Value& error, const Value& position) {
  double pos = position.is_undefined() ? 0 : real(position);
  Value p = path;
  // Only the outermost call converts the path; deeper calls receive the finished array.
  if (pos == 0) {
    if (path.is_string()) {
      p = string_to_path_array(path);
    } else if (path.is_numeric()) {
      p = array_of({path});
    }
  }
  bool raise = flag(error);
  // This comes before the test for an empty path, so with the error flag set an undefined
  // container is fatal even when the path has no parts.
  if (container.is_undefined()) {
    if (!raise) return fallback;
    echo("Error at path", p, "position", pos);
    show_error("Missing expected data structure", true);
  }
  // An empty path names no place in a container that is there: it reads the default.
  if (p.is_array() && array_length_safe(p) <= pos) return fallback;
  // A path that is no text, number or array passes the length test above and gives an undefined
  // key here, which is_key then refuses.
  Value key = array_get_safe(p, pos);
  if (!is_key(key)) {
    if (!raise) return fallback;
    echo("Error at path", p, "position", pos);
    show_error("Invalid subpath type: must be string or number", true);
  }
  if (!compatible(container, key)) {
    if (!raise) return fallback;
    incompatible(p, pos, container);
  }
  Value value = read_key(container, key);
  // Before the last key, an undefined value is not settled here: it goes into the next call as a
  // missing container, where the default or the error is chosen.
  if (pos == array_length_safe(p) - 1) return value.is_undefined() ? fallback : value;
  return get_path_value(value, p, fallback, error, pos + 1);
}

Value set_path_value(const Value& container, const Value& path, const Value& value,
                     const Value& strict, const Value& only_if_undefined, const Value& position) {
  double pos = position.is_undefined() ? 0 : real(position);
  assert(path.is_array(), "Path must be an array of parts, got", path);
  assert(!array_empty(path), "Cannot set a value at an empty path");
  Value key = array_get_safe(path, pos);
  assert(is_key(key), "Invalid subpath type: must be string or number");
  // Reading takes -1 as the last element, but writing refuses it at each level, including those
  // the path only passes through.
  assert(!key.is_numeric() || key >= Value(0), "Cannot set values at an index below 0!");
  Value target = container;
  if (flag(strict)) {
    assert(!container.is_undefined() && compatible(container, key),
           "Missing expected data structure");
  } else if (container.is_undefined()) {
    // Nothing refers to the new container yet; the level above stores it once this call has
    // returned.
    target = key.is_numeric() ? array_create(0) : struct_create();
  } else if (!compatible(container, key)) {
    // Replacing it would lose whatever stands there.
    incompatible(path, pos, container);
  }
  // A struct field holding the null pointer reads as undefined here, so it is overwritten even
  // with only_if_undefined set, and gives way to a new container when the path goes deeper.
  Value current = read_key(target, key);
  if (pos == array_length_safe(path) - 1) {
    if (flag(only_if_undefined) && !current.is_undefined()) return target;
    write_key(target, key, value);
    return target;
  }
  // For the path ["a", 2] on an empty struct, the inner call makes an array, pads it to 3 slots
  // and writes slot 2; this level then stores that array as field "a".
  Value inner = set_path_value(current, path, value, strict, only_if_undefined, pos + 1);
  write_key(target, key, inner);
  return target;
}

bool remove_path_value(const Value& container, const Value& path) {
  if (!is_struct(container) && !container.is_array()) return false;
  Value p = to_array(path);
  if (array_empty(p)) return false;
  // The last part is cut from a clone because p must stay whole: its last part is the key to
  // delete.
  Value parent_path = variable_clone(p);
  array_delete(parent_path, array_length_safe(parent_path) - 1, 1);
  try {
    Value parent = array_empty(parent_path) ? container : get_path_value(container, parent_path);
    if (parent.is_undefined()) return false;
    Value key = array_last(p);
    // A final -1 gives false instead of deleting the last element, although a -1 earlier in the
    // path is still read from the end.
    if (parent.is_array() && key.is_numeric() && key >= Value(0) &&
        key < Value(array_length_safe(parent))) {
      array_delete(parent, real(key), 1);
      return true;
    }
    if (is_struct(parent) && key.is_string()) {
      struct_remove(parent, key.string_obj()->text);
      return true;
    }
  } catch (const EngineThrow&) {
    return false;
  } catch (const std::exception&) {
    return false;
  }
  return false;
}

}  // namespace skirmada
