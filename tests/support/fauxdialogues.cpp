/*
 * Answers the program's dialogs from a queue of expectations, so a test runs without anyone at the
 * screen. The constructor makes the object the dialogs in use; from then on each override records
 * its request in appels, then asks prendre for the expectation at the head of the queue. A request
 * that does not match goes to erreurs, and verifier joins these with the expectations left over.
 * The destructor turns a non-empty report into a test failure.
 */
#include "fauxdialogues.h"
#include <QDebug>
#include <QTest>

namespace {
const char* nomgenre(FauxDialogues::Genre g) {
  switch (g) {
  case FauxDialogues::Genre::Message: return "message box";
  case FauxDialogues::Genre::Couleur: return "colour dialog";
  case FauxDialogues::Genre::Police: return "font dialog";
  case FauxDialogues::Genre::Fichier: return "open-file dialog";
  }
  return "?";
}
} // namespace

namespace {
// The fake in use: once another fake has left, none is, and dialogues() must
// not be asked (it would bind a null reference).
const FauxDialogues* installe = nullptr;
} // namespace

FauxDialogues::FauxDialogues() {
  fixerdialogues(this);
  installe = this;
}
FauxDialogues::~FauxDialogues() {
  // A dialog nobody expected, or one expected and never shown, fails the test
  // even where it forgot to ask.
  const QString pb = verifier();
  // A test that has already failed keeps its first failure, as leftover expectations are often
  // just its consequence.
  if (!pb.isEmpty() && !QTest::currentTestFailed())
    QTest::qFail(qPrintable(QStringLiteral("dialogs: ") + pb), __FILE__, __LINE__);
  // A fake built later has taken the place: only the one in use may uninstall itself.
  if (installe != this) return;
  fixerdialogues(nullptr);
  installe = nullptr;
}

void FauxDialogues::attendremessage(int reponse) {
  Attente a;
  a.genre = Genre::Message;
  a.reponse = reponse;
  attentes.append(a);
}
void FauxDialogues::attendrecouleur(quint32 choisie) {
  Attente a;
  a.genre = Genre::Couleur;
  a.couleur = choisie;
  attentes.append(a);
}
void FauxDialogues::attendrepolice(const ChoixPolice& choisie) {
  Attente a;
  a.genre = Genre::Police;
  a.police = choisie;
  attentes.append(a);
}
void FauxDialogues::attendrepoliceannulee() {
  Attente a;
  a.genre = Genre::Police;
  a.annulee = true;
  attentes.append(a);
}
void FauxDialogues::attendrefichier(const QString& choisi) {
  Attente a;
  a.genre = Genre::Fichier;
  a.fichier = choisi;
  attentes.append(a);
}
void FauxDialogues::pendant(std::function<void()> action) { actionpendant = std::move(action); }

bool FauxDialogues::prendre(Genre g, Attente& a, const QString& description) {
  if (actionpendant) {
    // Moved out and cleared before it runs, so a dialog opened by the action itself does not run
    // it again.
    auto act = std::move(actionpendant);
    actionpendant = nullptr;
    act();
  }
  // Only the head counts, and a mismatch leaves it queued. With a font expected and a message
  // shown, verifier gives two lines: the unexpected message box and the font dialog never shown.
  if (attentes.isEmpty() || attentes.first().genre != g) {
    const QString e = QStringLiteral("unexpected %1: %2").arg(QLatin1String(nomgenre(g)), description);
    qCritical().noquote() << e;
    erreurs.append(e);
    return false;
  }
  a = attentes.takeFirst();
  return true;
}

int FauxDialogues::message(const QString& texte, int style, const QString& titre) {
  Appel c;
  c.genre = Genre::Message;
  c.texte = texte;
  c.style = style;
  c.titre = titre;
  appels.append(c);
  Attente a;
  // Answered before prendre, so neither the queue nor a pending action is used up: a colour
  // expectation at the head waits for its own dialog.
  if (messageslibres && (attentes.isEmpty() || attentes.first().genre != Genre::Message)) return REPONSE_OK;
  if (!prendre(Genre::Message, a, QStringLiteral("\"%1\" style %2").arg(texte).arg(style))) return REPONSE_OK;
  return a.reponse;
}

quint32 FauxDialogues::couleur(quint32 initiale) {
  Appel c;
  c.genre = Genre::Couleur;
  c.couleur = initiale;
  appels.append(c);
  Attente a;
  // Unexpected, it behaves as if cancelled: the colour comes back unchanged.
  if (!prendre(Genre::Couleur, a, QString::number(initiale))) return initiale;
  return a.couleur;
}

bool FauxDialogues::police(ChoixPolice& p) {
  Appel c;
  c.genre = Genre::Police;
  c.police = p;
  appels.append(c);
  Attente a;
  if (!prendre(Genre::Police, a, p.nom)) return false;
  // Cancelled: p keeps the preset it came with.
  if (a.annulee) return false;
  p = a.police;
  return true;
}

QString FauxDialogues::ouvrirfichier(const OuvertureFichier& d) {
  Appel c;
  c.genre = Genre::Fichier;
  c.fichier = d;
  appels.append(c);
  Attente a;
  if (!prendre(Genre::Fichier, a, d.filtre)) return QString();
  return a.fichier;
}

QString FauxDialogues::verifier() const {
  QStringList pb = erreurs;
  for (const Attente& a : attentes)
    pb.append(QStringLiteral("expected %1 never shown").arg(QLatin1String(nomgenre(a.genre))));
  return pb.join(QLatin1Char('\n'));
}
