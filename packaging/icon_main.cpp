// icon_main.cpp -- `gemroll-icon SIZE FILE.png`: writes the game's icon at one size. Run by
// the build for each size the desktop's icon theme takes.
#include <charconv>
#include <cstdio>
#include <string>

#include "icon_painter.h"
#include "platform/render/png_writer.h"

int main(int argc, char** argv) {
  int size = 0;
  const std::string arg = argc == 3 ? argv[1] : "";
  const auto parsed = std::from_chars(arg.data(), arg.data() + arg.size(), size);
  if (argc != 3 || parsed.ec != std::errc() || parsed.ptr != arg.data() + arg.size() || size < 8 || size > 1024) {
    std::fprintf(stderr, "usage: gemroll-icon SIZE(8..1024) FILE.png\n");
    return 2;
  }
  if (const std::string error = gr::writePng(argv[2], size, size, gr::icon::paintIcon(size)); !error.empty()) {
    std::fprintf(stderr, "gemroll-icon: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
