#pragma once
// Pictures crafted to cost far more to decode than their size suggests, built
// in code: small files whose headers or ancillary parts ask for gigabytes.
#include <QByteArray>
#include <QImage>

// A PNG of the image with, after its header, 'textes' compressed text chunks
// (zTXt and iTXt in turn) of 'octetstexte' bytes each once inflated, and an
// ICC profile (Display P3) when 'profil' is set.
QByteArray pngavectextes(const QImage& image, int textes, int octetstexte, bool profil = false);
// An icon file holding one image of 'cote' pixels: these bytes (PNG or DIB).
QByteArray icounique(const QByteArray& image, int cote);
// A run-length-encoded 8-bit bitmap that claims 'largeur' x 'hauteur' pixels
// and holds 'runs' runs of 255 pixels of colour 1, all on its first row, then
// its end.
QByteArray rlemesure(qint64 largeur, qint64 hauteur, qint64 runs = 1);
