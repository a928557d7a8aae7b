#include "table/text_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace quorvel::table {

ReadFile readFileUpTo(const std::string& path, std::size_t limit) {
  ReadFile file;
  // Binary, so that Windows' C library gives the bytes as they are.
  std::FILE* stream = std::fopen(path.c_str(), "rb");
  if (!stream) return {{}, std::strerror(errno)};
  char buffer[16384];
  while (file.text.size() <= limit) {
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, stream);
    file.text.append(buffer, got);
    if (got < sizeof buffer) break;
  }
  if (std::ferror(stream)) file.fault = std::strerror(errno);
  std::fclose(stream);
  if (file.text.size() > limit + 1) file.text.resize(limit + 1);
  return file;
}

}  // namespace quorvel::table
