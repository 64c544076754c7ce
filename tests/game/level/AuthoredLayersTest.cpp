#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "game/core/RegisterGameTypes.h"
#include "game/level/Layer.h"
#include "game/level/LevelSO.h"
#include "support/TestWorld.h"

namespace ninefold {
namespace {

// The reach rule of assets/README.md: a bounce lifts the character about 5.7 units, so a
// platform up to 3.5 units higher and up to 4.5 units to the side (centre to centre, half the 9
// units the camera shows across, no wrap-around counted) is always in reach.
constexpr float kMaxRise = 3.5f;
constexpr float kMaxSideStep = 4.5f;
constexpr float kHalfViewWidth = 4.5f;

struct Platform {
    float x = 0;
    float y = 0;
    float halfWidth = 0;
};

struct AuthoredLayer {
    std::string name;
    float height = 0;
    std::vector<Platform> platforms;  // in the layer's frame (its centre is 0, 0)
};

std::vector<std::string> AuthoredNames(const char* folder, const std::string& prefix) {
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(NINEFOLD_ASSETS_DIR) / folder)) {
        const std::string stem = entry.path().stem().string();
        if (entry.path().extension() == ".json" && stem.rfind(prefix, 0) == 0)
            names.push_back(stem);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The platforms a character can land on: the direct children carrying a one-way box.
std::vector<Platform> PlatformsOf(const nf::SceneObject& root) {
    std::vector<Platform> platforms;
    for (int i = 0; i < root.ChildCount(); ++i) {
        const nf::SceneObject& child = root.Child(i);
        for (const auto& box : child.GetComponents<nf::BoxCollider>()) {
            if (!box->OneWay() || box->IsTrigger()) continue;
            const nf::Vec3 at = child.GetTransform().LocalPosition();
            const nf::Vec3 scale = child.GetTransform().LocalScale();
            platforms.push_back({at.x + box->Offset().x * scale.x, at.y + box->Offset().y * scale.y,
                                 box->Size().x * std::abs(scale.x) * 0.5f});
        }
    }
    return platforms;
}

// True when a chain of bounces leads from the lowest platform of `below` to the highest of
// `above`, with `above` stacked right on top of `below` as the generator stacks them.
bool ClimbsThrough(const AuthoredLayer& below, const AuthoredLayer& above) {
    std::vector<Platform> all = below.platforms;
    const float lift = below.height * 0.5f + above.height * 0.5f;
    for (Platform p : above.platforms) {
        p.y += lift;
        all.push_back(p);
    }
    auto lowest = std::min_element(below.platforms.begin(), below.platforms.end(),
                                   [](const Platform& a, const Platform& b) { return a.y < b.y; });
    float goal = -1e9f;
    for (const Platform& p : above.platforms)
        goal = std::max(goal, p.y + lift);
    std::vector<bool> reached(all.size(), false);
    std::vector<std::size_t> open{static_cast<std::size_t>(lowest - below.platforms.begin())};
    reached[open.front()] = true;
    while (!open.empty()) {
        const Platform from = all[open.back()];
        open.pop_back();
        if (from.y >= goal) return true;
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (reached[i] || all[i].y - from.y > kMaxRise ||
                std::abs(all[i].x - from.x) > kMaxSideStep)
                continue;
            reached[i] = true;
            open.push_back(i);
        }
    }
    return false;
}

class AuthoredContent : public ::testing::Test {
protected:
    AuthoredContent() {
        nf::InstallEngine(*world);
        RegisterGameTypes(world->Types());
    }
    nf::test::TestWorld world;
};

TEST_F(AuthoredContent, EveryLayerTemplateIsClimbableOnItsOwnAndAcrossEverySeam) {
    std::vector<AuthoredLayer> layers;
    for (const std::string& name : AuthoredNames("templates", "layer_")) {
        auto root = world->GetAssets().LoadTemplate(name);
        ASSERT_TRUE(root) << name;
        auto layer = root->GetComponent<Layer>();
        ASSERT_TRUE(layer) << name << " has no Layer";
        AuthoredLayer authored{name, layer->LayerHeight(), PlatformsOf(*root)};
        ASSERT_GT(authored.height, 0.0f) << name;
        ASSERT_GE(authored.platforms.size(), 2u) << name;
        for (const Platform& p : authored.platforms) {
            EXPECT_LE(std::abs(p.y), authored.height * 0.5f) << name << ": a platform sticks out";
            EXPECT_LE(std::abs(p.x) + p.halfWidth, kHalfViewWidth) << name << ": off the screen";
        }
        layers.push_back(std::move(authored));
    }
    ASSERT_GE(layers.size(), 8u) << "every level needs variety";
    // Any layer may follow any other in a random level, the same one included.
    for (const AuthoredLayer& below : layers) {
        for (const AuthoredLayer& above : layers)
            EXPECT_TRUE(ClimbsThrough(below, above)) << below.name << " then " << above.name;
    }
    EXPECT_EQ(world.log->Count(nf::LogLevel::Error), 0);
}

TEST_F(AuthoredContent, EveryLevelResolvesAllItsLayersAndEveryLayerIsPlayedSomewhere) {
    std::set<std::string> used;
    const std::vector<std::string> levels = AuthoredNames("data", "Level");
    for (const std::string& name : levels) {
        if (name == "LevelListSO") continue;
        auto level = world->GetAssets().Load<LevelSO>(name);
        ASSERT_TRUE(level) << name;
        EXPECT_FALSE(level->layers.empty()) << name;
        for (std::size_t i = 0; i < level->layers.size(); ++i) {
            const auto& layer = level->layers[i];
            ASSERT_TRUE(layer) << name << " layer " << i;
            EXPECT_TRUE(layer->GetComponent<Layer>()) << name << ": " << layer->Name();
            used.insert(layer->Name());
        }
    }
    EXPECT_EQ(levels.size(), 19u) << "eighteen tunnel levels and the catalogue";
    for (const std::string& layer : AuthoredNames("templates", "layer_"))
        EXPECT_TRUE(used.count(layer)) << layer << " is in no level";
    EXPECT_EQ(world.log->Count(nf::LogLevel::Error), 0);
}

}  // namespace
}  // namespace ninefold
