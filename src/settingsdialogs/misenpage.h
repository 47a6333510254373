#pragma once
// One print layout tab (margins, header, footer, printer options). The window
// holds two: the documents layout under the names of the form, and the folders
// layout, whose controls take a trailing "d" (the font buttons Policetexted_i)
// and whose keys take "DOSSIER".
#include "core/catalogue.h"
#include "widgets/ongletreglages.h"
#include <memory>
#include <optional>

namespace Ui {
class MisEnPage;
} // namespace Ui
class QLabel;
class QLineEdit;
class QPushButton;

class MisEnPage : public OngletReglages {
  Q_OBJECT
public:
  explicit MisEnPage(Famille f, QWidget* parent = nullptr);
  ~MisEnPage() override;

  Famille famille() const { return famille_; }
  void legender(const LecteurTextes& texte) override;
  void charger(LecturesProfil& lectures) override;

  // Shows the values of another layout's controls, binding by binding, and
  // takes its fonts, stored at once; a font that could not be stored, if one.
  std::optional<Reglage> reprendre(const MisEnPage& source);
  // The folders layout's "take the documents settings" button; null for documents.
  QPushButton* boutonreprise() const;
  // The unit list now says another unit (already in force for what the tab
  // writes): the margins are shown in it.
  void changerunite(qint16 anciensparunite, qint16 nouveauxparunite);

private:
  void nommer();
  void changerpolice(Reglage r);
  void afficherpolices(const LecteurTextes& texte);
  QList<QLineEdit*> marges() const;
  void afficherunite(const LecteurTextes& texte);

  std::unique_ptr<Ui::MisEnPage> ui;
  Famille famille_;
  QList<QLabel*> unites;
};

// The folders layout made like the documents layout, after the administrator
// confirms: the controls take the documents values (stored by Valider), and the
// documents fonts become the folders fonts, written to pilote.ini at once.
// False when the administrator said no.
bool reprendremisenpage(const MisEnPage& documents, MisEnPage& dossiers);
