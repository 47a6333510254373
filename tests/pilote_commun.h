#pragma once
// The main window opened as Main opens it, against a temporary installation
// whose resource file says "T" and the number for every text, so each caption
// shows which text it took.
#include "core/etat.h"
#include "fauxdialogues.h"
#include "installation.h"
#include "mainwindow/demarrage_fenetre.h"
#include "mainwindow/pilote.h"
#include "widgets/ongletreglages.h"
#include <QStringList>
#include <QWidget>
#include <memory>

inline QByteArray ressourcenumerotee() {
  QByteArray b = "[NOVALECTOR 2000]\r\n";
  for (int n = 1; n <= 9999; ++n) b += QByteArray::number(n) + "=T" + QByteArray::number(n) + "\r\n";
  return b;
}

inline QString S(const char* s) { return QString::fromUtf8(s); }
inline QStringList L(std::initializer_list<const char*> l) {
  QStringList r;
  for (const char* s : l) r << QString::fromUtf8(s);
  return r;
}

inline QString T(int n) { return QStringLiteral("T%1").arg(n); }

// Whether some tab would write something else than when the window was complete.
inline bool modificationsenattente(const pilote& fenetre) {
  for (const OngletReglages* o : fenetre.findChildren<OngletReglages*>())
    if (o->modifie()) return true;
  return false;
}

// The list of word list i of the link generator (the index of its
// modiflistelien button), by objectName.
inline const char* const NOMSLISTES[] = {
    "avantsupprimer",   "avantconserver", "aprèssupprimer",        "aprèsconserver",
    "élémentrenvoyant", "conjonctions",   "aprèsélémentsupprimer", "arechercher",
    "préfixe",          "alias",          "derniercité",           "conjonctionart"};

struct FenetreOuverte {
  FauxDialogues dialogues;
  InstallationTemporaire inst{InstallationTemporaire::Contenu::Vide};
  std::unique_ptr<pilote> fenetre;

  // 'ini': the lines of pilote.ini (the file is created even when empty).
  explicit FenetreOuverte(const QStringList& ini = {}, bool ouvrir = true) {
    inst.ecrire(QStringLiteral("langues/RES2000.FR"), ressourcenumerotee());
    inst.ecrire(QStringLiteral("pilote.ini"), ini.isEmpty() ? QByteArray() : lignescrlf(ini));
    if (ouvrir) ouvre();
  }
  void ouvre() { fenetre.reset(demarrer(inst.dossier())); }
  QByteArray ini() const { return inst.lire(QStringLiteral("pilote.ini")); }

  template <class W = QWidget>
  W* c(const QString& nom) const {
    W* w = fenetre->findChild<W*>(nom);
    if (!w) qFatal("no control %s of the expected kind", qPrintable(nom));
    return w;
  }
  template <class W = QWidget>
  W* c(const char* nom) const {
    return c<W>(QString::fromUtf8(nom));
  }
};
