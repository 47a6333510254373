#pragma once
// The header and footer text boxes of a print layout. The documents boxes select
// their whole text whenever they receive the focus, by keyboard or by mouse; the
// folders boxes keep the caret where it was, even when tabbed into.
#include <QLineEdit>

class ZoneEntete : public QLineEdit {
  Q_OBJECT
public:
  using QLineEdit::QLineEdit;
  void fixerselectiontotale(bool oui) { selectiontotale = oui; }

protected:
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

private:
  bool selectiontotale = true;
  // The click that gave the focus has placed the caret; its release selects again.
  bool cliquedonnantfocus = false;
};
