#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Writes world.lvl, the level source of the 8 x 8 map, from the plan below: which rooms
join which (side passages at floor level, shafts between rooms above each other, the
stairs that climb a shaft), where the items stand, and a seeded scatter of platforms and
ornaments in each room's own material. Run it again after changing the plan:
    python3 generate_world.py > world.lvl
The build checks the result; world_solver proves that the map can be won."""

import random

W, H = 20, 13  # grid of 16 x 16 cells; row 12 (y 192) is the floor and shows its top half

TYPES = [  # rows are ly, columns lx
    [1, 1, 1, 1, 1, 1, 1, 1], [2, 2, 1, 1, 1, 1, 2, 1], [3, 3, 1, 1, 1, 1, 2, 1], [4, 3, 2, 2, 2, 1, 2, 2],
    [4, 4, 3, 3, 3, 1, 2, 2], [4, 4, 3, 3, 3, 1, 2, 3], [5, 5, 4, 4, 4, 4, 4, 4], [6, 5, 5, 5, 5, 5, 6, 6],
]
EMPTY = {(2, 1), (3, 1), (3, 2), (5, 1), (6, 1), (7, 1)}
MATERIAL = {2: 3, 3: 4, 4: 6, 5: 7, 6: 8}  # type 1 alternates earth (0) and castle brick (1)

# Side passages at floor level between (lx, ly) and (lx + 1, ly).
PASSAGES = [
    (1, 2), (4, 2), (5, 2), (7, 2),
    (1, 3), (2, 3), (3, 3), (4, 3), (5, 3), (7, 3),
    (1, 4), (2, 4), (3, 4), (4, 4), (5, 4), (7, 4),
    (1, 5), (2, 5), (3, 5), (4, 5), (5, 5), (7, 5),
    (1, 6), (2, 6), (4, 6), (5, 6), (6, 6), (7, 6),
    (1, 7), (2, 7), (3, 7), (4, 7), (5, 7), (6, 7), (7, 7),
    (1, 8), (2, 8), (3, 8), (4, 8), (6, 8), (7, 8),
]

# Shafts between (lx, ly) and (lx, ly + 1): the first of four open columns, and how the
# lower room climbs it: 'R' stairs rising to the right (column 9 to 11), 'L' to the left
# (column 5 to 7), None a one-way drop.
SHAFTS = {
    (1, 1): (12, None),
    (4, 1): (10, 'R'), (8, 1): (10, 'R'),
    (1, 2): (6, 'L'), (2, 2): (10, 'R'), (4, 2): (6, 'L'), (6, 2): (10, 'R'), (7, 2): (10, 'R'),
    (1, 3): (10, 'R'), (3, 3): (6, 'L'), (5, 3): (10, 'R'), (6, 3): (6, 'L'), (7, 3): (6, 'L'), (8, 3): (10, 'R'),
    (2, 4): (6, 'L'), (4, 4): (10, 'R'), (6, 4): (10, 'R'), (7, 4): (10, 'R'),
    (1, 5): (10, 'R'), (3, 5): (6, 'L'), (7, 5): (6, 'L'), (8, 5): (10, 'R'),
    (6, 6): (2, None), (1, 6): (6, 'L'),
    (3, 7): (10, 'R'), (5, 7): (6, 'L'),
}

# Two-column doors in the floor closed by a lock, dropping into the room below: the first column.
LOCKED_DROPS = {(5, 5): 4, (6, 7): 8}

# One-way exits westward high in the wall of (lx, ly): stairs climb to a ledge in that room,
# and the room to the west is entered on top of its wall, too high to be climbed back. The
# way back from the drop through lock 1, so that no item taken too early locks the game.
HIGH_EXITS_WEST = {(6, 8)}

ITEMS = {  # tile column of row 5, destination
    (3, 4): [(8, 262, 120)], (4, 1): [(11, 176, 89)], (4, 6): [(13, 204, 162)], (8, 1): [(10, 178, 138)],
    (6, 7): [(9, 128, 184), (9, 144, 184)], (5, 5): [(12, 64, 184), (12, 80, 184)],
    (8, 2): [(14, 194, 54), (14, 212, 54)],
}

MOST_SHARED, VARIANTS_TRIED = 0.5, 2000

TOTAL_RECORDS = 6418
FIRST_ROOM_RECORDS = 132

LEGEND = """\
# Legend: a character stands for a column of the room's material row, or for a fixed tile.
char # material 0
char [ material 1
char = material 2
char ] material 3
char < material 4
char > material 5
char ^ material 6
char ( material 7
char ) material 8
char { material 9
char - material 10
char } material 11
char | material 12
char % material 13
char & material 14
char o material 15
char _ material 16
char , material 17
char a material 18
char b material 19
char c tile 18 9
char r tile 19 9
char t tile 10 9
char w tile 0 5
char m tile 3 5
char s tile 4 5
char h tile 6 2
char l tile 7 2
"""


def room_material(lx, ly):
    t = TYPES[ly - 1][lx - 1]
    return MATERIAL[t] if t != 1 else (0 if (lx + ly) % 2 == 0 else 1)


class Room:
    def __init__(self, lx, ly):
        self.lx, self.ly = lx, ly
        self.g = [['.'] * W for _ in range(H)]
        self.before = []  # tile records drawn before the grid
        self.after = []  # tile records drawn after the grid
        self.reserved = [[False] * W for _ in range(H)]  # kept free of scattered platforms

    def reserve(self, c0, c1, r0, r1):
        for r in range(max(r0, 0), min(r1, H - 1) + 1):
            for c in range(max(c0, 0), min(c1, W - 1) + 1):
                self.reserved[r][c] = True

    def records(self):
        return len(self.before) + len(self.after) + sum(ch != '.' for row in self.g for ch in row)


def has_block(lx, ly):
    return 1 <= lx <= 8 and 1 <= ly <= 8 and (lx, ly) not in EMPTY


def build(lx, ly, variant):
    """Room (lx, ly) of the plan, its motifs and platforms drawn from the seed `variant`."""
    rng = random.Random((lx * 131 + ly * 17) * 1000 + variant)
    room = Room(lx, ly)
    g = room.g
    left_open = (lx - 1, ly) in PASSAGES
    right_open = (lx, ly) in PASSAGES
    up = SHAFTS.get((lx, ly - 1))
    down = SHAFTS.get((lx, ly))
    locked = LOCKED_DROPS.get((lx, ly))
    above_locked = LOCKED_DROPS.get((lx, ly - 1))

    # Ceiling, side walls and the floor, the ring of cells that closes every room; what
    # stands inside it is each room's own.
    for c in range(W):
        g[0][c] = '^'
        g[12][c] = '='
    for r in range(1, 12):
        g[r][0] = '>'
        g[r][19] = '<'
    if left_open:
        for r in range(9, 12):
            g[r][0] = '.'
        room.reserve(0, 3, 8, 11)
    if right_open:
        for r in range(9, 12):
            g[r][19] = '.'
        room.reserve(16, 19, 8, 11)

    def open_floor(c0, width):
        for c in range(c0, c0 + width):
            g[12][c] = '.'
        if c0 - 1 >= 0 and g[12][c0 - 1] == '=':
            g[12][c0 - 1] = ']'
        if c0 + width < W and g[12][c0 + width] == '=':
            g[12][c0 + width] = '['

    def open_ceiling(c0, width):
        for c in range(c0, c0 + width):
            g[0][c] = '.'
        if c0 - 1 >= 0:
            g[0][c0 - 1] = ')'
        if c0 + width < W:
            g[0][c0 + width] = '('

    if down:
        h, climb = down
        open_floor(h, 4)
        room.reserve(h - 1, h + 4, 7, 12)
        if climb == 'R':
            room.reserve(h + 4, h + 8, 7, 11)  # where the climber lands
        elif climb == 'L':
            room.reserve(h - 5, h - 1, 7, 11)
    if locked:
        open_floor(locked, 2)
        room.reserve(locked - 2, locked + 3, 6, 11)
    if above_locked:
        open_ceiling(above_locked, 2)
        room.reserve(above_locked - 1, above_locked + 2, 1, 5)
    if up:
        h, climb = up
        open_ceiling(h, 4)
        room.reserve(h - 1, h + 4, 1, 5)  # the landing and the jump out of the shaft
        if climb and (lx, ly) != (8, 2):
            stairs(room, h, climb, rng)

    if (lx, ly) in HIGH_EXITS_WEST:
        high_exit(room)
    if (lx + 1, ly) in HIGH_EXITS_WEST:
        high_entry(room)

    if (lx, ly) == (1, 1):
        first_room(room)
    if (lx, ly) == (8, 2):
        lock_three_room(room)
    if (lx, ly) in ITEMS:
        item_stands(room)
    if (lx, ly) == (8, 8):
        room.reserve(1, 18, 1, 11)
    motifs(room, rng)
    scatter(room, rng)
    return room


def stairs(room, h, climb, rng):
    """Stairs from the floor to a landing under the shaft, four steps 32 pixels apart: a
    straight flight, or one that zigzags under the landing; steps of ledges or of blocks."""
    g = room.g
    for c in range(h, h + 4):
        room.before.append((10, None, 16 * c, 36))  # the landing, y 36: the climber stands at 20
    side = -1 if climb == 'R' else 1  # where the steps lie from the shaft
    first = h - 2 if climb == 'R' else h + 4  # the top step, beside the landing
    # under a high entry a zigzag would lead back up to it
    zigzag = rng.random() < 0.5 and (room.lx + 1, room.ly) not in HIGH_EXITS_WEST
    left, right = rng.choice(('{}', '%%', '&&', '[]'))
    lowest = first
    for i, row in enumerate((4, 6, 8, 10)):
        c = first + side * (3 * (i % 2) if zigzag else 2 * i)
        g[row][c], g[row][c + 1] = left, right
        room.reserve(c - 2, c + 3, row - 3, row + 1)
        lowest = c
    # the floor from which the lowest step is reached
    room.reserve(lowest - 3, lowest + 4, 8, 11)


def high_exit(room):
    """A gap in the west wall at rows 1-3 over a ledge at row 4, reached by steps 32 pixels apart."""
    g = room.g
    for r in range(1, 4):
        g[r][0] = g[r][1] = '.'
    g[4][1], g[4][2], g[4][3] = '{', '-', '}'
    for row, c in ((6, 3), (8, 5), (10, 7)):
        g[row][c], g[row][c + 1] = '{', '}'
    room.reserve(0, 10, 1, 11)


def high_entry(room):
    """The matching gap in the east wall; below it only the outer wall, one cell thick, so
    that the figure lands on it at the very edge and cannot jump back onto it."""
    g = room.g
    for r in range(1, 4):
        g[r][18] = g[r][19] = '.'
    room.reserve(12, 19, 1, 6)
    room.reserve(16, 18, 7, 11)


def first_room(room):
    """The start: a meadow floor at y 168 (the first three tiles are fixed), open below."""
    g = room.g
    h = SHAFTS[(1, 1)][0]
    for c in range(W):
        g[12][c] = '.'
    xs = [0, 32, 64] + [16 * c for c in range(W) if 16 * c not in (0, 32, 64)]
    for x in xs:
        if not h <= x // 16 < h + 4:
            room.before.append((2, 0, x, 168))
    for c in range(W):
        if not h <= c < h + 4:
            room.before.append((0, 0, 16 * c, 184))
    for r in range(9, 12):
        for c in range(W):
            room.reserved[r][c] = True
    # the start at (100, 10) stands in a gap of the ceiling and falls freely
    for c in range(5, 9):
        g[0][c] = '.'
    g[0][4], g[0][9] = ')', '('
    room.reserve(3, 10, 0, 11)
    # a plain west wall: the game's tests hold Up and Left against it
    room.reserve(1, 2, 1, 11)


def lock_three_room(room):
    """A floor at y 54 across the room with lock 3 as its door; the shaft above it."""
    for x in list(range(16, 178, 16)) + [178] + list(range(228, 272, 16)) + [272, 288]:
        room.after.append((10, None, x, 54))
    room.after.append((10, None, 160, 38))  # the ledge from which the shaft is climbed
    # a step on the floor under the door, and the stairs up to it
    room.after.append((15, None, 196, 92))
    for x, y in ((164, 124), (132, 124), (228, 156), (244, 156), (100, 156)):
        room.after.append((10, None, x, y))
    room.reserve(1, 18, 1, 11)


def item_stands(room):
    for column, x, y in ITEMS[(room.lx, room.ly)]:
        room.after.append((column, 5, x, y))
        room.reserve(x // 16 - 2, x // 16 + 3, y // 16 - 3, y // 16 + 2)
    if (room.lx, room.ly) == (4, 1):  # key 2 is reached from a ledge
        for c in (10, 11, 12):
            room.g[8][c] = '-'
        room.g[8][9], room.g[8][13] = '{', '}'
        room.g[10][4], room.g[10][5], room.g[10][6] = '{', '-', '}'
    if (room.lx, room.ly) == (3, 4):  # key 1 is reached from a ledge below it
        room.g[10][15], room.g[10][16], room.g[10][17] = '{', '-', '}'


def place(room, rng, shape, rows, margin, attempts=60, on_floor=False):
    """Puts `shape` ({(dr, dc): char}) at a random free spot: the first row from `rows`, any
    column, with `margin` cells around it free and unreserved. True when it found one."""
    g = room.g
    dr_max = max(dr for dr, _ in shape)
    dc_max = max(dc for _, dc in shape)
    for _ in range(attempts):
        r0 = rng.choice(rows)
        c0 = rng.randint(2, 17 - dc_max)
        cells = [(r0 + dr, c0 + dc) for dr in range(-margin, dr_max + margin + 1)
                 for dc in range(-margin, dc_max + margin + 1)]
        if any(not (0 <= r < H - 1 and 0 <= c < W) or room.reserved[r][c] or g[r][c] != '.' for r, c in cells
               ):
            continue
        if on_floor and any(g[H - 1][c0 + dc] == '.' for dc in range(dc_max + 1)):
            continue
        for (dr, dc), ch in shape.items():
            g[r0 + dr][c0 + dc] = ch
        room.reserve(c0 - 1, c0 + dc_max + 1, r0 - 1, r0 + dr_max + 1)
        return True
    return False


def platform(width, ornament=None, at=0):
    shape = {(0, c): '-' for c in range(width)}
    shape[(0, 0)], shape[(0, width - 1)] = '{', '}'
    if ornament:
        shape = {(dr + 1, dc): ch for (dr, dc), ch in shape.items()}
        shape[(0, at)] = ornament
    return shape


def motif_ledges(room, rng):
    """Short ledges at several heights, like a broken stair."""
    return sum(place(room, rng, platform(rng.randint(2, 3)), (row,), 1) for row in rng.sample((3, 5, 7), 2)) > 0


def motif_bridge(room, rng):
    """A long bridge across the middle of the room, its ends on pillar stubs."""
    width = rng.randint(7, 10)
    shape = platform(width)
    shape.update({(1, 0): '|', (1, width - 1): '|'})
    return place(room, rng, shape, (4, 5, 6), 1)


def motif_stalactites(room, rng):
    """Pillars hanging from the ceiling, of different lengths."""
    lengths = [rng.randint(2, 4) for _ in range(rng.randint(2, 3))]
    return sum(place(room, rng, {(r, 0): '|' for r in range(n)}, (1,), 1) for n in lengths) > 0


def motif_alcove(room, rng):
    """A cup of blocks hanging in the air: a platform with a raised rim at both ends."""
    width = rng.randint(4, 6)
    shape = platform(width)
    shape = {(dr + 1, dc): ch for (dr, dc), ch in shape.items()}
    shape.update({(0, 0): 'o', (0, width - 1): 'o'})
    return place(room, rng, shape, (3, 5, 6), 1)


def motif_blocks(room, rng):
    """Loose blocks floating in a staggered line."""
    kind = rng.choice('%&')
    return sum(place(room, rng, {(0, 0): kind, (0, 1): kind}, (row,), 1, attempts=20) for row in (4, 6, 8)) > 0


def outline(room, rng):
    """The room's own outline, wherever no way through the room needs the space: stones
    hanging from the ceiling, buttresses along the side walls, and mounds on the floor no
    higher than a jump."""
    g = room.g
    free = lambda r, c: 0 <= r < H - 1 and 0 <= c < W and not room.reserved[r][c] and g[r][c] == '.'
    for c in range(1, 19):
        length = rng.choice((0, 0, 1, 1, 2, 2, 3))
        if length and all(free(r, c) for r in range(1, length + 2)) and g[0][c] != '.':
            for r in range(1, length + 1):
                g[r][c] = '|' if r < length else 'o'
    for wall, inner in ((0, 1), (19, 18)):
        r = 1
        while r < 11:
            length = rng.randint(1, 3)
            rows = range(r, r + length)
            if rng.random() < 0.45 and all(g[k][wall] != '.' and free(k, inner) for k in range(r - 1, r + length + 1)):
                for k in rows:
                    g[k][inner] = '&'
                r += length + 2
            else:
                r += 1
    # A mound is climbed by a jump from beside it: the air above it and at its sides stays free.
    c = 1
    while c < 18:
        width, height = rng.randint(1, 4), rng.choice((1, 1, 2))
        cols = range(c, c + width)
        if (rng.random() < 0.6 and c + width <= 19 and all(g[12][k] != '.' for k in cols) and
                all(free(r, k) for r in range(12 - height, 12) for k in cols) and
                all(0 <= k < W and g[r][k] == '.' for r in range(8 - height, 12) for k in range(c - 2, c + width + 2)
                    if not (r >= 12 - height and k in cols))):
            for k in cols:
                g[11][k] = '#'
                if height == 2:
                    g[10][k] = '='
            room.reserve(c - 3, c + width + 2, 8 - height, 11)
            c += width + 3
        else:
            c += 1


MOTIFS = [motif_ledges, motif_bridge, motif_stalactites, motif_alcove, motif_blocks]


def motifs(room, rng):
    """Each room its own pick of structural motifs: the motifs in a room's own order until
    four of them have found a place."""
    order = MOTIFS[:]
    rng.shuffle(order)
    placed = 0
    for motif in order:
        if placed < 4 and motif(room, rng):
            placed += 1
    outline(room, rng)


def scatter(room, rng):
    """Platforms, pillars and ornaments in the free space, each on its own rows."""
    g = room.g
    for attempt in range(40):
        row = rng.choice((3, 5, 7, 9))
        width = rng.randint(2, 5)
        c0 = rng.randint(2, 17 - width)
        cells = [(row + dr, c) for dr in (-2, -1, 0, 1, 2) for c in range(c0 - 1, c0 + width + 1)]
        if any(not (0 <= r < H and 0 <= c < W) or room.reserved[r][c] or g[r][c] != '.' for r, c in cells):
            continue
        for c in range(c0, c0 + width):
            g[row][c] = '-'
        g[row][c0], g[row][c0 + width - 1] = '{', '}'
        if rng.random() < 0.5:
            g[row - 1][c0 + rng.randrange(width)] = rng.choice('ab')
        room.reserve(c0 - 1, c0 + width, row - 2, row + 2)


def pad(room, wanted):
    """Texture tiles laid over the solid cells of the ring until the room has `wanted` records."""
    spots = [(c, 12) for c in range(W)] + [(0, r) for r in range(1, 12)] + [(19, r) for r in range(1, 12)] + \
            [(c, 0) for c in range(W)]
    g = room.g
    i = 0
    while room.records() < wanted:
        c, r = spots[i % len(spots)]
        i += 1
        if g[r][c] not in '.{-}()':
            room.after.append((13 if i % 3 else 14, None, 16 * c, 16 * r))
        if i > 2000:
            raise SystemExit(f"room {room.lx} {room.ly}: no room for {wanted} records")


def inner_cells(room):
    """The cells inside the ring of wall cells that hold a tile's centre."""
    cells = {(c, r) for r in range(H) for c in range(W) if room.g[r][c] != '.'}
    cells |= {((x + 8) // 16, (y + 8) // 16) for _, _, x, y in room.before + room.after}
    return {(c, r) for c, r in cells if 1 <= c <= W - 2 and 1 <= r <= H - 2}


def shared(a, b):
    return len(a & b) / len(a | b) if a | b else 1.0


def distinct_rooms():
    """Every room of the plan, each drawn from the first seed that makes it share at most
    MOST_SHARED of its inner cells with every room before it (the build allows 60 %)."""
    rooms, cells = [], []
    for lx in range(1, 9):
        for ly in range(1, 9):
            if not has_block(lx, ly):
                continue
            for variant in range(VARIANTS_TRIED):
                room = build(lx, ly, variant)
                mine = inner_cells(room)
                if all(shared(mine, other) <= MOST_SHARED for other in cells):
                    break
            else:
                raise SystemExit(f"room {lx} {ly}: no seed of {VARIANTS_TRIED} makes it differ enough")
            rooms.append(room)
            cells.append(mine)
    return rooms


def main():
    rooms = distinct_rooms()
    first = rooms[0]
    pad(first, FIRST_ROOM_RECORDS)
    rest = sum(r.records() for r in rooms[1:])
    short = TOTAL_RECORDS - FIRST_ROOM_RECORDS - rest
    if short < 0:
        raise SystemExit(f"{-short} records too many")
    others = rooms[1:]
    for k, room in enumerate(others):
        share = short // len(others) + (1 if k < short % len(others) else 0)
        pad(room, room.records() + share)

    print("# The 8 x 8 world of the game, one room after another in the order of the table.")
    print("# Written by generate_world.py; edit the plan there, or a room here by hand.")
    print(LEGEND)
    for room in rooms:
        material = room_material(room.lx, room.ly)
        print(f"room {room.lx} {room.ly} material {material}")
        for c, r, x, y in room.before:
            print(f"tile {c} {material if r is None else r} {x} {y}")
        print("grid")
        for row in room.g:
            print(''.join(row))
        for c, r, x, y in room.after:
            print(f"tile {c} {material if r is None else r} {x} {y}")
        print()


main()
