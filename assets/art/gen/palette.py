"""The one palette of every sprite. docs/art.md lists the same values; change both together."""

INK = "#2b1d14"  # every outline: a warm near-black brown
INK_SOFT = "#5a3d26"  # outlines of far background shapes
SHADOW = "#2b1d14"  # ground shadows, drawn at 20% opacity
WHITE = "#ffffff"

# Field and sky
SKY_TOP = "#7cc8f0"
SKY_LOW = "#d4f1fb"
CLOUD = "#ffffff"
CLOUD_SHADE = "#d9ecf5"
HILL_FAR = "#a9d98b"
HILL_NEAR = "#86c763"
TREE = "#4f9a3c"
TREE_DARK = "#3b7d2f"
GRASS_LIGHT = "#a6d95e"
GRASS = "#8cc84b"
GRASS_DARK = "#6aa83a"
DIRT_LIGHT = "#f2d49a"
DIRT = "#e3b874"
DIRT_DARK = "#c8944f"
STONE_LIGHT = "#d9d2c3"
STONE = "#b8ae9c"
STONE_DARK = "#8e8472"
FLOWER_RED = "#f0605a"
FLOWER_YELLOW = "#ffd84a"
FLOWER_WHITE = "#fff7e8"

# The house
WOOD_LIGHT = "#d49555"
WOOD = "#b5743a"
WOOD_DARK = "#8a5228"
PLASTER = "#f8e7bc"
PLASTER_SHADE = "#e8cf98"
ROOF_LIGHT = "#ec7352"
ROOF = "#d9553b"
ROOF_DARK = "#a93b2a"
GLASS = "#8fd3ef"
GLASS_LIT = "#ffe27a"

# Goblin skins: one green per kind, each with a darker shade for the far limbs and the folds
SKIN = {
    "goblin1": ("#93cf4a", "#6ea836"),  # club goblin: lime
    "goblin2": ("#5fb34c", "#458c37"),  # axe goblin: leaf
    "goblin3": ("#3f8d44", "#2e6c33"),  # brute: forest
    "goblin4": ("#a9d77a", "#85b75a"),  # tall-hat goblin: pale sage
    "goblin5": ("#4fae86", "#3a8a68"),  # shield goblin: jade
    "goblin11": ("#6b9a3a", "#52792b"),  # goblin king: olive
    "goblin12": ("#7fc15e", "#609d45"),  # musket goblin: spring
    "goblin6": ("#b5d84f", "#8fb23a"),  # spear runner: yellow-green
    "goblin7": ("#4c9a5c", "#387646"),  # armoured goblin: moss
    "goblin8": ("#8fbf8a", "#6d9a69"),  # witch: grey-green
    "goblin9": ("#7d9a6a", "#5f7b50"),  # ogre: slate green
    "goblin10": ("#c6d94a", "#9fb337"),  # imp: acid yellow-green
    "goblin13": ("#6fae52", "#548a3d"),  # bomb-thrower: fern
    "goblin14": ("#66b85a", "#4c9143"),  # blunderbuss pirate
    "goblin15": ("#86b870", "#679554"),  # crossbowman
    "goblin16": ("#5c9e4a", "#467c38"),  # cannoneer
    "goblin17": ("#9cc98a", "#7aa56a"),  # marksman
    "goblin18": ("#58a15a", "#417d43"),  # gunner captain
}
EYE = "#fff4b8"  # goblin eyes: a yellowish white
PUPIL = "#2b1d14"
MOUTH = "#7a2430"
TOOTH = "#fffbea"
CLOTH_BROWN = "#a86b3c"
CLOTH_BROWN_DARK = "#80502b"
LEATHER = "#7a4a2a"
METAL_LIGHT = "#e6eef2"
METAL = "#b7c3ca"
METAL_DARK = "#7d8b94"
GUNMETAL = "#4a5058"
GUNMETAL_LIGHT = "#6e7780"
GUNMETAL_DARK = "#32363c"

# Accents: one per goblin kind so that each reads apart even in grey
ACCENT_RED = "#e0493a"  # goblin1 bandana
ACCENT_BLUE = "#3e8ede"  # goblin2 tunic
ACCENT_ORANGE = "#f08a24"  # goblin3 belt and horns band
ACCENT_PURPLE = "#6a3fa0"  # goblin4 hat and waistcoat
ACCENT_PURPLE_DARK = "#4d2b7a"
ACCENT_TEAL = "#2fa3b5"  # goblin5 scarf
ACCENT_NAVY = "#34508c"  # goblin12 coat
ACCENT_NAVY_DARK = "#253a68"
GOLD_LIGHT = "#fff09a"
GOLD = "#f5c842"
GOLD_DARK = "#c9932a"
ROYAL_RED = "#c8323a"
ROYAL_RED_DARK = "#962430"
FUR = "#fbf6ea"

# Effects
FIRE_CORE = "#fff6c2"
FIRE_YELLOW = "#ffd23f"
FIRE_ORANGE = "#ff9a1f"
FIRE_RED = "#e8531e"
SMOKE = "#9a8f86"
SMOKE_LIGHT = "#cfc6bd"
ICE_WHITE = "#f4fdff"
ICE_LIGHT = "#bdeeff"
ICE = "#7fd2f5"
ICE_DARK = "#3f9fd0"
SPARK_YELLOW = "#ffe45c"

# Interface
UI_PANEL = "#fbeacb"  # parchment
UI_PANEL_SHADE = "#efd3a2"
UI_GREEN = "#63c23f"
UI_GREEN_DARK = "#3f8f28"
UI_GREEN_LIGHT = "#a4e57a"
UI_RED = "#e5483b"
UI_RED_DARK = "#a82b22"
UI_BLUE = "#3ca4e8"
UI_BLUE_DARK = "#2173b3"
UI_ORANGE = "#f7a531"
UI_ORANGE_DARK = "#c47316"
UI_GREY = "#9aa0a6"
UI_GREY_DARK = "#666c73"
UI_SLOT = "#5a3d26"  # the empty trough of a bar
HEART = "#f2475a"
HEART_DARK = "#b52a3c"
