#pragma once
// Ordering arrays of structs in place by one field or by a value found along a path.
//
// Sort values are read from each struct (text lower-cased), optionally cached per identity (the
// value of a discriminator field), and ordered: missing values (undefined or null) first, then
// numbers by value, then text byte by byte, then every other kind; descending reverses the whole
// order. The sort is stable: structs whose sort values are equal keep their order.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class CustomSorter : public engine::Struct {
 public:
  engine::Value num_elements;
  engine::Value iterations;
  engine::Value array_of_structs;
  engine::Value field;
  engine::Value uses_nested_field;
  engine::Value field_hash;
  engine::Value ascending;
  engine::Value discriminator;
  engine::Value sort_values;
  engine::Value get_sort_value;

  static const engine::StructType& type_info();

  // Sorts array_of_structs in place before it returns. field is a field name or a path array;
  // ascending defaults to true; with a discriminator, structs sharing its value share the sort
  // value read first.
  CustomSorter(const engine::Value& array, const engine::Value& field_or_path,
               const engine::Value& ascending_flag = engine::undefined,
               const engine::Value& discriminator_field = engine::undefined);

  // Text lower-cased; any other value unchanged.
  engine::Value normalize_sort_value(const engine::Value& v) const;
  engine::Value _get_sort_value_with_discriminator(const engine::Value& s);
  engine::Value _get_sort_value_without_discriminator(const engine::Value& s) const;
  // -1, 0 or 1 by the comparison rule of the sort values: missing first; two numbers or two
  // texts of the same kind by value, where equal values answer 1 both ways; any other pair 0.
  // Descending negates all but the answer for equal values.
  engine::Value _compare_structs(const engine::Value& a, const engine::Value& b);
  // The order the sort uses: the total order of the sort values described above (equal values
  // answer 0), counted in iterations like _compare_structs.
  engine::Value _compare_structs_ordered(const engine::Value& a, const engine::Value& b);

 private:
  engine::Value sort_value(const engine::Value& s);
  engine::Value raw_sort_value(const engine::Value& s) const;
};

// Sorts the array of structs in place by the field or path and returns it. Anything that is not
// an array of at least two elements comes back untouched.
engine::Value sort_by(const engine::Value& array, const engine::Value& field,
                      const engine::Value& ascending = engine::undefined,
                      const engine::Value& discriminator = engine::undefined);

}  // namespace skirmada
