#!/usr/bin/env python3
"""Authors the level items: one template per item kind (assets/templates), their records
(assets/data), and the items placed in every layer template.

Layers keep their platforms where the layer's author put them; this tool only gives each platform
its BasePlatform, (re)places the items listed in PLACEMENTS below and rewrites the layer's
`layerItems`. Run it again after changing a placement or adding a layer:
    python3 tools/items_templates.py
"""
import copy
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "assets")
CIRCLES = ["first", "second", "third", "fourth", "fifth", "sixth", "seventh", "eighth", "ninth"]
NAMES = [c.title() for c in CIRCLES]
ITEM_TYPES = {"BasePlatform", "StaticObstacle", "ExplodingObstacle", "GraspingObstacle",
              "EchoOfTheSoulItem", "EnemyDethScript", "ShellsSkinsScript"}


def sprites(stem):
    return ["@%s_%s" % (stem, c) for c in CIRCLES]


def write_json(path, data):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def death_burst(item_id, colour):
    return {"id": item_id + "_death", "name": "Death", "active": False,
            "components": [
                {"type": "ParticleBurst", "count": 18, "speed": 3.2, "lifetime": 0.7,
                 "size": 0.16, "startColor": colour, "endColor": colour[:3] + [0.0],
                 "gravity": 2.0, "sortingOrder": 8},
                {"type": "deathAnimationEnable", "m_ParticleSystem": "#" + item_id + "_death"}]}


def platform_component():
    return {"type": "BasePlatform", "itemType": "Platform", "spawnAccordingToChance": False,
            "jumpForce": 10, "sprites": sprites("platform")}


def make_item(kind, item_id, x, y):
    """One item of a kind, as a child object of a layer (or the root of its own template)."""
    at = [x, y, 0]
    if kind == "Soul":
        return {"id": item_id, "name": item_id, "position": at, "components": [
            {"type": "SpriteRenderer", "sprite": "@soul_wisp", "sortingOrder": 3},
            {"type": "CircleCollider", "radius": 0.32, "isTrigger": True},
            {"type": "EchoOfTheSoulItem", "itemType": "EchoOfSoul",
             "eventSystemSo": "@EventSystemSO", "mrCollectReward": 3,
             "particleAnimation": "#" + item_id + "_burst"}],
            "children": [{"id": item_id + "_burst", "name": "Burst", "active": False,
                          "components": [{"type": "ParticleBurst", "count": 14, "speed": 2.4,
                                          "lifetime": 0.6, "size": 0.14,
                                          "startColor": [0.75, 0.96, 1.0, 1.0],
                                          "endColor": [0.31, 0.78, 0.9, 0.0], "gravity": -1.0,
                                          "sortingOrder": 8, "playOnEnable": True}]}]}
    if kind in ("Spikes", "DriftSpikes"):
        record = "@ObstacleStatic" if kind == "Spikes" else "@ObstacleMovable"
        return {"id": item_id, "name": item_id, "position": at, "components": [
            {"type": "SpriteRenderer", "sprite": "@spikes_first", "sortingOrder": 3},
            {"type": "BoxCollider", "size": [0.9, 0.36], "offset": [0, 0.02], "isTrigger": True},
            {"type": "StaticObstacle", "itemType": "NonorganicObstacle",
             "obstacleParameters": record, "sprites": sprites("spikes")}]}
    if kind == "Bomb":
        return {"id": item_id, "name": item_id, "position": at, "components": [
            {"type": "SpriteRenderer", "sprite": "@bomb_first_0", "sortingOrder": 3},
            {"type": "Animator", "controller": "@BombPulseFirst"},
            {"type": "CircleCollider", "radius": 0.28, "isTrigger": True},
            {"type": "ExplodingObstacle", "itemType": "NonorganicObstacle",
             "obstacleParameters": "@ObstacleExploding", "animator": "#" + item_id,
             "controllers": ["@BombPulse" + n for n in NAMES]}]}
    if kind == "Claw":
        grip = item_id + "_grip"
        return {"id": item_id, "name": item_id, "position": at, "components": [
            {"type": "CircleCollider", "radius": 2.6, "isTrigger": True},
            {"type": "GraspingObstacle", "itemType": "NonorganicObstacle",
             "obstacleParameters": "@ObstacleGrasping", "obstacleGO": "#" + grip,
             "spriteRenderer": "#" + grip, "graspingRadius": 1.5, "shotSpeed": 4.5,
             "trackingTime": 0.9, "turnSpeed": 3.0, "sprites": sprites("claw")}],
            "children": [
                {"name": "Root", "components": [
                    {"type": "SpriteRenderer", "sprite": "@claw_base", "sortingOrder": 1}]},
                {"id": grip, "name": "Grip", "components": [
                    {"type": "SpriteRenderer", "sprite": "@claw_first", "sortingOrder": 4},
                    {"type": "CircleCollider", "radius": 0.24, "isTrigger": True},
                    {"type": "GraspingObstacleGrab", "parent": "#" + item_id}]}]}
    if kind in SHELLS:
        record, picture = SHELLS[kind]
        # The picture is drawn at the character's size, since the character wears it during the
        # form; the pick-up shows it at half that.
        return {"id": item_id, "name": item_id, "position": at, "scale": [0.5, 0.5, 0.5],
                "components": [
            {"type": "SpriteRenderer", "sprite": picture, "sortingOrder": 3},
            {"type": "CircleCollider", "radius": 0.72, "isTrigger": True},
            {"type": "ShellsSkinsScript", "itemType": "Shell", "skinsShellsData": record}]}
    if kind == "Checker":
        # Not a level item: a height mark that ends a flight, present in every copy.
        return {"id": item_id, "name": item_id, "position": at,
                "components": [{"type": "PlayerChecker"}]}
    if kind in ("Flyer", "Shooter"):
        flying = kind == "Flyer"
        behaviour = ({"type": "FlyingEnemy", "enemyData": "@EnemyFlying", "speed": 1.6} if flying
                     else {"type": "ShooterEnemy", "enemyData": "@EnemyShooter",
                           "shotObject": "@Shot"})
        return {"id": item_id, "name": item_id, "tag": "Enemy", "layer": 10, "position": at,
                "components": [
                    {"type": "SpriteRenderer", "sortingOrder": 4},
                    {"type": "PhysicsBody", "bodyType": "Kinematic", "freezeRotation": True,
                     "gravityScale": 0},
                    {"type": "CircleCollider", "radius": 0.3},
                    {"type": "CircleCollider", "radius": 2.2 if flying else 3.4,
                     "isTrigger": True},
                    behaviour,
                    {"type": "EnemyDethScript", "itemType": "OrganicObstacle",
                     "useFirstStyle": flying, "spritesOfFirstEnemy": sprites("flyer"),
                     "spritesOfSecondEnemy": sprites("shooter"),
                     "particleAnimation": "#" + item_id + "_death"}],
                "children": [death_burst(item_id, [1.0, 0.42, 0.16, 1.0] if flying
                                         else [1.0, 0.82, 0.36, 1.0])]}
    raise ValueError(kind)


def shot_template():
    return {"name": "Shot", "layer": 10, "components": [
        {"type": "SpriteRenderer", "sprite": "@shot_orb", "sortingOrder": 5},
        {"type": "PhysicsBody", "bodyType": "Kinematic", "freezeRotation": True,
         "gravityScale": 0},
        {"type": "CircleCollider", "radius": 0.14, "isTrigger": True},
        {"type": "Shot", "enemyData": "@EnemyShot", "shotLifeTime": 2.5, "moveSpeed": 3.2}]}


def platform_template():
    return {"name": "Platform", "components": [
        {"type": "SpriteRenderer", "sprite": "@platform_first", "sortingOrder": 2},
        {"type": "BoxCollider", "size": [2.2, 0.4], "oneWay": True},
        platform_component()]}


# Where the items sit in each layer: (kind, x, y) in the layer's frame. The slice is centred on
# its root; the screen spans x from -5 to 5. Hazards sit beside the climbing line or in its
# gaps, never on a landing spot; a soul rewards the riskier side. A claw's reach (1.5 around it)
# stays on the screen and clear of the pause button in the top right corner, so claws stand on the
# left. A shell floats a hop above a
# platform. The funnel and the tower are gates: a checker at their top ends any flight, so a shell
# carries the character up to them but never past them, and those two are climbed on foot.
PLACEMENTS = {
    "layer_stairs": [("Soul", 0.0, 0.6), ("Soul", 2.0, 2.4), ("Spikes", -2.6, 0.6),
                     ("Flyer", 3.2, -1.4), ("Bomb", -1.4, 2.3), ("MagnetShell", -2.0, -1.2)],
    "layer_zigzag": [("Soul", -1.8, 0.4), ("Soul", 1.6, 2.0), ("Spikes", -2.2, -1.9),
                     ("Claw", -3.4, 1.6), ("Shooter", 3.6, -0.2), ("MagnetShell", 1.8, -1.2)],
    "layer_wide": [("Soul", 0.0, 1.8), ("Bomb", 0.0, -1.0), ("Flyer", -3.2, 1.4),
                   ("SturdyShell", 2.4, -0.2)],
    "layer_gap": [("Soul", -2.2, 2.3), ("Soul", 2.6, -0.8), ("DriftSpikes", 0.0, -1.6),
                  ("Claw", -3.4, 1.0), ("Flyer", 1.8, 1.6), ("KamikazeShell", -2.6, -0.8)],
    "layer_ladder": [("Soul", 1.0, 0.8), ("Spikes", 2.6, -1.4), ("Flyer", -3.0, 0.2),
                     ("Bomb", 1.2, 2.0), ("KamikazeShell", -1.0, -0.7)],
    "layer_funnel": [("Soul", 0.0, 1.1), ("Bomb", 0.0, -1.7), ("Claw", -3.4, 0.4),
                     ("Shooter", 3.6, 0.8), ("Checker", 0.0, 2.4)],
    "layer_descend": [("Soul", -2.0, 1.8), ("Spikes", -2.4, -1.8), ("Flyer", 3.0, 0.8),
                      ("DriftSpikes", 1.6, 2.2), ("MagnetShell", 0.2, 0.3)],
    "layer_scatter": [("Soul", 1.4, -0.6), ("Soul", 2.6, 1.9), ("Bomb", -2.8, 0.6),
                      ("Flyer", 0.4, 2.2), ("Claw", -3.4, -1.0), ("KamikazeShell", -0.8, 0.9)],
    "layer_split": [("Soul", -2.0, 1.5), ("Spikes", 0.0, -1.5), ("Spikes", 0.0, 1.2),
                    ("Shooter", 3.6, -2.2), ("Flyer", -3.4, 2.4), ("SturdyShell", 2.0, 0.1)],
    "layer_tower": [("Soul", 1.6, -0.8), ("Soul", -1.6, 0.8), ("Claw", -3.4, 2.2),
                    ("Bomb", 3.4, -0.4), ("Flyer", -3.2, -2.0), ("Shooter", 3.6, 2.8),
                    ("Checker", 0.0, 3.6)],
}
# Shells: the record they give and the picture they show until picked up.
SHELLS = {"MagnetShell": ("@ShellMagnet", "@shells/magnet"),
          "KamikazeShell": ("@ShellKamikaze", "@shells/kamikaze"),
          "SturdyShell": ("@ShellSturdyBoy", "@shells/sturdyBoy")}
KINDS = ("Soul", "Spikes", "DriftSpikes", "Bomb", "Claw", "Flyer", "Shooter", "MagnetShell",
         "KamikazeShell", "SturdyShell", "Checker")


def is_placed_item(child):
    name = child.get("name", "")
    return any(name.startswith(kind) and name[len(kind):].isdigit() for kind in KINDS)


def decorate_layer(path, placements):
    with open(path, encoding="utf-8") as f:
        layer = json.load(f)
    children = [c for c in layer.get("children", []) if not is_placed_item(c)]
    for child in children:
        if child.get("name", "").startswith("Platform"):
            child.setdefault("id", child["name"])
            components = child["components"]
            kept = [c for c in components if c["type"] != "BasePlatform"]
            child["components"] = kept + [platform_component()]
    counts = {}
    for kind, x, y in placements:
        counts[kind] = counts.get(kind, 0) + 1
        children.append(make_item(kind, "%s%d" % (kind, counts[kind]), x, y))
    layer["children"] = children
    items = ["#" + c["id"] for c in children
             if "id" in c and any(comp["type"] in ITEM_TYPES for comp in c["components"])]
    for component in layer["components"]:
        if component["type"] == "Layer":
            component["layerItems"] = items
    write_json(path, layer)


def records():
    data = os.path.join(ROOT, "data")
    for name, kind, damage in (("ObstacleStatic", "Static", 1), ("ObstacleMovable", "Movable", 1),
                               ("ObstacleExploding", "Static", 1),
                               ("ObstacleGrasping", "Static", 1)):
        write_json(os.path.join(data, name + ".json"),
                   {"type": "ObstacleParametersSO", "obstacleType": kind, "damage": damage})
    for name, ident, sprite, damage, attack in (
            ("EnemyFlying", "flyer", "@flyer_first", 1, 0),
            ("EnemyShooter", "shooter", "@shooter_first", 1, 1.6),
            ("EnemyShot", "shot", "@shot_orb", 1, 0)):
        write_json(os.path.join(data, name + ".json"),
                   {"type": "EnemyDataSO", "m_Spraite": sprite, "m_ID": ident,
                    "m_Damage": damage, "m_AttackSpeed": attack})
    for c, name in enumerate(NAMES):
        # The climb gets harder circle by circle: more hazards and enemies, a little fewer souls.
        write_json(os.path.join(data, "RandomGen" + name + ".json"),
                   {"type": "ParametersOfRandomGenSO", "platformChance": 1.0,
                    "organicObstacleChance": round(0.1 + 0.08 * c, 2),
                    "nonorganicObstacleChance": round(0.2 + 0.075 * c, 3),
                    "usefullObjectChance": 0.3,
                    "ecgoOfSoulChance": round(0.85 - 0.03 * c, 2), "shellChance": 0.1})
        write_json(os.path.join(data, "BombPulse" + name + ".json"),
                   {"type": "AnimationController", "defaultClip": "pulse",
                    "clips": [{"name": "pulse", "fps": 3 + c * 0.5, "loop": True,
                               "frames": ["@bomb_%s_0" % CIRCLES[c], "@bomb_%s_1" % CIRCLES[c]]}]})


def templates():
    folder = os.path.join(ROOT, "templates")
    write_json(os.path.join(folder, "Platform.json"), platform_template())
    write_json(os.path.join(folder, "Shot.json"), shot_template())
    for name, kind in (("EchoOfTheSoul", "Soul"), ("StaticObstacle", "Spikes"),
                       ("MovableObstacle", "DriftSpikes"), ("ExplodingObstacle", "Bomb"),
                       ("GraspingObstacle", "Claw"), ("FlyingEnemy", "Flyer"),
                       ("ShooterEnemy", "Shooter"), ("MagnetShell", "MagnetShell"),
                       ("KamikazeShell", "KamikazeShell"), ("SturdyShell", "SturdyShell")):
        item = make_item(kind, name, 0, 0)
        item.pop("position")
        write_json(os.path.join(folder, name + ".json"), item)
    for layer, placements in PLACEMENTS.items():
        path = os.path.join(folder, layer + ".json")
        if os.path.exists(path):
            decorate_layer(path, placements)
        else:
            print("no layer template", layer, "- skipped")


if __name__ == "__main__":
    records()
    templates()
