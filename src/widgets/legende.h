#pragma once
// A caption of one line of plain text. A plain label lays its text out three
// times for its size hints (the preferred width, the widest and the narrowest,
// all three the same when the text does not wrap), and the window measures
// every caption of every tab for its minimum size: this one lays it out once,
// and again only when something that sizes it has changed. Any other label
// (wrapped, rich text, a picture, a frame, selectable text) is sized as QLabel
// sizes it.
#include <QFont>
#include <QLabel>
#include <QMargins>
#include <QSize>
#include <QString>

class Legende : public QLabel {
public:
  using QLabel::QLabel;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

private:
  // What the size depends on, compared at each call rather than followed
  // through every setter.
  struct Cle {
    QString texte;
    QFont police;
    qreal dpi = 0;
    int drapeaux = 0, largeur = 0, horizontal = 0, vertical = 0;
    QMargins marges;
    QSize minimum;
    bool operator==(const Cle&) const = default;
  };
  bool simple() const;
  Cle cle() const;
  mutable Cle derniere;
  mutable QSize taille;
  mutable bool calculee = false;
};
