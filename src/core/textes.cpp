#include "core/textes.h"
#include "core/dialogues.h"
#include "core/etat.h"
#include "core/profil.h"
#include <QComboBox>
#include <QListWidget>

QString clenumero(qint32 n) {
  return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n);
}

QString chargetexte(qint16 n) {
  const QString cle = clenumero(n);
  const QString& fichier = etat().fichierressource;
  QString t = lirechaineini(SECTIONRESSOURCE, cle, fichier);
  if (!t.isEmpty()) return t;
  if (!fichier.endsWith(QLatin1String("FR"), Qt::CaseSensitive)) {
    t = lirechaineini(SECTIONRESSOURCE, cle, fichier.left(fichier.size() - 2) + QLatin1String("FR"));
    if (!t.isEmpty()) return t;
  }
  dialogues().message(cle, 0);
  return QString();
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
