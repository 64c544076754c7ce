#pragma once

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/UiTypes.h"
#include "game/core/RegisterGameTypes.h"
#include "game/presentation/SoundManager.h"

namespace ninefold::test {

/// Puts short stand-ins in place of the 21 authored clips, so templates that name them load at
/// once; the authored clips themselves are checked on their own.
inline void UseStandInClips(nf::World& world) {
    auto& audio = world.Service<nf::AudioSystem>();
    for (const char* name : {"win",
                             "respawn",
                             "click",
                             "openPanel",
                             "coins",
                             "blueDemonFlyLoop",
                             "redDemonFlyLoop",
                             "demonPick",
                             "death",
                             "jump",
                             "levelTrack1",
                             "levelTrack2",
                             "manaPick",
                             "no_organic",
                             "openMenuSound",
                             "organic",
                             "safeZoneTrack",
                             "shot",
                             "shopBuy",
                             "stoneDemon_Jump",
                             "tapButtonSound"}) {
        // A second at a hundred samples a second: the silent backend only measures its length.
        audio.AddClip(nf::AudioClip::FromSamples(std::vector<float>(100, 0.1f), 100, name));
    }
}

/// Teaches a world the types and assets the presentation templates use, with stand-in clips.
inline void PrepareWorld(nf::World& world) {
    RegisterGameTypes(world.Types());
    nf::RegisterUiTypes(world.Types());
    nf::RegisterAudioTypes(world);
    world.Service<nf::SpriteLibrary>();
    UseStandInClips(world);
}

/// A copy of a template of the game's assets, or a failed assertion.
inline nf::Ref<nf::SceneObject> Place(nf::World& world, const std::string& name,
                                      nf::Ref<nf::SceneObject> parent = {}) {
    const auto original = world.GetAssets().LoadTemplate(name);
    EXPECT_TRUE(original) << name;
    return original ? world.Instantiate(*original, parent) : nf::Ref<nf::SceneObject>();
}

/// The authored sound manager with its two outputs, placed in the scene.
inline nf::Ref<SoundManager> PlaceSoundManager(nf::World& world) {
    const auto object = Place(world, "SoundManager");
    return object ? object->GetComponent<SoundManager>() : nf::Ref<SoundManager>();
}

/// The whole engine drawing nowhere (at the reference 1080x1920), the game's types, stand-in
/// clips and the authored sound manager: where a test of the game's own templates starts.
inline void InstallHeadlessGame(nf::World& world) {
    nf::InstallEngine(world);
    world.Service<nf::RenderSystem>().UseNone(1080, 1920);
    RegisterGameTypes(world.Types());
    UseStandInClips(world);
    PlaceSoundManager(world);
}

}  // namespace ninefold::test
