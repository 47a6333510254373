#pragma once
// Windows program files and large pictures built in code, for the tool bar
// and the picture loader: the bytes an icon needs, and files of any size
// whose rest is a hole (sparse), so a test of a huge file costs nothing.
#include <QByteArray>
#include <QImage>
#include <QString>

// A 32-bit icon image as icon files and program resources hold it: the
// header with the doubled height, the colour rows bottom-up, then the mask.
QByteArray dibicone(const QImage& image);

// A Windows program that holds nothing but one icon group of one image: the
// DOS stub header, the PE headers and one resource section.
QByteArray fichierpe(const QImage& image);

// The same program in a file of 'taille' bytes: its headers at the start, its
// resource section at the very end, a hole in between.
void ecrireprogrammecreux(const QString& chemin, const QImage& image, qint64 taille);

// A bitmap file of the image, as a paint program saves it.
QByteArray fichierbmp(const QImage& image);

// A 24-bit bitmap of 'largeur' x 'hauteur' black pixels whose bits are a hole.
void ecrirebmpcreux(const QString& chemin, int largeur, int hauteur);

// A progressive JPEG of 'cote' x 'cote' grey pixels as an encoder writes it,
// then 'passes' more scans of 12 bytes each (DC refinements with almost no
// data), each making a decoder go over the whole image again.
QByteArray jpegprogressif(int cote, int passes = 0);

// Bytes this process has read from files so far (the kernel's count).
qint64 octetslus();
