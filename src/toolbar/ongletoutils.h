#pragma once
// The tool bar tab: the preview bar and the editing commands of the tools.
// The tools themselves live in etat().tableoutils / etat().nombreoutils; this
// tab only changes them in memory and tells what Valider writes for them.
#include "widgets/ongletreglages.h"
#include <QImage>
#include <QList>
#include <QWidget>
#include <memory>

class QActionGroup;
namespace Ui {
class OngletOutils;
} // namespace Ui

class OngletOutils : public OngletReglages {
  Q_OBJECT
public:
  explicit OngletOutils(QWidget* parent = nullptr);
  ~OngletOutils() override;

  // Captions, then the preview bar built from the tool table.
  // Its captions, then the tool bar from the tool table.
  void legender(const LecteurTextes& texte) override;
  void charger(LecturesProfil& lectures) override;

  // Rebuilds Toolbar1 and toolsimage as a whole from the tool table. Every
  // button has the button-group style: one pressed at a time.
  void chargetoolbar();
  // Shows in Picture1 the icon of the tool described by the text boxes.
  void afficheicone();
  // Opens tool n for editing, as a click on its button does.
  void selectionneoutil(int n);

  // The editing commands, as their buttons run them.
  void nouveloutil();
  void valideroutil();
  void supprimeroutil();
  void annuleroutil();
  void decalergauche();
  void decalerdroite();
  void choisirfichier(int index);

  // The tool being edited; -1 while a new one is entered.
  qint16 outilcourant() const { return courant; }
  // The 32 x 32 images of the bar: entry n is the image of tool n (entry 0 is
  // unused). Drawn at the screen's ratio: 64 x 64 pixels of ratio 2 on a
  // screen at 200 %.
  const QList<QImage>& toolsimage() const { return images; }

  // Light grey, drawn transparent on every tool image.
  static constexpr QRgb COULEURMASQUE = 0xFFC0C0C0;

protected:
  QList<Ecriture> autresecritures() const override;
  bool eventFilter(QObject* objet, QEvent* evenement) override;
  bool event(QEvent* evenement) override;

private:
  void ajouterbouton(int n);
  void fixerpicture1(const QImage& image);
  void fixerpicture2(const QImage& image);
  void decaler(int sens);
  qreal ratio() const;
  QImage imageoutil(int n, qreal ratio) const;

  std::unique_ptr<Ui::OngletOutils> ui;
  QActionGroup* groupe = nullptr;
  QList<QImage> images;
  qint16 courant = 0;
  qreal ratioimages = 1.0;
};
