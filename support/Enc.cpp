/*
 * Turns text into enciphered records and back. The constructor derives two separate key sets from
 * one pass phrase, and the other methods only read them. Writing uses the tagged form, except in
 * EncryptLegacyString; reading picks the key set by the text's prefix.
 */
#include "support/Enc.h"

#include <span>

namespace MorvikGames::Encrypt {
namespace {

// Existing records depend on these values: another iteration count, for instance, derives other
// keys and leaves those records undecipherable.
constexpr int kIterations = 1000;
constexpr size_t kKeySize = 32;
constexpr size_t kBlockSize = 16;
constexpr size_t kMacSize = 32;
constexpr const char* kTaggedPrefix = "v2:";
// Keeps the new keys apart from the older form's key and IV made from the same phrase.
constexpr const char* kTaggedSaltSuffix = "|object-storage-v2";

}  // namespace

Enc::Enc(std::string pass_, std::string salt_) : pass(std::move(pass_)), salt(std::move(salt_)) {
    engine::Bytes legacy =
        engine::Crypto::Pbkdf2HmacSha1(pass, salt, kIterations, kKeySize + kBlockSize);
    // The 48 derived bytes split into a 32-byte key and a 16-byte IV; with any other length both
    // stay empty.
    if (legacy.size() == kKeySize + kBlockSize) {
        legacyKey_.assign(legacy.begin(), legacy.begin() + kKeySize);
        legacyIv_.assign(legacy.begin() + kKeySize, legacy.end());
    }
    engine::Bytes tagged =
        engine::Crypto::Pbkdf2HmacSha1(pass, salt + kTaggedSaltSuffix, kIterations, 2 * kKeySize);
    if (tagged.size() == 2 * kKeySize) {
        cipherKey_.assign(tagged.begin(), tagged.begin() + kKeySize);
        macKey_.assign(tagged.begin() + kKeySize, tagged.end());
    }
}

std::string Enc::EncryptString(const std::string& sourceString) const {
    engine::Bytes iv = engine::Crypto::RandomBytes(kBlockSize);
    if (iv.size() != kBlockSize) return {};
    auto cipher =
        engine::Crypto::Aes256CbcEncrypt(cipherKey_, iv, engine::Crypto::ToBytes(sourceString));
    if (!cipher) return {};
    engine::Bytes sealed = iv;
    sealed.insert(sealed.end(), cipher->begin(), cipher->end());
    // The MAC covers the IV too, since a changed IV would alter the first plaintext block.
    engine::Bytes mac = engine::Crypto::HmacSha256(macKey_, sealed);
    if (mac.size() != kMacSize) return {};
    sealed.insert(sealed.end(), mac.begin(), mac.end());
    return kTaggedPrefix + engine::Crypto::Base64Encode(sealed);
}

std::optional<std::string> Enc::DecryptString(const std::string& sourceString) const {
    const std::string prefix = kTaggedPrefix;
    // Base64 has no colon, so an older record cannot be mistaken for a tagged one.
    if (sourceString.rfind(prefix, 0) != 0) {
        auto cipher = engine::Crypto::Base64Decode(sourceString);
        if (!cipher) return std::nullopt;
        auto plain = engine::Crypto::Aes256CbcDecrypt(legacyKey_, legacyIv_, *cipher);
        if (!plain) return std::nullopt;
        return engine::Crypto::ToString(*plain);
    }
    auto sealed =
        engine::Crypto::Base64Decode(std::string_view(sourceString).substr(prefix.size()));
    // The smallest record holds an IV, one cipher block and the MAC: 16 + 16 + 32 = 64 bytes. The
    // check also keeps the slices below within bounds.
    if (!sealed || sealed->size() < kBlockSize + kBlockSize + kMacSize) return std::nullopt;
    std::span<const std::uint8_t> all(*sealed);
    auto body = all.first(all.size() - kMacSize);
    auto mac = all.last(kMacSize);
    // The MAC is checked before deciphering, so altered bytes do not reach the cipher.
    if (!engine::Crypto::ConstantTimeEquals(engine::Crypto::HmacSha256(macKey_, body), mac))
        return std::nullopt;
    auto plain = engine::Crypto::Aes256CbcDecrypt(cipherKey_, body.first(kBlockSize),
                                                  body.subspan(kBlockSize));
    if (!plain) return std::nullopt;
    return engine::Crypto::ToString(*plain);
}

std::string Enc::EncryptLegacyString(const std::string& sourceString) const {
    auto cipher = engine::Crypto::Aes256CbcEncrypt(legacyKey_, legacyIv_,
                                                   engine::Crypto::ToBytes(sourceString));
    return cipher ? engine::Crypto::Base64Encode(*cipher) : std::string();
}

}  // namespace MorvikGames::Encrypt
