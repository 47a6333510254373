#pragma once
// One tab of the main window: it fills its controls from the loaded settings
// and tells what Valider is to write for it.
#include "core/ecriture.h"
#include "widgets/liaisons.h"
#include <QHash>
#include <QList>
#include <QWidget>
#include <map>
#include <optional>

class QCheckBox;
class LecturesProfil;
class LecteurTextes;

class OngletReglages : public QWidget {
  Q_OBJECT
public:
  using QWidget::QWidget;

  // Captions, tips and the items of its lists, from the resource file.
  virtual void legender(const LecteurTextes& texte);
  // Every control from the loaded values: all its bindings, then what is not
  // one (the window calls it once every tab has its captions). What it reads
  // from the files it reads through 'lectures', start-up's reading.
  virtual void charger(LecturesProfil& lectures);
  // Standing alone: captions and values through a reading of its own.
  void initialiser();

  // What Valider writes for this tab, each write with its row's rank (the
  // window puts every tab's in rank order); a value left as the window was
  // filled with it goes back as stored.
  QList<Ecriture> ecritures() const;
  // The same, each write that puts back what the file held when the window
  // was filled, untouched, marked 'siabsente'.
  QList<Ecriture> ecrituresavalider() const;

  // Once the window is complete: remembers what each written value shows, and
  // what the tab would write now.
  void memoriser(LecturesProfil& lectures);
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
  // A write of row r as the file holds it when 'montre' (what stands for the
  // value on the window) is still what it was when memoriser ran.
  Ecriture gardee(Ecriture e, Reglage r, const QString& montre) const;

  static void legende(const LecteurTextes& texte, QWidget* controle, int numero);
  static void infobulle(const LecteurTextes& texte, QWidget* controle, int numero);

  QList<Liaison> liaisons;

private:
  void optionimmediate(const Liaison& l, QCheckBox* c);
  void reevaluer();

  // What each row written showed when memoriser ran; filled by one pass of
  // ecritures() while 'releve' is set.
  std::map<Reglage, QString> affiches;
  mutable std::map<Reglage, QString>* releve = nullptr;
  std::optional<QList<Ecriture>> instantane;
  // The stored text of each key written that is no row, as the window was
  // filled from it.
  QHash<QString, std::optional<QString>> lus;
  bool dejamodifie = false;
};
