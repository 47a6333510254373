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
// The settings file's view while start-up reads, else null.
const VueProfil* vue() {
  LecturesProfil* l = etat().lectures;
  return l ? &l->vue(etat().fichierparametres) : nullptr;
}
} // namespace

qint32 lireparametre(const QString& section, const QString& cle, qint32 defaut) {
  const VueProfil* v = vue();
  return v ? v->entier(section, cle, defaut) : lireentierini(section, cle, etat().fichierparametres, defaut);
}

QString lireparametre(const QString& section, const QString& cle, const QString& defaut) {
  qint32 n = 0;
  if (estnumerique(defaut, n)) return QString::number(lireparametre(section, cle, n));
  const VueProfil* v = vue();
  const QString t = v ? v->chaine(section, cle) : lirechaineini(section, cle, etat().fichierparametres);
  return t.isEmpty() ? defaut : t;
}

std::optional<QString> lireparametrebrut(const QString& section, const QString& cle) {
  const VueProfil* v = vue();
  const std::optional<QByteArray> octets =
      v ? v->brut(section, cle) : lirebrutini(section, cle, etat().fichierparametres);
  // A NUL could never be written back.
  if (!octets || octets->contains('\0')) return std::nullopt;
  encodage::Codage codage = codageparametres();
  // The raw bytes of a UTF-16 file come as UTF-8.
  if (encodage::utf16(codage)) codage = encodage::Codage::Utf8AvecBom;
  return encodage::decoder(*octets, codage);
}

encodage::Codage codageparametres() {
  const VueProfil* v = vue();
  return v ? v->codage() : codageini(etat().fichierparametres);
}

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
