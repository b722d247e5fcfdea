/*
 * Unpacks into a buffer of exactly the recorded size in one call, or copies the bytes when they
 * are not compressed.
 */
#include <brotli/decode.h>

#include "shell/embedded_files.h"

namespace orvane {

Result<std::string> unpack_file(const EmbeddedFile& file) {
  if (!file.brotli) return std::string(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
  std::string out(file.size, '\0');
  // Goes in as the room available and comes back as the bytes produced, so a short result shows up
  // below.
  std::size_t written = out.size();
  const auto status = BrotliDecoderDecompress(file.bytes.size(), file.bytes.data(), &written,
                                              reinterpret_cast<std::uint8_t*>(out.data()));
  if (status != BROTLI_DECODER_RESULT_SUCCESS || written != file.size) {
    return Failure{"the packed page file " + std::string(file.path) + " is damaged"};
  }
  return out;
}

}  // namespace orvane
