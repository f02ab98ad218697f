/*
 * Turns bytes to text and back and wraps OpenSSL for encryption, key derivation, MACs and random
 * data. Both AES entry points run through one shared routine, and the text overloads of the Base64
 * encoder and key derivation only reinterpret their characters as bytes before calling the byte
 * versions. Sizes are checked before they are narrowed to the int that OpenSSL takes. Failure
 * comes back as nullopt from the decoder and the cipher, and as an empty vector elsewhere, so
 * callers must test results before use.
 */
#include "engine/platform/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <climits>
#include <memory>

namespace engine {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives the 6-bit value of a character, or -1. '=' also gives -1, which is how Base64Decode
// refuses padding in the wrong place.
int DecodeChar(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Shared by both directions. The context is owned by a unique_ptr, so each early return frees it.
std::optional<Bytes> AesCbc(bool encrypt, std::span<const std::uint8_t> key,
                            std::span<const std::uint8_t> iv, std::span<const std::uint8_t> in) {
    if (key.size() != 32 || iv.size() != 16 || in.size() > static_cast<size_t>(INT_MAX - 32)) {
        return std::nullopt;
    }
    // Encryption takes any length because padding fills the last block. Padded ciphertext has at
    // least one whole block, so empty input cannot be valid here.
    if (!encrypt && (in.empty() || in.size() % 16 != 0)) return std::nullopt;
    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) return std::nullopt;
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(),
                          encrypt ? 1 : 0) != 1) {
        return std::nullopt;
    }
    // Padding adds 1 to 16 bytes: 16 bytes of plaintext become 32, and 15 become 16. The extra
    // block covers the worst case.
    Bytes out(in.size() + 16);
    int written = 0;
    int final = 0;
    // The final call writes after what the update produced, so it must come second. When
    // decrypting, it also checks and strips the padding.
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, in.data(), static_cast<int>(in.size())) !=
            1 ||
        EVP_CipherFinal_ex(ctx.get(), out.data() + written, &final) != 1) {
        return std::nullopt;
    }
    out.resize(static_cast<size_t>(written + final));
    return out;
}

}  // namespace

Bytes Crypto::ToBytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// Copies by range, so zero bytes are kept and nothing checks that the result is valid UTF-8.
std::string Crypto::ToString(std::span<const std::uint8_t> bytes) {
    return std::string(bytes.begin(), bytes.end());
}

std::string Crypto::Base64Encode(std::span<const std::uint8_t> data) {
    std::string out;
    out.reserve((data.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= data.size(); i += 3) {
        std::uint32_t v = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    size_t rest = data.size() - i;
    if (rest > 0) {
        // One leftover byte gives two characters and "==", two give three and "=". For example,
        // "M" (0x4D) becomes "TQ==".
        std::uint32_t v = data[i] << 16;
        if (rest == 2) v |= data[i + 1] << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string Crypto::Base64Encode(std::string_view data) {
    return Base64Encode(std::span(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()));
}

std::optional<Bytes> Crypto::Base64Decode(std::string_view text) {
    // Whitespace goes first so that the length test and the grouping by four see only real
    // characters. Empty text decodes to an empty vector, not nullopt.
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        if (!IsSpace(c)) clean += c;
    }
    if (clean.size() % 4 != 0) return std::nullopt;
    Bytes out;
    out.reserve(clean.size() / 4 * 3);
    for (size_t i = 0; i < clean.size(); i += 4) {
        bool last = i + 4 == clean.size();
        int pad = 0;
        // Only the last group may be padded. Padding positions count as zero bits: "TWE=" gives v
        // = 0x4D6100 and the bytes "Ma", while "TWF=" gives 0x4D6140, whose low byte is not zero,
        // and is refused.
        if (last && clean[i + 3] == '=') pad = clean[i + 2] == '=' ? 2 : 1;
        std::uint32_t v = 0;
        for (int k = 0; k < 4; ++k) {
            int d = k >= 4 - pad ? 0 : DecodeChar(clean[i + k]);
            if (d < 0) return std::nullopt;
            v = (v << 6) | static_cast<std::uint32_t>(d);
        }
        // Bits dropped by padding must be zero, else the text is not canonical.
        if ((pad == 1 && (v & 0xff) != 0) || (pad == 2 && (v & 0xffff) != 0)) return std::nullopt;
        out.push_back(static_cast<std::uint8_t>(v >> 16));
        if (pad < 2) out.push_back(static_cast<std::uint8_t>(v >> 8));
        if (pad < 1) out.push_back(static_cast<std::uint8_t>(v));
    }
    return out;
}

std::optional<Bytes> Crypto::Aes256CbcEncrypt(std::span<const std::uint8_t> key,
                                              std::span<const std::uint8_t> iv,
                                              std::span<const std::uint8_t> plain) {
    return AesCbc(true, key, iv, plain);
}

std::optional<Bytes> Crypto::Aes256CbcDecrypt(std::span<const std::uint8_t> key,
                                              std::span<const std::uint8_t> iv,
                                              std::span<const std::uint8_t> cipher) {
    return AesCbc(false, key, iv, cipher);
}

Bytes Crypto::Pbkdf2HmacSha1(std::span<const std::uint8_t> password,
                             std::span<const std::uint8_t> salt, int iterations, size_t length) {
    // A zero length gives the same empty result as a failure.
    if (iterations < 1 || length == 0 || length > static_cast<size_t>(INT_MAX) ||
        password.size() > static_cast<size_t>(INT_MAX) ||
        salt.size() > static_cast<size_t>(INT_MAX)) {
        return {};
    }
    Bytes out(length);
    if (PKCS5_PBKDF2_HMAC(reinterpret_cast<const char*>(password.data()),
                          static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha1(),
                          static_cast<int>(length), out.data()) != 1) {
        return {};
    }
    return out;
}

Bytes Crypto::Pbkdf2HmacSha1(std::string_view password, std::string_view salt, int iterations,
                             size_t length) {
    return Pbkdf2HmacSha1(
        std::span(reinterpret_cast<const std::uint8_t*>(password.data()), password.size()),
        std::span(reinterpret_cast<const std::uint8_t*>(salt.data()), salt.size()), iterations,
        length);
}

Bytes Crypto::HmacSha256(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data) {
    // Sized for the largest digest OpenSSL supports, then cut to the length HMAC reports.
    Bytes out(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    if (key.size() > static_cast<size_t>(INT_MAX) ||
        !HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), data.data(), data.size(),
              out.data(), &length)) {
        return {};
    }
    out.resize(length);
    return out;
}

bool Crypto::ConstantTimeEquals(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
    // Sizes must match first, since the comparison reads a.size() bytes from both. Two empty spans
    // are equal without their pointers being used.
    return a.size() == b.size() && (a.empty() || CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0);
}

Bytes Crypto::RandomBytes(size_t count) {
    Bytes out(count);
    // A count of 0 skips the generator and returns empty, so an empty result means failure only
    // when bytes were asked for.
    if (count > static_cast<size_t>(INT_MAX) ||
        (count > 0 && RAND_bytes(out.data(), static_cast<int>(count)) != 1)) {
        return {};
    }
    return out;
}

}  // namespace engine
