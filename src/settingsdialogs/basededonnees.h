#pragma once
// Creating an empty database from the two templates of the database folder.
#include <QString>

// Asks for confirmation, then copies empty.dat onto nova2000.dat and
// linkerempty.dat onto linker.dat in the database folder chosen at start-up.
// Each copy replaces its destination whole or not at all; a failure is told to
// the administrator and the second copy is not attempted after the first
// fails. True when both files were created.
bool creationbase();
