"""The six level lists: the characters each HSK 2.0 level meets first, moved to the game's counts.

HSK 2.0 (2012) introduces 174, 173, 270, 447, 621 and 978 new characters per level (2663); the
game announces 178, 163, 276, 451, 640 and 924 (2632). The rule that gets there, level by level:

0. A character that one of the fonts for the regular, sans or running-script faces cannot
   draw is left out first (啰: the running-script font lacks it).
1. Walk the boundaries between neighbouring levels from the lowest up. At each boundary the
   number of characters that must cross it is fixed by the counts: the target total of all
   levels below the boundary minus what those levels now hold. So the fewest characters move.
2. Who moves is decided by how early and how often a learner meets the character's words
   (`meeting`): the corpus share of every HSK word that holds it, weighted by the word's level
   (a word of HSK 1 counts LEVEL_WEIGHT[0] times, one of HSK 6 once), plus the share of the
   common words outside the lists (no proper names) at OUTSIDE_WEIGHT. The character's own
   count is not used: it counts names and transliterations (斯 陈 苏 州 吉 杰 are frequent
   characters in rare words).
   Moving down, the most met characters of the level above go.
   Moving up, words go whole: the characters a word of the lower level brings in move
   together with every word of that level that holds one of them (a unit), so no word of a
   level is split from its level. The least met units go first (a unit is met as much as its
   most met character); a unit larger than what is still to move is passed over.
3. Interjections (a character whose only HSK word is itself, an exclamation or a sentence
   particle: 哦 嘿 嗨 啦 嘛 哇) never move down: they are frequent in films and teach nothing
   a lower level needs.
4. After the last level, the least met characters of HSK 6 beyond its count are left out.

Ties are broken by code point, so the result is deterministic. Within a level the characters
keep the order in which the word lists first show them; a character that moves in comes last.

What this moves with the current lists (the build prints the count):
- HSK 2 → 1: 要 就 为 也, the most met of HSK 2 (要, 就, 为什么, 也).
- HSK 2 → 3: the words 西瓜, 晴, 零, 羊肉 and 阴 move whole (瓜 晴 零 羊 肉 阴): the least
  met of HSK 2, in few words and little used in books and films. 咖啡, 介绍, 便宜 and 服务员
  stay: they are met far more, and 务 holds many words of every level.
- HSK 5 → 4 and HSK 6 → 5: the most met characters of the level above, no interjections
  (产 制 设 品; 监 策 协 犯 党 副 探 审 露 罪 ...).
- Left out: 啰 (not drawable) and the 30 least met of HSK 6, each only in rare words (雹 惮
  藐 嘈 熨 ...); common characters such as 川 沿 炉, met in words outside the lists (沿着,
  炉子), stay.
"""
import re

LEVEL_SIZES = (178, 163, 276, 451, 640, 924)
# How much a word counts by its level (HSK 1 to 6), and a common word outside the lists.
LEVEL_WEIGHT = (6.0, 5.0, 4.0, 3.0, 2.0, 1.0)
OUTSIDE_WEIGHT = 0.5
_INTERJECTION = re.compile(r"interjection|exclamation|particle|\bhey\b|\bwow\b|\bhi\b|\boh\b|\balas\b",
                           re.I)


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


def meeting(word_lists, word_share, segments, outside=()):
    """{character: how early and how often a learner meets its words}: the summed share of the
    HSK words holding it, each weighted by its level (LEVEL_WEIGHT), plus OUTSIDE_WEIGHT times
    the share of each common word outside the lists (`outside`: [(word, share)], no names).
    word_share(word) is the word's corpus share or None; a phrase the corpora lack (踢足球)
    counts with the piece that holds the character (踢, 足球), as segments(word) cuts it."""
    totals = {}
    level = {}
    for number, words in enumerate(word_lists):
        for word in words:
            level.setdefault(word, number)
    for word, number in level.items():
        for char in set(word):
            share = word_share(word)
            if share is None and word.endswith("儿") and len(word) > 2:
                share = word_share(word[:-1])       # 墨水儿 counts as 墨水
            if share is None:
                pieces = [p for p in segments(word) if char in p and p != word]
                share = word_share(pieces[0]) if pieces else None
            totals[char] = totals.get(char, 0.0) + (share or 0.0) * LEVEL_WEIGHT[number]
    for word, share in outside:
        if word in level:
            continue
        for char in set(word):
            totals[char] = totals.get(char, 0.0) + share * OUTSIDE_WEIGHT
    return totals


def interjections(word_lists, senses_of):
    """Characters whose only HSK word is themselves and at least half of whose dictionary
    entries open with an exclamation or a particle. senses_of(char): each entry's first sense."""
    holders = {}
    for words in word_lists:
        for word in words:
            for char in set(word):
                holders.setdefault(char, set()).add(word)
    found = set()
    for char, words in holders.items():
        heads = senses_of(char)
        exclaiming = sum(1 for s in heads if _INTERJECTION.search(s))
        if words == {char} and heads and exclaiming * 2 >= len(heads):
            found.add(char)
    return found


def units(level_chars, words):
    """The level's characters in groups that move up together: characters joined by a word of
    the level (`words`) that holds both. Each group in the order of its first character."""
    group = {c: {c} for c in level_chars}
    for word in words:
        held = [c for c in dict.fromkeys(word) if c in group]
        for other in held[1:]:
            if group[other] is not group[held[0]]:
                merged = group[held[0]] | group[other]
                for c in merged:
                    group[c] = merged
    found, seen = [], set()
    for char in level_chars:
        if char not in seen:
            members = [c for c in level_chars if c in group[char]]
            seen.update(members)
            found.append(members)
    return found


def fit_levels(levels, frequency, sizes=LEVEL_SIZES, never_down=frozenset(), level_words=None):
    """Returns (new levels, moves): each move is (character, from level, to level or None).
    frequency: how much a learner meets each character (higher: met more). level_words: the
    words of each level (units that move up whole); without them every character moves alone."""
    def most_met_first(char):
        return (-frequency.get(char, 0.0), ord(char))

    levels = [list(level) for level in levels]
    moves = []
    for lower in range(len(sizes) - 1):
        upper = lower + 1
        need = sum(sizes[:upper]) - sum(len(level) for level in levels[:upper])
        if need > 0:       # the level above gives its most met characters
            source, target = upper, lower
            candidates = [c for c in levels[upper] if c not in never_down]
            movers = sorted(candidates, key=most_met_first)[:need]
        elif need < 0:     # the level below gives its least met words, whole
            source, target = lower, upper
            words = level_words[lower] if level_words else []
            groups = sorted(units(levels[lower], words),
                            key=lambda g: (max(frequency.get(c, 0.0) for c in g), ord(g[0])))
            movers = []
            for group in groups:
                if len(movers) + len(group) <= -need:
                    movers += group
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
        dropped = sorted(levels[-1], key=most_met_first)[-surplus:]
        levels[-1] = [c for c in levels[-1] if c not in set(dropped)]
        moves += [(c, len(levels) - 1, None) for c in dropped]
    return levels, moves


def build_levels(word_lists, frequency, drawable, sizes=LEVEL_SIZES, never_down=frozenset()):
    """The level lists and the moves that made them (undrawable characters first)."""
    levels, moves = [], []
    for number, level in enumerate(first_met(word_lists)):
        levels.append([c for c in level if c in drawable])
        moves += [(c, number, None) for c in level if c not in drawable]
    levels, fitted = fit_levels(levels, frequency, sizes, never_down, word_lists)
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
