"""CC-CEDICT entries: traditional form, simplified form, numbered pinyin, English senses."""
from dataclasses import dataclass
import re

_LINE = re.compile(r"^(\S+) (\S+) \[([^\]]*)\] /(.*)/\s*$")


@dataclass(frozen=True)
class Entry:
    trad: str
    simp: str
    pinyin: str          # numbered, as the dictionary writes it: "zhong1 guo2", "lu:4"
    senses: tuple

    @property
    def is_proper_name(self):
        # Dictionary convention: proper nouns are capitalised in the pinyin.
        return self.pinyin[:1].isupper()


def parse(text):
    entries = []
    for line in text.split("\n"):
        if not line or line.startswith("#"):
            continue
        match = _LINE.match(line)
        if match:
            trad, simp, pinyin, senses = match.groups()
            entries.append(Entry(trad, simp, pinyin, tuple(s for s in senses.split("/") if s)))
    return entries


def single_characters(entries):
    """{simplified character: [its one-character entries, in dictionary order]}."""
    table = {}
    for entry in entries:
        if len(entry.simp) == 1:
            table.setdefault(entry.simp, []).append(entry)
    return table
