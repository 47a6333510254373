#include "core/parametres.h"
#include "core/etat.h"
#include "core/profil.h"
#include "core/vueprofil.h"
#include <QCoreApplication>

namespace {
// A text default that reads as a number makes the read an integer read.
bool estnumerique(const QString& t, qint32& n) {
  bool ok = false;
  const double d = t.trimmed().toDouble(&ok);
  if (!ok) return false;
  n = d >= 2147483647.0 ? 2147483647 : d <= -2147483648.0 ? qint32(-2147483647 - 1) : qint32(d);
  return true;
}
// The settings file's view in 'lectures'; null: the file read anew.
const VueProfil* vue(LecturesProfil* lectures) { return lectures ? &lectures->vue(etat().fichierparametres) : nullptr; }

qint32 lireentier(LecturesProfil* lectures, const QString& section, const QString& cle, qint32 defaut) {
  const VueProfil* v = vue(lectures);
  return v ? v->entier(section, cle, defaut) : lireentierini(section, cle, etat().fichierparametres, defaut);
}

QString liretexte(LecturesProfil* lectures, const QString& section, const QString& cle, const QString& defaut) {
  qint32 n = 0;
  if (estnumerique(defaut, n)) return QString::number(lireentier(lectures, section, cle, n));
  const VueProfil* v = vue(lectures);
  const QString t = v ? v->chaine(section, cle) : lirechaineini(section, cle, etat().fichierparametres);
  return t.isEmpty() ? defaut : t;
}

std::optional<QString> lirebrut(LecturesProfil* lectures, const QString& section, const QString& cle) {
  const VueProfil* v = vue(lectures);
  const std::optional<QByteArray> octets =
      v ? v->brut(section, cle) : lirebrutini(section, cle, etat().fichierparametres);
  // A NUL could never be written back.
  if (!octets || octets->contains('\0')) return std::nullopt;
  encodage::Codage codage = v ? v->codage() : codageini(etat().fichierparametres);
  // The raw bytes of a UTF-16 file come as UTF-8.
  if (encodage::utf16(codage)) codage = encodage::Codage::Utf8AvecBom;
  return encodage::decoder(*octets, codage);
}
} // namespace

qint32 lireparametre(const QString& section, const QString& cle, qint32 defaut) {
  return lireentier(nullptr, section, cle, defaut);
}

QString lireparametre(const QString& section, const QString& cle, const QString& defaut) {
  return liretexte(nullptr, section, cle, defaut);
}

qint32 lireparametre(LecturesProfil& lectures, const QString& section, const QString& cle, qint32 defaut) {
  return lireentier(&lectures, section, cle, defaut);
}

QString lireparametre(LecturesProfil& lectures, const QString& section, const QString& cle, const QString& defaut) {
  return liretexte(&lectures, section, cle, defaut);
}

std::optional<QString> lireparametrebrut(const QString& section, const QString& cle) {
  return lirebrut(nullptr, section, cle);
}

std::optional<QString> lireparametrebrut(LecturesProfil& lectures, const QString& section, const QString& cle) {
  return lirebrut(&lectures, section, cle);
}

encodage::Codage codageparametres(LecturesProfil& lectures) { return lectures.vue(etat().fichierparametres).codage(); }

Resultat ecrireparametre(const QString& section, const QString& cle, const QString& valeur) {
  // An option stored the moment it is clicked: while another writer keeps the
  // file the window is still drawn, but takes no clicks.
  Ecriture w{section, cle, valeur};
  w.montree = true;
  return ecrireparametres({w}, [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
}

Resultat ecrireparametres(const QList<Ecriture>& ecritures, const std::function<void()>& attente) {
  return ecrirechainesini(ecritures, etat().fichierparametres, attente);
}

QString formenombre(qint64 n) { return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n); }
