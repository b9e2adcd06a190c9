/*
 * Checks the WAV reader and writer in memory and through a real file. Clips written by the encoder
 * must come back with the same samples, while hand-built headers supply what the encoder is not
 * asked for here: 8-bit sound, an extra chunk, a wrong length and another format tag.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/sound/WavFile.h"

namespace {

// Returns 54 bytes that end right after the data size; the caller appends the samples, and may
// append fewer than dataBytes claims.
std::vector<std::uint8_t> Header(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                                 std::uint32_t dataBytes) {
  std::vector<std::uint8_t> b;
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&](std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(t[i]));
  };
  tag("RIFF");
  // The RIFF size leaves out its own first 8 bytes: 36 for a plain 44-byte header, the data, and
  // 10 for the LIST chunk (8 of header, 2 of body).
  u32(36 + dataBytes + 10);
  tag("WAVE");
  tag("LIST");  // a chunk a reader must skip
  u32(2);
  u16(0);
  tag("fmt ");
  u32(16);
  u16(1);
  u16(channels);
  u32(rate);
  u32(rate * channels * bits / 8);
  u16(static_cast<std::uint16_t>(channels * bits / 8));
  u16(bits);
  tag("data");
  u32(dataBytes);
  return b;
}

TEST(WavFile, EncodeDecodeRoundTrip) {
  PcmClip clip{
      .name = "x", .sampleRate = 22050, .channels = 1, .samples = {0, 1000, -32768, 32767, -5}};
  const auto decoded = WavFile::Decode(WavFile::Encode(clip));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->sampleRate, 22050);
  EXPECT_EQ(decoded->channels, 1);
  EXPECT_EQ(decoded->samples, clip.samples);

  // mkdtemp writes the unique name over the X's in place, so it needs this string's own buffer.
  std::string folder = (std::filesystem::temp_directory_path() / "bc-wavfile-XXXXXX").string();
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  const std::string path = folder + "/x.wav";
  ASSERT_TRUE(WavFile::Write(path, clip));
  const auto read = WavFile::Read(path);
  // Removed before the assertion, so a failed read leaves no folder behind.
  std::filesystem::remove_all(folder);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->samples, clip.samples);
}

// Overrides come from other tools: 8-bit unsigned, stereo, other chunks before the format.
TEST(WavFile, DecodesEightBitStereoAfterOtherChunks) {
  auto bytes = Header(2, 8000, 8, 4);
  bytes.insert(bytes.end(), {128, 255, 0, 128});
  const auto clip = WavFile::Decode(bytes);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->channels, 2);
  // Unsigned 8-bit silence is 128, so each byte becomes (byte - 128) * 256: 255 gives 32512 and 0
  // gives -32768.
  EXPECT_EQ(clip->samples, (std::vector<std::int16_t>{0, 127 * 256, -128 * 256, 0}));
  // Four samples in two channels are two frames, hence 2 / 8000 s.
  EXPECT_FLOAT_EQ(clip->Seconds(), 2.0f / 8000.0f);
}

TEST(WavFile, RefusesWhatItCannotRead) {
  auto truncated = Header(1, 8000, 16, 100);  // the data chunk claims more than the file holds
  truncated.push_back(0);
  auto floatSamples = Header(1, 8000, 16, 2);
  // Byte 30 is the tag's low byte: 12 of RIFF header, 10 of LIST chunk, 8 of "fmt " header.
  floatSamples[30] = 3;  // format tag 3: IEEE float
  floatSamples.insert(floatSamples.end(), {0, 0});
  for (const auto& bytes :
       {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>(44, 0), truncated, floatSamples}) {
    EXPECT_FALSE(WavFile::Decode(bytes));
  }
  EXPECT_FALSE(WavFile::Read("/nonexistent/folder/x.wav"));
}

}  // namespace
