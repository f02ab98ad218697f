#include "puzzle/IdiomTable.h"

#include <simdjson.h>

#include <cstring>
#include <string>

namespace {

void Check(simdjson::error_code err, const char* what) {
    if (err) throw engine::JsonError(std::string(what) + ": " + simdjson::error_message(err));
}

// Appends texts to a buffer sized for all of them up front.
class TextWriter {
public:
    explicit TextWriter(char* out) : out_(out) {}
    std::string_view Append(std::string_view text) {
        if (text.empty()) return {};
        std::memcpy(out_, text.data(), text.size());
        std::string_view kept(out_, text.size());
        out_ += text.size();
        return kept;
    }

private:
    char* out_;
};

// A string field of an entry; null keeps it empty, any other type is an error.
std::string_view ReadString(simdjson::dom::element value, const char* key) {
    std::string_view text;
    if (!value.get_string().get(text)) return text;
    if (value.is_null()) return {};
    throw engine::JsonError(std::string("field \"") + key + "\" is not a string");
}

}  // namespace

IdiomTable IdiomTable::Parse(std::string_view tableText) {
    // The DOM parser picks the fastest kernel of the running CPU at run time. It is
    // local: the table is read once, and its buffers (a few times the text) go with it.
    simdjson::dom::parser parser;
    simdjson::dom::element doc;
    Check(parser.parse(tableText.data(), tableText.size()).get(doc), "not JSON");
    simdjson::dom::object root;
    Check(doc.get_object().get(root), "the idiom table is not a JSON object");
    simdjson::dom::element entries;
    // A table without its list is not an empty table: the game would run with no words.
    if (root["idioms"].get(entries)) throw engine::JsonError("the table has no \"idioms\" key");
    simdjson::dom::array list;
    Check(entries.get_array().get(list), "\"idioms\" is not an array");

    IdiomTable table;
    // Unescaped strings are never longer than their JSON text, so the text's size
    // holds them all.
    table.text_ = std::make_unique_for_overwrite<char[]>(tableText.size() + 1);
    TextWriter writer(table.text_.get());
    table.idioms.reserve(list.size());
    for (simdjson::dom::element value : list) {
        simdjson::dom::object entry;
        Check(value.get_object().get(entry), "idiom entry is not an object");
        IdiomText& idiom = table.idioms.emplace_back();
        for (auto field : entry) {
            const std::string_view key = field.key;
            if (key == "word") {
                idiom.word = writer.Append(ReadString(field.value, "word"));
            } else if (key == "pron") {
                idiom.pron = writer.Append(ReadString(field.value, "pron"));
            } else if (key == "source") {
                idiom.source = writer.Append(ReadString(field.value, "source"));
            } else if (key == "expl") {
                idiom.expl = writer.Append(ReadString(field.value, "expl"));
            } else if (key == "gloss") {
                idiom.gloss = writer.Append(ReadString(field.value, "gloss"));
            } else if (key == "trad") {
                idiom.trad = writer.Append(ReadString(field.value, "trad"));
            }
        }
    }
    return table;
}

IdiomTable IdiomTable::FromRecords(const TempIdioms& records) {
    size_t size = 1;
    for (const TempIdiom& r : records.idioms)
        size += r.pron.size() + r.word.size() + r.source.size() + r.expl.size() + r.gloss.size() +
                r.trad.size();
    IdiomTable table;
    table.text_ = std::make_unique_for_overwrite<char[]>(size);
    TextWriter writer(table.text_.get());
    table.idioms.reserve(records.idioms.size());
    for (const TempIdiom& r : records.idioms)
        table.idioms.push_back({writer.Append(r.pron), writer.Append(r.word),
                                writer.Append(r.source), writer.Append(r.expl),
                                writer.Append(r.gloss), writer.Append(r.trad)});
    return table;
}

TempIdioms IdiomTable::ToRecords() const {
    TempIdioms records;
    records.idioms.reserve(idioms.size());
    for (const IdiomText& t : idioms) records.idioms.push_back(t.ToRecord());
    return records;
}
