/*
 * For an effective root user on Linux, clears two Qt variables, then resolves the running
 * executable's folder and tests its mode bits.
 */
#include "core/greffons.h"
#include <QtGlobal>
#ifdef Q_OS_LINUX
#include <climits>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#endif

bool chargementsur() {
#ifdef Q_OS_LINUX
  if (::geteuid() != 0) return true;
  // An environment inherited from another account's session (su) could name its own folder.
  qunsetenv("QT_PLUGIN_PATH");
  qunsetenv("QT_QPA_PLATFORM_PLUGIN_PATH");
  char chemin[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", chemin, sizeof chemin - 1);
  if (n <= 0) return true;
  // readlink adds no terminating NUL, so the length comes from n.
  std::string dossier(chemin, size_t(n));
  const size_t barre = dossier.rfind('/');
  // "/opt/x/prog" gives "/opt/x"; "/prog" keeps its slash, since stat fails on an empty path.
  dossier.resize(barre == 0 ? 1 : barre);
  struct stat st {};
  if (::stat(dossier.c_str(), &st) != 0) return true;
  // 0755 passes; 0775 leaves 020 and is refused.
  if ((st.st_mode & (S_IWGRP | S_IWOTH)) == 0) return true;
  std::fprintf(stderr,
               "pilote: not started as root: %s may be written by other accounts than its owner (mode %o), and Qt "
               "loads plugins from the program's folder. Install the program in a folder only root can write.\n",
               dossier.c_str(), unsigned(st.st_mode & 07777));
  return false;
#else
  return true;
#endif
}
