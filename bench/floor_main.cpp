// solvane-floor: the I/O a conversion cannot do without, as a yardstick for
// its time. Reads INPUT once, whole, into memory; writes BYTES bytes (the
// input's own bytes, over again as often as needed) to a temporary file in
// FOLDER, syncs it to the disk and renames it to FOLDER/floor.out.
//   solvane-floor INPUT BYTES FOLDER
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

int Fail(const std::string& what) {
  std::fprintf(stderr, "solvane-floor: %s: %s\n", what.c_str(), std::strerror(errno));
  return 1;
}

bool ReadWhole(const char* path, std::vector<char>& bytes) {
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  bool ok = fstat(fd, &info) == 0;
  if (ok) bytes.resize(static_cast<std::size_t>(info.st_size));
  std::size_t done = 0;
  while (ok && done < bytes.size()) {
    const ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
    ok = n > 0;
    if (ok) done += static_cast<std::size_t>(n);
  }
  return close(fd) == 0 && ok;
}

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: solvane-floor INPUT BYTES FOLDER\n");
    return 2;
  }
  std::vector<char> input;
  if (!ReadWhole(argv[1], input)) return Fail(std::string("cannot read ") + argv[1]);
  if (input.empty()) input.push_back('\n');
  std::size_t left = std::strtoull(argv[2], nullptr, 10);
  const std::string folder = argv[3];
  std::string temporary = folder + "/.solvane-floor-XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return Fail("cannot create a file in " + folder);
  bool ok = true;
  while (ok && left > 0) {
    const std::size_t chunk = left < input.size() ? left : input.size();
    ok = WriteAll(fd, input.data(), chunk);
    left -= chunk;
  }
  ok = ok && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  ok = ok && rename(temporary.c_str(), (folder + "/floor.out").c_str()) == 0;
  if (!ok) {
    const int error = errno;
    unlink(temporary.c_str());
    errno = error;
    return Fail("cannot write " + temporary);
  }
  return 0;
}
