"""The six level lists: the characters each HSK 2.0 level meets first, moved to the game's counts.

HSK 2.0 (2012) introduces 174, 173, 270, 447, 621 and 978 new characters per level (2663); the
game announces 178, 163, 276, 451, 640 and 924 (2632). The rule that gets there, level by level:

0. A character that one of the fonts for the regular, sans or running-script faces cannot
   draw is left out first (啰: the running-script font lacks it).
1. Walk the boundaries between neighbouring levels from the lowest up. At each boundary the
   number of characters that must cross it is fixed by the counts: the target total of all
   levels below the boundary minus what those levels now hold. So the fewest characters move.
2. When characters must move down, the most frequent characters of the level above go (they are
   the easiest of their level); when they must move up, the least frequent of the level below go.
3. After the last level, the least frequent characters of HSK 6 beyond its count are left out.

Frequency is the sum of each character's share in two corpora (Jun Da's book corpus and the
SUBTLEX-CH film subtitles); ties are broken by code point, so the result is deterministic.
Within a level the characters keep the order in which the word lists first show them; a
character that moves in comes last in its new level.
"""

LEVEL_SIZES = (178, 163, 276, 451, 640, 924)


def first_met(word_lists):
    """Per level, the characters not met in any lower level, in order of first occurrence."""
    seen = set()
    levels = []
    for words in word_lists:
        level = []
        for word in words:
            for char in word:
                if char not in seen:
                    seen.add(char)
                    level.append(char)
        levels.append(level)
    return levels


def fit_levels(levels, frequency, sizes=LEVEL_SIZES):
    """Returns (new levels, moves): each move is (character, from level, to level or None)."""
    def by_frequency(char):
        return (-frequency.get(char, 0.0), ord(char))

    levels = [list(level) for level in levels]
    moves = []
    for lower in range(len(sizes) - 1):
        upper = lower + 1
        need = sum(sizes[:upper]) - sum(len(level) for level in levels[:upper])
        if need > 0:       # the level above gives its most frequent characters
            source, target = upper, lower
            movers = sorted(levels[upper], key=by_frequency)[:need]
        elif need < 0:     # the level below gives its least frequent characters
            source, target = lower, upper
            movers = sorted(levels[lower], key=by_frequency)[need:]
        else:
            continue
        if len(movers) < abs(need):
            raise ValueError(f"HSK {source + 1} has too few characters to give {abs(need)}")
        chosen = set(movers)
        levels[source] = [c for c in levels[source] if c not in chosen]
        levels[target] += movers
        moves += [(c, source, target) for c in movers]
    surplus = len(levels[-1]) - sizes[-1]
    if surplus < 0:
        raise ValueError(f"HSK {len(sizes)} is {-surplus} characters short")
    if surplus:
        dropped = sorted(levels[-1], key=by_frequency)[-surplus:]
        levels[-1] = [c for c in levels[-1] if c not in set(dropped)]
        moves += [(c, len(levels) - 1, None) for c in dropped]
    return levels, moves


def build_levels(word_lists, frequency, drawable, sizes=LEVEL_SIZES):
    """The level lists and the moves that made them (undrawable characters first)."""
    levels, moves = [], []
    for number, level in enumerate(first_met(word_lists)):
        levels.append([c for c in level if c in drawable])
        moves += [(c, number, None) for c in level if c not in drawable]
    levels, fitted = fit_levels(levels, frequency, sizes)
    check_levels(levels, sizes)
    return levels, moves + fitted


def check_levels(levels, sizes=LEVEL_SIZES):
    counts = tuple(len(level) for level in levels)
    if counts != tuple(sizes):
        raise ValueError(f"level sizes {counts}, expected {tuple(sizes)}")
    chars = [c for level in levels for c in level]
    if len(set(chars)) != len(chars):
        raise ValueError("a character occurs twice in the level lists")
    for char in chars:
        if len(char) != 1 or ord(char) > 0xFFFF:
            raise ValueError(f"{char!r} is not one UTF-16 unit")


def level_block(levels):
    """Block 2: UTF-16 LE with byte-order mark, one line per level, every line ending CR LF."""
    text = "".join("".join(level) + "\r\n" for level in levels)
    return b"\xff\xfe" + text.encode("utf-16-le")
