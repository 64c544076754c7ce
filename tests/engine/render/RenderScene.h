/*
 * Builds the cameras and sprites that rendering tests place in a World. Each helper creates an
 * object, positions it and returns its configured component, so a test can go on adjusting it.
 */
#pragma once

#include <string>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"

namespace nf::test {

// Building blocks of small scenes for the rendering tests.

inline Ref<Camera> AddCamera(World& world, Vec3 position = {0, 0, -10}, float size = 8,
                             std::string tag = "MainCamera") {
    auto object = world.CreateObject("Camera");
    object->SetTag(std::move(tag));
    object->GetTransform().SetPosition(position);
    auto camera = object->AddComponent<Camera>();
    // The size is half the visible height: 8 shows 16 world units from top to bottom.
    camera->SetOrthographicSize(size);
    return camera;
}

inline Ref<SpriteRenderer> AddSprite(World& world, const std::string& sprite, Vec3 position,
                                     int order = 0) {
    auto object = world.CreateObject(sprite);
    object->GetTransform().SetPosition(position);
    auto renderer = object->AddComponent<SpriteRenderer>();
    renderer->SetSprite(world.Service<SpriteLibrary>().Load(sprite));
    renderer->SetSortingOrder(order);
    return renderer;
}

}  // namespace nf::test
