#pragma once
// Operations on the settings file etat().fichierparametres.
#include <QString>
#include <QtGlobal>

qint32 lireparametre(const QString& section, const QString& cle, qint32 defaut);
QString lireparametre(const QString& section, const QString& cle, const QString& defaut);
// 'raison', when given, receives what the administrator can be told of a failure.
bool ecrireparametre(const QString& section, const QString& cle, const QString& valeur, QString* raison = nullptr);
bool effaceparametre(const QString& section, const QString& cle, QString* raison = nullptr);

// Number written by the window: one blank before it when not negative (" 567").
QString formenombre(qint64 n);
