#pragma once
// The editor of the interface texts of every language, side by side.
#include "core/encodage.h"
#include <QDialog>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QTableWidgetSelectionRange>
#include <memory>

class QPrinter;
namespace Ui { class frmRessource; }

class frmRessource : public QDialog {
  Q_OBJECT
public:
  explicit frmRessource(QWidget* parent = nullptr);
  ~frmRessource() override;

  // Cell (r, j) of the grid: row 0 holds "N°" and the language names, column 0
  // the text numbers.
  QString textecellule(int r, int j) const;
  int nombrelignes() const;   // header row included
  int nombrecolonnes() const; // header column included
  bool estmodifie() const { return modifie; }

  void affichetableau();
  // Prints the selected block as one document.
  void imprime(QPrinter* imprimante);

protected:
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* objet, QEvent* e) override;

private:
  void charge();
  void tableau_Click();
  void validecellule();
  void abandonnecellule();
  QTableWidgetSelectionRange bloc() const;
  QString textebloc(const QString& finligne) const;
  void MnuCopy_Click();
  void MnuPaste_Click();
  void MnuPrint_Click();
  void cmdOk_Click();
  // Backs up and writes every language's file; false when some could not be.
  bool enregistre();
  // Copies an existing file to its backup, once per window; false (and why)
  // when the file cannot be replaced or its backup cannot be made.
  bool sauvegarde(const QString& fichier, const QString& copie, QString& raison);

  std::unique_ptr<Ui::frmRessource> ui;
  int ligneeditee = 0;
  int colonneeditee = 0;
  bool modifie = false;
  bool edition = false;
  QList<encodage::Codage> codages;
  QList<QByteArray> originaux;  // UTF-8 files as read: their texts left alone keep their bytes
  // Files already backed up by this window: a second attempt after a failure
  // must not replace the backup with what the first attempt wrote.
  QSet<QString> sauvegardes;
};
