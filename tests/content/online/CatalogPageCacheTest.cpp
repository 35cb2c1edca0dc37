// The page cache of catalogue lists: page counts, page contents, appending and new searches.
#include "content/online/CatalogPageCache.h"

#include <gtest/gtest.h>

namespace {

// Ids count up from first, so Items(50, 50) gives "50" to "99" and an id alone tells which batch
// an item came from.
std::vector<engine::backend::CatalogItem> Items(int first, int count) {
    auto items = std::vector<engine::backend::CatalogItem>(size_t(count));
    for (int i = 0; i < count; ++i) items[size_t(i)].Id = std::to_string(first + i);
    return items;
}

TEST(CatalogPageCacheTest, PagesOfFifty) {
    CatalogPageCache cache(50);
    EXPECT_EQ(cache.TotalPageCount(), 0);
    EXPECT_FALSE(cache.HasNextPage());
    cache.OnSearchResultsRetrieved(Items(0, 50), "t1", true);
    EXPECT_TRUE(cache.HasNextPage());
    cache.OnSearchResultsRetrieved(Items(50, 50), "t2", false);
    cache.OnSearchResultsRetrieved(Items(100, 20), "", false);
    EXPECT_FALSE(cache.HasNextPage());
    // 50 + 50 + 20 items make 120, which at 50 a page rounds up to three pages; page 2 holds only
    // the last 20.
    EXPECT_EQ(cache.TotalPageCount(), 3);
    auto page2 = cache.GetPage(2);
    ASSERT_EQ(page2.size(), 20u);
    EXPECT_EQ(page2.front().Id, "100");
    // GetPage also records the page it was asked for, so this is checked before the next GetPage
    // call.
    EXPECT_EQ(cache.LastSelectedPage, 2);
    EXPECT_EQ(cache.GetPage(1).front().Id, "50");
    EXPECT_TRUE(cache.GetPage(3).empty());
    EXPECT_TRUE(cache.GetPage(-1).empty());

    // With true as the last argument, the batch replaces the 120 held items instead of joining
    // them.
    cache.OnSearchResultsRetrieved({}, "", true);
    EXPECT_EQ(cache.TotalPageCount(), 0);
    EXPECT_TRUE(cache.GetPage(0).empty());
}

}  // namespace
