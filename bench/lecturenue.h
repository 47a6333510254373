#pragma once
// Open, read whole, close: the floor of anything that reads a file.
#include <QByteArray>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

inline void lirenu(const QByteArray& chemin) {
  const int fd = ::open(chemin.constData(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  ::fstat(fd, &st);
  QByteArray octets(st.st_size, Qt::Uninitialized);
  benchmark::DoNotOptimize(::read(fd, octets.data(), size_t(st.st_size)));
  ::close(fd);
  benchmark::DoNotOptimize(octets.data());
}
