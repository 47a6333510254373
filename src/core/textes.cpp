#include "core/textes.h"
#include "core/cheminslangues.h"
#include "core/dialogues.h"
#include "core/etat.h"
#include "core/fichiers.h"
#include "core/numerostextes.h"
#include "core/profil.h"
#include "core/vueprofil.h"
#include <QFile>
#include <QSet>
#include <algorithm>
#include <utility>

QString clenumero(qint32 n) { return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n); }

namespace {

// The texts not found: gathered while start-up runs, told once each after it.
struct Manquants {
  bool regroupe = false;
  QList<qint16> numeros; // gathered, not told yet
  QSet<qint16> vus;      // gathered or told
};

Manquants& manquants() {
  static Manquants m;
  return m;
}

// The French file beside the language's file, whatever its extension's length.
QString fichierfrancais(const QString& fichier) {
  return fichier.left(positiondernierseparateur(fichier)) + nomfichierlangue(QStringLiteral("FR"));
}

// Through 'lectures' when there is one, else read anew.
QString lire(LecturesProfil* lectures, const QString& cle, const QString& fichier) {
  return lectures ? lectures->vue(fichier).chaine(SECTIONRESSOURCE, cle)
                  : lirechaineini(SECTIONRESSOURCE, cle, fichier);
}

// The text of the language's file, else of the French one; empty when neither has it.
QString cherchetexte(LecturesProfil* lectures, qint16 n) {
  const QString cle = clenumero(n);
  const QString& fichier = etat().fichierressource;
  QString t = lire(lectures, cle, fichier);
  if (!t.isEmpty()) return t;
  const QString francais = fichierfrancais(fichier);
  if (francais != fichier) t = lire(lectures, cle, francais);
  return t;
}

bool lisible(const QString& fichier) {
  QFile f(fichier);
  return existefichier(fichier) && f.open(QIODevice::ReadOnly);
}

// A text of the message itself: when it is missing too, the line keeps its data.
QString ligne(LecturesProfil* lectures, qint16 n, const QString& donnee) {
  const QString t = cherchetexte(lectures, n);
  return t.isEmpty() ? donnee : t + QLatin1Char(' ') + donnee;
}

// A punctuation pattern: quietly the French one when the file has none.
QString motif(qint16 n, const QString& francais, int marques) {
  const QString t = cherchetexte(nullptr, n);
  for (int i = 1; i <= marques; ++i)
    if (!t.contains(QLatin1Char('%') + QString::number(i))) return francais;
  return t;
}

} // namespace

QString chargetexte(qint16 n) { return LecteurTextes()(n); }

QString LecteurTextes::operator()(qint16 n) const {
  const QString t = cherchetexte(lues, n);
  if (!t.isEmpty()) return t;
  Manquants& m = manquants();
  if (m.vus.contains(n)) return QString();
  m.vus.insert(n);
  if (m.regroupe) m.numeros.append(n);
  else dialogues().message(clenumero(n), Boutons::Ok);
  return QString();
}

QString textesansavis(qint16 n) { return cherchetexte(nullptr, n); }

void regroupetextesmanquants() {
  Manquants& m = manquants();
  m = Manquants();
  m.regroupe = true;
}

void annoncetextesmanquants(const LecteurTextes& lecteur) {
  Manquants& m = manquants();
  m.regroupe = false;
  if (m.numeros.isEmpty()) return;
  QList<qint16> numeros = std::exchange(m.numeros, {});
  std::sort(numeros.begin(), numeros.end());

  const QString& fichier = etat().fichierressource;
  QStringList fichiers{fichier};
  if (fichierfrancais(fichier) != fichier) fichiers.append(fichierfrancais(fichier));
  QStringList lignes;
  bool unlu = false;
  for (const QString& f : std::as_const(fichiers)) {
    if (lisible(f)) unlu = true;
    else lignes.append(ligne(lecteur.lectures(), textes::RessourceIllisible, f));
  }
  // With no file read, every text is missing: the numbers would tell nothing more.
  if (unlu) {
    QStringList premiers;
    for (qsizetype i = 0; i < numeros.size() && i < PREMIERSMANQUANTS; ++i)
      premiers.append(QString::number(numeros[i]));
    if (numeros.size() > PREMIERSMANQUANTS) premiers.append(QString(QChar(0x2026)));
    lignes.append(ligne(lecteur.lectures(), textes::TextesIntrouvables, premiers.join(QStringLiteral(", "))));
    lignes.append(ligne(lecteur.lectures(), textes::NombreTextesIntrouvables, QString::number(numeros.size())));
  }
  dialogues().message(lignes.join(QStringLiteral("\r\n")), Boutons::Ok);
}

QString enquestion(const QString& texte) { return motif(textes::Question, QStringLiteral("%1 ?"), 1).arg(texte); }

QString avecvaleur(const QString& etiquette, const QString& valeur) {
  return motif(textes::EtiquetteValeur, QStringLiteral("%1 : %2"), 2).arg(etiquette, valeur);
}

QStringList decoupeliste(const QString& liste) {
  if (liste.isEmpty()) return {};
  return liste.split(QLatin1Char('~'), Qt::KeepEmptyParts);
}

QString composeliste(const QStringList& items) { return items.join(QLatin1Char('~')); }
