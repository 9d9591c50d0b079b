"""Ranking a character's senses by the HSK words that carry them.

A sense is carried by an HSK word when the word's dictionary senses share a content word with
it (汉 "Chinese (language)" and 汉语 "Chinese language"). Each carrying word adds its weight,
more for a frequent word, more for a low level; a character that is an HSK word by itself adds
the dictionary order of its own senses. Senses no word carries keep their dictionary order
behind the carried ones, the main reading's first. Senses of an entry written with another
traditional form than the character's come after all others (志 will, not 誌 a record).
"""
import math
import re

_STOP = set("""a an the of to in on at by for from with as or and be is are was it its one
sb sth etc used particle classifier also very oneself person thing things something somebody
up out off into not no all any this that these those such
""".split())
_LEVEL_WEIGHT = (3.0, 2.6, 2.2, 1.8, 1.4, 1.0)
_OWN_WEIGHT = 6.0


def tokens(text):
    found = set()
    for word in re.findall(r"[a-z]+", text.lower()):
        if word in _STOP or len(word) < 2:
            continue
        for suffix in ("ing", "ed", "es", "s"):
            if word.endswith(suffix) and len(word) - len(suffix) >= 3:
                word = word[: -len(suffix)]
                break
        found.add(word)
    return found


class WordContext:
    """The HSK words with their levels, frequencies and dictionary senses."""

    def __init__(self, word_lists, entries, word_frequency, usable):
        self.by_word = {}
        for entry in entries:
            self.by_word.setdefault(entry.simp, []).append(entry)
        self.level = {}
        for number, words in enumerate(word_lists):
            for word in words:
                self.level.setdefault(word, number)
        self.frequency = word_frequency
        self._usable = usable
        self._tokens = {}
        self._containing = {}
        for word in self.level:
            for char in set(word):
                self._containing.setdefault(char, []).append(word)

    def words_with(self, char):
        """The HSK words holding the character, the most frequent first."""
        return sorted(self._containing.get(char, []),
                      key=lambda w: (-self.frequency.get(w, 0), self.level[w], w))

    def weight(self, word):
        return _LEVEL_WEIGHT[self.level[word]] * math.log10(10 + self.frequency.get(word, 0))

    def word_tokens(self, word):
        if word not in self._tokens:
            found = set()
            for entry in self.by_word.get(word, []):
                for sense in entry.senses:
                    if self._usable(sense):
                        found |= tokens(sense)
            self._tokens[word] = found
        return self._tokens[word]


def rank(char, senses, words, context):
    """The sense texts, best first.
    senses: [(text, reading rank, of another traditional form, position in its entry)]."""
    alone = char in context.level
    scored = []
    for order, (text, reading_rank, other, position) in enumerate(senses):
        mine = tokens(text)
        score = 0.0
        for word in words:
            if word == char or not mine:
                continue
            shared = mine & context.word_tokens(word)
            if shared:
                score += context.weight(word) * len(shared) / len(mine)
        if alone and reading_rank == 0 and not other:
            score += _OWN_WEIGHT * context.weight(char) / (1 + position)
        scored.append((other, -score, reading_rank, order, text))
    scored.sort()
    return [text for *_, text in scored]
