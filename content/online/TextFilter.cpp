// SenticasFilter: pass-through filtering, letter-run splitting and the word-list split rule.
#include "content/online/TextFilter.h"

#include <optional>

#include "engine/io/Base64.h"
#include "engine/ui/Text.h"
#include "menus/widgets/ScrollTextField.h"

// Hands texts to UI elements through one filtering function that returns them unchanged, and
// offers two separate tools: a splitter for runs of letters and a decoder for the packed word
// list. The setters all go through GetFilteredText, so a change there reaches each of them. The
// two word accessors read one shared pair of lists, built by SplitWordList on first use.
const std::string_view SenticasWords::SenticasWordsEncoded = "";

namespace {

constexpr std::string_view kIdeographicComma = "\xE3\x80\x81";  // U+3001 in UTF-8

// Plain ranges keep the result independent of the locale and false for each byte of a multi-byte
// UTF-8 character.
bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsAsciiOnly(std::string_view s) {
    // The unsigned type matters: where char is signed, bytes from 0x80 up would be negative and
    // the comparison would never catch them.
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

struct SplitLists {
    std::vector<std::string> single;
    std::vector<std::string> multi;
};

const SplitLists& PackagedLists() {
    // A function-local static is built once, even with several threads calling, and lives on, so
    // the references handed out by the accessors stay valid.
    static const SplitLists lists = [] {
        SplitLists l;
        SenticasFilter::SplitWordList(SenticasWords::SenticasWordsEncoded, l.single, l.multi);
        return l;
    }();
    return lists;
}

}  // namespace

bool SenticasFilter::ContainsSenticasWord(std::string_view text, std::vector<MatchInfo>& matches) {
    (void)text;
    // Drops whatever the caller's list held from an earlier call.
    matches = {};
    return false;
}

std::string SenticasFilter::ApplyFilter(std::string_view text,
                                        const std::vector<MatchInfo>& matches) {
    (void)matches;
    return std::string(text);
}

std::string SenticasFilter::GetFilteredText(std::string_view text) {
    return std::string(text);
}

void SenticasFilter::SetFilteredText(engine::ui::Text* element, std::string_view text) {
    if (element) element->SetText(GetFilteredText(text));
}

void SenticasFilter::SetFilteredRichText(engine::ui::Text* element, std::string_view text) {
    if (element) element->SetText(GetFilteredText(text));
}

void SenticasFilter::SetFilteredText(ScrollTextField* element, std::string_view text) {
    if (element) element->SetText(GetFilteredText(text));
}

std::vector<SenticasFilter::MatchInfo> SenticasFilter::SplitTextToWords(std::string_view text) {
    std::vector<MatchInfo> words;
    size_t i = 0;
    // Each pass skips one other byte or takes a whole run. "naïve" gives "na" at 0 and "ve" at 4,
    // because the ï fills bytes 2 and 3.
    while (i < text.size()) {
        if (!IsAsciiLetter(text[i])) {
            ++i;
            continue;
        }
        size_t start = i;
        while (i < text.size() && IsAsciiLetter(text[i])) ++i;
        words.push_back({std::string(text.substr(start, i - start)), int(start)});
    }
    return words;
}

const std::vector<std::string>& SenticasFilter::SingleByteWords() {
    return PackagedLists().single;
}

const std::vector<std::string>& SenticasFilter::MultiByteWords() {
    return PackagedLists().multi;
}

void SenticasFilter::SplitWordList(std::string_view encoded, std::vector<std::string>& singleByte,
                                   std::vector<std::string>& multiByte) {
    singleByte.clear();
    multiByte.clear();
    std::optional<std::vector<uint8_t>> bytes = engine::Base64::TryDecode(encoded);
    if (!bytes) return;
    // Only a view into the decoded bytes, so they must outlive the loop; the entries are copied
    // into the lists.
    std::string_view decoded(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    size_t pos = 0;
    // The position may equal the size after a trailing separator; that last entry is empty and is
    // dropped. Without a further separator the step below moves past the size and ends the loop.
    while (pos <= decoded.size()) {
        size_t end = decoded.find(kIdeographicComma, pos);
        if (end == std::string_view::npos) end = decoded.size();
        std::string_view entry = decoded.substr(pos, end - pos);
        if (!entry.empty()) {
            // A single non-ASCII byte sends the whole entry, unchanged, to the multi-byte list.
            if (IsAsciiOnly(entry)) {
                std::string lower(entry);
                for (char& c : lower)
                    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
                singleByte.push_back(std::move(lower));
            } else {
                multiByte.push_back(std::string(entry));
            }
        }
        // The separator is three bytes long: with "ab、cd" the first entry ends at 2, the next
        // starts at 5 and ends at 7, and position 10 stops the loop.
        pos = end + kIdeographicComma.size();
    }
}
