#include "core/utilisateur.h"
#include <QSettings>
#include <QStringList>

namespace {
QSettings magasin() {
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, NOMAPPLICATION, NOMAPPLICATION);
}
QString chemincle(const QString& section, const QString& cle) { return section + QLatin1Char('/') + cle; }
} // namespace

QString lireregistre(const QString& section, const QString& cle, const QString& defaut) {
  QSettings s = magasin();
  const QString c = chemincle(section, cle);
  if (!s.contains(c)) return defaut;
  const QVariant v = s.value(c);
  // An unquoted value with commas comes back from the file as a list.
  if (v.userType() == QMetaType::QStringList) return v.toStringList().join(QStringLiteral(", "));
  return v.toString();
}

bool ecrireregistre(const QString& section, const QString& cle, const QString& valeur) {
  QSettings s = magasin();
  s.setValue(chemincle(section, cle), valeur);
  s.sync();
  return s.status() == QSettings::NoError;
}

QString emplacementregistre() { return magasin().fileName(); }
