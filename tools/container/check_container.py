#!/usr/bin/python3
"""Checks a built data container against its fixed layout and the game's expectations.

Usage: /usr/bin/python3 tools/container/check_container.py [build/data0.qvl]
Prints one line per check and exits non-zero when any fails.
"""
import io
from pathlib import Path
import sys
import zlib

sys.path.insert(0, str(Path(__file__).resolve().parent))

import assembly  # noqa: E402
import mp3_frames  # noqa: E402
import voice_audio  # noqa: E402

LEVEL_SIZES = (178, 163, 276, 451, 640, 924)
CHARACTERS = sum(LEVEL_SIZES)
FAMILIES = ("KaiTi", "JDMEIHEIJ", "MSXINGKAIJ", "JDJZHUANF")
PICTURE_SIZES = (5315, 5395, 5402, 5120, 6289, 6452, 6413, 6013, 7496, 746, 28872,
                 14122, 7241, 14492, 8414, 14025, 6560)
UTF8_BOM = b"\xef\xbb\xbf"
# Silence before a syllable as a decoder plays it: the builder keeps 20 ms, the encoder and
# decoder add about 50 ms of their own. The syllable's start is measured as the builder cuts it:
# against a fixed level above the rumble (voice_audio.speech_bounds), the same for every clip.
MOST_LEADING_SILENCE = 0.1


class Checker:
    def __init__(self):
        self.failed = 0
        self.passed = 0

    def check(self, ok, text):
        print(f"{'ok  ' if ok else 'FAIL'} {text}")
        if ok:
            self.passed += 1
        else:
            self.failed += 1
        return ok


def text_lines(block):
    if not block.startswith(UTF8_BOM):
        raise ValueError("no UTF-8 byte-order mark")
    lines = block[3:].decode("utf-8").split("\n")
    while lines and lines[-1] == "":
        lines.pop()
    return lines


def check_pictures(c, block):
    from PIL import Image
    offset = 0
    for number, size in enumerate(PICTURE_SIZES, 1):
        data = block[offset:offset + size]
        offset += size
        try:
            end = data.index(b"IEND") + 8
            image = Image.open(io.BytesIO(data))
            image.load()
            ok = data.startswith(b"\x89PNG") and not any(data[end:])
            c.check(ok, f"picture {number}: {image.size[0]}x{image.size[1]} {image.mode}, "
                        f"{end} of {size} bytes, zero padding")
        except Exception as err:   # a picture that does not decode is a finding, not a crash
            c.check(False, f"picture {number}: {err}")


def check_levels(c, block):
    ok_mark = block.startswith(b"\xff\xfe")
    lines = block[2:].decode("utf-16-le").split("\r\n")
    c.check(ok_mark and lines[-1] == "" and len(lines) == 7,
            "level block: UTF-16 LE with mark, six lines ending CR LF")
    counts = tuple(len(line) for line in lines[:6])
    c.check(counts == LEVEL_SIZES, f"level sizes {' '.join(map(str, counts))}")
    chars = "".join(lines[:6])
    c.check(len(set(chars)) == len(chars) == CHARACTERS, f"{len(set(chars))} distinct characters")
    return chars


def check_texts(c, meanings_block, pinyin_block):
    meanings = text_lines(meanings_block)
    c.check(len(meanings) == CHARACTERS and all(line.strip() for line in meanings),
            f"{len(meanings)} meaning lines, none empty")
    readings = text_lines(pinyin_block)
    well_formed = all(line and line == " ".join(line.split()) for line in readings)
    c.check(len(readings) == CHARACTERS and well_formed,
            f"{len(readings)} pinyin lines, syllables separated by single blanks")
    return meanings, readings


def check_glosses(c, chars, meanings):
    import meanings as rules
    long = [f"{ch} ({len(line)})" for ch, line in zip(chars, meanings)
            if len(line) > rules.PANEL_LIMIT]
    c.check(not long, f"no meaning line over the panel's {rules.PANEL_LIMIT} characters"
                      + (f": {' '.join(long[:10])}" if long else ""))
    many = [ch for ch, line in zip(chars, meanings) if len(line.split("; ")) > rules.MAX_SENSES]
    c.check(not many, f"no line with more than {rules.MAX_SENSES} senses"
                      + (f": {''.join(many[:20])}" if many else ""))
    banned = [f"{ch} \"{rules.BANNED.search(line).group(0)}\"" for ch, line in zip(chars, meanings)
              if rules.BANNED.search(line)]
    c.check(not banned, "no banned sense (vulgar, slang, classical, variant, pronunciation notes ...)"
                        + (f": {', '.join(banned[:10])}" if banned else ""))


def check_word_readings(c, chars, readings):
    import content
    import reading_references
    import sources
    import word_readings
    inputs = content.Inputs()
    uses = inputs.word_uses()
    lines = {ch: line.split() for ch, line in zip(chars, readings)}
    missing = word_readings.missing_word_readings(lines, uses)
    c.check(not missing, "every reading of the HSK words of levels 1 to 6 is on its characters' lines"
                         + (f": lacking {' '.join(f'{ch} {r} ({w})' for ch, r, w in missing[:10])}"
                            if missing else ""))
    listed = reading_references.read_differences(sources.READING_DIFFERENCES)
    try:
        unlisted, stale, words, found = reading_references.unexplained(lines, inputs.word_lists,
                                                                       listed)
    except reading_references.ReferenceError as err:
        c.check(False, f"readings against the references: {err}")
        return
    c.check(not unlisted and not stale,
            f"the readings of {words} HSK words checked against pinyin-pro and pinyin: "
            f"{len(found)} differences, each explained in {sources.READING_DIFFERENCES.name}"
            + (f"; unexplained: {' '.join(f'{ch} {r}' for ch, r, _ in unlisted[:10])}"
               if unlisted else "")
            + (f"; listed but gone: {' '.join(f'{ch} {r}' for ch, r in stale[:10])}"
               if stale else ""))


def check_voice(c, index_block, clips_block, readings):
    lines = text_lines(index_block)
    entries = []
    for line in lines:
        key, _, offset = line.partition(",")
        entries.append((key, int(offset) if offset.isdigit() else -1))
    offsets = [offset for _, offset in entries]
    c.check(offsets == sorted(offsets) and offsets[0] == 0 and min(offsets) >= 0,
            f"voice index: {len(entries)} lines, offsets rising from 0")
    keys = {key for key, _ in entries[:-2]}
    syllables = {s for line in readings for s in line.split()}
    lacking = sorted(syllables - keys)
    c.check(not lacking, f"every one of {len(syllables)} syllables has a clip"
                         + (f" (lacking: {' '.join(lacking)})" if lacking else ""))
    (end_key, clips_end), (close_key, close) = entries[-2], entries[-1]
    c.check(close == assembly.VOICE_CLIPS_SIZE and close_key not in syllables,
            f"closing line {close_key},{close}")
    c.check(end_key not in syllables and not any(clips_block[clips_end:]),
            f"last clip ends at {clips_end} ({end_key}), zero padding after it")
    durations = []
    for (key, start), (_, end) in zip(entries[:-2], entries[1:-1]):
        try:
            durations.append((mp3_frames.duration(clips_block[start:end]), key))
        except ValueError as err:
            c.check(False, f"clip {key}: {err}")
    check_leading_silence(c, [(key, clips_block[start:end])
                              for (key, start), (_, end) in zip(entries[:-2], entries[1:-1])])
    shortest, longest = min(durations), max(durations)
    c.check(all(0.15 <= d <= 1.2 for d, _ in durations),
            f"clip lengths {shortest[0]:.2f} s ({shortest[1]}) to {longest[0]:.2f} s ({longest[1]}), "
            f"average {sum(d for d, _ in durations) / len(durations):.2f} s")


def leading_silences(clips):
    """{key: seconds before the syllable starts}. All clips are decoded by sox in one run (they
    are constant-bit-rate frame runs, so each one's samples follow the last one's) and measured
    against the builder's fixed level (voice_audio.speech_bounds)."""
    samples = voice_audio.decode_mp3(b"".join(data for _, data in clips))
    leads, offset = {}, 0
    for key, data in clips:
        count = round(mp3_frames.duration(data) * voice_audio.RATE)
        first, end = voice_audio.speech_bounds(samples[offset:offset + count])
        leads[key] = first / voice_audio.RATE if end > first else None
        offset += count
    return leads


def check_leading_silence(c, clips):
    try:
        leads = leading_silences(clips)
    except (ValueError, voice_audio.AudioError) as err:
        c.check(False, f"clips do not decode for measuring: {err}")
        return
    silent = sorted(key for key, lead in leads.items() if lead is None)
    late = sorted((lead, key) for key, lead in leads.items() if lead is not None
                  and lead > MOST_LEADING_SILENCE)
    longest = sorted(((lead, key) for key, lead in leads.items() if lead is not None),
                     reverse=True)[:5] or [(0.0, "none")]
    c.check(not silent and not late,
            f"every clip starts within {MOST_LEADING_SILENCE * 1000:.0f} ms (longest leads "
            + ", ".join(f"{key} {lead * 1000:.0f} ms" for lead, key in longest) + ")"
            + (f"; silent: {' '.join(silent[:10])}" if silent else "")
            + (f"; late: {' '.join(f'{k} {l * 1000:.0f} ms' for l, k in late[-10:])}" if late else ""))


def check_fonts(c, blocks, chars, levels):
    from fontTools.ttLib import TTFont
    for number, (family, block) in enumerate(zip(FAMILIES, blocks), 7):
        try:
            font = TTFont(io.BytesIO(block), lazy=False)
        except Exception as err:
            c.check(False, f"block {number}: not a font ({err})")
            continue
        name = font["name"].getDebugName(1)
        truetype = font.sfntVersion == "\x00\x01\x00\x00" and "glyf" in font
        cmap = font.getBestCmap()
        covered = sum(1 for ch in chars if ord(ch) in cmap)
        c.check(name == family and truetype, f"block {number}: TrueType family {name}")
        if family == "JDJZHUANF":
            per_level = [sum(1 for ch in level if ord(ch) in cmap) for level in levels]
            c.check(min(per_level) >= 36, f"  {family} draws {' '.join(map(str, per_level))} per level")
        else:
            c.check(covered == len(chars), f"  {family} draws {covered} of {len(chars)} characters")


def main(argv):
    path = Path(argv[1] if len(argv) > 1 else "build/data0.qvl")
    c = Checker()
    raw = path.read_bytes()
    whole = zlib.decompress(raw)
    c.check(len(whole) == assembly.INFLATED_SIZE,
            f"{path}: {len(raw)} bytes compressed, {len(whole)} inflated")
    blocks = assembly.split(whole)
    check_pictures(c, blocks[0])
    chars = check_levels(c, blocks[1])
    meanings, readings = check_texts(c, blocks[2], blocks[3])
    check_glosses(c, chars, meanings)
    check_word_readings(c, chars, readings)
    check_voice(c, blocks[4], blocks[5], readings)
    sizes = [0] + list(LEVEL_SIZES)
    levels = [chars[sum(sizes[:i + 1]):sum(sizes[:i + 2])] for i in range(6)]
    check_fonts(c, blocks[6:], chars, levels)
    print(f"{c.passed} passed, {c.failed} failed")
    return 1 if c.failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
