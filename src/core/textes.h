#pragma once
// Numbered interface texts and word lists.
#include <QString>
#include <QStringList>
#include <QtGlobal>

inline const QString SECTIONRESSOURCE = QStringLiteral("NOVALECTOR 2000");
inline const QString TITREPROGRAMME = QStringLiteral("NOVALECTOR 2000");

// The key under which text n is stored: " 12", "-5".
QString clenumero(qint32 n);

// Text n of the interface language, RES2000.FR beside it as fall-back, else
// the empty text. A text found in neither is told once: gathered while
// start-up runs, else in a message box showing its key.
QString chargetexte(qint16 n);
// The same text, empty when missing, never told.
QString textesansavis(qint16 n);

class LecturesProfil;

// The texts looked up through one reading of the resource files, each read
// once for the hundred captions of start-up and the window's creation; made
// with no reading, each lookup reads its files anew, as chargetexte.
class LecteurTextes {
public:
  LecteurTextes() = default;
  explicit LecteurTextes(LecturesProfil& lectures) : lues(&lectures) {}
  // As chargetexte.
  QString operator()(qint16 n) const;
  // The reading it looks up through; null: none.
  LecturesProfil* lectures() const { return lues; }

private:
  LecturesProfil* lues = nullptr;
};

// Start-up: from now on the missing texts are gathered, and nothing is told yet.
void regroupetextesmanquants();
// End of start-up: one message for every text gathered (none when all were
// found): the files that cannot be read, else the first numbers and how many.
void annoncetextesmanquants(const LecteurTextes& lecteur = LecteurTextes());
inline constexpr int PREMIERSMANQUANTS = 10;
// Punctuation of the interface language around a text: a question ("%1 ?"
// in French, "%1?" in English: text 9500) and a label before a value ("%1 : %2",
// "%1: %2": text 9501). A resource file without them keeps the French spacing.
QString enquestion(const QString& texte);
QString avecvaleur(const QString& etiquette, const QString& valeur);

// Word lists: items joined by "~".
QStringList decoupeliste(const QString& liste);
QString composeliste(const QStringList& items);
