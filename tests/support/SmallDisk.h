#pragma once

#include <errno.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

// A small file system of its own (a tmpfs of a few hundred KiB), mounted on a fresh folder for
// one test and unmounted at the end, so that "the disk is full" is the kernel's own answer.
// Mounting needs root; Why() says what stopped it, for the test to skip with.
class SmallDisk {
 public:
  SmallDisk(const std::filesystem::path& mountPoint, int kib) : path(mountPoint) {
    if (geteuid() != 0) {
      why = "mounting a small tmpfs needs root";
      return;
    }
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    const std::string options = "size=" + std::to_string(kib) + "k,mode=0755";
    if (mount("tmpfs", path.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
      why = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
      return;
    }
    mounted = true;
  }
  ~SmallDisk() {
    if (mounted) umount2(path.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool Mounted() const { return mounted; }
  const std::string& Why() const { return why; }
  const std::filesystem::path& Path() const { return path; }

  // Writes a filler file until the disk refuses another byte; Free() takes it away.
  void Fill() {
    std::ofstream filler(path / "filler", std::ios::binary);
    const std::vector<char> block(4096, 'f');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) filler.flush();
    // Whatever part of a block still fits.
    filler.clear();
    for (int i = 0; i < 4096 && filler.put('f') && filler.flush(); ++i) {
    }
  }
  void Free() {
    std::error_code ec;
    std::filesystem::remove(path / "filler", ec);
  }

 private:
  std::filesystem::path path;
  bool mounted = false;
  std::string why;
};
