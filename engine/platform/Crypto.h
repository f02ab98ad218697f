#pragma once
// Small cryptographic helpers over OpenSSL: Base64, AES-256-CBC with PKCS#7 padding,
// PBKDF2-HMAC-SHA1, HMAC-SHA256 and secure random bytes. Byte data travels as std::vector<std::uint8_t>; text helpers take
// and give UTF-8 strings. All functions are thread-safe and keep no state.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Bytes = std::vector<std::uint8_t>;

class Crypto {
public:
    static Bytes ToBytes(std::string_view text);
    static std::string ToString(std::span<const std::uint8_t> bytes);

    // Standard alphabet, '=' padding, no line breaks.
    static std::string Base64Encode(std::span<const std::uint8_t> data);
    static std::string Base64Encode(std::string_view data);
    // Strict standard Base64 (padding required); ASCII whitespace is skipped. nullopt
    // for any other character, bad padding or a length that is not a multiple of 4.
    static std::optional<Bytes> Base64Decode(std::string_view text);

    // `key` must be 32 bytes and `iv` 16 bytes, else nullopt. Decryption gives nullopt
    // when the data is not whole blocks or the padding is wrong (wrong key, tampering).
    static std::optional<Bytes> Aes256CbcEncrypt(std::span<const std::uint8_t> key,
                                                 std::span<const std::uint8_t> iv,
                                                 std::span<const std::uint8_t> plain);
    static std::optional<Bytes> Aes256CbcDecrypt(std::span<const std::uint8_t> key,
                                                 std::span<const std::uint8_t> iv,
                                                 std::span<const std::uint8_t> cipher);

    // RFC 2898 PBKDF2 with HMAC-SHA1; `length` bytes of output (empty on failure or
    // when iterations < 1).
    static Bytes Pbkdf2HmacSha1(std::span<const std::uint8_t> password,
                                std::span<const std::uint8_t> salt, int iterations, size_t length);
    static Bytes Pbkdf2HmacSha1(std::string_view password, std::string_view salt, int iterations,
                                size_t length);

    // 32-byte HMAC-SHA256 of `data` under `key`.
    static Bytes HmacSha256(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data);
    // Compares in time that depends only on the lengths (for MACs).
    static bool ConstantTimeEquals(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b);
    // `count` bytes from the operating system's secure random source; empty on failure.
    static Bytes RandomBytes(size_t count);
};

}  // namespace engine
