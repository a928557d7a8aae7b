// The floor the key cost benchmark measures the program against: a program
// that takes its terminal raw and answers every read of keys with one write,
// of the keys themselves (a raw echo loop) or of the bytes of FILE (a program
// that has its picture ready). Ends with its input.
// Usage: quorvel_key_reply [FILE]
#include <termios.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

int main(int argc, char** argv) {
  std::string reply;
  if (argc == 2) {
    std::ifstream file(argv[1], std::ios::binary);
    reply.assign(std::istreambuf_iterator<char>(file), {});
  }
  termios modes{};
  ::tcgetattr(STDIN_FILENO, &modes);
  ::cfmakeraw(&modes);
  ::tcsetattr(STDIN_FILENO, TCSANOW, &modes);
  std::array<char, 256> keys{};
  for (ssize_t count; (count = ::read(STDIN_FILENO, keys.data(), keys.size())) > 0;) {
    const std::string_view out =
        reply.empty() ? std::string_view(keys.data(), static_cast<std::size_t>(count)) : reply;
    if (::write(STDOUT_FILENO, out.data(), out.size()) < 0) return 1;
  }
  return 0;
}
