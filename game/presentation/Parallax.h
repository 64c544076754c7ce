#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

namespace ninefold {

/// Moves the middle tile of an endless vertical background plane at a share of the camera's
/// height, with a tile above and below it, and jumps the plane by whole tiles as the camera
/// climbs or falls past it.
class Parallax : public nf::Behaviour {
    NF_OBJECT(Parallax, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<Parallax>& type) {
        type.Field("cam", &Parallax::cam)
            .Field("parallaxEffect", &Parallax::parallaxEffect)
            .Field("topLayer", &Parallax::topLayer)
            .Field("bottomLayer", &Parallax::bottomLayer);
    }

    nf::Ref<nf::SceneObject> cam;  ///< the camera; the main camera's object when not authored
    /// Share of the camera's vertical motion followed: 0 stays in the world, 1 on the screen.
    float parallaxEffect = 0.0f;
    nf::Ref<nf::SceneObject> topLayer;           ///< the tile above
    nf::Ref<nf::SceneObject> bottomLayer;        ///< the tile below
    float lenght = 0.0f;                         ///< tile height in world units
    float startPos = 0.0f;                       ///< the plane's base height, moved by whole tiles
    nf::Ref<nf::SpriteRenderer> spriteRenderer;  ///< its own

    /// Reads the tile height again from the renderer's current bounds.
    void UpdateLenght();

    /// The base height after the camera reached `cameraY`: moved by as many whole tiles as keep
    /// the camera's share within one tile of it. Unchanged for a tile length of 0 or less.
    static float NextStartPos(float startPos, float length, float cameraY, float parallaxEffect);
    /// The object of the world's main camera, or empty when there is none. A plane authored in a
    /// template of its own cannot name the camera, which lives in another.
    static nf::Ref<nf::SceneObject> MainCameraObject(nf::World& world);
    /// One step of `plane`'s motion, shared by both kinds of plane: it follows `camera` (the
    /// main camera's object, looked up while empty) by `parallaxEffect` above `startPos`, which
    /// then moves on by whole tiles of `length`. With no camera at all it stays, and that is
    /// logged once (`reportedNoCamera` remembers it).
    static void FollowCamera(nf::Behaviour& plane, nf::Ref<nf::SceneObject>& camera,
                             float& startPos, float length, float parallaxEffect,
                             bool& reportedNoCamera);

protected:
    void OnCreate() override;
    void OnPhysicsStep() override;

private:
    bool reportedNoCamera_ = false;
};

}  // namespace ninefold
