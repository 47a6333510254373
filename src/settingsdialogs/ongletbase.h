#pragma once
// Tab 3: the database, editor and folders locations, and the database creation.
#include "widgets/ongletreglages.h"
#include <memory>

namespace Ui {
class OngletBase;
} // namespace Ui
class QLabel;

class OngletBase : public OngletReglages {
  Q_OBJECT
public:
  explicit OngletBase(QWidget* parent = nullptr);
  ~OngletBase() override;
  void legender(const LecteurTextes& texte) override;

  // After the writes to pilote.ini: a changed location goes to the per-user
  // store too; false when it could not be written there.
  // Once written, the editor and folders locations are the loaded ones.
  bool enregistreremplacements() const;

private:
  void creerbase();

  std::unique_ptr<Ui::OngletBase> ui;
  QLabel* messagebase = nullptr;
};
