#!/usr/bin/env python3
"""Authors the four upgrade statues of the safe area in assets/templates/SafeArea.json: each
statue spot (StatueSpot1..4) becomes its statue, with its trigger, its per-circle picture and its
behaviour, and the hub's interface (SafeAreaUI) gets each statue's small button, large tap area
and upgrade panel (Upgrade* objects) with its not-enough notice. Everything else in the file is
left as it stands. Run it again after changing a statue or its panel:
    python3 tools/statues_templates.py
"""
import json
import os

PATH = os.path.join(os.path.dirname(__file__), "..", "assets", "templates", "SafeArea.json")
CIRCLES = ["first", "second", "third", "fourth", "fifth", "sixth", "seventh", "eighth", "ninth"]
# spot, kind (picture), behaviour, data asset, shell data, statue type, name part, line keys
STATUES = [
    (1, "mana", "PlayerUpgrade", "StatuePlayerMp", None, "Mana", "Mana", "mana", "mana"),
    (2, "magnet", "MagnetUpgrade", "StatueMagnet", "ShellMagnet", "Magnet", "Magnet", "skill",
     "magnet"),
    (3, "kamikaze", "KamikazeUpgrade", "StatueKamikaze", "ShellKamikaze", "Kamikaze", "Kamikaze",
     "skill", "kamikaze"),
    (4, "boy", "SturdyBoyUpgrade", "StatueSturdyBoy", "ShellSturdyBoy", "Boy", "Boy", "boy", "boy"),
]
# The statue's name as its keys carry it (the data asset's m_UpgradeName).
NAMES = {"PlayerUpgrade": "PlayerMpUpgrade", "MagnetUpgrade": "MagnetUpgrade",
         "KamikazeUpgrade": "KamikazeUpgrade", "SturdyBoyUpgrade": "SturdyBoUpgrade"}
PANEL = [0.055, 0.043, 0.063, 0.85]
EMBER = [1.0, 0.478, 0.165, 1]
INK = [0.11, 0.043, 0.02, 1]
PALE = [0.957, 0.914, 0.875, 1]
MUTED = [0.76, 0.69, 0.63, 1]


def rect(size, offset, anchor=(0.5, 0), pivot=(0.5, 0.5), anchor_max=None):
    return {"type": "UiRect", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "pivot": list(pivot), "size": list(size), "offset": list(offset)}


def label(text, size, colour, bold=False, align="Center", extra=None):
    component = {"type": "Label", "text": text, "fontSize": size, "color": colour, "bold": bold,
                 "horizontalAlign": align, "verticalAlign": "Middle", "wrap": True}
    if extra:
        component["id"] = extra
    return component


def text(name, key, english, size, colour, at, box=(820, 90), bold=False):
    return {"name": name, "components": [rect(box, (0, at)), label(english, size, colour, bold),
                                          {"type": "UIlocalizedText", "labelTextKey": key}]}


def button(name, ident, key, english, at, box, colour, ink, font=48):
    return {"name": name, "components": [
        rect(box, (0, at)),
        {"type": "UiImage", "color": colour, "cornerRadius": 24, "raycastTarget": True},
        {"type": "Button", "id": ident}],
        "children": [{"name": "Label", "components": [
            rect((-24, -24), (0, 0), (0, 0), (0.5, 0.5), (1, 1)),
            label(english, font, ink, True),
            {"type": "UIlocalizedText", "labelTextKey": key}]}]}


def price(name, sprite, ident, x):
    return {"name": name, "components": [rect((250, 100), (x, 740))], "children": [
        {"name": "Icon", "components": [rect((80, 96), (0, 0), (0, 0.5), (0, 0.5)),
                                        {"type": "UiImage", "sprite": sprite,
                                         "raycastTarget": False}]},
        {"name": "Amount", "components": [
            rect((160, 100), (92, 0), (0, 0.5), (0, 0.5)),
            label("0", 52, [0.75, 0.96, 1.0, 1], True, "Left", ident)]}]}


def panel(name, kind, line, hint, upgrade_name):
    tag = "upg" + name
    notice = {"name": "Upgrade%sNotice" % name, "id": tag + "Notice", "active": False,
              "components": [
                  rect((0, 0), (0, 0), (0, 0), (0.5, 0.5), (1, 1)),
                  {"type": "UiImage", "color": [0.04, 0.03, 0.05, 0.97], "cornerRadius": 24,
                   "raycastTarget": True},
                  {"type": "Button", "id": tag + "NoticeClose"}],
              "children": [
                  {"name": "Message", "components": [
                      rect((760, 320), (0, 0), (0.5, 0.5)),
                      label("Not enough echoes.", 48, PALE, True),
                      {"type": "UIlocalizedText", "labelTextKey": "upg_Nomoney"}]},
                  {"name": "Ok", "components": [
                      rect((420, 130), (0, 260), (0.5, 0.5)),
                      {"type": "UiImage", "color": EMBER, "cornerRadius": 24,
                       "raycastTarget": False}],
                   "children": [{"name": "Label", "components": [
                       rect((-24, -24), (0, 0), (0, 0), (0.5, 0.5), (1, 1)),
                       label("Fine", 48, INK, True),
                       {"type": "UIlocalizedText", "labelTextKey": "upg_notice_ok"}]}]}]}
    box = {"name": "Box", "components": [
        rect((900, 1160), (0, 0), (0.5, 0.5)),
        {"type": "UiImage", "color": PANEL, "cornerRadius": 24, "raycastTarget": True}],
        "children": [
            {"name": "Picture", "components": [rect((180, 190), (0, 140)),
                                               {"type": "UiImage", "sprite": "@ui/statue_" + kind,
                                                "raycastTarget": False}]},
            {"name": "Inscription", "components": [rect((400, 44), (0, 264)),
                                                   label("", 32, [0.85, 0.5, 0.3, 1],
                                                         extra=tag + "Name")]},
            text("Title", "upg_" + upgrade_name, "", 64, PALE, 320, bold=True),
            text("Hint", "upg_hint_" + hint, "", 36, MUTED, 394),
            {"name": "Current", "components": [rect((820, 70), (0, 470)),
                                               label("", 40, [1.0, 0.88, 0.69, 1], True,
                                                     extra=tag + "Current")]},
            {"name": "Next", "components": [rect((820, 60), (0, 540)),
                                            label("", 36, MUTED, extra=tag + "Next")]},
            {"name": "Rule", "components": [rect((200, 6), (0, 600)),
                                            {"type": "UiImage", "color": EMBER, "cornerRadius": 3,
                                             "raycastTarget": False}]},
            text("PriceTitle", "upg_price", "Price", 36, MUTED, 650, (820, 60)),
            price("Souls", "@soul_wisp", tag + "Souls", -300),
            price("Demons", "@icon_demon_soul", tag + "Demons", 0),
            price("Materials", "@ui/icon_material", tag + "Materials", 300),
            button("Upgrade%sUpgradeButton" % name, tag + "Upgrade", "upg_upgrade", "Upgrade", 890,
                   (560, 140), EMBER, INK),
            button("Upgrade%sClose" % name, tag + "Close", "upg_close", "Close", 1060, (560, 110),
                   [0.17, 0.12, 0.14, 0.92], EMBER, 44),
            notice]}
    return {"name": "Upgrade%sPanel" % name, "id": tag + "Panel", "active": False,
            "components": [{"type": "ModalPanel", "closeButton": "#" + tag + "Close",
                            "closeOnDimTap": True}],
            "children": [box]}


def interface(spot, name):
    tag = "upg" + name
    area = {"name": "Upgrade%sArea" % name, "active": False, "components": [
        rect((0, 0), (0, 0), (0, 0), (0.5, 1), (1, 1)),
        {"type": "Button", "id": tag + "AreaClick"}]}
    area["components"][0]["overSprite"] = "#statueSpot%dSprite" % spot
    # Above the statues' heads, clear of the tunnels' panels and the other spots' buttons at the
    # foot of the screen: a character between two spots may see both.
    small = button("Upgrade%sButton" % name, tag + "ButtonClick", "upg_interact", "Upgrade", -760,
                   (420, 140), EMBER, INK)
    small["components"][0] = rect((420, 140), (0, -760), (0.5, 1))
    small["active"] = False
    return [area, small]


def statue(spot, kind, behaviour, asset, shell, statue_type, name, line):
    tag = "upg" + name
    component = {"type": behaviour, "upgradeStatueData": "@" + asset,
                 "interactionButton": "#" + tag + "ButtonClick",
                 "largeInteractionArea": "#" + tag + "AreaClick",
                 "interactionsController": "#interactions", "Panel": "#" + tag + "Panel",
                 "dontEnoughMoneyPanel": "#" + tag + "Notice", "upgradeName": "#" + tag + "Name",
                 "statueType": statue_type, "currentValue": "#" + tag + "Current",
                 "upgradeSoulsPrice": "#" + tag + "Souls",
                 "upgradeDemonsPrice": "#" + tag + "Demons",
                 "upgradeMaterialPrice": "#" + tag + "Materials", "nextValue": "#" + tag + "Next",
                 "upgradeButton": "#" + tag + "Upgrade", "closeButton": "#" + tag + "Close",
                 "noticeCloseButton": "#" + tag + "NoticeClose",
                 "currentValueKey": "upg_current_" + line, "nextValueKey": "upg_next_" + line}
    if shell:
        component["data"] = "@" + shell
    if behaviour == "PlayerUpgrade":
        component["mpUpgradeValue"] = 15
    x = {1: -5.9, 2: -3.0, 3: 3.0, 4: 5.9}[spot]
    return {"name": "StatueSpot%d" % spot, "position": [x, -3.3, 0.1], "components": [
        {"type": "SpriteRenderer", "id": "statueSpot%dSprite" % spot,
         "sprite": "@safearea/first/statue_" + kind, "sortingOrder": 1},
        {"type": "ReplaceableStyleItem", "id": "statueSpot%dStyle" % spot,
         "sprites": ["@safearea/%s/statue_%s" % (c, kind) for c in CIRCLES]},
        {"type": "BoxCollider", "size": [0.9, 3.0], "isTrigger": True},
        component],
        # The mark over its head bobs, so a statue reads as something to walk up to.
        "children": [{"name": "Icon", "position": [0, 1.5, 0], "components": [
            {"type": "SpriteRenderer", "sprite": "@safearea/statue_icon", "sortingOrder": 2},
            {"type": "StatueIconMove", "moveDistance": 0.12, "duration": 1.1}]}]}


def main():
    with open(PATH, encoding="utf-8") as f:
        piece = json.load(f)
    children = piece["children"]
    ui = next(c for c in children if c["name"] == "SafeAreaUI")
    ui["children"] = [c for c in ui["children"] if not c["name"].startswith("Upgrade")]
    for spot, kind, behaviour, asset, shell, statue_type, name, line, hint in STATUES:
        at = next(i for i, c in enumerate(children) if c["name"] == "StatueSpot%d" % spot)
        children[at] = statue(spot, kind, behaviour, asset, shell, statue_type, name, line)
        ui["children"].extend(interface(spot, name))
    for spot, kind, behaviour, asset, shell, statue_type, name, line, hint in STATUES:
        ui["children"].append(panel(name, kind, line, hint, NAMES[behaviour]))
    with open(PATH, "w", encoding="utf-8") as f:
        json.dump(piece, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()
