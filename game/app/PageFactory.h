#pragma once

#include <functional>

namespace eng {
class Node;
}

// Builds the page shown for a page ID: 1 title, 2 and 3 world map, 4 level, 5 ten-level map.
// Pages come into being as their screens are written; an ID with no page gives null, which leaves
// the content node empty. Tests may put a stand-in page under any ID.
class PageFactory {
public:
    using Builder = std::function<eng::Node*()>;

    static eng::Node* build(int pageID);  // autoreleased, or null

    static void setBuilder(int pageID, Builder builder);  // an empty builder removes the stand-in
    static void clearBuilders();
};
