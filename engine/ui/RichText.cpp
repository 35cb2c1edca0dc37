// Rich-text markup parsing into styled runs.
#include "engine/ui/RichText.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <string>

namespace engine::ui {
namespace {

// Turns marked-up text into a list of runs that each have one style. Parse scans left to right,
// gathers literal characters in a pending buffer and flushes them as a run before a tag takes
// effect. Opening tags push the style they replace onto a stack, and the matching closing tag
// restores it. A tag that cannot be understood stays in the text as written. StripTags joins the
// text of the same runs, so both agree on what counts as a tag.
struct Style {
    bool bold = false, italic = false, hasColor = false;
    Color color;
    float size = 0;
};

// Storing the whole earlier style makes nesting work: after an inner blue inside a red closes, the
// text is red again.
struct Open {
    std::string name;
    Style before;
};

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Strips spaces and quotes in any mix from both ends; quotes need not pair up.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '"' || s.front() == '\''))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '"' || s.back() == '\''))
        s.remove_suffix(1);
    return s;
}

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Accepts "24" and "24px", but not "24 px", because the space left after removing the suffix stops
// strtof short of the end.
bool ParseNumber(std::string_view s, float& out) {
    s = Trim(s);
    if (s.size() > 2 && Lower(s.substr(s.size() - 2)) == "px") s.remove_suffix(2);
    if (s.empty()) return false;
    std::string tmp(s);
    char* end = nullptr;
    float v = std::strtof(tmp.c_str(), &end);
    // Written as !(v > 0) so that NaN fails too; the upper bound also rejects infinity.
    if (end != tmp.c_str() + tmp.size() || !(v > 0) || v > 10000) return false;
    out = v;
    return true;
}

bool ParseInt(std::string_view s, int& out) {
    s = Trim(s);
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars accepts a minus sign, hence the sign check. On failure out may already be
    // overwritten, as "3x" stores 3 before it is refused.
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && out >= 0;
}

// Colours are compared only when one is set, since an unset colour has no meaning.
bool SameStyle(const TextRun& r, const Style& s) {
    return r.bold == s.bold && r.italic == s.italic && r.hasColor == s.hasColor &&
           (!s.hasColor || r.color == s.color) && r.size == s.size;
}

}  // namespace

// Writes out only on success, so a failed parse leaves the caller's colour alone.
bool RichTextParser::ParseColor(std::string_view value, Color& out) {
    value = Trim(value);
    if (!value.empty() && value[0] == '#') {
        std::string_view h = value.substr(1);
        if (h.size() != 6 && h.size() != 8) return false;
        // Alpha starts at 255, so six digits give an opaque colour: #ff8000 becomes 1, 0.502, 0,
        // 1.
        unsigned v[4] = {0, 0, 0, 255};
        for (size_t i = 0; i < h.size() / 2; ++i) {
            int a = Hex(h[2 * i]), b = Hex(h[2 * i + 1]);
            if (a < 0 || b < 0) return false;
            v[i] = unsigned(a * 16 + b);
        }
        out = Color(v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f);
        return true;
    }
    struct Named {
        const char* name;
        Color c;
    };
    static const Named names[] = {
        {"red", {1, 0, 0, 1}},           {"green", {0, 0.5f, 0, 1}},
        {"blue", {0, 0, 1, 1}},          {"white", {1, 1, 1, 1}},
        {"black", {0, 0, 0, 1}},         {"yellow", {1, 1, 0, 1}},
        {"cyan", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"orange", {1, 0.647f, 0, 1}},   {"purple", {0.5f, 0, 0.5f, 1}},
        {"lime", {0, 1, 0, 1}},          {"brown", {0.647f, 0.165f, 0.165f, 1}}};
    std::string lower = Lower(value);
    for (auto& n : names)
        if (lower == n.name) {
            out = n.c;
            return true;
        }
    return false;
}

std::vector<TextRun> RichTextParser::Parse(std::string_view text, bool richText) {
    std::vector<TextRun> runs;
    if (!richText) {
        if (!text.empty()) runs.push_back(TextRun{std::string(text)});
        return runs;
    }
    Style style;
    std::vector<Open> open;
    std::string pending;
    // Text in the same style as the last run is appended to it, so "a<b></b>b" ends as the single
    // run "ab". Sprite runs are never extended.
    auto flush = [&] {
        if (pending.empty()) return;
        if (!runs.empty() && !runs.back().IsSprite() && SameStyle(runs.back(), style)) {
            runs.back().text += pending;
        } else {
            TextRun r;
            r.text = pending;
            r.bold = style.bold;
            r.italic = style.italic;
            r.hasColor = style.hasColor;
            r.color = style.hasColor ? style.color : Color();
            r.size = style.size;
            runs.push_back(std::move(r));
        }
        pending.clear();
    };

    size_t i = 0;
    while (i < text.size()) {
        char ch = text[i];
        if (ch != '<') {
            pending += ch;
            ++i;
            continue;
        }
        size_t close = text.find('>', i + 1);
        size_t nextOpen = text.find('<', i + 1);
        // With no '>' ahead, or another '<' before it, this '<' is plain text: in "a < b <b>x"
        // only the second one starts a tag.
        if (close == std::string_view::npos ||
            (nextOpen != std::string_view::npos && nextOpen < close)) {
            pending += ch;
            ++i;
            continue;
        }
        std::string_view body = text.substr(i + 1, close - i - 1);
        std::string lower = Lower(body);
        bool handled = false;
        // Changes go into a copy, because the pending text still has to be flushed in the old
        // style.
        Style next = style;
        if (lower == "b") {
            next.bold = true;
            open.push_back({"b", style});
            handled = true;
        } else if (lower == "i") {
            next.italic = true;
            open.push_back({"i", style});
            handled = true;
        } else if (lower.rfind("color=", 0) == 0) {
            Color c;
            if (ParseColor(body.substr(6), c)) {
                next.hasColor = true;
                next.color = c;
                open.push_back({"color", style});
                handled = true;
            }
        } else if (lower.rfind("size=", 0) == 0) {
            float v;
            if (ParseNumber(body.substr(5), v)) {
                next.size = v;
                open.push_back({"size", style});
                handled = true;
            }
        } else if (lower.size() > 1 && lower[0] == '/') {
            std::string name = lower.substr(1);
            // Only the innermost open tag can be closed. In "<b><i>x</b>" the closing tag stays as
            // text and both styles carry on to the end.
            if (!open.empty() && open.back().name == name) {
                next = open.back().before;
                open.pop_back();
                handled = true;
            }
        } else if (lower.rfind("sprite", 0) == 0) {
            // Lowercasing keeps the length, so offsets found in restLower also fit rest, from
            // which the name is taken with its case kept.
            std::string_view rest = body.substr(6);
            std::string restLower = lower.substr(6);
            TextRun r;
            r.bold = style.bold;
            r.italic = style.italic;
            r.hasColor = style.hasColor;
            r.color = style.hasColor ? style.color : Color();
            r.size = style.size;
            int index;
            if (!restLower.empty() && restLower[0] == '=' && ParseInt(rest.substr(1), index)) {
                r.spriteIndex = index;
                handled = true;
            } else {
                size_t at = restLower.find("name=");
                // Only spaces or quotes may stand before "name=", so a tag with other attributes
                // first is not taken as a sprite.
                if (at != std::string::npos && Trim(restLower.substr(0, at)).empty()) {
                    std::string_view name = Trim(rest.substr(at + 5));
                    if (!name.empty()) {
                        r.spriteName = std::string(name);
                        handled = true;
                    }
                }
            }
            // A sprite takes the current style but leaves it and the stack unchanged. Flushing
            // first keeps the text before it ahead of it in the list.
            if (handled) {
                flush();
                runs.push_back(std::move(r));
                i = close + 1;
                continue;
            }
        }
        if (!handled) {
            // Only the '<' is added here; the rest of the refused tag follows as ordinary
            // characters on the next passes.
            pending += ch;
            ++i;
            continue;
        }
        // Must come before the style changes, since flush stamps the pending text with the current
        // style.
        flush();
        style = next;
        i = close + 1;
    }
    flush();
    return runs;
}

// Refused tags remain in the result, and sprites add nothing because Parse gives their runs no
// text.
std::string RichTextParser::StripTags(std::string_view text) {
    std::string out;
    for (auto& r : Parse(text, true)) out += r.text;
    return out;
}

}  // namespace engine::ui
