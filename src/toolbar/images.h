#pragma once
// Icons and pictures from files, read as our own code: program files are only
// read, never started.
#include <QImage>
#include <QString>

// The first icon of a program file: the icon group resources of a Windows
// program or library (the 32 x 32 image, else the nearest size). For a file
// that holds no icon (a Linux program, a script), the desktop's icon for that
// kind of file. Null when the file cannot be read.
QImage extraireicone(const QString& fichier);

// The picture loader: icon files, bitmaps (plain and run-length encoded, also
// under the .rle extension) and any picture format Qt reads. Null when the
// file is not a picture.
QImage chargeimage(const QString& fichier);
