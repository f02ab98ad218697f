/*
 * Tests code points against fixed Han ranges; IsHan widens IsBmpHan by planes 2 and 3.
 */
#include "tools/contentc/Utf8.h"

namespace contentc {

bool IsBmpHan(char32_t cp) {
    return (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0x3400 && cp <= 0x4DBF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || cp == 0x3007;
}

bool IsHan(char32_t cp) {
    return IsBmpHan(cp) || (cp >= 0x20000 && cp <= 0x3FFFF);
}

}  // namespace contentc
