#include "core/lecturecalme.h"
#include "core/fichiers.h"
#include "core/numerostextes.h"
#include "core/textes.h"
#include <QCryptographicHash>
#include <QList>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>

namespace lecturecalme {

QByteArray condense(QByteArrayView octets) { return QCryptographicHash::hash(octets, QCryptographicHash::Blake2b_256); }

qint64 monotone() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

QString pasordinaire() { return texteraison(textes::RaisonPasFichierOrdinaire, "not an ordinary file"); }

QString troplong() {
  return texteraison(textes::RaisonTropGrandLecture, "larger than %1 MiB, the most a file may hold here",
                     {QString::number(TAILLEMAXIMALE >> 20)});
}

void patienter(const std::function<void()>& attente) {
  if (attente) attente();
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

namespace {

constexpr qint64 CALME = qint64(CALMELECTURE) * 1000000;
// How long a read waits for a file that keeps changing.
constexpr qint64 PATIENCE = qint64(1000) * 1000000;

// The files this process last judged whole, each with the digest of its bytes:
// one that still has the same times and bytes was not touched since (any write
// would have stamped it anew), so it is still whole.
class VusEntiers {
public:
  void noter(const Empreinte& e, const QByteArray& condensat) {
    const std::lock_guard<std::mutex> garde(verrou);
    if (liste.contains(Vu{e, condensat})) return;
    if (liste.size() >= 32) liste.removeFirst();
    liste.append(Vu{e, condensat});
  }
  bool connu(const Empreinte& e, const QByteArray& condensat) {
    const std::lock_guard<std::mutex> garde(verrou);
    return liste.contains(Vu{e, condensat});
  }
  // Whether one of them has these times (its bytes then worth comparing).
  bool connu(const Empreinte& e) {
    const std::lock_guard<std::mutex> garde(verrou);
    for (const Vu& v : liste)
      if (v.empreinte == e) return true;
    return false;
  }

private:
  struct Vu {
    Empreinte empreinte;
    QByteArray condensat;
    bool operator==(const Vu&) const = default;
  };
  std::mutex verrou;
  QList<Vu> liste;
};

VusEntiers& vusentiers() {
  static VusEntiers v;
  return v;
}

} // namespace

Lu lire(const QString& chemin, const std::function<void()>& attente, const Lireunefois& lireunefois) {
  const qint64 limite = monotone() + PATIENCE;
  const auto echec = [&](Lecture l, const QString& raison) {
    Lu r;
    r.etat = l;
    r.cause = raison;
    r.nom = chemin;
    return r;
  };
  // The earliest read of what the file holds now: a later one must see the
  // same times and bytes CALME after it was over. A writer caught between two
  // of its steps would have to stay there that long.
  std::optional<Echantillon> premier;
  for (;;) {
    Echantillon e;
    QString texte;
    const Lecture l = lireunefois(e, texte);
    if (l != Lecture::Lu && l != Lecture::Instable) return echec(l, texte);
    // The first read's bytes are kept as their digest: one copy of the file at a time.
    const bool meme =
        l == Lecture::Lu && premier && premier->empreinte == e.empreinte && premier->condensat == condense(e.octets);
    // An old file costs one read; bytes are digested only when something
    // holds a digest of them, or once a fresh file was watched.
    const bool vieux = l == Lecture::Lu && e.suffit;
    QByteArray condensat;
    if (l == Lecture::Lu && !vieux && (!e.marque.isEmpty() || vusentiers().connu(e.empreinte) || meme))
      condensat = condense(e.octets);
    const bool surveille = meme && e.debut - premier->fin >= CALME;
    if (vieux || surveille ||
        (!condensat.isEmpty() && (e.marque == partmarquee(condensat) || vusentiers().connu(e.empreinte, condensat)))) {
      if (!condensat.isEmpty()) vusentiers().noter(e.empreinte, condensat);
      return {Lecture::Lu, std::move(e.octets), e.empreinte, {}, {}};
    }
    if (l != Lecture::Lu) premier.reset();
    else if (!meme) {
      premier = std::move(e);
      premier->condensat = condense(premier->octets);
      premier->octets = QByteArray();
    }
    // A watch begun in time is always seen through: a slow first read of a
    // quiet file (a loaded machine) must not count as a file that changes.
    const bool veille = premier && premier->debut <= limite;
    if (monotone() > limite && !veille)
      return echec(Lecture::Instable, texteraison(textes::RaisonInstableEnLecture, "kept changing while it was read"));
    do patienter(attente);
    while (premier && monotone() - premier->fin < CALME && (veille || monotone() <= limite));
  }
}

} // namespace lecturecalme
