/*
 * XORs a text with a repeating key; since XOR undoes itself, Decrypt can reuse Encrypt.
 */
#include "support/i18n/MyLangUtil.h"

namespace MorvikGames::i18n {

std::u16string MyLangUtil::Encrypt(const std::u16string& content, const std::u16string& secretKey) {
    // The modulo below would divide by zero for an empty key.
    if (secretKey.empty()) return content;
    std::u16string out = content;
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char16_t>(out[i] ^ secretKey[i % secretKey.size()]);
    return out;
}

}  // namespace MorvikGames::i18n
