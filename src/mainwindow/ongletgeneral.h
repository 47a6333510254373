#pragma once
// Tab 0: the language list, the display unit and the general options, most of
// them stored the moment they are clicked, and the search marking colour.
#include "widgets/ongletreglages.h"
#include <memory>

namespace Ui {
class OngletGeneral;
} // namespace Ui

class OngletGeneral : public OngletReglages {
  Q_OBJECT
public:
  explicit OngletGeneral(QWidget* parent = nullptr);
  ~OngletGeneral() override;
  void legender(const LecteurTextes& texte) override;
  void charger(LecturesProfil& lectures) override;

signals:
  // The administrator chose another unit: twips per unit of the new one.
  void unitechangee(qint16 twipsparunite);

protected:
  QList<Ecriture> autresecritures() const override;
  bool event(QEvent* e) override;

private:
  void choisircouleur();
  void affichecouleur(quint32 couleur);

  std::unique_ptr<Ui::OngletGeneral> ui;
  quint32 couleurmarque = 0;
  qreal ratiocouleur = 1.0;
};
