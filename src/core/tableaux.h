#pragma once
// The tables of the state indexed from 1 (entry 0 unused), with 'nombre'
// entries in use: the moves the lists of the window make on them. A count
// beyond the table moves nothing.
#include <QtGlobal>
#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

// Swaps entry 'rang' with its neighbour 'sens' (-1 up, +1 down); false, and
// nothing moved, when either is not in use.
template <class T, std::size_t N>
bool echangervoisin(std::array<T, N>& table, qint16 nombre, int rang, int sens) {
  const int autre = rang + sens;
  if (rang < 1 || rang > nombre || autre < 1 || autre > nombre || std::size_t(nombre) >= N) return false;
  std::swap(table[std::size_t(rang)], table[std::size_t(autre)]);
  return true;
}

// Removes entry 'rang': those after it move up one, the place freed at the
// end is emptied. False, and nothing removed, when 'rang' is not in use.
template <class T, std::size_t N>
bool supprimerentree(std::array<T, N>& table, qint16& nombre, int rang) {
  if (rang < 1 || rang > nombre || std::size_t(nombre) >= N) return false;
  std::move(table.begin() + rang + 1, table.begin() + nombre + 1, table.begin() + rang);
  table[std::size_t(nombre)] = T{};
  --nombre;
  return true;
}
