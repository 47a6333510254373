#pragma once
// The language list of the first tab, with its edit fields and commands.
#include <QWidget>

class ListeLangues : public QWidget {
  Q_OBJECT
public:
  explicit ListeLangues(QWidget* parent = nullptr);
  // Captions, then the language table read from section "LANGUE".
  void initialiser();
};
