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

// Back to the shared installation from the next start: forgets the private
// copy 'dossierpersonnel' as the application folder (and as the database
// folder, where the copy had put it). The copy's files stay. False when the
// per-user store could not be written.
bool oublierdossierpersonnel(const QString& dossierpersonnel);
