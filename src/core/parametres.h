#pragma once
// Operations on the settings file etat().fichierparametres.
#include "core/encodage.h"
#include "core/profil.h"
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

class LecturesProfil;

// Each reads the file anew; through 'lectures', the file read once for the
// many lookups of start-up.
qint32 lireparametre(const QString& section, const QString& cle, qint32 defaut);
QString lireparametre(const QString& section, const QString& cle, const QString& defaut);
qint32 lireparametre(LecturesProfil& lectures, const QString& section, const QString& cle, qint32 defaut);
QString lireparametre(LecturesProfil& lectures, const QString& section, const QString& cle, const QString& defaut);
// The stored text of a key, whole and as written (see lirebrutini).
std::optional<QString> lireparametrebrut(const QString& section, const QString& cle);
std::optional<QString> lireparametrebrut(LecturesProfil& lectures, const QString& section, const QString& cle);
// The coding of the settings file's writes.
encodage::Codage codageparametres(LecturesProfil& lectures);
// A text as shown (see Ecriture::montree).
Resultat ecrireparametre(const QString& section, const QString& cle, const QString& valeur);
// All the writes in one step (see ecrirechainesini).
Resultat ecrireparametres(const QList<Ecriture>& ecritures, const std::function<void()>& attente = {});

// Number written by the window: one blank before it when not negative (" 567").
QString formenombre(qint64 n);
