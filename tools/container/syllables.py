"""Pinyin spelling: tone digits to tone marks and back, as a learner reads them (zhōng, lǜ, de)."""
import unicodedata

_MARKS = {1: "\u0304", 2: "\u0301", 3: "\u030c", 4: "\u0300"}
_TONE_OF_MARK = {v: k for k, v in _MARKS.items()}
_VOWELS = "aeiouü"


def _mark_position(letters):
    """Index of the letter that carries the tone mark, by the standard rule."""
    for vowel in "ae":
        if vowel in letters:
            return letters.index(vowel)
    if "ou" in letters:
        return letters.index("o")
    for i in range(len(letters) - 1, -1, -1):
        if letters[i] in _VOWELS:
            return i
    # Syllabic nasals: ń, ňg, m̀
    for i, ch in enumerate(letters):
        if ch in "nm":
            return i
    raise ValueError(f"no vowel in {letters!r}")


def marked(letters, tone):
    """'lü', 4 -> 'lǜ'; tone 5 (or 0) -> letters unchanged (neutral tone)."""
    letters = letters.lower().replace("u:", "ü").replace("v", "ü")
    if tone not in _MARKS:
        return letters
    i = _mark_position(letters)
    accented = unicodedata.normalize("NFC", letters[i] + _MARKS[tone])
    return letters[:i] + accented + letters[i + 1:]


def from_numbered(syllable):
    """'zhong1' -> 'zhōng', 'lu:4' -> 'lǜ', 'de5' -> 'de'."""
    syllable = syllable.strip()
    tone = int(syllable[-1]) if syllable[-1:].isdigit() else 5
    letters = syllable[:-1] if syllable[-1:].isdigit() else syllable
    return marked(letters, tone)


def split_tone(syllable):
    """'lǜ' -> ('lü', 4); 'de' -> ('de', 5)."""
    tone = 5
    letters = []
    for ch in unicodedata.normalize("NFD", syllable):
        if ch in _TONE_OF_MARK:
            tone = _TONE_OF_MARK[ch]
        else:
            letters.append(ch)
    return unicodedata.normalize("NFC", "".join(letters)), tone


def letters_of(syllable):
    return split_tone(syllable)[0]


def tone_of(syllable):
    return split_tone(syllable)[1]


def numbered(syllable):
    """'lǜ' -> 'lv4', 'de' -> 'de5': the spelling of the recordings' file names and of espeak."""
    letters, tone = split_tone(syllable)
    return letters.replace("ü", "v") + str(tone)


_NASALS = {"n", "ng", "m", "hm", "hng"}


def is_syllable(text):
    """Whether the text spells one pinyin syllable (tone-marked or neutral): 'zhōng', 'ńg';
    not the erhua 'r', a letter of the alphabet or a number."""
    letters = letters_of(text)
    return (bool(letters) and all(ch in "abcdefghijklmnopqrstuwxyzü" for ch in letters)
            and (any(ch in _VOWELS for ch in letters) or letters in _NASALS))
