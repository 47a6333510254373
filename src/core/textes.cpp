#include "core/textes.h"
#include "core/dialogues.h"
#include "core/etat.h"
#include "core/profil.h"
#include <QComboBox>
#include <QListWidget>

QString clenumero(qint32 n) {
  return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n);
}

namespace {
QString cherchetexte(const QString& cle) {
  const QString& fichier = etat().fichierressource;
  QString t = lirechaineini(SECTIONRESSOURCE, cle, fichier);
  if (!t.isEmpty() || fichier.endsWith(QLatin1String("FR"), Qt::CaseSensitive)) return t;
  return lirechaineini(SECTIONRESSOURCE, cle, fichier.left(fichier.size() - 2) + QLatin1String("FR"));
}

// A punctuation pattern: quietly the French one when the file has none.
QString motif(qint16 n, const QString& francais, int marques) {
  const QString t = cherchetexte(clenumero(n));
  for (int i = 1; i <= marques; ++i)
    if (!t.contains(QLatin1Char('%') + QString::number(i))) return francais;
  return t;
}
} // namespace

QString chargetexte(qint16 n) {
  const QString cle = clenumero(n);
  const QString t = cherchetexte(cle);
  if (!t.isEmpty()) return t;
  dialogues().message(cle, 0);
  return QString();
}

QString enquestion(const QString& texte) { return motif(9500, QStringLiteral("%1 ?"), 1).arg(texte); }

QString avecvaleur(const QString& etiquette, const QString& valeur) {
  return motif(9501, QStringLiteral("%1 : %2"), 2).arg(etiquette, valeur);
}

QStringList decoupeliste(const QString& liste) {
  if (liste.isEmpty()) return {};
  return liste.split(QLatin1Char('~'), Qt::KeepEmptyParts);
}

QString composeliste(const QStringList& items) { return items.join(QLatin1Char('~')); }

void remplitliste(QComboBox* liste, const QString& motsliste) {
  liste->clear();
  for (const QString& item : decoupeliste(motsliste)) liste->addItem(item);
}

void remplitliste(QListWidget* liste, const QString& motsliste) {
  liste->clear();
  for (const QString& item : decoupeliste(motsliste)) liste->addItem(item);
}
