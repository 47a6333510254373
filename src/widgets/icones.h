#pragma once
// Pictures of buttons taken from a part's resources.
#include <QIcon>
#include <QStyle>

// The picture of 'ressource' (with its @2x picture), else the style's own one.
QIcon imagebouton(const QString& ressource, QStyle::StandardPixmap secours, const QStyle* style);
