#pragma once
// The tool bar tab: the preview bar and the editing commands of the tools.
#include <QWidget>

class OngletOutils : public QWidget {
  Q_OBJECT
public:
  explicit OngletOutils(QWidget* parent = nullptr);
  // Captions, then the preview bar built from the tool table.
  void initialiser();
};
