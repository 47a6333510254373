#pragma once
// The editor's style catalogue, read from the per-user store.
#include <QString>

class LecturesProfil;

// Through start-up's reading.
void chargestyles(LecturesProfil& lectures);

// Conversions of stored style attributes (exposed for tests).
bool styleversbooleen(const QString& texte);
double styleversnombre(const QString& texte); // leading number, "." as point, 0 otherwise
qint32 arrondipair(double valeur);            // nearest, halves to even, clamped to 32 bits
