#pragma once
// A write's result read into the variables a test checks afterwards.
#include "core/resultat.h"
#include <QString>

inline bool retenir(const Resultat& r, QString& raison) {
  raison = r.raison();
  return bool(r);
}
inline bool retenir(const Resultat& r, QString* raison, QString& avertissement) {
  if (raison) *raison = r.raison();
  avertissement = r.avertissement();
  return bool(r);
}
