#pragma once

#include <string>
#include <vector>

#include "platform/foundation/Value.h"

// The deal pages of the demo: one page template per kind of page (own goods, configured
// detail, marketplace item) made the page of the deal its address names.

// The deal whose "id" is the one asked, from the "objects" of the catalogues (the first
// that holds it); nil when none does.
platform::Value demoDealOf(const std::vector<platform::Value>& catalogues, const std::string& id);

// The id a deal page's address names: the digits of its last path segment, else the
// "dealId" the client adds to the address; "" for neither.
std::string demoDealIdOf(const std::string& path, const std::string& dealIdParam);

// The template with the deal's texts in place of $TITLE, $PRICE and $LISTPRICE (yuan, from
// fen), $PICTURE (its big picture's address), $SHOPNAME and $SHOPLINK, each escaped for HTML.
std::string demoDealPage(std::string page, const platform::Value& deal);

// Cards of the catalogues' deals, in their order: each its picture, title, price, list price
// and, for a points-back deal, its points, linking to its page. Only deals whose value of
// filter is true when filter is set; at most limit (0: all).
std::string demoDealCards(
    const std::vector<platform::Value>& catalogues, const std::string& filter, int limit);
