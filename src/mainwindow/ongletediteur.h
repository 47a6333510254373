#pragma once
// Tab 1: the editor's options, all stored by Valider.
#include "widgets/ongletreglages.h"
#include <memory>

namespace Ui {
class OngletEditeur;
} // namespace Ui

class OngletEditeur : public OngletReglages {
  Q_OBJECT
public:
  explicit OngletEditeur(QWidget* parent = nullptr);
  ~OngletEditeur() override;
  void legender(const LecteurTextes& texte) override;

private:
  std::unique_ptr<Ui::OngletEditeur> ui;
};
