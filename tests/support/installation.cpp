#include "installation.h"
#include "core/demarrage.h"
#include "core/encodage.h"
#include "core/etat.h"
#include "core/textes.h"
#include "core/utilisateur.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSettings>
#include <QStringList>

namespace {
void copierarbre(const QString& source, const QString& destination) {
  QDir().mkpath(destination);
  QDirIterator it(source, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString f = it.next();
    const QString rel = QDir(source).relativeFilePath(f);
    const QString cible = destination + QLatin1Char('/') + rel;
    QDir().mkpath(QFileInfo(cible).absolutePath());
    QFile::copy(f, cible);
    QFile(cible).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
  }
}

QSettings magasin() {
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, NOMAPPLICATION, NOMAPPLICATION);
}
} // namespace

InstallationTemporaire::InstallationTemporaire(Contenu c) {
  if (c == Contenu::Defaut) copierarbre(QStringLiteral(PILOTE_SOURCE_DIR "/installation"), programme.path());
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config.path());
}

InstallationTemporaire::~InstallationTemporaire() {
  // Undo read-only marks a test may have left, so the folders can be removed.
  QDirIterator it(programme.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  QFile(programme.path()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  while (it.hasNext()) {
    const QString f = it.next();
    QFile(f).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
}

QString InstallationTemporaire::dossier() const { return programme.path(); }
QString InstallationTemporaire::chemin(const QString& relatif) const { return programme.path() + QLatin1Char('/') + relatif; }

void InstallationTemporaire::ecrire(const QString& relatif, const QByteArray& octets) const {
  const QString c = chemin(relatif);
  QDir().mkpath(QFileInfo(c).absolutePath());
  QFile f(c);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write test file %s", qPrintable(c));
  f.write(octets);
}

QByteArray InstallationTemporaire::lire(const QString& relatif) const {
  QFile f(chemin(relatif));
  if (!f.open(QIODevice::ReadOnly)) return QByteArray();
  return f.readAll();
}

bool InstallationTemporaire::existe(const QString& relatif) const { return QFileInfo::exists(chemin(relatif)); }
void InstallationTemporaire::supprimer(const QString& relatif) const { QFile::remove(chemin(relatif)); }

void InstallationTemporaire::fixerregistre(const QString& section, const QString& cle, const QString& valeur) const {
  QSettings s = magasin();
  s.setValue(section + QLatin1Char('/') + cle, valeur);
  s.sync();
}

QString InstallationTemporaire::lireregistretest(const QString& section, const QString& cle) const {
  QSettings s = magasin();
  return s.value(section + QLatin1Char('/') + cle).toString();
}

bool InstallationTemporaire::registrecontient(const QString& section, const QString& cle) const {
  QSettings s = magasin();
  return s.contains(section + QLatin1Char('/') + cle);
}

void InstallationTemporaire::chargercoeur() const {
  reinitialiseretat();
  etat().dossierprogramme = dossier();
  etat().dossierinstallation.clear();
  chargeparametres();
  annoncetextesmanquants();
}

QByteArray lignescrlf(const QStringList& lignes) {
  QByteArray b;
  for (const QString& l : lignes) {
    b += encodage::encoder(l).value_or(QByteArray());
    b += "\r\n";
  }
  return b;
}
