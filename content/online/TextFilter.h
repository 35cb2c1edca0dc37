// SenticasFilter: the one pass user-written descriptions take before they are shown (off).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {
class Text;
}
class ScrollTextField;

// The packaged word list: Base64 of UTF-8 entries separated by U+3001 (ideographic comma).
struct SenticasWords {
    // The words themselves are packaged data that this build does not carry.
    static const std::string_view SenticasWordsEncoded;
};

class SenticasFilter {
public:
    static constexpr bool EnableFilter = false;
    static constexpr char FilterReplacement = '*';

    struct MatchInfo {
        std::string Word;
        int Index = 0;  // byte offset of the word in the UTF-8 text
    };

    // Fills `matches` with a new list; with the filter off the list is empty and the result
    // false.
    static bool ContainsSenticasWord(std::string_view text, std::vector<MatchInfo>& matches);
    // With the filter off, the text unchanged.
    static std::string ApplyFilter(std::string_view text, const std::vector<MatchInfo>& matches);
    static std::string GetFilteredText(std::string_view text);

    // Write the filtered text into a plain text element, a rich text element (the same engine
    // element with rich text on) or a scroll text field. A null element is ignored.
    static void SetFilteredText(engine::ui::Text* element, std::string_view text);
    static void SetFilteredRichText(engine::ui::Text* element, std::string_view text);
    static void SetFilteredText(ScrollTextField* element, std::string_view text);

    // The runs of ASCII letters ([a-zA-Z]+), in order.
    static std::vector<MatchInfo> SplitTextToWords(std::string_view text);

    // The packaged list split once, on first use, and kept for the process: entries of only
    // ASCII characters lower-cased, the others unchanged.
    static const std::vector<std::string>& SingleByteWords();
    static const std::vector<std::string>& MultiByteWords();

    // The split rule on its own: decodes `encoded` (Base64 of U+3001-separated UTF-8), drops
    // empty entries and sorts each entry into one of the two lists. Undecodable text gives
    // two empty lists.
    static void SplitWordList(std::string_view encoded, std::vector<std::string>& singleByte,
                              std::vector<std::string>& multiByte);
};
