#pragma once
// Tables indexed by numbers from a script: a read outside the table reads 0, a write
// outside it is dropped.
#include <cstddef>
#include <type_traits>

template <class I>
constexpr bool IndexInside(I index, size_t size) {
  if constexpr (std::is_signed_v<I>)
    if (index < 0) return false;
  return static_cast<size_t>(index) < size;
}

template <class T, size_t N, class I>
T ReadBounded(const T (&table)[N], I index) {
  return IndexInside(index, N) ? table[index] : T{};
}

template <class T, size_t N, class I>
void WriteBounded(T (&table)[N], I index, T value) {
  if (IndexInside(index, N)) table[index] = value;
}
