#pragma once
// A scripted stand-in for the dialogs: each dialog a test expects is queued
// with its answer; every call is recorded; a dialog that was not expected is an
// error that the test sees through verifier().
#include "core/dialogues.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class FauxDialogues : public Dialogues {
public:
  enum class Genre { Message, Couleur, Police, Fichier };
  struct Appel {
    Genre genre = Genre::Message;
    QString texte;       // message
    int style = 0;       // message
    QString titre;       // message
    quint32 couleur = 0; // colour asked for
    ChoixPolice police;  // font preset
    OuvertureFichier fichier;
  };

  FauxDialogues(); // installs itself as the dialogs in use
  ~FauxDialogues() override;

  // Expectations, answered in order.
  void attendremessage(int reponse);
  void attendremessage(Reponse reponse) { attendremessage(int(reponse)); }
  void attendrecouleur(quint32 choisie); // cancelled: pass the initial colour
  void attendrepolice(const ChoixPolice& choisie);
  void attendrepoliceannulee();
  void attendrefichier(const QString& choisi); // empty: cancelled
  // From now on, a message box with no expectation left is answered OK and
  // only recorded (for start-ups that may show any number of them).
  void acceptermessagesrestants() { messageslibres = true; }
  // Runs while a dialog is "open", for tests that act during it.
  void pendant(std::function<void()> action);

  QList<Appel> appels;
  QStringList erreurs;

  // Empty when every dialog was expected and every expectation was used.
  QString verifier() const;
  void oublier() {
    appels.clear();
    erreurs.clear();
    attentes.clear();
  }

  using Dialogues::message;
  int message(const QString& texte, int style, const QString& titre) override;
  quint32 couleur(quint32 initiale) override;
  bool police(ChoixPolice& police) override;
  QString ouvrirfichier(const OuvertureFichier& demande) override;

private:
  struct Attente {
    Genre genre = Genre::Message;
    int reponse = 0;
    quint32 couleur = 0;
    ChoixPolice police;
    bool annulee = false;
    QString fichier;
  };
  QList<Attente> attentes;
  std::function<void()> actionpendant;
  bool messageslibres = false;
  bool prendre(Genre g, Attente& a, const QString& description);
};
