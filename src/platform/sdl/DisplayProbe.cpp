/*
 * Finds the reason by trying the connection again by hand: the environment's display name becomes
 * a local socket path, and a plain connect to it supplies the system's error text. When that
 * connect succeeds, the server is there, so the answer becomes that it turned the program down. No
 * X or wayland protocol is spoken, and nothing is kept between calls.
 */
#include "platform/sdl/DisplayProbe.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// "" when a stream socket at path accepts a connection, else the reason it does not.
std::string Connect(const std::string& path) {
  sockaddr_un address{};
  // A path as long as sun_path is refused too, since the copy below also needs room for the
  // closing null.
  if (path.size() >= sizeof address.sun_path) return "the name is too long";
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return std::strerror(errno);
  const bool connected =
      connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  // Saved before close, which may overwrite errno.
  const int error = errno;
  close(fd);
  return connected ? std::string() : std::strerror(error);
}

std::string X11(const std::string& display, const std::string& sockets) {
  const std::string name = "DISPLAY=" + display;
  // ":N" or ":N.S" is the local server N; "host:N" is over the network.
  const std::size_t colon = display.rfind(':');
  if (colon == std::string::npos) return "DISPLAY=" + display + " does not name an X display";
  const std::string host = display.substr(0, colon);
  // For ":0.1" the colon is at 0 and the dot at 2, so one character, "0", is taken. Without a dot,
  // npos leaves a huge count and substr stops at the end.
  const std::string number = display.substr(colon + 1, display.find('.', colon) - colon - 1);
  if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos)
    return name + " does not name an X display";
  // A display on another host has no local socket to try, so the answer stops here.
  if (!host.empty() && host != "unix") return "cannot open the X display of " + name;
  const std::string socket = sockets + "/X" + number;
  const std::string refused = Connect(socket);
  if (!refused.empty())
    return "cannot reach the X server of " + name + " (" + socket + ": " + refused + ")";
  return "the X server of " + name + " does not let us in (see xhost and XAUTHORITY)";
}

std::string Wayland(const std::string& display, const char* runtime) {
  const std::string name = "WAYLAND_DISPLAY=" + display;
  std::string socket = display;
  // WhyNone passes only non-empty names. An absolute one is the socket path itself and needs no
  // runtime folder.
  if (display[0] != '/') {
    if (runtime == nullptr || runtime[0] != '/')
      return "cannot find the wayland compositor of " + name + " (XDG_RUNTIME_DIR is not set)";
    socket = std::string(runtime) + "/" + display;
  }
  const std::string refused = Connect(socket);
  if (!refused.empty())
    return "cannot reach the wayland compositor of " + name + " (" + socket + ": " + refused + ")";
  return "the wayland compositor of " + name + " does not take a window";
}

}  // namespace

std::string DisplayProbe::WhyNone(const Getenv& getenv, const std::string& x11Sockets) {
  const char* x11 = getenv("DISPLAY");
  const char* wayland = getenv("WAYLAND_DISPLAY");
  const bool haveX11 = x11 != nullptr && x11[0] != '\0';
  const bool haveWayland = wayland != nullptr && wayland[0] != '\0';
  if (!haveX11 && !haveWayland) return "no display is set (neither DISPLAY nor WAYLAND_DISPLAY)";
  std::string why;
  // With both set, both reasons are given, wayland's first, joined by "; ".
  if (haveWayland) why = Wayland(wayland, getenv("XDG_RUNTIME_DIR"));
  if (haveX11) why += (why.empty() ? "" : "; ") + X11(x11, x11Sockets);
  return why;
}

std::string DisplayProbe::WhyNone() {
  return WhyNone([](const char* name) { return std::getenv(name); });
}
