#pragma once
// The main window: every setting of the installation on eight tabs, stored by
// Valider (or at once for the options that say so).
#include "core/catalogue.h"
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace Ui { class pilote; }
class QCheckBox;
class AvisInstallation;
class QLabel;
class QLocale;
class QUrl;

class pilote : public QWidget {
  Q_OBJECT
public:
  // Creates the window and runs its initialisation from the loaded settings.
  explicit pilote(QWidget* parent = nullptr);
  ~pilote() override;

  // One write of the saving, in order.
  struct Ecriture {
    QString section, cle, valeur;
    bool efface = false;          // an emptied key
    bool avertissementbase = false; // the database location changed
    bool brut = false;            // the stored text itself, written as it stands
    bool operator==(const Ecriture&) const = default;
  };
  // What Valider would write now, in the order of writing.
  QList<Ecriture> ecritures() const;

  // Remembers what Valider would write, so that closing can tell whether
  // anything would be lost, and what each control shows with the stored text
  // it came from, so that an untouched one writes that text back. Start-up
  // calls it once the window is complete.
  void memoriseretat();
  // Start-up's hook for the style catalogue: the names offered for the link
  // style, and the stored style shown.
  void affichestyles(const QStringList& noms, const QString& choisi);
  bool modificationsenattente() const;

  // Margins: twips shown in the display unit with two decimals, in the user's
  // number format; and back, read with "." or "," (or the display's own) as
  // the decimal separator, whatever the display uses.
  static QString textemarge(qint32 twips, qint16 twipsparunite, const QLocale& locale);
  static qint32 margeentwips(const QString& texte, qint16 twipsparunite, const QLocale& locale);

public slots:
  // Stores everything; true when all of it reached the file (the window then
  // closes and the program ends), false when something could not be written
  // (the administrator has been told and the window stays open).
  bool valider();
  void afficheaide();

public:
  // How F1 hands a file to the desktop's viewer (tests put their own).
  static std::function<bool(const QUrl&)> ouvreurdocument;

signals:
  // Everything was stored and the window is closing.
  void termine();
  // A private copy was made: the window is to be opened anew on it.
  void rouvrir();

protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  bool event(QEvent* e) override;

private:
  void initialiser();
  void appliquerpas(int action, const char* nom, int numero);
  void appliquerregle(QWidget* w, Regle r, const Valeur& v);
  void etapespeciale(int etape);
  void optionimmediate(QCheckBox* c, const QString& section, const QString& cle);
  void choisircouleur();
  void affichecouleur(quint32 couleur);
  void afficherlogo();
  void modifieliste_(int i);
  // 'lieu': the store that could not be written; empty: pilote.ini.
  void signalerechec(bool restefenetre, const QString& lieu = QString(), const QString& raison = QString());
  bool enregistreremplacements();
  void signaleroptionnonecrite();
  static QString raisonechec();
  bool abandonaccepte();
  void choisircopiepersonnelle();
  void creerbase();
  QWidget* controle(const QString& nom) const;
  QString textecontrole(const QString& nom) const;

  // A value as the window was filled with it: the control (or word list)
  // that shows it, what it showed, and the stored text it came from.
  struct Origine {
    QString controle;
    int liste = -1;
    QString affiche, brut;
  };
  QString affichage(const Origine& o) const;
  void retenirorigines();

  std::unique_ptr<Ui::pilote> ui;
  QHash<QString, Origine> origines; // by section and key
  quint32 couleurmarque = 0;
  std::optional<QList<Ecriture>> instantane;
  bool fini = false;
  qreal ratioimages = 1.0;
  AvisInstallation* avis = nullptr;
  QLabel* messagebase = nullptr;
};
