/*
 * Checks the way from base64 text to GIDs: DecodeBase64 on its own first, then Decode, which also
 * unpacks the named compression and holds the byte count against the number of GIDs asked for.
 * Success cases compare the output. Failure cases compare the exact problem text, so rewording a
 * message in the decoder means changing the table here.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/tiled/TiledDataDecoder.h"

namespace df {
namespace {

using ::testing::ElementsAre;

TEST(TiledDataDecoderTest, Base64HandlesPaddingAndWhitespace) {
    std::vector<std::uint8_t> bytes;
    std::string problem;
    ASSERT_TRUE(TiledDataDecoder::DecodeBase64("AQID\n BA==", bytes, problem)) << problem;
    EXPECT_THAT(bytes, ElementsAre(1, 2, 3, 4));
    // The vector still holds four bytes from the first call, so this passes only if decoding
    // replaces old content instead of appending to it.
    ASSERT_TRUE(TiledDataDecoder::DecodeBase64("AQIDBAU=", bytes, problem)) << problem;
    EXPECT_THAT(bytes, ElementsAre(1, 2, 3, 4, 5));
}

TEST(TiledDataDecoderTest, ZstdDataDecodes) {
    std::vector<std::uint32_t> gids;
    std::string problem;
    // One GID, 1, as the zstd tool packs it (with its checksum).
    ASSERT_TRUE(TiledDataDecoder::Decode("KLUv/QRYIQAAAQAAAFFTyx8=", "zstd", 1, gids, problem))
        << problem;
    EXPECT_THAT(gids, ElementsAre(1u));
}

TEST(TiledDataDecoderTest, GidsAreLittleEndianWithFlagsInTheTopByte) {
    std::vector<std::uint32_t> gids;
    std::string problem;
    // Bytes 01 02 03 80 and 04 00 00 00.
    ASSERT_TRUE(TiledDataDecoder::Decode("AQIDgAQAAAA=", "", 2, gids, problem)) << problem;
    // The flag bit 0x80000000 is still in the value: Decode does not strip it.
    EXPECT_THAT(gids, ElementsAre(0x80030201u, 4u));
}

struct BadData {
    const char* base64;
    const char* compression;
    // Counted in GIDs of four bytes each, so 2 asks for 8 bytes.
    std::size_t count;
    const char* problem;
};

class TiledBadDataTest : public ::testing::TestWithParam<BadData> {};

TEST_P(TiledBadDataTest, SaysWhatIsWrong) {
    const BadData& data = GetParam();
    std::vector<std::uint32_t> gids;
    std::string problem;
    EXPECT_FALSE(
        TiledDataDecoder::Decode(data.base64, data.compression, data.count, gids, problem));
    EXPECT_EQ(problem, data.problem);
}

// In "AQID=BA==" the padding at offset 4 is accepted at first, and the B after it is reported.
// "AQIDB" leaves one lone character, six bits, too few for a byte.
INSTANTIATE_TEST_SUITE_P(
    Cases, TiledBadDataTest,
    ::testing::Values(
        BadData{"AQID=BA==", "", 1, "base64 data has an invalid character at offset 5"},
        BadData{"AQIDB", "", 1, "base64 data is cut off"},
        BadData{"AQIDBA==", "", 2, "base64 data decodes to 4 bytes, expected 8"},
        // 64 KiB of zeros in 120 base64 characters: it must not be inflated beyond what the layer
        // needs.
        BadData{"eNrtwQEBAAAAgJD+r+4ICgAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
                "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAGoADwAB",
                "zlib", 4, "zlib data inflates to more than 16 bytes, expected 16"},
        BadData{"AQIDBA==", "zlib", 1, "zlib data is damaged (incorrect header check)"},
        // The same 64 KiB of zeros in zstd's 32 characters.
        BadData{"KLUv/QRYVQAAEAAAAQD7fx1gAaQVV/E=", "zstd", 4,
                "zstd data inflates to more than 16 bytes, expected 16"},
        BadData{"KLUv/QRYIQAA", "zstd", 1, "zstd data is cut off"},
        BadData{"KLUv/QRYIQAAAQAAAFFTyx0=", "zstd", 1,
                "zstd data is damaged (Restored data doesn't match checksum)"},
        BadData{"AQIDBA==", "lz4", 1, "compression \"lz4\" is not supported"}));

}  // namespace
}  // namespace df
