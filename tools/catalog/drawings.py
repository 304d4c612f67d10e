"""Schematic pictures of the catalogue: layout pictures, direction and hint
images, and the company logos. Pure drawing calls, so the bytes are stable."""

import math

from imaging import (BLACK, BLUE, COPPER, DARK, GREEN, GREY, MAGENTA, RED, STEEL,
                     WHITE, YELLOW, Canvas)

STATOR_W, STATOR_H, STATOR_AXIS = 400, 100, 50
STATOR_BACK, STATOR_FRONT = 40, 360
SLIDER_W, SLIDER_H, SLIDER_AXIS = 400, 40, 20
SLIDER_BACK, SLIDER_FRONT = 10, 390

# Layout records: (file, RefId, caption, ident, stator picture, connection, title
# suffix, slider picture format, stator length shown in the stator picture in m).
LAYOUTS = [
    ("base", 101, "KVL25 with cable", "KVL25_CABLE", "KVL25_Stator_Cable", "Cable", "", "KSR25%s", 0.17),
    ("base", 102, "KVL25 with connector", "KVL25_CONN", "KVL25_Stator_Conn", "Connector", " (connector)",
     "KSR25%s", 0.17),
    ("base", 111, "KVL37 with cable", "KVL37_CABLE", "KVL37_Stator_Cable", "Cable", "", "KSR37%s", 0.25),
    ("base", 112, "KVL37 with connector", "KVL37_CONN", "KVL37_Stator_Conn", "Connector", " (connector)",
     "KSR37%s", 0.25),
    ("base", 121, "KVL48 with cable", "KVL48_CABLE", "KVL48_Stator_Cable", "Cable", "", "KSR48%s", 0.36),
    ("base", 122, "KVL48 with connector", "KVL48_CONN", "KVL48_Stator_Conn", "Connector", " (connector)",
     "KSR48%s", 0.36),
    ("base", 137, "Levitor", "LEVITOR", "KLV_Stator", "None", "", "KLV_Slider%s", 0.2),
    ("base", 141, "Guided module", "MODULE", "KGM_Module", "Connector", " (module)", "KGM_Carriage%s", 0.3),
    ("hygienic", 131, "KVL37X washdown", "KVL37X_WASHDOWN", "KVL37X_Stator", "Washdown cable", "",
     "KSX37%s", 0.23),
    ("integrated", 113, "KVL37 with integrated drive", "KVL37_DRIVE", "KVL37_Stator_Drive",
     "Power and bus connectors", " (integrated drive)", "KSR37%s", 0.31),
]

SLIDER_SUFFIXES = ["_Std", "_ES"]


def layout_records():
    out = []
    for file, ref, caption, ident, pri, conn, suffix, sec, length in LAYOUTS:
        out.append((file, [
            ("RefId", ref), ("SortId", ref), ("Caption", caption), ("Ident", ident), ("Hint", ""),
            ("GroupId", 0), ("Pri_ImgName", pri), ("Pri_ImageObjLength", length), ("LayTypeInfo", conn),
            ("PriLen", 0.0), ("LayTypeSuffix", suffix), ("Pri_PixAxCent_Y", STATOR_AXIS),
            ("Pri_PixRefFront_X", STATOR_FRONT), ("Pri_PixRefFront_Y", STATOR_AXIS),
            ("Pri_PixRefBack_X", STATOR_BACK), ("Pri_PixRefBack_Y", STATOR_AXIS),
            ("Sec_ImgName", sec), ("Sec_PixAxCent_Y", SLIDER_AXIS),
            ("Sec_PixRefFront_X", SLIDER_FRONT), ("Sec_PixRefFront_Y", SLIDER_AXIS),
            ("Sec_PixRefBack_X", SLIDER_BACK), ("Sec_PixRefBack_Y", SLIDER_AXIS),
            ("DirImgId", 5 if ref == 141 else 1), ("DirImgIdMovSt", 2)]))
    return out


def pictures_of_layout(values, cat):
    """Names of the pictures a layout record can ask for."""
    ref = values["RefId"]
    suffixes = set()
    for _, motor in cat.linear:
        v = motor["values"]
        if ref in [v[f"Mot_LayoutId{i}"] for i in range(1, 6)]:
            suffixes.add(v["Mot_LayImgSlidSuffix"])
    if ref == 141:
        suffixes.add("_Std")      # modules keep their base motor's slider suffix
    if ref == 137:
        suffixes.add("")          # Levitors have no slider suffix
    return [values["Pri_ImgName"]] + [values["Sec_ImgName"] % s for s in sorted(suffixes)]


def _stator(body, connector, extra=None):
    c = Canvas(STATOR_W, STATOR_H, MAGENTA)
    half = {"small": 18, "medium": 24, "large": 30}[body]
    c.rect(STATOR_BACK, STATOR_AXIS - half, STATOR_FRONT, STATOR_AXIS + half, STEEL)
    c.frame(STATOR_BACK, STATOR_AXIS - half, STATOR_FRONT, STATOR_AXIS + half, DARK, 2)
    for x in range(STATOR_BACK + 40, STATOR_FRONT - 30, 24):     # winding slots
        c.rect(x, STATOR_AXIS - half + 6, x + 10, STATOR_AXIS + half - 6, COPPER)
    c.rect(STATOR_BACK, STATOR_AXIS - 4, STATOR_FRONT, STATOR_AXIS + 4, GREY)   # bore
    if connector == "cable":
        c.rect(0, STATOR_AXIS - half + 4, STATOR_BACK, STATOR_AXIS - half + 9, BLACK)
    elif connector == "connector":
        c.rect(STATOR_BACK + 8, STATOR_AXIS - half - 14, STATOR_BACK + 40, STATOR_AXIS - half, DARK)
        c.rect(STATOR_BACK + 14, STATOR_AXIS - half - 20, STATOR_BACK + 34, STATOR_AXIS - half - 14, YELLOW)
    elif connector == "washdown":
        c.rect(0, STATOR_AXIS - half + 4, STATOR_BACK, STATOR_AXIS - half + 9, BLUE)
        c.frame(STATOR_BACK + 2, STATOR_AXIS - half + 2, STATOR_FRONT - 2, STATOR_AXIS + half - 2, WHITE, 1)
    elif connector == "drive":
        c.rect(STATOR_BACK, STATOR_AXIS - half - 16, STATOR_BACK + 90, STATOR_AXIS - half, BLUE)
        c.rect(STATOR_BACK + 10, STATOR_AXIS - half - 24, STATOR_BACK + 30, STATOR_AXIS - half - 16, YELLOW)
        c.rect(STATOR_BACK + 50, STATOR_AXIS - half - 24, STATOR_BACK + 70, STATOR_AXIS - half - 16, GREEN)
    if extra:
        extra(c)
    return c.png()


def _slider(colour_ends, magnets=COPPER, thick=6):
    c = Canvas(SLIDER_W, SLIDER_H, MAGENTA)
    c.rect(SLIDER_BACK, SLIDER_AXIS - thick, SLIDER_FRONT, SLIDER_AXIS + thick, STEEL)
    end = 40 if colour_ends == GREY else 80
    c.rect(SLIDER_BACK + end, SLIDER_AXIS - thick + 2, SLIDER_FRONT - end, SLIDER_AXIS + thick - 2, magnets)
    for x in range(SLIDER_BACK + end, SLIDER_FRONT - end, 12):
        c.rect(x, SLIDER_AXIS - thick + 2, x + 1, SLIDER_AXIS + thick - 2, DARK)
    c.rect(SLIDER_BACK, SLIDER_AXIS - thick, SLIDER_BACK + 4, SLIDER_AXIS + thick, colour_ends)
    c.rect(SLIDER_FRONT - 4, SLIDER_AXIS - thick, SLIDER_FRONT, SLIDER_AXIS + thick, colour_ends)
    return c.png()


def _module_housing(c):
    c.rect(10, 8, STATOR_W - 10, 14, DARK)        # guide rail


def layout_pictures():
    pics = []
    for size, fam, rod in (("small", "KVL25", "KSR25"), ("medium", "KVL37", "KSR37"), ("large", "KVL48", "KSR48")):
        pics.append((f"{fam}_Stator_Cable", _stator(size, "cable")))
        pics.append((f"{fam}_Stator_Conn", _stator(size, "connector")))
        thick = {"small": 6, "medium": 8, "large": 10}[size]
        pics.append((f"{rod}_Std", _slider(GREY, thick=thick)))
        pics.append((f"{rod}_ES", _slider(RED, thick=thick)))
    pics.append(("KVL37X_Stator", _stator("medium", "washdown")))
    pics.append(("KSX37_Std", _slider(GREY, magnets=STEEL, thick=8)))
    pics.append(("KVL37_Stator_Drive", _stator("medium", "drive")))
    pics.append(("KGM_Module", _stator("large", "connector", _module_housing)))
    pics.append(("KGM_Carriage_Std", _slider(DARK, magnets=GREY, thick=12)))
    pics.append(("KLV_Stator", _stator("medium", "none")))
    pics.append(("KLV_Slider", _slider(GREY, magnets=BLUE, thick=6)))
    return sorted(pics)


def _direction(kind):
    c = Canvas(160, 60, WHITE)
    if kind == "slider":
        c.rect(20, 22, 80, 38, STEEL)                  # stator, fixed
        c.rect(0, 28, 150, 32, DARK)                   # slider
        c.arrow(90, 12, 150, RED)
    elif kind == "stator":
        c.rect(70, 22, 130, 38, STEEL)
        c.rect(0, 28, 150, 32, DARK)
        c.arrow(60, 12, 120, RED)
        c.rect(0, 44, 6, 56, BLACK)                    # fixed slider end
    elif kind == "rotary":
        for i in range(360):
            a = math.radians(i)
            if 30 < i < 330:
                c.set(int(80 + 22 * math.cos(a)), int(30 - 22 * math.sin(a)), RED)
                c.set(int(80 + 21 * math.cos(a)), int(30 - 21 * math.sin(a)), RED)
        c.rect(74, 24, 86, 36, STEEL)
        c.arrow(110, 18, 98, RED, thickness=2, head=5)
    elif kind == "water":
        c.rect(20, 18, 140, 42, STEEL)
        c.frame(16, 14, 144, 46, BLUE, 3)
        c.arrow(0, 8, 30, BLUE, thickness=2, head=5)
        c.arrow(130, 52, 159, BLUE, thickness=2, head=5)
    elif kind == "module":
        c.rect(0, 40, 159, 46, DARK)                   # guide rail
        c.rect(40, 22, 110, 38, STEEL)                 # carriage
        c.arrow(60, 12, 130, RED)
    return c.png()


def reference_images():
    return [(1, "Slider moves", "DIR_SLIDER", _direction("slider")),
            (2, "Stator moves", "DIR_STATOR", _direction("stator")),
            (3, "Rotor turns", "DIR_ROTOR", _direction("rotary")),
            (4, "Water jacket", "HINT_WATER", _direction("water")),
            (5, "Carriage moves", "DIR_MODULE", _direction("module"))]


def logo(width, height):
    """The company mark: three stacked bars beside a square, as a bitmap file."""
    c = Canvas(width, height, WHITE)
    u = height / 12
    c.rect(u, u, 10 * u, 11 * u, BLUE)
    c.rect(3 * u, 3 * u, 4.5 * u, 9 * u, WHITE)
    c.line(4.5 * u, 6 * u, 8 * u, 3 * u, WHITE)
    c.line(4.5 * u, 6 * u, 8 * u, 9 * u, WHITE)
    for i, colour in enumerate((BLUE, GREY, BLUE)):
        y = 2 * u + i * 3 * u
        c.rect(12 * u, y, width - u, y + 2 * u, colour)
    return c.bmp()
