// The tables this build actually packed, and what damaged packed data does.
#include <gtest/gtest.h>

#include "shell/embedded_files.h"
#include "shell/page_assets.h"

namespace orvane {
namespace {

TEST(EmbeddedFiles, EveryPackedPageFileUnpacksToItsRecordedSize) {
  // Stops the test here on a null entry, which the next line would dereference.
  ASSERT_NE(page_entry(page_assets()), nullptr);
  EXPECT_EQ(page_entry(page_assets())->contentType, "text/html; charset=utf-8");
  bool has_script = false;
  for (const auto& file : page_assets()) {
    EXPECT_TRUE(file.brotli) << file.path;
    EXPECT_TRUE(file.path.starts_with("/")) << file.path;
    const auto text = unpack_file(file);
    // An assertion rather than an expectation, because std::get below would throw if the result
    // held a Failure.
    ASSERT_TRUE(std::holds_alternative<std::string>(text)) << file.path;
    EXPECT_EQ(std::get<std::string>(text).size(), file.size) << file.path;
    has_script = has_script || file.contentType.starts_with("text/javascript");
  }
  EXPECT_TRUE(has_script);
  const auto entry = std::get<std::string>(unpack_file(*page_entry(page_assets())));
  EXPECT_NE(entry.find("<title>Orvane</title>"), std::string::npos);
}

TEST(EmbeddedFiles, WindowIconsArePngsSmallestFirst) {
  ASSERT_FALSE(window_icons().empty());
  for (const auto& icon : window_icons()) {
    EXPECT_EQ(icon.contentType, "image/png");
    // A PNG signature is eight bytes long, and its second byte is the letter P; the length check
    // keeps the index below in range.
    ASSERT_GE(icon.bytes.size(), 8u);
    EXPECT_EQ(icon.bytes[1], 'P');
  }
  EXPECT_EQ(window_icons().front().path, "16.png");
}

TEST(EmbeddedFiles, DamagedPackedDataIsAnErrorNotACrash) {
  const EmbeddedFile& entry = *page_entry(page_assets());
  std::vector<unsigned char> bytes(entry.bytes.begin(), entry.bytes.end());
  // Keeps the real entry's path and type and varies only the data and the recorded size, so each
  // failure comes from one known change.
  const auto unpack = [&](std::span<const unsigned char> data, std::size_t size) {
    return unpack_file(EmbeddedFile{entry.path, entry.contentType, data, size, true});
  };
  EXPECT_TRUE(failed(unpack(std::span(bytes).first(bytes.size() / 2), entry.size)));
  // One byte too little room: the decoder cannot finish. One byte too much, on the next line:
  // decoding succeeds but writes less than recorded, which only the size comparison catches.
  EXPECT_TRUE(failed(unpack(bytes, entry.size - 1)));
  EXPECT_TRUE(failed(unpack(bytes, entry.size + 1)));
  for (auto& b : bytes) b = static_cast<unsigned char>(b ^ 0x5A);
  EXPECT_TRUE(failed(unpack(bytes, entry.size)));
  // Empty input is not a complete Brotli stream, and the message names the path of the file.
  EXPECT_EQ(std::get<Failure>(unpack({}, 10)).message, "the packed page file /index.html is damaged");
}

}  // namespace
}  // namespace orvane
