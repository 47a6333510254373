#pragma once
// Tab 5: the link generator's style and its twelve word lists, each edited in
// the word-list editor and stored by Valider.
#include "widgets/ongletreglages.h"
#include <memory>

namespace Ui {
class OngletLiens;
} // namespace Ui
class QComboBox;

class OngletLiens : public OngletReglages {
  Q_OBJECT
public:
  explicit OngletLiens(QWidget* parent = nullptr);
  ~OngletLiens() override;
  void legender(const LecteurTextes& texte) override;
  void charger(LecturesProfil& lectures) override;
  // The names of the style catalogue offered, and the stored style shown.
  void affichestyles(const QStringList& noms, const QString& choisi);

protected:
  QList<Ecriture> autresecritures() const override;

private:
  void editerliste(int i);

  std::unique_ptr<Ui::OngletLiens> ui;
  QComboBox* listes[NOMBRELISTES] = {};
};
