#pragma once
// An installed package whose program folder this account cannot write: on the
// administrator's request, a copy of the installation in a folder of the
// user's own becomes the application and database folder.
#include <QString>

// When no application folder is set in the per-user store and the program's
// folder (or its pilote.ini) cannot be written, copies the default
// installation's files that are missing into 'dossierpersonnel', and records
// that folder as "BASE"/"APPLICATION" (and "BASE"/"CHEMIN" when none is set).
// Returns the folder when it was chosen now, so the caller can say where the
// settings will be written; empty otherwise.
QString preparerdossierpersonnel(const QString& dossierpersonnel);

// The folder used for it: the user's data folder of the application.
QString dossierpersonnelpardefaut();
