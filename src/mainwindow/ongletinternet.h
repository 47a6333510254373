#pragma once
// Tab 7: the web help address, the connection test and the update command.
#include "widgets/ongletreglages.h"
#include <memory>

namespace Ui {
class OngletInternet;
} // namespace Ui

class OngletInternet : public OngletReglages {
  Q_OBJECT
public:
  explicit OngletInternet(QWidget* parent = nullptr);
  ~OngletInternet() override;
  void legender(const LecteurTextes& texte) override;
  void charger(LecturesProfil& lectures) override;

private:
  void montrerdebuts();
  std::unique_ptr<Ui::OngletInternet> ui;
};
