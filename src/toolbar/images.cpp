/*
 * Picture files go through Qt's own reader, which gives a null image on failure.
 */
#include "toolbar/images.h"

QImage extraireicone(const QString&) { return QImage(); }
QImage chargeimage(const QString& fichier) { return QImage(fichier); }
