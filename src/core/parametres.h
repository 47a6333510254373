#pragma once
// Operations on the settings file etat().fichierparametres.
#include <QString>
#include <QtGlobal>

qint32 lireparametre(const QString& section, const QString& cle, qint32 defaut);
QString lireparametre(const QString& section, const QString& cle, const QString& defaut);
bool ecrireparametre(const QString& section, const QString& cle, const QString& valeur);
bool effaceparametre(const QString& section, const QString& cle);

// Number written by the window: one blank before it when not negative (" 567").
QString formenombre(qint64 n);
