/*
 * Loads the authored templates from the assets folder and checks that they fit the item code. The
 * first test looks at single items, the second walks through the layer files and compares each
 * layer's item list with its children, and the third copies one layer for each of nine circles and
 * compares the pictures it takes on. Each test ends by requiring an empty error log, so a problem
 * that loading merely logs still fails.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/SpriteLibrary.h"
#include "game/items/BasePlatform.h"
#include "game/items/EnemyDethScript.h"
#include "game/items/ExplodingObstacle.h"
#include "game/items/FlyingEnemy.h"
#include "game/items/GraspingObstacle.h"
#include "game/items/ShooterEnemy.h"
#include "game/items/StaticObstacle.h"
#include "game/level/Layer.h"
#include "tests/game/items/ItemScene.h"

namespace ninefold {
namespace {

using test::ItemScene;

// Joins the logged errors, one per line, so that a failed expectation shows the cause beside the
// template's name. With no errors the result is an empty string.
std::string Errors(const nf::CaptureLogSink& log) {
    std::string all;
    for (const auto& text : log.Texts(nf::LogLevel::Error))
        all += text + "\n";
    return all;
}

TEST(ItemTemplates, EveryItemKindLoadsWithNineLooksAndNoErrors) {
    ItemScene scene;
    nf::Assets& assets = scene.world->GetAssets();
    for (const char* name :
         {"Platform", "StaticObstacle", "MovableObstacle", "ExplodingObstacle", "GraspingObstacle",
          "EchoOfTheSoul", "FlyingEnemy", "ShooterEnemy", "Shot"}) {
        EXPECT_TRUE(assets.LoadTemplate(name)) << name << "\n" << Errors(*scene.world.log);
    }
    // Nine is one look per circle, the same nine that the last test goes through. A missing entry
    // would leave a circle without a look of its own.
    EXPECT_EQ(assets.LoadTemplate("Platform")->GetComponent<BasePlatform>()->sprites.size(), 9u);
    EXPECT_EQ(assets.LoadTemplate("StaticObstacle")->GetComponent<StaticObstacle>()->sprites.size(),
              9u);
    EXPECT_EQ(assets.LoadTemplate("ExplodingObstacle")
                  ->GetComponent<ExplodingObstacle>()
                  ->controllers.size(),
              9u);
    EXPECT_EQ(
        assets.LoadTemplate("GraspingObstacle")->GetComponent<GraspingObstacle>()->sprites.size(),
        9u);
    const auto shooter = assets.LoadTemplate("ShooterEnemy");
    // The shooter refers to another template for its shots, so this checks that the link was
    // resolved on loading.
    EXPECT_TRUE(shooter->GetComponent<ShooterEnemy>()->shotObject);
    const auto death = shooter->GetComponent<EnemyDethScript>();
    EXPECT_EQ(death->spritesOfFirstEnemy.size(), 9u);
    EXPECT_EQ(death->spritesOfSecondEnemy.size(), 9u);
    EXPECT_EQ(shooter->Layer(), 10);
    EXPECT_EQ(shooter->Tag(), "Enemy");
    EXPECT_EQ(scene.world.log->Count(nf::LogLevel::Error), 0) << Errors(*scene.world.log);
}

TEST(ItemTemplates, EveryLayerListsItsItemsAndEveryPlatformBounces) {
    ItemScene scene;
    nf::Assets& assets = scene.world->GetAssets();
    int souls = 0;
    int hazards = 0;
    int enemies = 0;
    int layers = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(NINEFOLD_ASSETS_DIR) + "/templates")) {
        const std::string name = entry.path().stem().string();
        // rfind with position 0 can match only at the start, so this is a prefix test:
        // "layer_tower" passes and "Platform" is skipped.
        if (name.rfind("layer_", 0) != 0) continue;
        ++layers;
        const auto layerTemplate = assets.LoadTemplate(name);
        ASSERT_TRUE(layerTemplate) << name;
        const auto layer = layerTemplate->GetComponent<Layer>();
        ASSERT_TRUE(layer) << name;
        // Index into layerItems, kept apart from the child index because children without a
        // BaseLevelItem are skipped. With an item, a plain child and another item, i runs 0, 1, 2
        // while the two items are compared with entries 0 and 1.
        int items = 0;
        for (int i = 0; i < layerTemplate->ChildCount(); ++i) {
            const nf::SceneObject& child = layerTemplate->Child(i);
            if (!child.GetComponent<BaseLevelItem>()) continue;
            // Has to stop the test rather than just note the failure, because the next line
            // indexes layerItems with this value.
            ASSERT_LT(items, static_cast<int>(layer->layerItems.size())) << name;
            // Comparing addresses proves that the entry belongs to this very child and not to a
            // similar item elsewhere in the layer.
            EXPECT_EQ(&layer->layerItems[items]->Owner(), &child) << name << " in child order";
            ++items;
            if (child.Name().rfind("Platform", 0) == 0) {
                EXPECT_TRUE(child.GetComponent<BasePlatform>()) << name << "/" << child.Name();
            }
            if (child.Name().rfind("Soul", 0) == 0) ++souls;
            if (child.GetComponent<BaseObstacle>()) ++hazards;
            if (child.Tag() == "Enemy") ++enemies;
        }
        // The loop finds items missing from the list; this finds the opposite, entries left over
        // after the last child.
        EXPECT_EQ(items, static_cast<int>(layer->layerItems.size())) << name;
    }
    // These lower bounds keep the test from passing with nothing checked, for instance if the
    // folder held no layers or the prefixes stopped matching.
    EXPECT_GE(layers, 4);
    EXPECT_GT(souls, 0);
    EXPECT_GT(hazards, 0);
    EXPECT_GT(enemies, 0);
    EXPECT_EQ(scene.world.log->Count(nf::LogLevel::Error), 0) << Errors(*scene.world.log);
}

TEST(ItemTemplates, ALayerCopyTakesTheLookOfTheCurrentCircle) {
    ItemScene scene;
    auto& sprites = scene.world->Service<nf::SpriteLibrary>();
    const auto layerTemplate = scene.world->GetAssets().LoadTemplate("layer_tower");
    ASSERT_TRUE(layerTemplate);
    // The order must follow the values of CirclesOfHell, since the index is cast to that type
    // below, and the words are also the endings of the sprite names.
    const char* circles[] = {"first", "second",  "third",  "fourth", "fifth",
                             "sixth", "seventh", "eighth", "ninth"};
    for (int c = 0; c < 9; ++c) {
        // The circle is changed before the copy is made and styled, so that the look is chosen
        // from the new value.
        scene.manager->ChangeSaveAreaTo(static_cast<CirclesOfHell>(c));
        const auto copy = scene.world->Instantiate(*layerTemplate);
        copy->GetComponent<Layer>()->ApplyCircleStyle();
        const std::string circle = circles[c];
        for (int i = 0; i < copy->ChildCount(); ++i) {
            const nf::SceneObject& child = copy->Child(i);
            const auto picture = child.GetComponent<nf::SpriteRenderer>();
            if (child.GetComponent<BasePlatform>()) {
                // Loading by name is expected to give the same sprite the item holds, so equality
                // here identifies the picture.
                EXPECT_EQ(picture->GetSprite(), sprites.Load("platform_" + circle)) << circle;
            }
            if (child.GetComponent<FlyingEnemy>()) {
                EXPECT_EQ(picture->GetSprite(), sprites.Load("flyer_" + circle)) << circle;
            }
            if (child.GetComponent<ShooterEnemy>()) {
                EXPECT_EQ(picture->GetSprite(), sprites.Load("shooter_" + circle)) << circle;
            }
            if (const auto bomb = child.GetComponent<ExplodingObstacle>()) {
                // Builds the controller's name by raising the first letter: for "first", 'f' - 'a'
                // + 'A' is 'F', which gives "BombPulseFirst".
                EXPECT_EQ(bomb->animator->Controller()->ResourceName(),
                          "BombPulse" + std::string(1, static_cast<char>(circle[0] - 'a' + 'A')) +
                              circle.substr(1));
            }
            if (const auto claw = child.GetComponent<GraspingObstacle>()) {
                // The claw's picture sits on the moving part, not on the layer's child itself, so
                // it is reached through obstacleGO.
                EXPECT_EQ(claw->obstacleGO->GetComponent<nf::SpriteRenderer>()->GetSprite(),
                          sprites.Load("claw_" + circle))
                    << circle;
            }
        }
        // Removes the copy before the next circle, so that nine styled layers do not pile up in
        // one world.
        scene.world->Destroy(*copy);
    }
    EXPECT_EQ(scene.world.log->Count(nf::LogLevel::Error), 0) << Errors(*scene.world.log);
}

}  // namespace
}  // namespace ninefold
