"""The six level lists: the characters each HSK 2.0 level meets first, moved to the game's counts.

HSK 2.0 (2012) introduces 174, 173, 270, 447, 621 and 978 new characters per level (2663); the
game announces 178, 163, 276, 451, 640 and 924 (2632). The rule that gets there, level by level:

0. A character that one of the fonts for the regular, sans or running-script faces cannot
   draw is left out first (啰: the running-script font lacks it).
1. Walk the boundaries between neighbouring levels from the lowest up. At each boundary the
   number of characters that must cross it is fixed by the counts: the target total of all
   levels below the boundary minus what those levels now hold. So the fewest characters move.
2. Who moves is decided by how much a learner meets the character's words (`meeting`: the
   corpus frequency of every HSK word that holds it, not of the character itself, which
   counts names and transliterations: 斯 陈 苏 州 吉 杰 are frequent characters in rare words).
   Moving down, the most met characters of the level above go; moving up, the least met of the
   level below, after the reviewed choices of UP_FIRST.
3. Interjections (a character whose only HSK word is itself, an exclamation or a sentence
   particle: 哦 嘿 嗨 啦 嘛 哇) never move down: they are frequent in films and teach nothing
   a lower level needs. KEPT characters never move up.
4. After the last level, the least met characters of HSK 6 beyond its count are left out.

Ties are broken by code point, so the result is deterministic. Within a level the characters
keep the order in which the word lists first show them; a character that moves in comes last.

What this moves with the current lists (the build prints the count):
- HSK 2 → 1: 要 为 就 以, the most met words of HSK 2 (要, 为什么, 就, 可以).
- HSK 2 → 3: 咖 啡 介 绍 宜 务 (UP_FIRST, reasons there), instead of the beginner's words
  颜色, 踢足球, 游泳, 打篮球, 晴, 铅笔, which the film and book corpora count low.
- HSK 5 → 4: 产 设 政 制; HSK 6 → 5: the 23 most met HSK 6 characters that are no
  interjections (策 协 监 障 亡 党 攻 啥 露 胞 搭 患 踪 探 端 融 爆 副 尸 予 督 央 抗).
- Left out: 啰 (not drawable) and the 30 least met of HSK 6 (稠 伦 炊 纬 沿 灶 …, each in one
  rare HSK 6 word). The name characters 斯 陈 苏 州 吉 杰 stay in HSK 6.
"""
import re

LEVEL_SIZES = (178, 163, 276, 451, 640, 924)

# The characters a level above may take first, each with the reason it teaches least where it is.
UP_FIRST = {
    "咖": "a transliteration syllable: a beginner reads 咖啡 as one word and meets 咖 nowhere else",
    "啡": "a transliteration syllable, only ever in 咖啡",
    "介": "only together with 绍: 介绍 is learnt as a whole, 介 alone means nothing to a beginner",
    "绍": "only in 介绍, no meaning of its own",
    "宜": "the neutral second syllable of 便宜; its own sense (suitable) comes with 适宜 later",
    "务": "bound in 服务员; its sense (affair, task) comes with 任务 and 服务 in HSK 3 and 4",
}
# First words of a beginner that corpora count low; never moved up.
KEPT = frozenset("颜踢泳篮晴铅")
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


def meeting(word_lists, word_share, segments):
    """{character: summed share of the HSK words holding it}. word_share(word) is the word's
    corpus share or None; a phrase the corpora lack (踢足球) counts with the piece that holds
    the character (踢, 足球), as segments(word) cuts it."""
    totals = {}
    for word in {w for words in word_lists for w in words}:
        for char in set(word):
            share = word_share(word)
            if share is None and word.endswith("儿") and len(word) > 2:
                share = word_share(word[:-1])       # 墨水儿 counts as 墨水
            if share is None:
                pieces = [p for p in segments(word) if char in p and p != word]
                share = word_share(pieces[0]) if pieces else None
            totals[char] = totals.get(char, 0.0) + (share or 0.0)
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


def fit_levels(levels, frequency, sizes=LEVEL_SIZES, up_first=(), kept=frozenset(),
               never_down=frozenset()):
    """Returns (new levels, moves): each move is (character, from level, to level or None).
    frequency: how much a learner meets each character (higher: met more)."""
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
        elif need < 0:     # the level below gives its least met characters
            source, target = lower, upper
            reviewed = [c for c in up_first if c in levels[lower]]
            rest = sorted((c for c in levels[lower] if c not in kept and c not in reviewed),
                          key=most_met_first, reverse=True)
            movers = (reviewed + rest)[:-need]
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


def build_levels(word_lists, frequency, drawable, sizes=LEVEL_SIZES, up_first=(),
                 kept=frozenset(), never_down=frozenset()):
    """The level lists and the moves that made them (undrawable characters first)."""
    levels, moves = [], []
    for number, level in enumerate(first_met(word_lists)):
        levels.append([c for c in level if c in drawable])
        moves += [(c, number, None) for c in level if c not in drawable]
    levels, fitted = fit_levels(levels, frequency, sizes, up_first, kept, never_down)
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
