#pragma once
// The parsers behind images.h, as pure functions over bytes so that tests and
// a fuzzer can drive them without files. Every one of them reads untrusted
// bytes: each offset and size is checked, and a malformed input gives a null
// image.
#include <QByteArrayView>
#include <QImage>

// Bounds that keep a hostile file from making us allocate without limit.
inline constexpr int ICONEMAX = 256;                      // side of an icon image
inline constexpr int IMAGEMAXCOTE = 1024;                 // side of a bitmap or a picture
inline constexpr qint64 IMAGEMAXPIXELS = 1 << 20;         // its pixels (4 MiB ARGB)
inline constexpr qint64 IMAGEMAXOCTETS = qint64(4) << 20; // a picture file, flag or icon
// Each scan of a progressive JPEG makes its decoder go over the whole image
// again: encoders write about ten; a file of thousands of tiny ones would
// cost seconds.
inline constexpr qint64 JPEGMAXPASSES = 64;

// A PNG decoded from its critical chunks and its transparency only: text, ICC
// profiles and the other ancillary chunks never reach the decoder, so what
// they hold compressed costs nothing. Null beyond 'cotemax' pixels a side.
QImage pngdepuisoctets(QByteArrayView octets, int cotemax = IMAGEMAXCOTE);

// How many scans a JPEG's decoder could meet in these bytes, at most.
qint64 passesjpeg(QByteArrayView octets);

// One icon image as held in an icon file or an RT_ICON resource: PNG data, or
// a DIB of doubled height (colour bitmap then 1-bpp AND mask). ARGB32.
QImage iconedepuisoctets(QByteArrayView octets);

// An icon file: its 32 x 32 image (the most colours first), else the image of
// the nearest size. ARGB32.
QImage icodepuisoctets(QByteArrayView octets);
// The same, choosing the image nearest 'cote' x 'cote' pixels.
QImage icodepuisoctetsdecote(QByteArrayView octets, int cote);

// A bitmap file (BITMAPFILEHEADER and DIB), uncompressed, BI_BITFIELDS,
// BI_RLE8 or BI_RLE4.
QImage bmpdepuisoctets(QByteArrayView octets);

// True when the bytes start as a Windows program file: MZ header whose
// e_lfanew leads to the "PE\0\0" signature.
bool estpe(QByteArrayView octets);

// The first icon of a Windows program file (PE32 or PE32+): the first icon
// group of the resources, its 32 x 32 image, else the nearest size. Null when
// the file holds no icon or is malformed.
QImage iconepedepuisoctets(QByteArrayView octets);
// The same, choosing the image nearest 'cote' x 'cote' pixels.
QImage iconepedepuisoctetsdecote(QByteArrayView octets, int cote);

// One entry of an icon directory, for the choice of the image to show.
struct EntreeIcone {
  int largeur = 0; // 0 in the file means 256
  int hauteur = 0;
  int bits = 0; // bits per pixel, estimated from the colour count when absent
};

// Index of the entry to show among 'n' entries: 'cote' x 'cote' with the most
// bits per pixel, else the nearest size (larger preferred on a tie, then more
// bits). -1 when n is 0.
int choisiricone(const EntreeIcone* entrees, int n, int cote = 32);
