#pragma once
// The object store's cipher. Keys come from the pass phrase and a salt (the store's
// directory name) by PBKDF2-HMAC-SHA1.
//
// Written form: "v2:" + Base64(IV, AES-256-CBC ciphertext, HMAC-SHA256 over IV and
// ciphertext), with a fresh random IV per record and separate cipher and MAC keys, so
// equal records give different texts and any change to a file is detected. The older
// form (plain Base64 of the ciphertext under a key and IV both fixed by pass phrase and
// salt, no MAC) is still read, so files written in it stay readable.
#include <optional>
#include <string>

#include "engine/platform/Crypto.h"

namespace MorvikGames::Encrypt {

class Enc {
public:
    Enc(std::string pass, std::string salt);

    // Empty on failure (no random source).
    std::string EncryptString(const std::string& sourceString) const;
    // Nothing when the text is not one of the two forms, fails its MAC, or does not
    // decipher.
    std::optional<std::string> DecryptString(const std::string& sourceString) const;

    // The older fixed-IV form; for reading tests and migration tools.
    std::string EncryptLegacyString(const std::string& sourceString) const;

private:
    std::string pass;
    std::string salt;
    engine::Bytes legacyKey_, legacyIv_;
    engine::Bytes cipherKey_, macKey_;
};

}  // namespace MorvikGames::Encrypt
