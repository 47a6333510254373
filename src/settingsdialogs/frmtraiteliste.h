#pragma once
// The editor of one word list: entries added, given a new text or deleted.
#include <QChar>
#include <QDialog>
#include <memory>

namespace Ui {
class frmtraiteliste;
} // namespace Ui
class QListWidget;

class frmtraiteliste : public QDialog {
  Q_OBJECT
public:
  explicit frmtraiteliste(QWidget* parent = nullptr);
  ~frmtraiteliste() override;

  QListWidget* liste() const;
  // 'A' while adding, 'R' while giving an entry a new text, blank otherwise.
  QChar modeedition() const { return mode; }

protected:
  bool eventFilter(QObject* objet, QEvent* evenement) override;
  void keyPressEvent(QKeyEvent* evenement) override;
  bool event(QEvent* evenement) override;

private:
  void choisirentree();
  void commencerajout();
  void commencerrenommage();
  void supprimerdelaliste();
  // 'dire': a refused entry is told (a focus loss keeps it in the field untold).
  void ajoutealaliste(bool dire = true);
  void renommeliste(bool dire = true);
  // The message refusing 'texte' as entry 'remplacee' (-1: a new one): a "~"
  // in it, or a joined list longer than a read returns; 0 when accepted.
  qint16 refus(const QString& texte, int remplacee) const;
  bool refuse(int remplacee, bool dire);
  void finengagement(bool avaitlefocus);
  int entreeselectionnee() const;
  void afficherimages();

  std::unique_ptr<Ui::frmtraiteliste> ui;
  QChar mode = QLatin1Char(' ');
  // Set while a commit runs: disabling the focused field moves the focus,
  // and that focus loss must not commit a second time.
  bool engagementencours = false;
  qreal ratioimages = 1.0;
};
