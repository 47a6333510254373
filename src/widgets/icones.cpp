/*
 * Chooses a button's picture at run time: resource first, style second.
 */
#include "widgets/icones.h"
#include <QFile>

QIcon imagebouton(const QString& ressource, QStyle::StandardPixmap secours, const QStyle* style) {
  if (QFile::exists(ressource)) return QIcon(ressource);
  return style->standardIcon(secours);
}
