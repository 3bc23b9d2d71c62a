#!/usr/bin/env python3
"""Draws Zelvo's 19 flag pictures and its application icon as XPM files.

Run from anywhere: python3 resources/draw_pictures.py
The output is committed, so building Zelvo never needs Python; rerun this script after
changing a drawing and commit both. Standard library only.

Each picture is a short list of shapes in pixel coordinates (x to the right, y down,
pixel (i, j) covering the square [i, i+1) x [j, j+1)), painted in order. A pixel takes
the colour that covers most of its sub-samples, ties going to the shape painted last, so
thin details survive and symmetric shapes stay symmetric. Emblems too small for geometry
(stars, the maple leaf, the Saudi inscription) are pixel masks laid over the result.
"""

import math
import os

# Colour name -> (XPM key, RGB). Keys must be unique within one picture only; the
# drawing of every picture checks that.
PALETTE = {
    "white": ("w", "#FFFFFF"),
    "black": ("k", "#000000"),
    "tr_red": ("r", "#E30A17"),
    "us_red": ("r", "#B22234"),
    "us_blue": ("b", "#3C3B6E"),
    "uk_blue": ("b", "#012169"),
    "uk_red": ("r", "#C8102E"),
    "dk_red": ("r", "#C8102E"),
    "ch_red": ("r", "#DA291C"),
    "se_blue": ("b", "#006AA7"),
    "se_yellow": ("y", "#FECC00"),
    "jp_red": ("r", "#BC002D"),
    "ca_red": ("r", "#D80621"),
    "kw_green": ("g", "#007A3D"),
    "kw_red": ("r", "#CE1126"),
    "no_red": ("r", "#BA0C2F"),
    "no_blue": ("b", "#00205B"),
    "sa_green": ("g", "#006C35"),
    "eu_blue": ("b", "#003399"),
    "eu_yellow": ("y", "#FFCC00"),
    "bg_green": ("g", "#00966E"),
    "bg_red": ("r", "#D62612"),
    "ir_green": ("g", "#239F40"),
    "ir_red": ("r", "#DA0000"),
    "ir_green_tint": ("G", "#91CFA0"),
    "ir_red_tint": ("R", "#EE8080"),
    "ro_blue": ("b", "#002B7F"),
    "ro_yellow": ("y", "#FCD116"),
    "ro_red": ("r", "#CE1126"),
    "sy_red": ("r", "#CE1126"),
    "sy_green": ("g", "#007A3D"),
    "jo_green": ("g", "#007A3D"),
    "jo_red": ("r", "#CE1126"),
    "il_blue": ("b", "#0038B8"),
    # Further currencies of the bulletin.
    "ru_blue": ("b", "#0039A6"),
    "ru_red": ("r", "#D52B1E"),
    "cn_red": ("r", "#EE1C25"),
    "cn_yellow": ("y", "#FFFF00"),
    "pk_green": ("g", "#01411C"),
    "qa_maroon": ("m", "#8A1538"),
    "kr_red": ("r", "#CD2E3A"),
    "kr_blue": ("b", "#0047A0"),
    "az_blue": ("b", "#00B5E2"),
    "az_red": ("r", "#EF3340"),
    "az_green": ("g", "#509E2F"),
    "ae_red": ("r", "#FF0000"),
    "ae_green": ("g", "#00732F"),
    "kz_blue": ("b", "#00AFCA"),
    "kz_yellow": ("y", "#FEC50C"),
    "sdr_field": ("f", "#D9DEE5"),
    "sdr_navy": ("n", "#24365C"),
    "sdr_gold": ("y", "#C9A23A"),
    # Application icon, 16 colours at most (the transparent background included).
    "none": (" ", "None"),
    "outline": ("o", "#1C2430"),
    "body": ("B", "#3E5570"),
    "body_light": ("L", "#6F8AA8"),
    "display": ("d", "#C8E6B4"),
    "display_ink": ("i", "#1E3C1E"),
    "key": ("K", "#E8ECF0"),
    "key_shade": ("s", "#9AA6B4"),
    "key_op": ("O", "#F08C28"),
    "coin": ("c", "#F2C230"),
    "coin_light": ("l", "#FFF0A0"),
    "coin_dark": ("D", "#A8741A"),
}


class Canvas:
    """A picture under construction: shapes painted in order, then masks."""

    def __init__(self, width, height, background):
        self.width = width
        self.height = height
        self.shapes = [(lambda x, y: True, background)]
        self.masks = []

    # --- shapes (continuous coordinates) ---------------------------------------------

    def fill(self, colour):
        self.shapes.append((lambda x, y: True, colour))

    def rect(self, x0, y0, x1, y1, colour):
        self.shapes.append((lambda x, y: x0 <= x < x1 and y0 <= y < y1, colour))

    def disc(self, cx, cy, r, colour):
        self.shapes.append((lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, colour))

    def polygon(self, points, colour):
        self.shapes.append((lambda x, y: _inside_polygon(points, x, y), colour))

    def nordic_cross(self, x, y, thickness, colour):
        """Horizontal and vertical bars through (x, y), `thickness` pixels wide."""
        self.rect(x, 0, x + thickness, self.height, colour)
        self.rect(0, y, self.width, y + thickness, colour)

    def region(self, inside, colour):
        """Any other shape, given as a test on a point."""
        self.shapes.append((inside, colour))

    # --- pixel masks -------------------------------------------------------------------

    def mask(self, left, top, rows, legend):
        """Pixel art at (left, top): each character names a colour in `legend`; '.' keeps
        what lies below."""
        self.masks.append((left, top, rows, legend))

    def mirrored_mask(self, left, top, half_rows, legend):
        """A mask symmetric about its vertical centre, given as its left half."""
        self.mask(left, top, [row + row[::-1] for row in half_rows], legend)

    # --- rendering ---------------------------------------------------------------------

    def render(self, samples=5):
        pixels = []
        for j in range(self.height):
            row = []
            for i in range(self.width):
                votes = {}
                for sj in range(samples):
                    for si in range(samples):
                        x = i + (si + 0.5) / samples
                        y = j + (sj + 0.5) / samples
                        for layer in range(len(self.shapes) - 1, -1, -1):
                            inside, colour = self.shapes[layer]
                            if inside(x, y):
                                count, top = votes.get(colour, (0, -1))
                                votes[colour] = (count + 1, max(top, layer))
                                break
                row.append(max(votes, key=lambda c: votes[c]))
            pixels.append(row)
        for left, top, rows, legend in self.masks:
            if left < 0 or top < 0 or top + len(rows) > self.height or any(
                    left + len(line) > self.width for line in rows):
                raise ValueError(f"mask at ({left}, {top}) leaves the picture")
            for dy, line in enumerate(rows):
                for dx, ch in enumerate(line):
                    if ch != ".":
                        pixels[top + dy][left + dx] = legend[ch]
        return pixels


def _inside_polygon(points, x, y):
    inside = False
    n = len(points)
    for k in range(n):
        (x0, y0), (x1, y1) = points[k], points[(k + 1) % n]
        if (y0 > y) != (y1 > y):
            if x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                inside = not inside
    return inside


def stripes(canvas, colours, vertical=False, sizes=None):
    """Equal (or given) bands across the whole picture, first colour at the top/hoist."""
    length = canvas.width if vertical else canvas.height
    if sizes is None:
        sizes = [length / len(colours)] * len(colours)
    pos = 0.0
    for colour, size in zip(colours, sizes):
        if vertical:
            canvas.rect(pos, 0, pos + size, canvas.height, colour)
        else:
            canvas.rect(0, pos, canvas.width, pos + size, colour)
        pos += size


def union_jack(canvas, width, height):
    """The Union Flag filling the box (0, 0, width, height), for boxes of about 20 x 12.

    Measured in pixels: a red cross two pixels wide edged with one pixel of white, and a
    white saltire whose red band is counterchanged: looking outward from the centre along
    each arm, the red lies on the left-hand side of the arm's centre line (below it in the
    upper hoist), so the flag reads the right way up.
    """
    cx, cy = width / 2.0, height / 2.0

    def saltire_side(x, y):
        """Signed distance from the arm's centre line, positive on its left-hand side."""
        u, v = x - cx, y - cy
        dx = cx if u >= 0 else -cx
        dy = cy if v >= 0 else -cy
        return (u * dy - v * dx) / math.hypot(dx, dy)

    def cross(half_width):
        return lambda x, y: min(abs(x - cx), abs(y - cy)) < half_width

    canvas.rect(0, 0, width, height, "uk_blue")
    canvas.region(lambda x, y: -0.7 <= saltire_side(x, y) < 1.4, "white")
    canvas.region(lambda x, y: 0.0 <= saltire_side(x, y) < 0.9, "uk_red")
    canvas.region(cross(2.0), "white")
    canvas.region(cross(1.0), "uk_red")


# --- the flags, in the order of the flag index (resource 143 + index) ----------------


def flag_trl(c):
    c.fill("tr_red")
    white = {"w": "white"}
    c.mask(3, 3, [
        "..www.",
        ".ww...",
        "ww....",
        "ww....",
        "ww....",
        ".ww...",
        "..www.",
    ], white)
    # The star points at the crescent with one tip, its two legs towards the fly.
    c.mask(9, 4, [
        ".w..w",
        ".www.",
        "www..",
        ".www.",
        ".w..w",
    ], white)


def flag_usd(c):
    # Thirteen stripes do not fit in twelve rows: they alternate from red at the top and
    # the last one is doubled, so the flag still begins and ends with red.
    for row in range(12):
        c.rect(0, row, 20, row + 1, "us_red" if row % 2 == 0 or row == 11 else "white")
    c.rect(0, 0, 8, 7, "us_blue")
    c.mask(0, 0, [
        "........",
        ".w.w.w..",
        "..w.w.w.",
        ".w.w.w..",
        "..w.w.w.",
        ".w.w.w..",
        "........",
    ], {"w": "white"})


def flag_aud(c):
    c.fill("uk_blue")
    # At 9 x 5 the Union Flag keeps its cross and only a hint of the saltire.
    c.mask(0, 0, [
        "rwbwrwbwr",
        "bwwwrwwwb",
        "rrrrrrrrr",
        "bwwwrwwwb",
        "rwbwrwbwr",
    ], {"r": "uk_red", "w": "white", "b": "uk_blue"})
    white = {"w": "white"}
    small_star = [".w.", "www", ".w."]
    c.mask(4, 8, small_star, white)    # Commonwealth star
    c.mask(14, 1, small_star, white)   # Gamma Crucis
    c.mask(14, 8, small_star, white)   # Alpha Crucis
    c.mask(11, 4, small_star, white)   # Beta Crucis
    c.mask(17, 4, ["w"], white)        # Delta Crucis
    c.mask(16, 6, ["w"], white)        # Epsilon Crucis


def flag_dkk(c):
    c.fill("dk_red")
    c.nordic_cross(6, 5, 2, "white")


def flag_gbp(c):
    union_jack(c, 20, 12)


def flag_chf(c):
    # 23 x 14: a cross with three-pixel arms centres on the middle column but can only
    # sit half a pixel below the middle of the even height.
    c.fill("ch_red")
    c.rect(10, 3, 13, 12, "white")
    c.rect(7, 6, 16, 9, "white")


def flag_sek(c):
    c.fill("se_blue")
    c.nordic_cross(6, 5, 2, "se_yellow")


def flag_jpy(c):
    c.fill("white")
    c.disc(10.0, 6.0, 4.0, "jp_red")


def flag_cad(c):
    stripes(c, ["ca_red", "white", "ca_red"], vertical=True, sizes=[5, 10, 5])
    c.mirrored_mask(6, 1, [
        "...r",
        ".r.r",
        ".rrr",
        "rrrr",
        ".rrr",
        "..rr",
        ".rrr",
        "...r",
        "...r",
    ], {"r": "ca_red"})


def flag_kwd(c):
    stripes(c, ["kw_green", "white", "kw_red"])
    c.polygon([(0, 0), (5, 4), (5, 8), (0, 12)], "black")


def flag_nok(c):
    c.fill("no_red")
    c.nordic_cross(5, 4, 4, "white")
    c.nordic_cross(6, 5, 2, "no_blue")


def flag_sar(c):
    c.fill("sa_green")
    c.mask(3, 2, [
        ".w..w.w...w..w.w.",
        ".w..w.w.w.w..w.w.",
        "www.wwwww.wwwwww.",
    ], {"w": "white"})
    c.mask(3, 7, [
        "w..........w..",
        ".wwwwwwwwwwwww",
        "...........w..",
    ], {"w": "white"})


def flag_eur(c):
    c.fill("eu_blue")
    # One-pixel stars on a ring round the centre of pixel (9, 5), so the ring is
    # symmetric in both directions.
    for k in range(12):
        a = math.radians(k * 30.0)
        i = math.floor(9.5 + 4.0 * math.sin(a))
        j = math.floor(5.5 - 4.0 * math.cos(a))
        c.mask(i, j, ["y"], {"y": "eu_yellow"})


def flag_bgl(c):
    stripes(c, ["white", "bg_green", "bg_red"])


def flag_irr(c):
    stripes(c, ["ir_green", "white", "ir_red"])
    # The repeated inscription along the inner edges, too fine to draw: a dotted seam in
    # a paler shade of each band.
    tints = {"g": "ir_green_tint", "r": "ir_red_tint"}
    c.mask(0, 3, ["g." * 10], tints)
    c.mask(0, 8, [".r" * 10], tints)
    c.mirrored_mask(7, 4, [
        ".r.",
        "r.r",
        "r.r",
        ".rr",
    ], {"r": "ir_red"})


def flag_rol(c):
    stripes(c, ["ro_blue", "ro_yellow", "ro_red"], vertical=True, sizes=[7, 6, 7])


def flag_syp(c):
    stripes(c, ["sy_red", "white", "black"])
    star = [
        "..g..",
        "ggggg",
        ".ggg.",
        ".g.g.",
    ]
    c.mask(4, 4, star, {"g": "sy_green"})
    c.mask(11, 4, star, {"g": "sy_green"})


def flag_jod(c):
    stripes(c, ["black", "white", "jo_green"])
    c.polygon([(0, 0), (10, 6), (0, 12)], "jo_red")
    c.mask(2, 5, [".w.", "www", ".w."], {"w": "white"})


def flag_ils(c):
    c.fill("white")
    c.rect(0, 1, 20, 3, "il_blue")
    c.rect(0, 9, 20, 11, "il_blue")
    c.mirrored_mask(7, 3, [
        "..b",
        "bbb",
        ".b.",
        ".b.",
        "bbb",
        "..b",
    ], {"b": "il_blue"})


def flag_rub(c):
    stripes(c, ["white", "ru_blue", "ru_red"])


def flag_cny(c):
    c.fill("cn_red")
    c.mask(2, 1, [
        "..y..",
        "yyyyy",
        ".yyy.",
        ".y.y.",
    ], {"y": "cn_yellow"})
    c.mask(8, 1, ["y", ".", "y"], {"y": "cn_yellow"})
    c.mask(9, 4, ["y.", ".y"], {"y": "cn_yellow"})


def flag_pkr(c):
    stripes(c, ["white", "pk_green"], vertical=True, sizes=[5, 15])
    c.mask(9, 2, [
        "..www..",
        ".w...ww",
        "w.....w",
        "w......",
        "w.....w",
        ".w...w.",
        "..www..",
    ], {"w": "white"})


def flag_qar(c):
    c.fill("qa_maroon")
    points = [(0, 0), (6, 0)]
    for tooth in range(9):
        y = tooth * 12 / 9
        points += [(8.5, y + 12 / 18), (6, y + 12 / 9)]
    points += [(0, 12)]
    c.polygon(points, "white")


def flag_krw(c):
    c.fill("white")
    c.region(lambda x, y: (x - 10) ** 2 + (y - 6) ** 2 < 9 and y < 6 + (x - 10) * 0.3, "kr_red")
    c.region(lambda x, y: (x - 10) ** 2 + (y - 6) ** 2 < 9 and y >= 6 + (x - 10) * 0.3, "kr_blue")
    marks = {"k": "black"}
    c.mask(3, 1, ["kk.", "k.k", ".kk"], marks)
    c.mask(14, 1, [".kk", "k.k", "kk."], marks)
    c.mask(3, 8, [".kk", "k.k", "kk."], marks)
    c.mask(14, 8, ["kk.", "k.k", ".kk"], marks)


def flag_azn(c):
    stripes(c, ["az_blue", "az_red", "az_green"])
    c.mask(8, 4, [".ww.w", "w....", ".ww.."], {"w": "white"})


def flag_aed(c):
    stripes(c, ["ae_green", "white", "black"])
    c.rect(0, 0, 5, 12, "ae_red")


def flag_kzt(c):
    c.fill("kz_blue")
    c.disc(10, 5, 2.4, "kz_yellow")
    c.mask(7, 9, ["yyyyyyy"], {"y": "kz_yellow"})
    c.mask(1, 1, ["y", "y", "y", "y", "y", "y", "y", "y", "y", "y"], {"y": "kz_yellow"})


def flag_xdr(c):
    # The IMF's unit of account has no flag: a neutral coin on a grey field.
    c.fill("sdr_field")
    c.disc(10, 6, 5.2, "sdr_navy")
    c.disc(10, 6, 3.6, "sdr_gold")
    c.disc(10, 6, 2.2, "sdr_navy")


# Currencies of the bulletin beyond the 18, each in a file named after its code. A
# successor currency has the flag of its country (BGN that of BGL, RON that of ROL).
FURTHER_FLAGS = [
    ("bgn", flag_bgl),
    ("ron", flag_rol),
    ("rub", flag_rub),
    ("cny", flag_cny),
    ("pkr", flag_pkr),
    ("qar", flag_qar),
    ("krw", flag_krw),
    ("azn", flag_azn),
    ("aed", flag_aed),
    ("kzt", flag_kzt),
    ("xdr", flag_xdr),
]


# (code, width, height, drawing); the picture at index i is resource 143 + i.
FLAGS = [
    ("trl", 20, 12, flag_trl),
    ("usd", 20, 12, flag_usd),
    ("aud", 20, 12, flag_aud),
    ("dkk", 20, 12, flag_dkk),
    ("gbp", 20, 12, flag_gbp),
    ("chf", 23, 14, flag_chf),
    ("sek", 20, 12, flag_sek),
    ("jpy", 20, 12, flag_jpy),
    ("cad", 20, 12, flag_cad),
    ("kwd", 20, 12, flag_kwd),
    ("nok", 20, 12, flag_nok),
    ("sar", 20, 12, flag_sar),
    ("eur", 20, 12, flag_eur),
    ("bgl", 20, 12, flag_bgl),
    ("irr", 20, 12, flag_irr),
    ("rol", 20, 12, flag_rol),
    ("syp", 20, 12, flag_syp),
    ("jod", 20, 12, flag_jod),
    ("ils", 20, 12, flag_ils),
]
FIRST_FLAG_RESOURCE = 143


# --- the application icon ----------------------------------------------------------


def icon_32(c):
    # Calculator body: dark outline, lighter top edge.
    c.rect(3, 1, 23, 30, "outline")
    c.rect(4, 2, 22, 29, "body")
    c.rect(4, 2, 22, 3, "body_light")
    # Display reading "TL", right-aligned as a calculator shows its result.
    c.rect(6, 4, 20, 12, "outline")
    c.rect(7, 5, 19, 11, "display")
    c.mask(11, 6, [
        "iii.i..",
        ".i..i..",
        ".i..i..",
        ".i..iii",
    ], {"i": "display_ink"})
    # 4 x 4 keypad; the right column holds the operators.
    for row in range(4):
        for col in range(4):
            x, y = 6 + col * 4, 13 + row * 4
            c.rect(x, y, x + 3, y + 3, "key_shade")
            c.rect(x, y, x + 2, y + 2, "key_op" if col == 3 else "key")
    # A gold lira coin in front of the lower right corner.
    c.disc(24.5, 24.5, 7.0, "coin_dark")
    c.disc(24.0, 24.0, 6.0, "coin")
    c.disc(20.5, 20.5, 1.2, "coin_light")
    c.mask(22, 21, [
        ".D...",
        ".D...",
        "DDDD.",
        ".D...",
        "DDDD.",
        ".D..D",
        "..DD.",
    ], {"D": "coin_dark"})


def icon_16(c):
    c.rect(1, 0, 12, 15, "outline")
    c.rect(2, 1, 11, 14, "body")
    c.rect(3, 2, 10, 5, "display")
    c.mask(5, 3, ["i.i.i"], {"i": "display_ink"})
    for row in range(3):
        for col in range(3):
            x, y = 3 + col * 3, 6 + row * 3
            c.rect(x, y, x + 2, y + 2, "key_op" if col == 2 else "key")
    c.disc(12.0, 12.0, 4.0, "coin_dark")
    c.disc(11.6, 11.6, 3.1, "coin")
    c.mask(10, 10, ["DDD", ".D.", ".D.", ".D."], {"D": "coin_dark"})


ICONS = [(32, icon_32), (16, icon_16)]


# --- XPM output ----------------------------------------------------------------------


def xpm_text(variable, pixels):
    height, width = len(pixels), len(pixels[0])
    used = []
    for row in pixels:
        for colour in row:
            if colour not in used:
                used.append(colour)
    keys = {}
    for colour in used:
        key = PALETTE[colour][0]
        if key in keys.values() or key in '"\\':
            raise ValueError(f"{variable}: key {key!r} of {colour} is taken")
        keys[colour] = key
    lines = [f"{width} {height} {len(used)} 1"]
    lines += [f"{keys[colour]} c {PALETTE[colour][1]}" for colour in used]
    lines += ["".join(keys[colour] for colour in row) for row in pixels]
    body = ",\n".join(f'"{line}"' for line in lines)
    return f"/* XPM */\nstatic const char* const {variable}[] = {{\n{body}\n}};\n"


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="ascii", newline="\n") as out:
        out.write(text)


def rendered(canvas, draw, max_colours):
    draw(canvas)
    pixels = canvas.render()
    colours = {colour for row in pixels for colour in row}
    if len(colours) > max_colours:
        raise ValueError(f"{draw.__name__} uses {len(colours)} colours, at most {max_colours}")
    return pixels


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    # The flags are 256-colour pictures, the icon images 16-colour ones.
    for index, (code, width, height, draw) in enumerate(FLAGS):
        pixels = rendered(Canvas(width, height, "white"), draw, 256)
        name = f"flag_{FIRST_FLAG_RESOURCE + index}_{code}"
        write(os.path.join(here, "flags", name + ".xpm"), xpm_text(name, pixels))
    for code, draw in FURTHER_FLAGS:
        pixels = rendered(Canvas(20, 12, "white"), draw, 256)
        name = f"flag_{code}"
        write(os.path.join(here, "flags", name + ".xpm"), xpm_text(name, pixels))
    for size, draw in ICONS:
        pixels = rendered(Canvas(size, size, "none"), draw, 16)
        name = f"zelvo_icon_{size}"
        write(os.path.join(here, "icon", f"zelvo_{size}.xpm"), xpm_text(name, pixels))


if __name__ == "__main__":
    main()
