#pragma once
// The XOR scramble of stored texts: each UTF-16 unit i of the input is XORed with unit
// (i mod key length) of the key; the same call undoes it. An empty key returns the
// input unchanged.
#include <string>

namespace MorvikGames::i18n {

class MyLangUtil {
public:
    static std::u16string Encrypt(const std::u16string& content, const std::u16string& secretKey);
    static std::u16string Decrypt(const std::u16string& data, const std::u16string& secretKey) {
        return Encrypt(data, secretKey);
    }
};

}  // namespace MorvikGames::i18n
