/*
 * Adds the data records and the concrete item, enemy, shot and effect classes to the registry it
 * is given.
 */
#include "game/items/RegisterItemTypes.h"

#include "game/items/BasePlatform.h"
#include "game/items/EchoOfTheSoulItem.h"
#include "game/items/EnemyDataSO.h"
#include "game/items/EnemyDethScript.h"
#include "game/items/ExplodingObstacle.h"
#include "game/items/FlyingEnemy.h"
#include "game/items/GraspingObstacle.h"
#include "game/items/GraspingObstacleGrab.h"
#include "game/items/ObstacleParametersSO.h"
#include "game/items/ShooterEnemy.h"
#include "game/items/Shot.h"
#include "game/items/StaticObstacle.h"
#include "game/items/deathAnimationEnable.h"

namespace ninefold {

// A new item class needs its header included above and its own Add line here. BaseLevelItem has no
// entry: its pure virtual ApplyCircleStyle means no object of that class itself can be created.
void RegisterItemTypes(nf::TypeRegistry& types) {
    types.Add<ObstacleParametersSO>();
    types.Add<EnemyDataSO>();
    types.Add<BasePlatform>();
    types.Add<StaticObstacle>();
    types.Add<ExplodingObstacle>();
    types.Add<GraspingObstacle>();
    types.Add<GraspingObstacleGrab>();
    types.Add<EchoOfTheSoulItem>();
    types.Add<FlyingEnemy>();
    types.Add<ShooterEnemy>();
    types.Add<Shot>();
    types.Add<EnemyDethScript>();
    types.Add<deathAnimationEnable>();
}

}  // namespace ninefold
