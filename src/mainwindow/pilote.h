#pragma once
// The main window: every setting of the installation on eight tabs, stored by
// Valider (or at once for the options that say so).
#include "core/catalogue.h"
#include <QList>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

namespace Ui { class pilote; }
class QCheckBox;
class QLocale;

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
    bool operator==(const Ecriture&) const = default;
  };
  // What Valider would write now, in the order of writing.
  QList<Ecriture> ecritures() const;

  // Remembers what Valider would write, so that closing can tell whether
  // anything would be lost. Start-up calls it once the window is complete.
  void memoriseretat();
  bool modificationsenattente() const;

  // Margins: twips shown in the display unit with two decimals, in the user's
  // number format; and back, read with the same decimal separator.
  static QString textemarge(qint32 twips, qint16 twipsparunite, const QLocale& locale);
  static qint32 margeentwips(const QString& texte, qint16 twipsparunite, const QLocale& locale);

public slots:
  // Stores everything; true when all of it reached the file (the window then
  // closes and the program ends), false when something could not be written
  // (the administrator has been told and the window stays open).
  bool valider();
  void afficheaide();

signals:
  // Everything was stored and the window is closing.
  void termine();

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
  void signalerechec(bool restefenetre, const QString& raison = QString());
  QWidget* controle(const QString& nom) const;
  QString textecontrole(const QString& nom) const;

  std::unique_ptr<Ui::pilote> ui;
  quint32 couleurmarque = 0;
  std::optional<QList<Ecriture>> instantane;
  bool fini = false;
  qreal ratioimages = 1.0;
};
