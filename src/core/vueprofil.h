#pragma once
// A profile file read once and looked up many times, answering exactly as the
// lookups of core/profil.h would on the same bytes (they take the value from
// the one line found, with the same rules). Only what is asked is indexed:
// the headers once, then the keys of a section the first time it is asked, and
// of those only the lines up to the key sought. Whatever the file's shape, its
// memory stays a small multiple of the file's size.
#include "core/encodage.h"
#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class VueProfil {
public:
  VueProfil() = default; // an absent file: nothing found
  explicit VueProfil(QByteArray octets);
  // Moved, never copied: the index points into the bytes it holds.
  VueProfil(VueProfil&&) = default;
  VueProfil& operator=(VueProfil&&) = default;
  VueProfil(const VueProfil&) = delete;
  VueProfil& operator=(const VueProfil&) = delete;
  // The file read as the lookups read it (absent or unreadable: nothing found).
  static VueProfil dufichier(const QString& fichier);

  // As lireentierini, lirechaineini and lirebrutini.
  qint32 entier(const QString& section, const QString& cle, qint32 defaut) const;
  QString chaine(const QString& section, const QString& cle) const;
  std::optional<QByteArray> brut(const QString& section, const QString& cle) const;
  // The value as ini::chercher gives it (quotes removed, cut to tampon - 1
  // characters), in the coding of the indexed bytes (UTF-8 for a UTF-16 file).
  std::optional<QByteArray> valeur(const QString& section, const QString& cle, int tampon = 1000) const;

  // The file's own coding (as codageini).
  encodage::Codage codage() const { return codagefichier; }

private:
  // A section's first copy: its name's bytes and the lines it holds.
  struct Section {
    quint32 nom = 0, taille = 0, debut = 0, fin = 0;
  };
  // A section's keys, indexed as far as 'suite': open addressing over the
  // start of each key's first line, plus one (0 is a free slot).
  struct Cles {
    std::vector<quint32> cases;
    quint32 nombre = 0, suite = 0;
  };
  // The key's line; nullopt when the reader would not find the key.
  std::optional<QByteArrayView> ligne(const QString& section, const QString& cle) const;
  const Section* trouversection(QByteArrayView nom) const;
  QByteArrayView nomdecle(quint32 ligne) const;
  void placer(Cles& c, quint32 ligne, quint32 h) const;

  QByteArray octets; // a UTF-16 file is held in UTF-8
  encodage::Codage codagefichier = encodage::Codage::Windows1252;
  encodage::Codage codageoctets = encodage::Codage::Windows1252;
  // [0]: the lines before any header; then the sections in file order.
  std::vector<Section> sections;
  std::vector<quint32> parnom; // open addressing over sections[1...], index plus one
  // Only the sections asked so far have their keys indexed.
  mutable std::unordered_map<quint32, Cles> cles;
  // The section of the last lookup: the editor asks one section for all.
  mutable QString dernieresection;
  mutable const Section* derniere = nullptr;
};

// The settings file, the per-user store and the interface texts read once
// each for many lookups: start-up makes one and passes it to the readers
// that take it (lireparametre, lireregistre, LecteurTextes and the like),
// down to the window's creation, as they look up some ninety settings, the
// styles and a hundred texts in a row. The readers given none read their
// file anew at each lookup. After a write through the profile writer, the
// next lookup of a file reads it anew.
class LecturesProfil {
public:
  LecturesProfil() = default;
  LecturesProfil(const LecturesProfil&) = delete;
  LecturesProfil& operator=(const LecturesProfil&) = delete;

  // The view of 'fichier', read at its first lookup.
  const VueProfil& vue(const QString& fichier);
  // Where the per-user store lies takes a settings object to tell: found once per reading.
  std::optional<QString> fichiermagasin;

private:
  // Each view with the count of writes when it was read.
  struct Vue {
    std::shared_ptr<const VueProfil> vue;
    quint64 ecritures = 0;
  };
  QHash<QString, Vue> vues;
};
