"""Block 3: one short learner's gloss per character, from CC-CEDICT and the HSK words.

Per character (sense_rank.py scores the senses):
1. The senses of its own one-character entries, kept only when they say something a learner
   can use (BANNED: vulgar and slang senses, classical, literary, dialect and old uses,
   onomatopoeia, variants, surnames, phonetic and pronunciation notes, measure-word lists,
   cross references). Entries of readings the HSK words do not use are left out. Proper-name
   entries keep what they say about countries, languages and peoples (中 China, 法 France).
2. Senses the character carries in its HSK words of levels 1 to 6 come first: a sense scores
   for every HSK word whose dictionary senses share a content word with it, more for frequent
   words; a character that is a word by itself adds its dictionary order.
3. At most MAX_SENSES senses, joined by "; ", and no more than PANEL_LIMIT characters.
4. A bound character (no usable sense of its own, 垃 圾 葡 萄) is glossed through its most
   frequent HSK word: "garbage (in 垃圾 lājī)".
5. The reviewed table meaning_overrides.tsv has the last word, each line with its reason.
"""
import re

import sense_rank
import syllables

MAX_SENSES = 3
# The panel starts its font at the window's client height div 33 and takes one pixel off per
# 38 characters, then shrinks a text wider than 20/11 of its width (a little under two lines).
# At 80 characters a gloss loses two pixels at most and still fits one line of the panel in an
# 800 x 600 window, so its font is never shrunk below that.
PANEL_LIMIT = 80
LONGEST_SENSE = 40

BANNED = re.compile(
    r"vulgar|slang|euphemis|prostitut|\bfuck|penis|vagina|\bcunt|genital|semen|"
    r"classical|literary|archaic|\(old\)|\bold\b.*\bvariant|\bvariant\b|\bdialect|"
    r"\bonom\b|onomatopoeia|used in\b|used for transliteration|transliteration|phonetic|"
    r"Taiwan pr|\bpr\.|\bsurname\b|\bCL:|^\(?see\b|see also\b|\babbr\b|abbreviation|"
    r"Japanese|Cantonese|Taiwanese|\(Tw\)|\(Internet|\(coll\.\)|also written|erhua|"
    r"\bradical\b|Kangxi|\bhistorical\b|\(ancient|in ancient times|ancient Chinese|^opposite\b|"
    r"\bname of\b|used in given names|meaningless|precise meaning unknown|\(ethnic group\)$|"
    r"earthly branch|heavenly stem|\bbaron\b|nobility|^\(used\b|"
    # not a learner's first sense: curses, sex, cruelty, regional units, history and stars
    r"damned|goddam|pornograph|\bgay\b|boil sb alive|\(Taiwan\)|\bdynasty\b|Kingdoms\b|"
    r"Warring States|constellation|lunar mansion|lower form of",
    re.I)
# A head cut from a long sense that only labels (a bare "honorific") or stops before its
# complement ("unit of volume equal", "holding two or more") says nothing by itself.
_BARE_LABELS = {"honorific", "classifier", "suffix", "prefix", "particle"}
_DANGLING = re.compile(r" (equal|and|or|the|a|an|than|similar|two or more)$",
                       re.I)
# A head that is only a parenthesis is a note ("(HK)", "(when)"), unless it names the
# character's grammatical role ("(question particle)").
_ROLE = re.compile(r"particle|marker|prefix|suffix|classifier|measure word", re.I)
# "abbr. for 日本[Ri4 ben3], Japan": the name after the reference is a sense of its own.
_ABBREVIATED = re.compile(r"^abbr\. for [^,]+, ([A-Za-z][A-Za-z ]+)$")
_SOUND = re.compile(r"\(onom\.?\)|onomatopoeia", re.I)
_LOANWORD_NOTE = re.compile(r"\s*\((loanword[^)]*|bound form)\)")
_REFERENCE = re.compile(r"(?:[^\s\[|,;()]+\|)?([^\s\[|,;()]+)\[([A-Za-z:1-5 ]+)\]")
# What a proper-name entry may give a common character: countries, languages, peoples, regions.
_PLACE = re.compile(r"China|Chinese|Han\b|France|French|German|Britain|British|England|English|"
                    r"Kingdom|USA|America|Asia|Europe|Japan|Korea|Russia|India|Africa|Australia|"
                    r"Canada|Italy|Spain|Mongol|Tibet|Buddha", re.I)


def readable(sense):
    """Dictionary cross references written for a learner: 鑰匙|钥匙[yao4 shi5] -> 钥匙 yàoshi."""
    def rewrite(match):
        words, numbered = match.groups()
        try:
            spelled = "".join(syllables.from_numbered(p) for p in numbered.lower().split())
        except ValueError:
            return words
        return f"{words} {spelled}"
    return _LOANWORD_NOTE.sub("", _REFERENCE.sub(rewrite, sense)).strip()


def usable(sense):
    return bool(sense) and not BANNED.search(sense)


def own_senses(char, entries, readings, form):
    """[(sense, reading rank, other form, position)] of the character's own entries worth
    showing; `other form` is set for an entry of another traditional character (钟 鍾, the
    goblet, beside 鐘, the clock)."""
    found = []
    forms = {entry.trad for entry in entries}
    for entry in entries:
        try:
            reading = syllables.from_numbered(entry.pinyin.lower())
        except ValueError:
            continue
        if reading not in readings or any(_SOUND.search(sense) for sense in entry.senses):
            continue       # a sound word's other senses describe the sound (冬 鼕 rat-a-tat)
        for position, sense in enumerate(entry.senses):
            if entry.is_proper_name and not _PLACE.search(sense):
                continue
            text = shorten(readable(_ABBREVIATED.sub(r"\1", sense)))
            known = [_plain(f[0]) for f in found]
            if text and usable(text) and (usable(sense) or _ABBREVIATED.match(sense)) \
                    and _plain(text) not in known:
                other = form in forms and entry.trad != form
                found.append((text, readings.index(reading), other, position))
    return found


def _whole_head(head, rest, mark):
    """Whether a head cut at `mark` stands as a sense of its own."""
    if head.lower() in _BARE_LABELS or _DANGLING.search(head.rstrip(")").strip()):
        return False
    if re.fullmatch(r"\([^()]*\)", head) and not _ROLE.search(head):
        return False
    # "sliding, hinged or detachable flat part": the comma runs a list, not a new sense
    if mark == "," and re.match(r"^\s*\w+(?: \w+)? (?:or|and) ", rest):
        return False
    return True


def shorten(sense):
    """A long explanation keeps its head ("structural particle: used after a verb ..." ->
    "structural particle"); one without a head that stands by itself is dropped."""
    if len(sense) <= LONGEST_SENSE:
        return sense if _whole_head(sense, "", "") else ""
    for mark in (":", ",", " (", ";", " indicating ", " expressing ", " implying ", " for ",
                 " used ", " that ", " to "):
        head, _, rest = sense.partition(mark)
        head = head.strip()
        if head.count("(") > head.count(")"):
            head += ")"
        if (2 <= len(head) <= LONGEST_SENSE and head.count("(") == head.count(")")
                and head.count('"') % 2 == 0 and not head.rstrip(")").endswith(" used")
                and _whole_head(head, rest, mark)):
            return head
    return ""


def _plain(sense):
    """The sense without its parenthesised notes: 'chain (unit of length)' -> 'chain'."""
    return re.sub(r"\s*\([^)]*\)", "", sense).strip().lower()


def join_within_limit(senses, limit=PANEL_LIMIT, most=MAX_SENSES):
    line = ""
    for sense in senses[:most]:
        longer = f"{line}; {sense}" if line else sense
        if len(longer) > limit:
            break
        line = longer
    return line or senses[0][:limit]


def _shortest_inner_words(char, words, by_word):
    """The dictionary words of two or more characters holding the character inside the HSK
    words, the shortest first: 垃圾桶 gives 垃圾."""
    found = []
    for word in words:
        for size in range(2, len(word) + 1):
            for start in range(len(word) - size + 1):
                inner = word[start:start + size]
                if char in inner and inner in by_word and inner not in found:
                    found.append(inner)
    return sorted(found, key=len)


def bound_gloss(char, words, by_word):
    """'garbage (in 垃圾 lājī)' from the most frequent HSK word that has a usable sense."""
    for word in _shortest_inner_words(char, words, by_word):
        for entry in by_word.get(word, []):
            senses = [shorten(readable(s)) for s in entry.senses if usable(s)]
            senses = [s for s in senses if s]
            try:
                spelled = "".join(syllables.from_numbered(p) for p in entry.pinyin.split())
            except ValueError:
                continue
            if senses:
                return f"{senses[0]} (in {word} {spelled})"
    return ""


def meaning_line(char, own_entries, readings, form, context):
    """context: sense_rank.WordContext of the HSK words."""
    words = context.words_with(char)
    senses = own_senses(char, own_entries, readings, form)
    proper_senses = {shorten(readable(_ABBREVIATED.sub(r"\1", s)))
                     for e in own_entries if e.is_proper_name for s in e.senses}
    if not senses:
        return bound_gloss(char, words, context.by_word)
    ranked = sense_rank.rank(char, senses, words, context)
    places = sorted((text for text in ranked if _PLACE.search(text) and text in proper_senses),
                    key=len)       # the plainest name: USA before the Americas
    if places and places[0] not in ranked[:MAX_SENSES]:
        ranked.insert(1, places[0])     # countries and languages keep a place in the line
    return join_within_limit(ranked)


def read_overrides(path):
    table = {}
    for number, line in enumerate(path.read_text(encoding="utf-8").split("\n"), 1):
        if not line.strip() or line.startswith("#"):
            continue
        fields = line.split("\t")
        if len(fields) != 3 or len(fields[0]) != 1 or not fields[1].strip() or not fields[2].strip():
            raise ValueError(f"{path.name}:{number}: expected character, gloss, reason")
        if len(fields[1]) > PANEL_LIMIT or not usable(fields[1]):
            raise ValueError(f"{path.name}:{number}: the gloss is too long or holds a banned sense")
        table[fields[0]] = fields[1]
    return table


def meaning_lines(chars, single_entries, readings, forms, context, overrides):
    lines = []
    for char in chars:
        line = overrides.get(char) or meaning_line(char, single_entries.get(char, []),
                                                   readings[char], forms[char], context)
        if not line:
            raise ValueError(f"no meaning for {char}: add it to meaning_overrides.tsv")
        lines.append(line.replace("\r", " ").replace("\n", " "))
    return lines


def meanings_block(lines):
    """Block 3: UTF-8 with byte-order mark, LF."""
    return b"\xef\xbb\xbf" + "".join(line + "\n" for line in lines).encode("utf-8")
