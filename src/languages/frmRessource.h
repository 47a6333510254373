#pragma once
// The editor of the interface texts of every language, side by side.
#include <QDialog>

class frmRessource : public QDialog {
  Q_OBJECT
public:
  explicit frmRessource(QWidget* parent = nullptr);
};
