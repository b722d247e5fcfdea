// The Windows build stores the page as it is: no Brotli decoder is built for it.
#include "shell/embedded_files.h"

namespace orvane {

Result<std::string> unpack_file(const EmbeddedFile& file) {
  if (file.brotli || file.bytes.size() != file.size) {
    return Failure{"the packed page file " + std::string(file.path) + " is damaged"};
  }
  return std::string(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
}

}  // namespace orvane
