"""The language content: level lists, readings, meanings and traditional forms, from the sources."""
from dataclasses import dataclass

import cedict
import characters
import fonts
import meanings
import pinyin
import sources
import traditional


@dataclass
class Content:
    levels: list          # six lists of characters
    moves: list           # (character, from level, to level or None)
    readings: dict        # character -> [main reading, optional second]
    meaning_lines: list   # one per character, in character-number order
    forms: dict           # character -> its traditional form

    @property
    def chars(self):
        return [c for level in self.levels for c in level]

    @property
    def syllables(self):
        return sorted({s for c in self.chars for s in self.readings[c]})


def build_content():
    sources.require_npm_packages()
    word_lists = sources.hsk_word_lists()
    candidates = [c for level in characters.first_met(word_lists) for c in level]
    levels, moves = characters.build_levels(word_lists, sources.char_frequencies(),
                                            fonts.drawable_by_all(candidates))
    chars = [c for level in levels for c in level]
    entries = cedict.parse(sources.cedict_text())
    word_frequency = sources.word_frequencies()
    review = pinyin.read_review_table(sources.REVIEW_TABLE)
    readings, unknown = pinyin.choose_readings(chars, sources.hanyu_pinlu(), entries,
                                               word_frequency, review)
    if unknown:
        raise ValueError(f"no reading found for {''.join(unknown)}: add them to "
                         f"{sources.REVIEW_TABLE.name}")
    lines = meanings.meaning_lines(chars, cedict.single_characters(entries), readings)
    forms = traditional.traditional_forms(chars, entries, word_frequency)
    return Content(levels, moves, readings, lines, forms)


def text_blocks(content):
    """Blocks 2, 3 and 4."""
    chars = content.chars
    return (characters.level_block(content.levels),
            meanings.meanings_block(content.meaning_lines),
            pinyin.pinyin_block(chars, content.readings))
