// A small recursive-descent reader for the OData subset the catalogue accepts.
#include "server/CatalogQuery.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace server {
namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

const std::map<std::string, std::string>& FilterColumns() {
    static const std::map<std::string, std::string> columns = {
        {"contenttype", "content_type"}, {"type", "type"},           {"id", "id"},
        {"creatorentity/id", "creator"}, {"title/neutral", "title"},
    };
    return columns;
}

const std::map<std::string, std::string>& OrderColumns() {
    static const std::map<std::string, std::string> columns = {
        {"title/neutral", "title COLLATE NOCASE"},
        {"rating/average", "rating_avg"},
        {"rating/totalcount", "rating_count"},
        {"lastmodifieddate", "last_modified"},
        {"creationdate", "created"},
    };
    return columns;
}

constexpr size_t kMaxLength = 2000;
constexpr int kMaxDepth = 16;

struct Token {
    enum Kind { Word, Text, LParen, RParen, End } kind;
    std::string text;
};

std::vector<Token> Tokenise(const std::string& s) {
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < s.size()) {
        char c = s[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '(') {
            tokens.push_back({Token::LParen, "("});
            ++i;
        } else if (c == ')') {
            tokens.push_back({Token::RParen, ")"});
            ++i;
        } else if (c == '\'') {
            std::string text;
            ++i;
            for (;;) {
                if (i >= s.size()) throw QueryError("unterminated string in filter");
                if (s[i] == '\'') {
                    if (i + 1 < s.size() && s[i + 1] == '\'') {  // '' stands for one quote
                        text += '\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                text += s[i++];
            }
            tokens.push_back({Token::Text, std::move(text)});
        } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '/' || c == '_') {
            size_t start = i;
            while (i < s.size() &&
                   (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '/' || s[i] == '_'))
                ++i;
            tokens.push_back({Token::Word, s.substr(start, i - start)});
        } else {
            throw QueryError(std::string("unexpected character '") + c + "' in filter");
        }
    }
    tokens.push_back({Token::End, ""});
    return tokens;
}

class FilterParser {
public:
    explicit FilterParser(std::vector<Token> t) : tokens(std::move(t)) {}

    SqlCondition Parse() {
        SqlCondition out;
        out.sql = Or(out.values, 0);
        if (Peek().kind != Token::End) throw QueryError("unexpected '" + Peek().text + "'");
        return out;
    }

private:
    const Token& Peek() const { return tokens[pos]; }
    const Token& Next() { return tokens[pos < tokens.size() - 1 ? pos++ : pos]; }
    bool PeekWord(const char* word) const {
        return Peek().kind == Token::Word && Lower(Peek().text) == word;
    }

    std::string Or(std::vector<SqlValue>& values, int depth) {
        std::string sql = And(values, depth);
        while (PeekWord("or")) {
            Next();
            sql = "(" + sql + " OR " + And(values, depth) + ")";
        }
        return sql;
    }

    std::string And(std::vector<SqlValue>& values, int depth) {
        std::string sql = Unary(values, depth);
        while (PeekWord("and")) {
            Next();
            sql = "(" + sql + " AND " + Unary(values, depth) + ")";
        }
        return sql;
    }

    std::string Unary(std::vector<SqlValue>& values, int depth) {
        if (depth > kMaxDepth) throw QueryError("filter nests too deeply");
        if (PeekWord("not")) {
            Next();
            return "(NOT " + Unary(values, depth + 1) + ")";
        }
        if (Peek().kind == Token::LParen) {
            Next();
            std::string sql = Or(values, depth + 1);
            if (Next().kind != Token::RParen) throw QueryError("missing ')' in filter");
            return sql;
        }
        return Comparison(values);
    }

    std::string Comparison(std::vector<SqlValue>& values) {
        const Token& field = Next();
        if (field.kind != Token::Word) throw QueryError("expected a field name in filter");
        auto column = FilterColumns().find(Lower(field.text));
        if (column == FilterColumns().end())
            throw QueryError("field '" + field.text + "' cannot be filtered");
        const Token& op = Next();
        std::string opName = op.kind == Token::Word ? Lower(op.text) : "";
        if (opName != "eq" && opName != "ne") throw QueryError("expected 'eq' or 'ne' in filter");
        const Token& value = Next();
        if (value.kind != Token::Text) throw QueryError("expected a quoted value in filter");
        values.emplace_back(value.text);
        return column->second + (opName == "eq" ? " = ?" : " <> ?");
    }

    std::vector<Token> tokens;
    size_t pos = 0;
};

}  // namespace

SqlCondition TranslateFilter(const std::string& filter) {
    if (filter.size() > kMaxLength) throw QueryError("filter too long");
    bool blank =
        std::all_of(filter.begin(), filter.end(), [](unsigned char c) { return std::isspace(c); });
    if (blank) return {"1", {}};
    return FilterParser(Tokenise(filter)).Parse();
}

std::string TranslateOrderBy(const std::string& orderBy, const std::string& fallback) {
    if (orderBy.size() > kMaxLength) throw QueryError("order too long");
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= orderBy.size()) {
        size_t comma = orderBy.find(',', start);
        std::string part =
            orderBy.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        std::vector<std::string> words;
        size_t i = 0;
        while (i < part.size()) {
            while (i < part.size() && std::isspace(static_cast<unsigned char>(part[i]))) ++i;
            size_t w = i;
            while (i < part.size() && !std::isspace(static_cast<unsigned char>(part[i]))) ++i;
            if (i > w) words.push_back(part.substr(w, i - w));
        }
        if (words.empty()) {
            if (comma != std::string::npos || !parts.empty())
                throw QueryError("empty part in order");
        } else {
            if (words.size() > 2) throw QueryError("unexpected words in order");
            auto column = OrderColumns().find(Lower(words[0]));
            if (column == OrderColumns().end())
                throw QueryError("field '" + words[0] + "' cannot be ordered by");
            std::string direction = words.size() == 2 ? Lower(words[1]) : "asc";
            if (direction != "asc" && direction != "desc")
                throw QueryError("order direction must be 'asc' or 'desc'");
            parts.push_back(column->second + (direction == "asc" ? " ASC" : " DESC"));
        }
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    std::string sql;
    for (auto& p : parts) sql += p + ", ";
    if (parts.empty() && !fallback.empty()) sql = fallback + ", ";
    return sql + "id ASC";
}

}  // namespace server
