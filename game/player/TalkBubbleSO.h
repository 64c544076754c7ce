#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/reflect/DataAsset.h"
#include "engine/reflect/Enum.h"

namespace ninefold {

/// The five pictures the character's speech bubble can show.
NF_ENUM(BubblePicture, dialog, door, action, upgrade, danger)

/// Which picture one situation key shows.
class TalkBubblePicture {
    NF_RECORD(TalkBubblePicture)

public:
    static void Reflect(nf::TypeBuilder<TalkBubblePicture>& type) {
        type.Field("key", &TalkBubblePicture::key).Field("picture", &TalkBubblePicture::picture);
    }

    std::string key;                                ///< the situation ("player_danger", ...)
    BubblePicture picture = BubblePicture::dialog;  ///< what the bubble shows for it
};

/// How the character's speech bubble behaves: how long it stays up and which picture each
/// situation key shows. Authored as "TalkBubble".
class TalkBubbleSO : public nf::DataAsset {
    NF_OBJECT(TalkBubbleSO, nf::DataAsset)

public:
    static void Reflect(nf::TypeBuilder<TalkBubbleSO>& type) {
        type.Field("showSeconds", &TalkBubbleSO::showSeconds)
            .Field("pictures", &TalkBubbleSO::pictures);
    }

    float showSeconds = 2;                    ///< seconds of real time the bubble stays up
    std::vector<TalkBubblePicture> pictures;  ///< the situations and their pictures

    /// The picture of the first entry for `key`, or nothing for a key the list lacks.
    std::optional<BubblePicture> PictureFor(const std::string& key) const;

    /// Names repeated keys (only the first of them counts).
    bool OnLoaded(nf::Log& log) override;
};

}  // namespace ninefold
