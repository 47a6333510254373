#pragma once
// A profile file read once and indexed: every lookup costs one hash probe
// instead of a read and a scan, and answers exactly as the lookups of
// core/profil.h would on the same bytes (they take the value from the one line
// the index found, with the same rules).
#include "core/encodage.h"
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>
#include <string>
#include <unordered_map>

class VueProfil {
public:
  VueProfil() = default;  // an absent file: nothing found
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
  using Cles = std::unordered_map<std::string, QByteArrayView>;
  // The key's line; nullopt when the reader would not find the key.
  std::optional<QByteArrayView> ligne(const QString& section, const QString& cle) const;

  QByteArray octets;  // a UTF-16 file is held in UTF-8
  encodage::Codage codagefichier = encodage::Codage::Windows1252;
  encodage::Codage codageoctets = encodage::Codage::Windows1252;
  // Section folded to lower case ("" for the lines before any header) -> key
  // folded -> the key's first line in the section's first copy.
  std::unordered_map<std::string, Cles> sections;
  // The section of the last lookup: the editor asks one section for all.
  mutable QString dernieresection;
  mutable const Cles* derniere = nullptr;
};

// While one lives, the reads of the settings file, of the per-user store and
// of the interface texts (lireparametre, lireregistre, chargetexte and the
// like) answer from one reading of each file: start-up looks up some ninety
// settings, the styles and a hundred texts in a row. A write through
// the profile writer makes the next lookup read the file anew.
class LectureUnique {
public:
  LectureUnique();
  ~LectureUnique();
  LectureUnique(const LectureUnique&) = delete;
  LectureUnique& operator=(const LectureUnique&) = delete;

  // Which reading is going on: 0 when none, else a number no earlier one had.
  static quint64 encours();
  // The view of 'fichier' while one lives (read at its first lookup), else null.
  static const VueProfil* vue(const QString& fichier);
  // lireentierini, lirechaineini, lirebrutini and codageini, answered from
  // the view while one lives.
  static qint32 entier(const QString& section, const QString& cle, const QString& fichier, qint32 defaut);
  static QString chaine(const QString& section, const QString& cle, const QString& fichier);
  static std::optional<QByteArray> brut(const QString& section, const QString& cle, const QString& fichier);
  static encodage::Codage codage(const QString& fichier);
  // The file was written: its next lookup reads it anew.
  static void oublier(const QString& fichier);
};
