// A small recursive-descent reader for the OData subset the catalogue accepts.
#include "server/CatalogQuery.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace server {
namespace {

// The parameter is the working copy. Going through unsigned char matters because tolower is
// undefined for negative char values.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// Maps lower-case field names to columns and is also the list of what may be filtered: a caller's
// field name is looked up here and the mapped column goes into the SQL, not the caller's text.
// Keys must stay lower case, since lookups lower the name first.
const std::map<std::string, std::string>& FilterColumns() {
    static const std::map<std::string, std::string> columns = {
        {"contenttype", "content_type"}, {"type", "type"},           {"id", "id"},
        {"creatorentity/id", "creator"}, {"title/neutral", "title"},
    };
    return columns;
}

// The values are SQL fragments that a direction is appended to, so the title entry can carry its
// collation: "title COLLATE NOCASE" becomes "title COLLATE NOCASE DESC".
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

// Counted in bytes, and applied to the filter and the order text separately.
constexpr size_t kMaxLength = 2000;
// Bounds the parser's recursion. Parsing starts at depth 0 and depth 16 still passes, so sixteen
// nested parentheses are accepted and a seventeenth throws.
constexpr int kMaxDepth = 16;

// For a Text token, text holds the decoded value without its quotes; the kind is what tells a
// quoted 'eq' from the operator eq.
struct Token {
    enum Kind { Word, Text, LParen, RParen, Colon, End } kind;
    std::string text;
};

// Splits the filter into tokens: type eq 'O''Neil' becomes Word type, Word eq, Text O'Neil, End. A
// character outside the grammar, such as a comma, throws.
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
        } else if (c == ':') {
            tokens.push_back({Token::Colon, ":"});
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
            // A slash counts as part of a word, so creatorEntity/id and tags/any each arrive as
            // one token. The parenthesis or colon after a word ends it.
            size_t start = i;
            while (i < s.size() &&
                   (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '/' || s[i] == '_'))
                ++i;
            tokens.push_back({Token::Word, s.substr(start, i - start)});
        } else {
            throw QueryError(std::string("unexpected character '") + c + "' in filter");
        }
    }
    // The closing End token lets the parser look at the current token without a bounds check, even
    // when the list holds nothing else.
    tokens.push_back({Token::End, ""});
    return tokens;
}

// Recursive descent from the loosest binding to the tightest: Or, And, Unary, Comparison. Each
// level returns SQL text and appends its values to one shared list in the order it writes the "?"
// marks. Binding goes by position, so that order must be kept.
class FilterParser {
public:
    explicit FilterParser(std::vector<Token> t) : tokens(std::move(t)) {}

    SqlCondition Parse() {
        SqlCondition out;
        out.sql = Or(out.values, 0);
        // Text left after a complete expression is an error; without this check, type eq 'a' id eq
        // 'b' would silently lose its second half.
        if (Peek().kind != Token::End) throw QueryError("unexpected '" + Peek().text + "'");
        return out;
    }

private:
    const Token& Peek() const { return tokens[pos]; }
    // Stays on the End token once it is reached, so a filter that breaks off early ends in a
    // QueryError, not in a read past the list. The references stay valid because the list does not
    // change during parsing.
    const Token& Next() { return tokens[pos < tokens.size() - 1 ? pos++ : pos]; }
    bool PeekWord(const char* word) const {
        return Peek().kind == Token::Word && Lower(Peek().text) == word;
    }

    // A run of terms joined by one operator becomes one flat SQL list inside one pair of
    // parentheses, however long: nesting grows only with the filter's own parentheses.
    std::string Or(std::vector<SqlValue>& values, int depth) {
        // Each operand is a whole And run, which gives "and" the tighter binding: a or b and c
        // becomes (a OR (b AND c)). A single operand passes through without parentheses.
        std::string sql = And(values, depth);
        if (!PeekWord("or")) return sql;
        sql = "(" + sql;
        while (PeekWord("or")) {
            Next();
            sql += " OR " + And(values, depth);
        }
        return sql + ")";
    }

    std::string And(std::vector<SqlValue>& values, int depth) {
        std::string sql = Unary(values, depth);
        if (!PeekWord("and")) return sql;
        sql = "(" + sql;
        while (PeekWord("and")) {
            Next();
            sql += " AND " + Unary(values, depth);
        }
        return sql + ")";
    }

    // "not" takes just the next unary term, so not type eq 'a' and id eq 'b' becomes ((NOT type =
    // ?) AND id = ?).
    std::string Unary(std::vector<SqlValue>& values, int depth) {
        // Both "not" and an opening parenthesis add a level, so a long chain of "not" is cut off
        // as well.
        if (depth > kMaxDepth) throw QueryError("filter nests too deeply");
        if (PeekWord("not")) {
            Next();
            return "(NOT " + Unary(values, depth + 1) + ")";
        }
        if (Peek().kind == Token::LParen) {
            Next();
            // The filter's parentheses are not copied. Or and And already wrap a joined list, and
            // a lone comparison needs none, so ((type eq 'a')) gives type = ?.
            std::string sql = Or(values, depth + 1);
            if (Next().kind != Token::RParen) throw QueryError("missing ')' in filter");
            return sql;
        }
        return Comparison(values);
    }

    // "<field> eq|ne '<text>'", or "tags/any(<v>: <v> eq '<text>')" over the item's tags.
    std::string Comparison(std::vector<SqlValue>& values) {
        const Token& field = Next();
        if (field.kind != Token::Word) throw QueryError("expected a field name in filter");
        // Tested before the column lookup, because tags/any is a form of its own and has no entry
        // in the map.
        if (Lower(field.text) == "tags/any") return AnyTag(values);
        auto column = FilterColumns().find(Lower(field.text));
        if (column == FilterColumns().end())
            throw QueryError("field '" + field.text + "' cannot be filtered");
        bool equal = Operator();
        // The value goes into the bound list and the SQL gets a "?", so quoted text cannot change
        // the statement's syntax.
        values.emplace_back(QuotedValue());
        return column->second + (equal ? " = ?" : " <> ?");
    }

    std::string AnyTag(std::vector<SqlValue>& values) {
        if (Next().kind != Token::LParen) throw QueryError("expected '(' after any");
        const Token& variable = Next();
        if (variable.kind != Token::Word || variable.text.find('/') != std::string::npos)
            throw QueryError("expected a variable name in any");
        std::string name = variable.text;
        if (Next().kind != Token::Colon) throw QueryError("expected ':' in any");
        const Token& use = Next();
        // The variable name is compared exactly, unlike keywords and fields: any(t: T eq 'x') is
        // refused.
        if (use.kind != Token::Word || use.text != name)
            throw QueryError("any must compare its own variable");
        bool equal = Operator();
        values.emplace_back(QuotedValue());
        if (Next().kind != Token::RParen) throw QueryError("missing ')' after any");
        return std::string(equal ? "" : "NOT ") +
               "EXISTS (SELECT 1 FROM json_each(items.json, '$.Tags') WHERE value = ?)";
    }

    bool Operator() {
        const Token& op = Next();
        std::string name = op.kind == Token::Word ? Lower(op.text) : "";
        if (name != "eq" && name != "ne") throw QueryError("expected 'eq' or 'ne' in filter");
        return name == "eq";
    }

    std::string QuotedValue() {
        const Token& value = Next();
        if (value.kind != Token::Text) throw QueryError("expected a quoted value in filter");
        return value.text;
    }

    std::vector<Token> tokens;
    size_t pos = 0;
};

}  // namespace

// The result can follow an AND directly: a blank filter gives the true condition "1", and a
// top-level "or" comes back inside parentheses.
SqlCondition TranslateFilter(const std::string& filter) {
    if (filter.size() > kMaxLength) throw QueryError("filter too long");
    bool blank =
        std::all_of(filter.begin(), filter.end(), [](unsigned char c) { return std::isspace(c); });
    if (blank) return {"1", {}};
    return FilterParser(Tokenise(filter)).Parse();
}

// Checks and rebuilds the order list. "rating/average desc, creationDate" becomes "rating_avg
// DESC, created ASC, id ASC". The fallback goes into the SQL unchecked, so it must be the
// program's own text.
std::string TranslateOrderBy(const std::string& orderBy, const std::string& fallback) {
    if (orderBy.size() > kMaxLength) throw QueryError("order too long");
    std::vector<std::string> parts;
    size_t start = 0;
    // The "<=" gives empty text one pass, and gives the part after a trailing comma a pass too, so
    // that "title/neutral," is refused.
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
            // A blank part is accepted just when it is the whole input; then parts stays empty and
            // the fallback applies.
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
    // Each key keeps its trailing ", ", so the id can be appended directly and the direction test
    // below can look for one fixed ending. With no keys and no fallback the order is just "id
    // ASC".
    std::string sql;
    for (auto& p : parts) sql += p + ", ";
    if (parts.empty() && !fallback.empty()) sql = fallback + ", ";
    // The id follows the last key's direction, so that one index scan (forwards or backwards)
    // gives the whole order.
    bool descending = sql.size() >= 7 && sql.compare(sql.size() - 7, 7, " DESC, ") == 0;
    return sql + (descending ? "id DESC" : "id ASC");
}

}  // namespace server
