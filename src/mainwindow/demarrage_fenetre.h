#pragma once
// The entry procedure: start-up, then the main window shown modeless.
#include <QString>
class pilote;

// Sets the program's folder from the executable's, installs the Qt dialogs,
// runs start-up, creates and shows the main window. Returns the window.
pilote* Main();

// The same against a given program folder (and shared installation, when
// apart from it), without touching the dialogs in use (tests install their fake
// first). The window is created, filled and shown; the caller owns it.
pilote* demarrer(const QString& dossierprogramme, const QString& dossierinstallation = QString());

// Qt's own texts (Yes, No, the labels of its dialogs) in the language of
// etat().extensioncourante, where the system ships them. False when it does not.
bool chargetraductionsqt();
