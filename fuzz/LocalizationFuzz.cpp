// The localization table's field splitting and the content compiler's check of the
// table: any text is split and checked without fault, and a line without quotes
// splits into exactly its comma-separated pieces.
#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "tools/contentc/PackedDocuments.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const std::string_view text = fuzz::Text(data, size);
    (void)contentc::CheckLocalization(text, 2, contentc::RequiredLocalizationKeys());

    const std::string_view line = text.substr(0, text.find('\n'));
    const std::vector<std::string> fields = contentc::SplitCsvLine(line);
    if (line.find('"') == std::string_view::npos) {
        std::string joined;
        for (size_t i = 0; i < fields.size(); ++i) joined += (i ? "," : "") + fields[i];
        FUZZ_CHECK(joined == line);
    }
    return 0;
}
