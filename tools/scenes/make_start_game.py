#!/usr/bin/env python3
"""Writes assets/scenes/StartGame.json, the menu scene: the start panel, the level map, the shop on two tabs,
the loading overlay and the audio manager with its settings panel. The level map's 30 buttons and the shop's
cards repeat a lot, so they are laid out here once; prices and positions are the designer's numbers below.

Run it after a change: python3 tools/scenes/make_start_game.py"""

import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "assets", "scenes", "StartGame.json")

MENU = "/Menu"
INK = "#2b1d14"
CREAM = "#fff4dc"
GREY = "#8f8a84"

# --- Prices (see docs/shop.md for the reasoning) ---
UNLOCK = {"Uzi": 1500, "M16": 4000, "Boom": 600, "Fire": 900, "Tulanh": 1200}
PACK = {"Uzi": 50, "M16": 60, "Boom": 60, "Fire": 80, "Tulanh": 100}
FIRST_UPGRADE = {"Shotgun": 500, "Uzi": 2500, "M16": 3000, "Boom": 800, "Fire": 1000, "Tulanh": 1500}
FIRST_CLIP = 400

# --- Level map geometry (reference px). The map's first position for n levels won is about n x 0.033 of
# the scroll range; buttons are spaced 0.033 of the range apart so the next level is always in view. ---
RANGE = 4800.0
STEP = 0.033 * RANGE
MAP_W = RANGE + 1280.0
MAP_H = 470.0
FIRST_X = 640.0


def rect(amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    return {"type": "UiRect", "anchorMin": list(amin), "anchorMax": list(amax or amin), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def fill():
    return rect((0, 0), (1, 1), size=(0, 0))


def image(sprite, color=None, raycast=True, **extra):
    c = {"type": "UiImage", "sprite": sprite}
    if color:
        c["color"] = color
    if not raycast:
        c["raycastTarget"] = False
    c.update(extra)
    return c


def text(value, size=28, color=CREAM, align="center", font="DejaVuSans-Bold"):
    return {"type": "UiText", "text": value, "fontSize": size, "color": color, "alignment": align, "font": font}


def obj(name, components=None, children=None, active=True, **extra):
    o = {"name": name}
    if not active:
        o["active"] = False
    o.update(extra)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def calls(*methods, target=MENU, arg_object=None):
    out = []
    for m in methods:
        if isinstance(m, tuple):
            t, name = m
            out.append({"target": t, "method": name})
        else:
            b = {"target": target, "method": m}
            if arg_object:
                b["argObject"] = arg_object
            out.append(b)
    return out


def button(name, sprite, methods, pos, size, amin=(0.5, 0.5), label=None, label_size=30, sound="Button", children=None, **kw):
    bindings = calls(*methods) + ([{"target": "/Audio", "method": sound}] if sound else [])
    kids = list(children or [])
    if label is not None:
        kids.append(obj("Label", [fill(), text(label, label_size)]))
    return obj(name, [rect(amin, pos=pos, size=size), image(sprite), {"type": "UiButton", "onClick": bindings}], kids, **kw)


def label_obj(name, value, pos, size, amin=(0.5, 0.5), font_size=28, color=CREAM, align="center", pivot=(0.5, 0.5)):
    return obj(name, [rect(amin, pivot=pivot, pos=pos, size=size), text(value, font_size, color, align)])


def coin_counter(name, field_label):
    return obj(name, [rect((1, 1), pivot=(1, 1), pos=(-24, -18), size=(260, 84)), image("coin_counter", raycast=False)],
               [obj(field_label, [rect((0, 0), (1, 1), size=(-90, 0), pos=(40, 4)), text("0", 34, "#ffd84a")])])


# ----- start panel -----
def start_panel():
    intro = obj("Intro", [rect(pos=(0, -40), size=(640, 300)), image("panel_pause", raycast=False)], [
        label_obj("Heading", "Goblins at the gate!", (0, 74), (520, 60), font_size=34, color=INK),
        label_obj("Words", "Hold them off from your turret.\nPlay the first lesson to learn how.", (0, 10), (540, 100),
                  font_size=24, color=INK),
        button("PlayIntro", "button_wide_green", ["Intro"], (0, -80), (260, 92), label="Lesson"),
    ], active=False)
    return obj("StartPanel", [fill()], [
        # light rays turning slowly behind the title (the Light script turns its object 40 degrees a second)
        obj("TitleLight", [rect((0.5, 1), pivot=(0.5, 0.5), pos=(0, -105), size=(460, 460)),
                           image("light_rays", raycast=False), {"type": "Light"}]),
        obj("Title", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -30), size=(760, 150)), image("menu_title", raycast=False)],
            [label_obj("Name", "LANEKEEP", (0, 16), (600, 80), font_size=54)]),
        intro,
        button("Play", "button_wide_green", ["MenuGame"], (0, -250), (300, 110), label="Play"),
        button("Shop", "button_wide_orange", ["ShopGame"], (-360, -250), (260, 100), label="Shop"),
        button("Settings", "button_menu", ["SettingGame"], (-560, -280), (96, 96), amin=(0.5, 0.5)),
        button("Share", "button_next", ["ShareFacebook"], (560, -280), (96, 96)),
        button("WatchVideo", "button_wide_orange", ["ShowRewarded"], (360, -250), (260, 100), label="+100 video", label_size=26),
    ])


# ----- level map -----
def level_button(k):
    x = FIRST_X + STEP * (k - 1)
    y = MAP_H / 2 + 120 * math.sin((k - 1) * 0.9)
    number = f"{MENU}/MenuCanvas/MapPanel/Map/Content/TrasIGLevel{(k - 1) // 6 + 1}/Level{k}/Number"
    return obj(f"Level{k}", [rect((0, 0), pos=(x, y), size=(112, 112)), image("map_button"),
                             {"type": "UiButton", "onClick": [{"target": MENU, "method": "OpenLevel", "argObject": number},
                                                               {"target": "/Audio", "method": "Button"}]}], [
        obj("Marker", [rect((0.5, 1), pivot=(0.5, 0), pos=(0, -6), size=(72, 80)), image("map_marker", raycast=False)], active=False),
        obj("Ring", [rect(size=(124, 124)), image("map_ring", raycast=False)]),
        obj("Lock", [rect(size=(112, 112)), image("map_lock_corner", raycast=False)]),
        obj("Number", [rect(size=(112, 112)), text("0", 40, CREAM)]),
    ])


def map_panel():
    groups = [obj(f"TrasIGLevel{gi + 1}", [fill()], [level_button(k) for k in range(gi * 6 + 1, gi * 6 + 7)]) for gi in range(5)]
    path_dots = obj("Path", [fill()], [
        obj(f"Dot{i}", [rect((0, 0), pos=(FIRST_X + STEP * t, MAP_H / 2 + 120 * math.sin(t * 0.9)), size=(22, 22)),
                        image("map_dot", raycast=False)])
        for i, t in enumerate([j / 3 for j in range(0, 88) if j % 3 != 0])])
    content = obj("Content", [rect((0, 0), (0, 1), pivot=(0, 0.5), size=(MAP_W, 0)), image("pixel_white", "#6aa83a80", raycast=False)],
                  [path_dots] + groups)
    scroll = obj("Map", [rect((0, 0.5), (1, 0.5), pos=(0, -10), size=(0, MAP_H)), image("pixel_white", "#00000000"),
                         {"type": "UiScrollView", "content": "/Menu/MenuCanvas/MapPanel/Map/Content"}], [content])
    return obj("MapPanel", [fill()], [
        scroll,
        # the heading sits on the title ribbon: cream words alone vanish into the clouds behind them
        obj("HeadingRibbon", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -14), size=(560, 110)), image("menu_title", raycast=False)]),
        label_obj("Heading", "Choose a level", (0, -52), (440, 60), amin=(0.5, 1), font_size=36),
        button("Back", "button_home", ["StartGame"], (80, 80), (96, 96), amin=(0, 0)),
        button("DownFaster", "map_arrow_fast_left", ["DownFasterMenu"], (-300, 80), (112, 96), amin=(0.5, 0)),
        button("Down", "map_arrow_left", ["DownMenu"], (-150, 80), (96, 96), amin=(0.5, 0)),
        button("Up", "map_arrow_right", ["UpMenu"], (150, 80), (96, 96), amin=(0.5, 0)),
        button("UpFaster", "map_arrow_fast_right", ["UpFasterMenu"], (300, 80), (112, 96), amin=(0.5, 0)),
        button("ToShop", "button_wide_orange", ["ShopGame"], (-150, 80), (220, 96), amin=(1, 0), label="Shop"),
    ], active=False)


# ----- shop -----
def looks_button(name, method, price_field_name, price, pos, size=(200, 92), caption=""):
    """A shop button with its affordable look (Xanh) and greyed look (Xam); the price label goes on top."""
    kids = [obj("Xanh", [fill(), image("shop_button")]),
            obj("Xam", [fill(), image("shop_button_grey")], active=False),
            obj(price_field_name, [rect((0, 0), (1, 1), size=(-64, 0), pos=(22, 4)), text(str(price), 28, CREAM)]),
            obj("Coin", [rect((0, 0.5), pivot=(0, 0.5), pos=(10, 4), size=(44, 44)), image("coin_icon", raycast=False)])]
    if caption:
        kids.append(obj("Caption", [rect((0.5, 1), pivot=(0.5, 0), pos=(0, 2), size=(220, 30)), text(caption, 20, INK)]))
    return obj(name, [rect(pos=pos, size=size), {"type": "UiButton", "onClick": calls(method) + [{"target": "/Audio", "method": "ButtonUpgrade"}]}], kids)


def pips(name, count):
    # The backing shows one empty star per place, so each line's count has its own (a five-place backing
    # squeezed onto four places drew a fifth star that could never fill).
    back = "shop_pip_slot" if count == 5 else f"shop_pip_slot{count}"
    return obj(name, [rect(pos=(0, 38), size=(40 * count + 20, 36))], [
        obj("Back", [fill(), image(back, raycast=False)])] + [
        obj(f"Pip{i + 1}", [rect((0, 0.5), pos=(30 + 40 * i, 0), size=(30, 30)), image("shop_pip", raycast=False)], active=False)
        for i in range(count)])


def card(key, title, icon, x, upgrade, stock=None, clip=False, unlock=None):
    kids = [obj("Icon", [rect(pos=(0, 172), size=(130, 130)), image(icon, raycast=False)]),
            label_obj("Name", title, (0, 84), (330, 40), font_size=30, color=INK)]
    kids.append(pips(upgrade["pips"], upgrade["count"]))
    kids.append(looks_button(upgrade["button"], upgrade["method"], upgrade["label"], FIRST_UPGRADE[key], (0, -40)))
    if clip:
        kids.append(label_obj("ClipSize", "Clip", (-70, -112), (160, 36), font_size=22, color=INK))
        kids.append(obj("BigClipText", [rect(pos=(40, -112), size=(60, 36)), text("6", 26, INK)]))
        kids.append(looks_button("ClipButton", "BigClip", "BigClipCoin", FIRST_CLIP, (0, -180), caption=""))
    if stock:
        kids.append(label_obj("Owned", "Owned", (-70, -112), (160, 36), font_size=22, color=INK))
        kids.append(obj(stock["text"], [rect(pos=(40, -112), size=(80, 36)), text("0", 26, INK)]))
        # the pack button and its "+32" read as one group, centred on the card, with the words clear of its rim
        kids.append(looks_button(stock["button"], stock["method"], stock["label"], PACK[key], (-20, -180), caption=""))
        kids.append(label_obj("PackSize", stock["pack"], (122, -180), (60, 30), font_size=20, color=INK))
    if unlock:
        kids.append(obj(unlock["panel"], [fill(), image("shop_card_locked")], [
            obj("Icon", [rect(pos=(0, 150), size=(150, 150)), image(icon, "#5a5048", raycast=False)]),
            label_obj("Name", title, (0, 60), (330, 44), font_size=30, color=CREAM),
            obj("Lock", [rect(pos=(0, -20), size=(96, 96)), image("map_lock", raycast=False)]),
            obj("Buy", [rect(pos=(0, -150), size=(240, 100)), image("shop_button"),
                        {"type": "UiButton", "onClick": calls(unlock["method"]) + [{"target": "/Audio", "method": "ButtonUpgrade"}]}], [
                obj(unlock["label"], [rect((0, 0), (1, 1), size=(-64, 0), pos=(22, 4)), text(str(UNLOCK[key]), 30, CREAM)]),
                obj("Coin", [rect((0, 0.5), pivot=(0, 0.5), pos=(10, 4), size=(44, 44)), image("coin_icon", raycast=False)]),
                obj("Caption", [rect((0.5, 1), pivot=(0.5, 0), pos=(0, 2), size=(220, 30)), text("Unlock", 22, CREAM)])]),
        ]))
    return obj(f"{key}Card", [rect(pos=(x, -40), size=(360, 500)), image("shop_card", raycast=False)], kids)


def shop_panel():
    weapons = obj("Weapons", [fill()], [
        card("Shotgun", "Shotgun", "button_shotgun", -400,
             {"pips": "TrasIGShotgun", "count": 5, "button": "UpgradeButton", "method": "UpgradeDame", "label": "ShotUpgradeCoin"},
             clip=True),
        card("Uzi", "Uzi", "button_uzi", 0,
             {"pips": "TrasIgUzi", "count": 5, "button": "UpgradeButton", "method": "UziUpgrade", "label": "uziUpgrade"},
             stock={"text": "uziAmmoText", "button": "AmmoButton", "method": "BuyAmmoUzi", "label": "uziAmmoCoin", "pack": "+32"},
             unlock={"panel": "UziUnlocknow", "method": "UziUnlock", "label": "UziUnlocText"}),
        card("M16", "M16", "button_m16", 400,
             {"pips": "TrasIgM16", "count": 5, "button": "UpgradeButton", "method": "M16Upgrade", "label": "m16Upgrade"},
             stock={"text": "m16AmmoText", "button": "AmmoButton", "method": "BuyAmmoM16", "label": "m16AmmoCoin", "pack": "+28"},
             unlock={"panel": "M16Unlocknow", "method": "M16Unlock", "label": "M16UnlocText"}),
    ], active=False)
    explosives = obj("Explosives", [fill()], [
        card(k, title, icon, x,
             {"pips": f"TrasIg{k}", "count": 4, "button": "UpgradeButton", "method": f"{k}Upgrade", "label": f"{k.lower()}Upgrade"},
             stock={"text": f"{k.lower()}AmmoText", "button": "AmmoButton", "method": f"BuyAmmo{k}", "label": f"{k.lower()}AmmoCoin", "pack": "+1"},
             unlock={"panel": f"{k}Unlocknow", "method": f"{k}Unlock", "label": f"{k}UnlocText"})
        for k, title, icon, x in (("Boom", "Bomb", "item_bomb", -400), ("Fire", "Fire bottle", "item_fire", 0), ("Tulanh", "Freezer", "item_freezer", 400))
    ], active=False)

    def tab(name, method, x, caption):
        return obj(name, [rect((0.5, 1), pivot=(0.5, 1), pos=(x, -20), size=(280, 96)),
                          {"type": "UiButton", "onClick": calls(method) + [{"target": "/Audio", "method": "Button"}]}], [
            obj("Xanh", [fill(), image("shop_tab")], active=False),
            obj("Xam", [fill(), image("shop_tab_off")]),
            obj("Label", [fill(), text(caption, 30, CREAM)])])

    return obj("ShopPanel", [fill()], [
        obj("Backdrop", [rect(pos=(0, -40), size=(1240, 560)), image("shop_board", raycast=False)]),
        weapons, explosives,
        tab("WeaponsTab", "StoreWeapons", -160, "Weapons"),
        tab("ExplosivesTab", "StoreExplosion", 160, "Explosives"),
        button("Back", "button_home", ["StartGame"], (80, -70), (96, 96), amin=(0, 1)),
        button("ToMap", "button_play", ["MenuGame"], (200, -70), (96, 96), amin=(0, 1)),
        coin_counter("Coins", "CoinSum"),
    ], active=False)


def menu_canvas():
    return obj("MenuCanvas", [{"type": "Canvas"}, {"type": "Animator", "controller": "menucanvas"}], [
        obj("Background", [fill(), image("background_meadow", raycast=False)]),
        # the player's house stands on its plot as in the levels (world (-6.3, 0) at 72 px a unit), so the
        # menu's meadow is not an empty building site
        obj("House", [rect((0, 0), pivot=(0.562, 0.6008), pos=(186.4, 360), size=(200, 532)), image("house", raycast=False)]),
        obj("TurretBase", [rect((0, 0), pivot=(0.5, 0.5324), pos=(186.4, 360), size=(120, 108)), image("turret_base", raycast=False)]),
        obj("Gun", [rect((0, 0), pivot=(0.337, 0.5682), pos=(186.4, 360), size=(184, 88)), image("gun_shotgun", raycast=False)]),
        start_panel(),
        map_panel(),
        shop_panel(),
        coin_counter("Coins", "CoinSumMenu"),
    ])


def loader():
    return obj("LoaderCanvas", [{"type": "Canvas", "sortingOrder": 20}], [
        obj("Loader", [fill(), image("pixel_white", "#1a120cff")], [
            label_obj("Words", "Loading...", (0, 60), (600, 80), font_size=44),
            obj("Frame", [rect(pos=(0, -40), size=(800, 88)), image("progress_bar_frame", raycast=False)], [
                obj("Fill", [rect((0, 0.5), pivot=(0, 0.5), pos=(46, 0), size=(708, 40)),
                             image("progress_bar_fill", raycast=False, fillMethod="horizontal", fillOrigin="left", fillAmount=0)])]),
        ], active=False)])


def fly_texts():
    return obj("FlyTexts", [{"type": "WorldCanvas", "size": [17.8, 10], "order": 10, "overlay": True}],
               [{"prefab": "FlyText", "name": f"Fly{i + 1}"} for i in range(4)], position=[0, 0, -7.5])


def manager():
    L = "/Menu/MenuCanvas"
    S = f"{L}/ShopPanel"
    W, E = f"{S}/Weapons", f"{S}/Explosives"
    fields = {
        "type": "UIStartGame",
        "CoinSum": f"{S}/Coins/CoinSum", "CoinSumMenu": f"{L}/Coins/CoinSumMenu",
        "MenuGameObj": f"{L}/MapPanel", "StartGameObj": f"{L}/StartPanel", "ShopGameObj": S,
        "PanelLoader": "/LoaderCanvas/Loader", "Igslider": "/LoaderCanvas/Loader/Frame/Fill",
        "scrollMap": f"{L}/MapPanel/Map",
        "objIntro": f"{L}/StartPanel/Intro", "animCanvas": L,
        "FlyTextButton": "/FlyTexts",
        "WeaponsObj": W, "ExplosionObj": E,
        "XanhWeapons": f"{S}/WeaponsTab/Xanh", "XamWeapons": f"{S}/WeaponsTab/Xam",
        "XanhExplosion": f"{S}/ExplosivesTab/Xanh", "XamExplosion": f"{S}/ExplosivesTab/Xam",
        "TrasIGShotgun": f"{W}/ShotgunCard/TrasIGShotgun",
        "BigClipText": f"{W}/ShotgunCard/BigClipText", "BigClipCoin": f"{W}/ShotgunCard/ClipButton/BigClipCoin",
        "ShotUpgradeCoin": f"{W}/ShotgunCard/UpgradeButton/ShotUpgradeCoin",
        "XanhShotGunClip": f"{W}/ShotgunCard/ClipButton/Xanh", "XamShotGunClip": f"{W}/ShotgunCard/ClipButton/Xam",
        "XanhShotGunUpgrade": f"{W}/ShotgunCard/UpgradeButton/Xanh", "XamShotGunUpgrade": f"{W}/ShotgunCard/UpgradeButton/Xam",
    }
    for g in range(5):
        fields[f"TrasIGLevel{g + 1}"] = f"{L}/MapPanel/Map/Content/TrasIGLevel{g + 1}"
    for k, low, page in (("Uzi", "uzi", W), ("M16", "m16", W), ("Boom", "boom", E), ("Fire", "fire", E), ("Tulanh", "tulanh", E)):
        c = f"{page}/{k}Card"
        fields[f"TrasIg{k}"] = f"{c}/TrasIg{k}"
        fields[f"{low}AmmoText"] = f"{c}/{low}AmmoText"
        fields[f"{low}AmmoCoin"] = f"{c}/AmmoButton/{low}AmmoCoin"
        fields[f"{low}Upgrade"] = f"{c}/UpgradeButton/{low}Upgrade"
        fields[f"Xanh{k}Ammom"] = f"{c}/AmmoButton/Xanh"
        fields[f"Xam{k}Ammo"] = f"{c}/AmmoButton/Xam"
        fields[f"Xanh{k}Upgrade"] = f"{c}/UpgradeButton/Xanh"
        fields[f"Xam{k}Upgrade"] = f"{c}/UpgradeButton/Xam"
        fields[f"{k}Unlocknow"] = f"{c}/{k}Unlocknow"
        fields[f"{k}UnlocText"] = f"{c}/{k}Unlocknow/Buy/{k}UnlocText"
    return fields


def main():
    scene = {"objects": [
        {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera", "orthographicSize": 5}]},
        obj("Menu", [manager()], [menu_canvas()]),
        loader(),
        fly_texts(),
        {"prefab": "LevelAudio"},
        # the ads manager: the first scene that holds it keeps it for the whole run
        {"prefab": "ADManager", "name": "ADManager"},
    ]}
    with open(OUT, "w", encoding="utf-8") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")
    print("wrote", os.path.relpath(OUT))


if __name__ == "__main__":
    main()
