#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace eng {

class Texture2D;

// Parent of many sprites of one texture. The renderer already merges consecutive quads of one
// texture into one call, so the batch only keeps the texture and checks what is added.
class SpriteBatchNode : public Node {
public:
    static SpriteBatchNode* create(const std::string& file, unsigned capacity = 29);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, unsigned capacity = 29);
    ~SpriteBatchNode() override;

    Texture2D* getTexture() const { return texture_; }
    // Only sprites of the batch's texture belong here; others are refused with a log line.
    void addChild(Node* child, int zOrder = 0, int tag = kInvalidTag) override;

protected:
    SpriteBatchNode() = default;

private:
    Texture2D* texture_ = nullptr;  // retained
};

}  // namespace eng
