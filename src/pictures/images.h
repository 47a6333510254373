#pragma once
// Icons and pictures from files, read as our own code: program files are only
// read, never started.
#include <QHash>
#include <QImage>
#include <QString>

// The first icon of a program file: the icon group resources of a Windows
// program or library (the image of 'cote' x 'cote' pixels, else the nearest
// size), brought to 'cote' x 'cote'. For a file that holds no icon (a Linux
// program, a script), the desktop's icon for that kind of file. Null when the
// file cannot be read. A screen of ratio 2 shows 32 x 32 with cote 64.
QImage extraireicone(const QString& fichier, int cote = 32);

// The picture loader: icon files, bitmaps (plain and run-length encoded, also
// under the .rle extension), PNG, and the formats whose header bounds their
// decoding (GIF, JPEG, XPM, XBM and the Netpbm ones). Of an icon file,
// the image nearest 'coteicone' pixels. Null when the file is not a picture,
// or is one too large to be a flag or an icon (more than 4 MB, more than 1024
// pixels a side).
QImage chargeimage(const QString& fichier, int coteicone = 32);

// What the pictures of one start-up, or of one rebuild of a list, may cost
// together besides each file's own bounds: bytes read from their files and
// pixels decoded. While one lives, every icon and picture read takes from it;
// one it cannot pay for is not read further (null, as an unreadable file), so
// its tool or language shows its default picture, and what is left stays for
// smaller ones. One made while another lives adds nothing: the outer one is
// in force.
class BudgetImages {
public:
  static constexpr qint64 OCTETS = qint64(16) << 20;
  static constexpr qint64 PIXELS = qint64(4) << 20;

  explicit BudgetImages(qint64 octets = OCTETS, qint64 pixels = PIXELS);
  ~BudgetImages();
  BudgetImages(const BudgetImages&) = delete;
  BudgetImages& operator=(const BudgetImages&) = delete;

  // False when 'n' bytes or pixels go past the budget in force; true, and
  // taken from it, otherwise (always true when none is).
  static bool prendreoctets(qint64 n);
  static bool prendrepixels(qint64 n);

private:
  qint64 octets, pixels;
};

// The pictures of one rebuild of a list: a file named several times, by one
// name or by several, is read and decoded once.
class ImagesChargees {
public:
  QImage charger(const QString& fichier, int coteicone = 32);
  int decodages() const { return nombre; }

private:
  QHash<QString, QImage> images;
  int nombre = 0;
};
