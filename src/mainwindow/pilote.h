#pragma once
// The main window: hosts the eight tabs, which hold every setting of the
// installation, and stores what they write by Valider (or at once for the
// options that say so).
#include "core/ecriture.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class pilote;
} // namespace Ui
class MisEnPage;
class OngletBase;
class OngletLiens;
class OngletReglages;
class AvisInstallation;
class QUrl;
class LecturesProfil;

class pilote : public QWidget {
  Q_OBJECT
public:
  // Creates the window and runs its initialisation from the loaded settings,
  // reading what it reads through start-up's reading.
  explicit pilote(LecturesProfil& lectures, QWidget* parent = nullptr);
  ~pilote() override;

  using Ecriture = ::Ecriture;
  // What Valider would write now, in the order of writing.
  QList<Ecriture> ecritures() const;

  // Each tab remembers what Valider would write, so that closing can tell
  // whether anything would be lost, and what each control shows with the
  // stored text it came from, so that an untouched one writes that text back.
  // Start-up calls it once the window is complete.
  void memoriseretat(LecturesProfil& lectures);
  // Start-up's hook for the style catalogue: the names offered for the link
  // style, and the stored style shown.
  void affichestyles(const QStringList& noms, const QString& choisi);

public slots:
  // Stores everything; true when all of it reached the file (the window then
  // closes and the program ends), false when something could not be written
  // (the administrator has been told and the window stays open).
  bool valider();
  void afficheaide();

public:
  // How F1 hands a file to the desktop's viewer: the one all help goes through.
  static std::function<bool(const QUrl&)>& ouvreurdocument;

signals:
  // Everything was stored and the window is closing.
  void termine();
  // A private copy was made: the window is to be opened anew on it.
  void rouvrir();

protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  bool event(QEvent* e) override;
  bool focusNextPrevChild(bool suivant) override;

private:
  void initialiser(LecturesProfil& lectures);
  void afficherlogo();
  void placersurecran(bool centrer);
  // 'lieu': the store that could not be written; empty: pilote.ini.
  void signalerechec(bool restefenetre, const QString& lieu = QString(), const QString& raison = QString());
  bool abandonaccepte();
  // The tab's title, with the mark of unsaved changes when it has some.
  void marqueronglet(int i, bool modifie);
  void choisircopiepersonnelle();
  void revenirpartage();

  std::unique_ptr<Ui::pilote> ui;
  QList<OngletReglages*> onglets; // in the order of the tabs
  QStringList titres;             // their titles, without the mark
  OngletBase* base = nullptr;
  OngletLiens* liens = nullptr;
  MisEnPage *documents = nullptr, *dossiers = nullptr;
  bool fini = false;
  bool place = false;
  qreal ratioimages = 1.0;
  AvisInstallation* avis = nullptr;
};
