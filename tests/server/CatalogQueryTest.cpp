// Filter and order strings: what is accepted, the SQL it yields, and what is refused.
#include "server/CatalogQuery.h"

#include <gtest/gtest.h>

namespace server {
namespace {

// Pins down how filter and order strings become SQL, by comparing exact text. In a filter, field
// names map to fixed columns and quoted values leave the text as ? marks, returned beside it in
// the order the marks appear. Order strings carry no values and fall back to a default given by
// the caller. Anything outside the small grammar must throw QueryError.
TEST(CatalogQueryTest, FiltersBecomeFixedColumnsWithBoundValues) {
    struct Case {
        const char* filter;
        const char* sql;
        std::vector<std::string> values;
    };
    // An empty or blank filter becomes 1, a condition true for each row. A run of the same
    // operator shares one pair of brackets, and a doubled quote stands for one quote inside the
    // value, so 'x'' OR 1=1 --' stays a single value.
    for (const Case& c : {
             // Each entry names Case because the loop has to deduce the element type of the braced
             // list.
             Case{"", "1", {}},
             Case{"   ", "1", {}},
             Case{"contentType eq 'CustomTask'", "content_type = ?", {"CustomTask"}},
             Case{"ContentType EQ 'Playlist'", "content_type = ?", {"Playlist"}},
             Case{"type eq 'ugc'", "type = ?", {"ugc"}},
             Case{"type eq 'ugc' and contentType ne 'Playlist'",
                  "(type = ? AND content_type <> ?)",
                  {"ugc", "Playlist"}},
             Case{"not (id eq 'a' or id eq 'b')", "(NOT (id = ? OR id = ?))", {"a", "b"}},
             Case{"title/NEUTRAL eq 'it''s'", "title = ?", {"it's"}},
             Case{"contentType eq 'x'' OR 1=1 --'", "content_type = ?", {"x' OR 1=1 --"}},
             Case{"id eq 'x' or id eq 'y' or id eq 'z'",
                  "(id = ? OR id = ? OR id = ?)",
                  {"x", "y", "z"}},
             Case{"Tags/any(t:t eq 'desert') and ContentType eq 'map'",
                  "(EXISTS (SELECT 1 FROM json_each(items.json, '$.Tags') WHERE value = ?) AND "
                  "content_type = ?)",
                  {"desert", "map"}},
             Case{"tags/any(x: x ne 'a')",
                  "NOT EXISTS (SELECT 1 FROM json_each(items.json, '$.Tags') WHERE value = ?)",
                  {"a"}},
         }) {
        SCOPED_TRACE(c.filter);
        SqlCondition condition = TranslateFilter(c.filter);
        EXPECT_EQ(condition.sql, c.sql);
        // The counts must agree before the loop indexes both lists.
        ASSERT_EQ(condition.values.size(), c.values.size());
        for (size_t i = 0; i < c.values.size(); ++i)
            EXPECT_EQ(std::get<std::string>(condition.values[i]), c.values[i]);
    }
}

TEST(CatalogQueryTest, UnknownFieldsOperatorsAndBrokenTextAreRefused) {
    // The cases cover unknown fields and operators, unquoted or unclosed values, text left over
    // after a full expression, and tag clauses whose variable does not match the one declared.
    for (const char* filter :
         {"json eq 'x'", "contentType like 'x'", "contentType eq x", "contentType eq 'open",
          "contentType eq 'a'; DROP TABLE items", "(type eq 'a'", "type eq 'a')", "and",
          "type eq 'a' and", "contentType gt 'a'", "1 eq 1", "tags/any(t:u eq 'a')",
          "tags/any(t eq 'a')", "tags/any(t:t eq 'a'", "tags/any t:t eq 'a'",
          "tags/any(t/x:t/x eq 'a')"}) {
        SCOPED_TRACE(filter);
        EXPECT_THROW(TranslateFilter(filter), QueryError);
    }
    // Blanks alone are accepted, as the first test shows, so only the length of this filter can be
    // the cause of the refusal.
    EXPECT_THROW(TranslateFilter(std::string(3000, ' ') + "type eq 'a'"), QueryError);
    // The brackets balance and the inner term is valid, which leaves the depth of 100 as the one
    // thing to refuse.
    std::string deep;
    for (int i = 0; i < 100; ++i) deep += "(";
    EXPECT_THROW(TranslateFilter(deep + "type eq 'a'" + std::string(100, ')')), QueryError);
}

// The id added at the end takes the same direction and settles ties, so rows with equal keys keep
// a fixed order from page to page. A field without a direction sorts ascending.
TEST(CatalogQueryTest, OrdersUseTheGameSortOptionsInAnyLetterCase) {
    struct Case {
        const char* orderBy;
        const char* sql;
    };
    for (const Case& c : {
             Case{"", "created DESC, id DESC"},
             Case{"title/NEUTRAL asc", "title COLLATE NOCASE ASC, id ASC"},
             Case{"rating/average desc, rating/totalCount desc",
                  "rating_avg DESC, rating_count DESC, id DESC"},
             Case{"rating/TotalCount asc, rating/Average asc",
                  "rating_count ASC, rating_avg ASC, id ASC"},
             Case{"lastModifiedDate desc", "last_modified DESC, id DESC"},
             Case{"creationDate", "created ASC, id ASC"},
         }) {
        SCOPED_TRACE(c.orderBy);
        // The default order shows up only for the empty string; the other cases must not contain
        // it.
        EXPECT_EQ(TranslateOrderBy(c.orderBy, "created DESC"), c.sql);
    }
    // Commas with nothing on one side and text after the direction are refused, not trimmed away.
    for (const char* bad : {"json asc", "title/NEUTRAL sideways", "title/NEUTRAL asc;",
                            "title/NEUTRAL asc,", ", title/NEUTRAL", "id asc --"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(TranslateOrderBy(bad, ""), QueryError);
    }
}

}  // namespace
}  // namespace server
