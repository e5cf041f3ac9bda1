#pragma once

namespace eng {
class Dictionary;
}

// What the HUD reads from a removed tile: its link dictionary, whose "id" is the picture.
// Board tiles implement it; the removal notification carries the tile itself.
class LinkedTile {
public:
    virtual ~LinkedTile() = default;
    virtual eng::Dictionary* getLinkDic() const = 0;
};
