/*
 * Checks Base64, AES-256-CBC and PBKDF2 against published vectors and makes sure that malformed
 * input is refused. Base64 decoding and both AES directions answer with an optional that is empty
 * on failure, while key derivation answers with empty bytes. The two hex helpers translate between
 * the text of the vectors and Bytes. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Crypto.h"

namespace engine {
namespace {

// Reads two digits at a time, so "603d" becomes 0x60, 0x3d. An odd last digit is dropped, and
// writing the bound as i + 1 keeps empty text from wrapping the unsigned size.
Bytes FromHex(const std::string& hex) {
    Bytes out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return out;
}

std::string ToHex(const Bytes& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (auto b : bytes) {
        // High half first: 0xf5 gives "f" and then "5".
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

TEST(CryptoTest, Base64KnownAnswersRoundTrip) {
    // RFC 4648 section 10.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Crypto::Base64Encode(std::string_view(plain)), encoded);
        auto decoded = Crypto::Base64Decode(encoded);
        // Stops here on an empty result, which must not be dereferenced below.
        ASSERT_TRUE(decoded) << encoded;
        EXPECT_EQ(Crypto::ToString(*decoded), plain);
    }
    // Zero and high bytes show that the data is handled by length, and the result uses both + and
    // /.
    Bytes binary = {0x00, 0xff, 0xfe, 0x80, 0x7f};
    EXPECT_EQ(Crypto::Base64Encode(binary), "AP/+gH8=");
    // Line breaks within and after the text are skipped.
    EXPECT_EQ(*Crypto::Base64Decode("AP/+\ngH8=\r\n"), binary);
}

TEST(CryptoTest, Base64RejectsMalformedText) {
    // Besides wrong padding and foreign characters, unused bits must be zero: "Zh==" would decode
    // to the same "f" as "Zg==", but its h leaves 0001 in the four spare bits.
    for (const char* bad : {"Zg=", "Zg", "Z===", "Zm9v!A==", "Zh==", "Zm9=", "=Zm9", "Zg==Zg=="}) {
        EXPECT_FALSE(Crypto::Base64Decode(bad)) << bad;
    }
}

TEST(CryptoTest, Aes256CbcKnownAnswerAndPadding) {
    // NIST SP 800-38A F.2.5, first block; PKCS#7 then adds one block of padding.
    Bytes key = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    Bytes iv = FromHex("000102030405060708090a0b0c0d0e0f");
    Bytes plain = FromHex("6bc1bee22e409f96e93d7e117393172a");
    auto cipher = Crypto::Aes256CbcEncrypt(key, iv, plain);
    ASSERT_TRUE(cipher);
    ASSERT_EQ(cipher->size(), 32u);
    EXPECT_EQ(ToHex(Bytes(cipher->begin(), cipher->begin() + 16)),
              "f58c4c04d6e5f1ba779eabfb5f7bfbd6");
    EXPECT_EQ(*Crypto::Aes256CbcDecrypt(key, iv, *cipher), plain);

    // Padding is added even to whole blocks: 15 bytes give 16, 16 give 32, and empty text still
    // gives one block.
    for (size_t n : {0u, 1u, 15u, 16u, 17u, 100u}) {
        Bytes text(n, 0x5a);
        auto c = Crypto::Aes256CbcEncrypt(key, iv, text);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->size(), (n / 16 + 1) * 16) << n;
        EXPECT_EQ(*Crypto::Aes256CbcDecrypt(key, iv, *c), text) << n;
    }
}

TEST(CryptoTest, AesRejectsBadKeysAndDamagedCipherText) {
    Bytes key(32, 1), iv(16, 2);
    // A 16-byte key is refused instead of being used for AES-128; the IV must be 16 bytes as well.
    EXPECT_FALSE(Crypto::Aes256CbcEncrypt(Bytes(16, 1), iv, Crypto::ToBytes("x")));
    EXPECT_FALSE(Crypto::Aes256CbcEncrypt(key, Bytes(8, 2), Crypto::ToBytes("x")));
    auto cipher = *Crypto::Aes256CbcEncrypt(key, iv, Crypto::ToBytes("attack at dawn"));
    EXPECT_FALSE(Crypto::Aes256CbcDecrypt(key, iv, Bytes(cipher.begin(), cipher.end() - 1)));
    EXPECT_FALSE(Crypto::Aes256CbcDecrypt(key, iv, Bytes{}));
    // One block holding 14 text bytes and the padding 02 02; flipping the IV's last
    // byte turns the final padding byte into 0x57, which must be refused.
    ASSERT_EQ(cipher.size(), 16u);
    Bytes badIv = iv;
    // CBC XORs the IV into the first decrypted block, so only the padding changes: 0x02 ^ 0x55 is
    // 87, more than a 16-byte block can hold.
    badIv[15] ^= 0x55;
    EXPECT_FALSE(Crypto::Aes256CbcDecrypt(key, badIv, cipher));
}

TEST(CryptoTest, Pbkdf2HmacSha1KnownAnswers) {
    // RFC 6070.
    EXPECT_EQ(ToHex(Crypto::Pbkdf2HmacSha1("password", "salt", 1, 20)),
              "0c60c80f961f0e71f3a9b524af6012062fe037a6");
    EXPECT_EQ(ToHex(Crypto::Pbkdf2HmacSha1("password", "salt", 2, 20)),
              "ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957");
    EXPECT_EQ(ToHex(Crypto::Pbkdf2HmacSha1("password", "salt", 4096, 20)),
              "4b007901b765489abead49d926f721d065a429c1");
    EXPECT_EQ(ToHex(Crypto::Pbkdf2HmacSha1("passwordPASSWORDpassword",
                                           "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25)),
              "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038");
    // Longer than one SHA-1 block: a key and IV are drawn as 48 bytes.
    Bytes kiv = Crypto::Pbkdf2HmacSha1("pass", "ObjectStorage", 1000, 48);
    EXPECT_EQ(kiv.size(), 48u);
    // SHA-1 yields 20 bytes, so 48 take three rounds of output (20 + 20 + 8), and the first must
    // not depend on the length asked for.
    EXPECT_EQ(Bytes(kiv.begin(), kiv.begin() + 20),
              Crypto::Pbkdf2HmacSha1("pass", "ObjectStorage", 1000, 20));
    // An iteration count of zero is refused with an empty result.
    EXPECT_TRUE(Crypto::Pbkdf2HmacSha1("p", "s", 0, 20).empty());
}

}  // namespace
}  // namespace engine
