#pragma once
// One print layout (margins, header, footer, printer options). The window holds
// two: the documents layout under the names of the form, and the folders
// layout, whose controls take a trailing "d" (the font buttons Policetexted_i).
#include "core/catalogue.h"
#include <QWidget>
#include <memory>

namespace Ui { class misenpage; }

class MisEnPage : public QWidget {
  Q_OBJECT
public:
  explicit MisEnPage(QWidget* parent = nullptr);
  ~MisEnPage() override;

  // Gives the controls the names of their family. Called once, before the
  // window looks its controls up by name.
  void fixerfamille(Famille f);
  Famille famille() const { return famille_; }

  // The name a control of the form bears in the given family.
  static QString nomdansfamille(const QString& nom, Famille f);

  // Shows the values of another layout's controls, control by control in a
  // fixed order: printer options, margins, page numbers, texts, alignments.
  void reprendre(const MisEnPage& source);

private:
  void choisirpolice_(int i);

  std::unique_ptr<Ui::misenpage> ui;
  Famille famille_ = Famille::Documents;
};

// The folders layout made like the documents layout, after the administrator
// confirms: the controls take the documents values (stored by Valider), and the
// documents fonts become the folders fonts, written to pilote.ini at once.
// False when the administrator said no.
bool reprendremisenpage(const MisEnPage& documents, MisEnPage& dossiers);
