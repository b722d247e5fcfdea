/*
 * Splits mountinfo text into lines and each line into blank-separated words. The mount point is
 * unescaped only after the split, because an escaped space would otherwise cut it in two.
 */
#include "platform/linux/mount_table.h"

#include <sstream>

namespace orvane {

std::string unescape_mount_text(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto digit = [&](std::size_t k, int base) {
      const char c = text[k];
      if (c >= '0' && c <= '9') return c - '0' < base ? c - '0' : -1;
      if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
      if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
      return -1;
    };
    // For \040 this gives 0 * 64 + 4 * 8 + 0 = 32, a space. A sequence cut short by the end of the
    // text is copied as it stands.
    if (text[i] == '\\' && i + 3 < text.size() && digit(i + 1, 8) >= 0 && digit(i + 2, 8) >= 0 &&
        digit(i + 3, 8) >= 0) {
      out += static_cast<char>(digit(i + 1, 8) * 64 + digit(i + 2, 8) * 8 + digit(i + 3, 8));
      i += 3;
    } else if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x' && digit(i + 2, 16) >= 0 &&
               digit(i + 3, 16) >= 0) {
      out += static_cast<char>(digit(i + 2, 16) * 16 + digit(i + 3, 16));
      i += 3;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::vector<MountEntry> parse_mount_table(std::string_view text) {
  std::vector<MountEntry> mounts;
  std::istringstream in{std::string(text)};
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string id, parent, device, root, mountPoint, word;
    fields >> id >> parent >> device >> root >> mountPoint;
    // The optional fields vary in number, so words are skipped up to the lone dash. Without a dash
    // the stream runs out, the source stays empty and the line is dropped.
    while (fields >> word && word != "-") {
    }
    MountEntry m{device, unescape_mount_text(mountPoint), "", ""};
    fields >> m.type >> m.source;
    if (!m.source.empty()) mounts.push_back(std::move(m));
  }
  return mounts;
}

}  // namespace orvane
