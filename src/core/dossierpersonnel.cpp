/*
 * Gives an account that cannot write to the installation a copy of its own, and undoes that choice
 * later. The per-user store links the two halves: preparation does nothing once an application
 * folder is recorded there, and records one only after the copying succeeded, so a failed copy
 * leaves the store as it was. Forgetting erases the recorded keys and touches no file.
 */
#include "core/dossierpersonnel.h"
#include "core/catalogue.h"
#include "core/cheminslangues.h"
#include "core/etat.h"
#include "core/fichiers.h"
#include "core/utilisateur.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// A value no store holds, to tell an absent key from a present one.
const QString ABSENT = QStringLiteral("\x01");

bool inscriptible(const QString& dossier) {
  const QFileInfo d(dossier);
  if (!d.isDir() || !d.isWritable()) return false;
  const QFileInfo ini(joindrechemin(dossier, QStringLiteral("pilote.ini")));
  // A missing pilote.ini does not count against the folder, since it can be created there; an
  // existing read-only one does.
  return !ini.exists() || ini.isWritable();
}

// Copies the files of the default installation that the folder lacks; never
// replaces one.
bool copiermanquants(const QString& source, const QString& destination) {
  if (!QDir().mkpath(destination)) return false;
  const QStringList fichiers = {QStringLiteral("pilote.ini"), QStringLiteral("empty.dat"),
                                QStringLiteral("linkerempty.dat")};
  bool ok = true;
  auto copier = [&](const QString& relatif) {
    const QString cible = joindrechemin(destination, relatif);
    const QString origine = joindrechemin(source, relatif);
    // A file the source lacks is skipped without counting as a failure.
    if (QFileInfo::exists(cible) || !existefichier(origine)) return;
    QDir().mkpath(QFileInfo(cible).absolutePath());
    // The copy stands left of &&, so the remaining files are still tried after one has failed.
    ok = QFile::copy(origine, cible) && ok;
    // QFile::copy carries the source's permissions over; without this, copies of read-only files
    // could not be written by their owner.
    QFile(cible).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                QFileDevice::ReadOther);
  };
  for (const QString& f : fichiers) copier(f);
  const QString langues = joindrechemin(source, DOSSIERLANGUES);
  QDirIterator it(langues, QDir::Files);
  while (it.hasNext()) copier(DOSSIERLANGUES + SEPARATEUR + QFileInfo(it.next()).fileName());
  return ok;
}

// The two locations a private copy sets in the per-user store.
const LigneCatalogue& application() { return ligne(Reglage::BASE_APPLICATION); }
const LigneCatalogue& base() { return ligne(REGLAGEBASE); }

} // namespace

QString dossierpersonnelpardefaut() {
  return QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)) + SEPARATEUR +
         NOMAPPLICATION;
}

QString preparerdossierpersonnel(const QString& dossierpersonnel) {
  const LigneCatalogue& application = ::application();
  const LigneCatalogue& base = ::base();
  if (lireregistre(application.section, application.cle, ABSENT) != ABSENT) return QString();
  const QString programme = etat().installationpardefaut();
  if (inscriptible(programme) || dossierpersonnel.isEmpty()) return QString();
  if (!copiermanquants(programme, dossierpersonnel)) return QString();
  if (!ecrireregistre(application.section, application.cle, dossierpersonnel)) return QString();
  // A database folder already recorded is kept, so a shared database stays in use with a private
  // application folder.
  if (lireregistre(base.section, base.cle, ABSENT) == ABSENT) ecrireregistre(base.section, base.cle, dossierpersonnel);
  return dossierpersonnel;
}

bool oublierdossierpersonnel(const QString& dossierpersonnel) {
  const auto estlacopie = [&](const LigneCatalogue& l) {
    const QString v = lireregistre(l.section, l.cle, ABSENT);
    // Cleaned paths are compared, so a trailing separator makes no difference: "/x/copie/" matches
    // "/x/copie".
    return v != ABSENT && QDir::cleanPath(v) == QDir::cleanPath(dossierpersonnel);
  };
  const LigneCatalogue& application = ::application();
  const LigneCatalogue& base = ::base();
  // The database folder goes first: should the store refuse, the copy stays whole.
  if (estlacopie(base) && !effaceregistre(base.section, base.cle)) return false;
  return effaceregistre(application.section, application.cle);
}
