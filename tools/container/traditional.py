"""The most used traditional form of each simplified character, from CC-CEDICT.

Every dictionary word whose simplified and traditional spellings line up character by character
votes for the traditional form of each of its characters, weighted by how often the word occurs
in the SUBTLEX-CH film subtitles (plus one). So 发 becomes 發 (发展, 发现) rather than 髮, and
干 follows whichever of 幹 and 乾 the common words use most.
"""


def traditional_forms(chars, entries, word_frequency):
    wanted = set(chars)
    votes = {}
    for entry in entries:
        if len(entry.simp) != len(entry.trad) or entry.is_proper_name:
            continue
        if not wanted.intersection(entry.simp):
            continue
        weight = 1 + word_frequency.get(entry.simp, 0)
        for simp, trad in zip(entry.simp, entry.trad):
            if simp in wanted:
                table = votes.setdefault(simp, {})
                table[trad] = table.get(trad, 0) + weight
    forms = {}
    for char in chars:
        table = votes.get(char, {char: 1})
        # Most votes; on a tie the character itself, then the lowest code point.
        forms[char] = max(table, key=lambda t: (table[t], t == char, -ord(t)))
    return forms
