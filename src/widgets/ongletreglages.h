#pragma once
// One tab of the main window: it fills its controls from the loaded settings,
// step by step in the window's order of initialisation, and tells what Valider
// is to write for it.
#include "core/ecriture.h"
#include "widgets/liaisons.h"
#include <QHash>
#include <QList>
#include <QWidget>
#include <optional>

class QCheckBox;

class OngletReglages : public QWidget {
  Q_OBJECT
public:
  using QWidget::QWidget;

  // Its part of initialisation step 'pas' (1 to 16).
  virtual void initialiser(int pas) = 0;

  // What Valider writes for this tab, each write with its rank; a value left
  // as the window was filled with it goes back as stored.
  QList<Ecriture> ecritures() const;
  // The same, each write that puts back what the file held when the window
  // was filled, untouched, marked 'laissee'.
  QList<Ecriture> ecrituresavalider() const;

  // Once the window is complete: remembers the stored texts the controls show,
  // and what the tab would write now.
  void memoriser();
  // Whether the tab would write something else than when memoriser ran.
  bool modifie() const;
  // Tells modificationchangee after every change of a control of the tab (and
  // after every click, which may have changed a table held in memory).
  void surveiller();

  // Connects the options stored at once (after the window's own handlers of
  // the check boxes, so these see the box already ticked).
  void connecterimmediats();

signals:
  void modificationchangee(bool modifie);

protected:
  // The writes that are not one binding (language and tool tables, word lists).
  virtual QList<Ecriture> autresecritures() const { return {}; }
  // Remembers the stored texts of those writes when they have one.
  virtual void retenirautres(Origines&) {}

  // The loaded value of the control's binding put into it.
  void valeur(QWidget* controle);
  static void legende(QWidget* controle, int numero);
  static void infobulle(QWidget* controle, int numero);

  QList<Liaison> liaisons;

private:
  void optionimmediate(const Liaison& l, QCheckBox* c);
  void reevaluer();

  Origines origines;
  std::optional<QList<Ecriture>> instantane;
  // The stored text of each key written, as the window was filled from it.
  QHash<QString, std::optional<QString>> lus;
  bool dejamodifie = false;
};
