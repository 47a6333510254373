#pragma once
// The message every window shows when a file it saves could not be written.
#include <QString>

// The file (shown cleaned, with the platform's separators), then, each only
// when given: the reason, a detail line and, after a blank line, what happens
// next.
void signalerecritureimpossible(const QString& fichier, const QString& raison = QString(),
                                const QString& detail = QString(), const QString& suite = QString());
