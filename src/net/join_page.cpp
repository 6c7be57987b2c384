#include "net/join_page.h"

#include <array>
#include <string>

#include "platform/cp437.h"

namespace valdo::net {

// The page's files as the build embedded them (cmake/embed_files.cmake).
std::string_view embeddedFile(std::string_view name);

namespace {

// The code-page-437 table the page draws with: the program's own, so the page and the
// terminal show the same characters.
std::string cp437Script() {
  std::string out = "window.VALDO_CP437 = [";
  for (int code = 0; code < 256; ++code) {
    if (code != 0) out += ',';
    out +=
        std::to_string(static_cast<unsigned long>(cp437ToUnicode(static_cast<std::uint8_t>(code))));
  }
  return out + "];\n";
}

const std::array<PageFile, 4>& pageFiles() {
  static const std::array<PageFile, 4> files = {
      PageFile{"/", "text/html; charset=utf-8", std::string(embeddedFile("index.html"))},
      PageFile{"/join.js", "text/javascript; charset=utf-8", std::string(embeddedFile("join.js"))},
      PageFile{"/valdo-screen.js", "text/javascript; charset=utf-8",
               std::string(embeddedFile("valdo-screen.js"))},
      PageFile{"/cp437.js", "text/javascript; charset=utf-8", cp437Script()},
  };
  return files;
}

}  // namespace

const PageFile* findPageFile(std::string_view path) {
  for (const PageFile& file : pageFiles()) {
    if (file.path == path) return &file;
  }
  return nullptr;
}

}  // namespace valdo::net
