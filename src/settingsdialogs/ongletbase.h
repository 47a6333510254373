#pragma once
// Tab 3: the database, editor and folders locations, and the database creation.
#include "widgets/ongletreglages.h"
#include <memory>

namespace Ui { class OngletBase; }
class QLabel;

class OngletBase : public OngletReglages {
  Q_OBJECT
public:
  explicit OngletBase(QWidget* parent = nullptr);
  ~OngletBase() override;
  void initialiser(int pas) override;

  // After the writes to pilote.ini: a changed location goes to the per-user
  // store too; false when it could not be written there.
  bool enregistreremplacements() const;
  QString emplacementediteur() const;
  QString emplacementdossiers() const;

protected:
  QList<Ecriture> autresecritures() const override;

private:
  void creerbase();

  std::unique_ptr<Ui::OngletBase> ui;
  QLabel* messagebase = nullptr;
};
