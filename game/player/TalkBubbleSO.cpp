/*
 * Finds a bubble picture by scanning the entries in order, and reports repeated keys at load.
 */
#include "game/player/TalkBubbleSO.h"

#include <set>

#include "engine/platform/Log.h"

namespace ninefold {

std::optional<BubblePicture> TalkBubbleSO::PictureFor(const std::string& key) const {
    for (const TalkBubblePicture& entry : pictures) {
        if (entry.key == key) return entry.picture;
    }
    return std::nullopt;
}

bool TalkBubbleSO::OnLoaded(nf::Log& log) {
    std::set<std::string> keys;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // The second part of the result is false for a key already in the set: a, b, a reports
        // index 2.
        if (!keys.insert(pictures[i].key).second) {
            log.Error("{0}: pictures[{1}] repeats the key \"{2}\"; the first one counts",
                      ResourceName(), i, pictures[i].key);
        }
    }
    return true;
}

}  // namespace ninefold
