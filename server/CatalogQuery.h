// Turns the catalogue's filter and order strings into SQL made of fixed parts and bound values.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "server/Database.h"

namespace server {

class QueryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct SqlCondition {
    std::string sql;  // only column names and operators of this program, and "?"
    std::vector<SqlValue> values;
};

// Filter: comparisons "<field> eq|ne '<text>'" and "tags/any(t: t eq '<text>')" joined by
// "and" / "or", with "not" and parentheses (16 levels at most). Fields (any letter case):
// contentType, type, id, creatorEntity/id, title/NEUTRAL. Empty text gives "1". Anything else
// throws QueryError. The SQL nests only as deep as the filter's own parentheses.
SqlCondition TranslateFilter(const std::string& filter);

// Order: "<field> [asc|desc]" joined by commas. Fields (any letter case): title/NEUTRAL,
// rating/average, rating/totalCount, lastModifiedDate, creationDate. Empty text gives
// `fallback`. The item id always ends the order (in the last key's direction) so that pages
// never overlap.
std::string TranslateOrderBy(const std::string& orderBy, const std::string& fallback);

}  // namespace server
