#pragma once
// What Qt may load into the program before its first window exists.

// Run first thing in main, before the application object: as root, Qt's
// plugins are taken from the system's folders only (the plugin paths of the
// environment are dropped), and a program folder that its group or others may
// write is refused, with the reason on the standard error: Qt loads plugins
// from beside the executable, and that program could be anyone's. False: the
// program must stop.
bool chargementsur();
