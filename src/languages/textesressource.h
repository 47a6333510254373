#pragma once
// Reading and writing the resource files of every language at once, for the
// resource text editor: each file is read in one pass and looked up in memory
// (core/vueprofil.h).
#include "core/encodage.h"
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

namespace ressource {

// The number of a line of the first language's file, from the part before its
// first "=": the number it begins with (blanks ignored), rounded to an
// integer, in decimal. Empty when that is no text number (none, or outside
// 1-32767): the line is then no text, as a line without "=" is not, and is
// never copied into another file.
QString numerotexte(QStringView partie);

// The most the editor takes in for all its languages together, counting each
// file's bytes and CELLULE bytes for each cell of its column: many times what
// real translations take, so that one opening stays quick and small whatever
// the files put there (a file of short lines makes many rows for every
// language).
inline constexpr qint64 PLAFONDLANGUES = qint64(16) << 20;
inline constexpr qint64 CELLULE = 48;

// The texts of every language: row r of the grid is index r - 1.
struct Textes {
  bool premierlu = false;          // the first language's file could be read
  QString raisonpremier;           // why it could not, when it exists
  QStringList numeros;             // column 0
  QList<QStringList> colonnes;     // one per language, in list order
  QList<encodage::Codage> codages; // coding to write each file back in
  QList<QByteArray> originaux;     // each UTF-8 file's bytes as read (empty for the others)
  // Each file was read: false for those the total would take past the cap
  // (all of them when the first one would), whose columns are left empty.
  QList<bool> ouverts;
};

// The files, in list order (the first one gives the numbers and their order),
// read while what they cost together stays within 'plafond' bytes.
Textes charger(const QStringList& fichiers, qint64 plafond = PLAFONDLANGUES);

// The bytes of a language's file: header line, then "number=text" per row,
// CR LF after each, in 'codage' with its mark. A row the coding cannot hold
// keeps its text from 'anciens' (what the file held) when that one can be
// held, else is left out; 'refuses' receives the numbers of those rows, and
// the others are written all the same. 'parlelecteur': the file is loaded
// again through the profile reader (every language but the first), so each
// text is written in the form that reads back whole. A text that reads as it
// did in 'original' (the file as it was read) keeps its bytes from there, even
// those outside any UTF-8 sequence. Empty for an Illisible coding: nothing to
// write.
QByteArray composer(const QStringList& numeros, const QStringList& textes, encodage::Codage codage,
                    QStringList* refuses = nullptr, const QStringList& anciens = {}, bool parlelecteur = false,
                    const QByteArray& original = QByteArray());

} // namespace ressource
