"""The readings a learner meets: how each HSK word of levels 1 to 6 reads each of its characters.

A word's readings come from its CC-CEDICT entries (all of them: 便宜 piányi and biànyí both
exist, the lists do not say which is meant; a line of the review table with the word itself
settles such a case). Proper-name entries count only when the word has no other (中国, 汉语).
A word the dictionary lacks (踢足球) is cut into the longest words it does have.

A neutral-tone syllable belongs to a toned reading of the same letters where the character has
one (东西 dōngxi is read with xī, 钥匙 yàoshi keeps its neutral shi); the erhua "r" is no
syllable of its own and is left out.
"""
import pinyin
import syllables

ERHUA = "r"


def _entry_readings(entries):
    common = [e for e in entries if not e.is_proper_name]
    found = []
    for entry in common or entries:
        sylls = pinyin.entry_syllables(entry)
        if len(sylls) == len(entry.simp) and sylls not in found:
            found.append(sylls)
    return found


def segments(word, by_word):
    """Longest-match cut of a word the dictionary lacks into words it has."""
    parts, start = [], 0
    while start < len(word):
        for end in range(len(word), start, -1):
            if word[start:end] in by_word or end == start + 1:
                parts.append(word[start:end])
                start = end
                break
    return parts


def word_readings(word, by_word, review):
    """[(character, reading)] pairs of every reading the word gives its characters."""
    if word in review:
        return [(c, r) for c, r in zip(word, review[word]) if r != ERHUA]
    pairs = []
    for part in ([word] if word in by_word else segments(word, by_word)):
        if part in review:
            found = [review[part]]
        else:
            found = _entry_readings(by_word.get(part, []))
        if len(part) == 1 and part != word:
            continue                # a one-character piece says nothing the counts do not
        for sylls in found:
            pairs += [(c, r) for c, r in zip(part, sylls) if r != ERHUA and (c, r) not in pairs]
    return pairs


def fold_neutral(reading, candidates):
    """A neutral reading already among `candidates` stays; otherwise the first toned reading of
    the same letters among them, or the reading itself."""
    if syllables.tone_of(reading) != 5 or reading in candidates:
        return reading
    letters = syllables.letters_of(reading)
    for candidate in candidates:
        if syllables.tone_of(candidate) != 5 and syllables.letters_of(candidate) == letters:
            return candidate
    return reading


def readings_in_words(word_lists, entries, word_frequency, review):
    """{character: [(reading, word, frequency)]}: for each character the words of the lowest
    level first (空调 kōngtiáo of HSK 3 before 调查 diàochá of HSK 4: the reading a learner meets
    first), within a level the most frequent word first."""
    by_word = {}
    for entry in entries:
        by_word.setdefault(entry.simp, []).append(entry)
    uses = {}
    level = {}
    for number, words in enumerate(word_lists):
        for word in words:
            if word in level:
                continue
            level[word] = number
            if len(word) == 1:      # a word by itself: its own reading, chosen by the counts
                continue
            for char, reading in word_readings(word, by_word, review):
                uses.setdefault(char, []).append((reading, word, word_frequency.get(word, 0)))
    for char in uses:
        uses[char].sort(key=lambda use: (level[use[1]], -use[2], use[1]))
    return uses


def ordered_readings(own, uses, dictionary):
    """The character's readings: its own (when it is a word by itself, or settled by review) first,
    then each reading of its HSK words in the order of `uses`. A neutral syllable joins the
    toned reading of its letters."""
    result = list(own)
    toned = [r for r, _, _ in uses if syllables.tone_of(r) != 5]
    toned += sorted(r for r in dictionary if syllables.tone_of(r) != 5)
    for reading, _, _ in uses:
        reading = fold_neutral(reading, result + toned)
        if reading not in result:
            result.append(reading)
    return result


def missing_word_readings(readings, uses):
    """[(character, reading, word)] of the word readings a character's line lacks."""
    missing = []
    for char, line in readings.items():
        for reading, word, _ in uses.get(char, []):
            if fold_neutral(reading, line) not in line:
                missing.append((char, reading, word))
    return missing
