#pragma once
// How an outside file is judged whole, the same on every platform; the file
// layers (fichiers.cpp, fichiers_windows.cpp) only read it once at a time.
#include "core/fichiers.h"
#include <QByteArray>
#include <QByteArrayView>
#include <functional>

namespace lecturecalme {

// A digest of a file's bytes: two equal ones say the same bytes. The same in
// every process (Qt's own hashing is seeded anew in each).
QByteArray condense(QByteArrayView octets);
// The part of a digest our writers' mark keeps: enough to tell a torn read,
// small enough for the mark to stay inside the file's node on disk.
inline QByteArray partmarquee(const QByteArray& condensat) { return condensat.left(16); }

// One read of the file by a platform. Instable: it changed while it was read.
struct Echantillon {
  QByteArray octets;
  Empreinte empreinte;
  qint64 debut = 0, fin = 0; // when the read began and was over, in ns (steady clock)
  bool suffit = false;       // this one read is enough: its times, or who wrote it, say it is whole
  QByteArray marque;         // the part of the digest our writers marked it with, for its size and time
  QByteArray condensat;      // the digest of its bytes, once they are let go
};

using Lireunefois = std::function<Lecture(Echantillon&, QString&)>;

// Reads through 'lire' until the file is trusted whole: its times say so, our
// writers' mark holds its digest, this process saw it whole before, or two
// reads CALMELECTURE apart found the same identity, size, times and bytes.
// 'lire' gives its reasons without the path; 'chemin' (when not empty) is
// put before them.
Lu lire(const QString& chemin, const std::function<void()>& attente, const Lireunefois& lire);

// The reasons every platform's read gives, in the interface language.
QString pasordinaire();
QString troplong();

// One step of a wait: 'attente' (a window keeps living), then 2 ms.
void patienter(const std::function<void()>& attente);

// The steady clock the samples are timed with, in ns.
qint64 monotone();

} // namespace lecturecalme
