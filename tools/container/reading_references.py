"""Two independent references for how the HSK words read their characters, to check the
readings block against: the npm packages pinyin-pro and pinyin (its phrase tables after
phrase-pinyin-data), both read by reading_references.js under node.

Every HSK word of levels 1 to 6 is looked up in both; a reading that a reference gives a
character in one of its HSK words and the character's line lacks is a difference. The ones
that stay, each with its reason, are listed in reading_differences.tsv; check_container.py
and the tests fail on any other.
"""
import json
import shutil
import subprocess

import sources
import syllables
import word_readings

SCRIPT = sources.TOOL_DIR / "reading_references.js"
NAMES = ("pinyin_pro", "pinyin")


class ReferenceError(Exception):
    pass


def look_up(words):
    """{word: {reference: [one reading per character]}}."""
    node = shutil.which("node") or shutil.which("nodejs")
    if not node:
        raise ReferenceError("node is missing: install Debian's nodejs (scripts/setup.sh does it)")
    for package in ("pinyin-pro", "pinyin"):
        if not (sources.NODE_MODULES / package).is_dir():
            raise ReferenceError(f"npm package {package} is missing: run `npm ci` in {sources.TOOL_DIR}")
    result = subprocess.run([node, str(SCRIPT)], input="\n".join(words).encode("utf-8"),
                            capture_output=True, cwd=sources.TOOL_DIR)
    if result.returncode != 0:
        raise ReferenceError(f"{SCRIPT.name} failed: {result.stderr.decode(errors='replace').strip()}")
    found = {}
    for line in result.stdout.decode("utf-8").splitlines():
        record = json.loads(line)
        found[record["word"]] = {name: record[name] for name in NAMES}
    return found


def reference_uses(word_lists, looked_up):
    """{character: {reading: {reference: [HSK words]}}}; a reading that is no syllable (a
    reference's erhua "r", a letter) is left out."""
    uses = {}
    for words in word_lists:
        for word in words:
            for name, sylls in looked_up.get(word, {}).items():
                if len(sylls) != len(word):
                    continue
                for char, reading in zip(word, sylls):
                    if not syllables.is_syllable(reading):
                        continue
                    places = uses.setdefault(char, {}).setdefault(reading, {})
                    if word not in places.setdefault(name, []):
                        places[name].append(word)
    return uses


def differences(readings, uses):
    """[(character, reading, {reference: [words]})] of the readings the references give a
    character in its HSK words that its line lacks (a neutral syllable counts for the toned
    reading of its letters on the line)."""
    found = []
    for char, line in readings.items():
        for reading, places in sorted(uses.get(char, {}).items()):
            if word_readings.fold_neutral(reading, line) not in line:
                found.append((char, reading, places))
    return found


def read_differences(path):
    """{(character, reading): why} from the reviewed list of differences that stay."""
    table = {}
    for number, line in enumerate(path.read_text(encoding="utf-8").split("\n"), 1):
        if not line.strip() or line.startswith("#"):
            continue
        fields = line.split("\t")
        if len(fields) != 3 or len(fields[0]) != 1 or not fields[1] or not fields[2].strip():
            raise ValueError(f"{path.name}:{number}: expected character, reading, why")
        table[(fields[0], fields[1])] = fields[2]
    return table


def unexplained(readings, word_lists, listed):
    """(differences not listed, listed differences that no longer occur, words looked up, all
    differences) for the readings {character: [readings]}."""
    words = sorted({w for words in word_lists for w in words})
    found = differences(readings, reference_uses(word_lists, look_up(words)))
    keys = {(char, reading) for char, reading, _ in found}
    return ([d for d in found if (d[0], d[1]) not in listed], sorted(set(listed) - keys),
            len(words), found)
