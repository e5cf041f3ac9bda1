#pragma once

#include <string>
#include <vector>

#include "engine/actions/AnimationFrames.h"
#include "engine/base/RefPtr.h"
#include "engine/frames/SpriteFrame.h"

namespace eng {

// A frame animation of sprite frames that all last the same delay; the Animate action plays
// it on a Sprite.
class Animation : public AnimationFrames {
public:
    static Animation* create();
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops = 1);

    void addSpriteFrame(SpriteFrame* frame);
    // A frame covering the whole image; false (and a log line) when it cannot be loaded.
    bool addSpriteFrameWithFileName(const std::string& file);
    // A frame from the sprite-frame cache; false (and a log line) when it has none.
    bool addSpriteFrameWithName(const std::string& name);

    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }
    float getDelayPerUnit() const { return delay_; }
    void setDelayPerUnit(float seconds) { delay_ = seconds < 0.f ? 0.f : seconds; }
    void setLoops(unsigned loops) { loops_ = loops; }
    void setRestoreOriginalFrame(bool on) { restore_ = on; }

    std::size_t frameCount() const override { return frames_.size(); }
    float getDuration() const override { return delay_ * static_cast<float>(frames_.size()); }
    unsigned getLoops() const override { return loops_; }
    bool getRestoreOriginalFrame() const override { return restore_; }
    void showFrame(Node* target, std::size_t index) override;
    RefPtr<Ref> captureFrame(Node* target) override;
    void restoreFrame(Node* target, Ref* captured) override;

private:
    Animation() = default;
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delay_ = 0.f;
    unsigned loops_ = 1;
    bool restore_ = false;
};

}  // namespace eng
