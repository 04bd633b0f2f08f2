#pragma once
// What a record member is, for the code that walks records member by member (the save writer,
// the reader, tests and fuzz checks): an optional member may be absent (null in the file), a
// list member is an array.

#include <optional>
#include <type_traits>
#include <vector>

namespace redoubt {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

}  // namespace redoubt
