#pragma once
// The headless sound device, remembering every clip started on it, in order.

#include "engine/Audio.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace game_support {

class ClipLog : public engine::HeadlessAudioBackend {
public:
    engine::VoiceId play(const std::shared_ptr<engine::AudioClip>& clip, const engine::VoiceParams& p,
                         bool paused) override {
        started.push_back(clip.get());
        return HeadlessAudioBackend::play(clip, p, paused);
    }
    [[nodiscard]] int count(const engine::AudioClip* clip) const {
        return int(std::count(started.begin(), started.end(), clip));
    }
    std::vector<const engine::AudioClip*> started;
};

} // namespace game_support
