#pragma once
// The language list of the first tab, with its edit fields and commands.
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QWidget>
#include <memory>

namespace Ui {
class ListeLangues;
} // namespace Ui
class QListWidgetItem;
class LecturesProfil;
class LecteurTextes;

// The image list of the flags: one picture per language, numbered from 1, all
// of the size of the first picture added (reduced to COTEMAX a side). A language without a readable flag
// keeps its place with an empty (transparent) picture.
class ListeDrapeaux {
public:
  static constexpr int COTEMAX = 128; // of the list's size, at most
  void vider();
  // A null image adds an empty picture.
  void ajouter(const QImage& image);
  int nombre() const { return int(images.size()); }
  // Invalid until a picture was read.
  QSize taille() const { return dimension; }
  // Picture n (1-based) at the list's size; null when no size is known yet.
  // With a ratio above 1 it has that many pixels more for each point (same
  // size on screen), for a high-resolution screen.
  QPixmap image(int n, qreal ratio = 1.0) const;
  bool estvide(int n) const;
  // Picture n (1-based) as read, before any scaling; null when none was.
  QImage lue(int n) const { return estvide(n) ? QImage() : images.at(n - 1); }

private:
  QList<QImage> images;
  QSize dimension;
};

class ListeLangues : public QWidget {
  Q_OBJECT
public:
  explicit ListeLangues(QWidget* parent = nullptr);
  ~ListeLangues() override;
  // Captions, then the language table read from section "LANGUE", through
  // start-up's reading; standing alone, through a reading of its own.
  void initialiser(LecturesProfil& lectures);
  void initialiser();

  // Edit fields opened on langueeditee / closed / list and flags rebuilt from
  // the language table.
  void affichelangue();
  void cachelangue();
  void recomposelangue(const LecteurTextes& texte);

  qint16 langueeditee() const { return editee; }
  const ListeDrapeaux& flagliste() const { return drapeaux; }

  // Full path of a flag in that folder; empty when the name holds a folder
  // part, so a stored name can never reach outside it.
  static QString chemindrapeau(const QString& nom);

protected:
  bool event(QEvent* evenement) override;
  bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
  void lirelangues(LecturesProfil& lectures);
  void ouvrirlangue(QListWidgetItem* item);
  void nouvellelangue();
  void validerlangue();
  void supprimerlangue();
  void deplacerlangue(int sens);
  void choisirdrapeau();
  void editerressources();
  void activerfleches();

  std::unique_ptr<Ui::ListeLangues> ui;
  ListeDrapeaux drapeaux;
  qint16 editee = 0;
  qreal ratiodrapeaux = 1.0;
};
