"""Unit tests of the builder's rules. Run: /usr/bin/python3 -m unittest discover tools/container"""
from pathlib import Path
import sys
import tempfile
import unittest

sys.path.insert(0, str(Path(__file__).resolve().parent))

import assembly  # noqa: E402
import characters  # noqa: E402
import mp3_frames  # noqa: E402
import pinyin  # noqa: E402
import syllables  # noqa: E402
import textures  # noqa: E402
import voice  # noqa: E402


class LevelFitting(unittest.TestCase):
    FREQUENCY = {c: f for c, f in zip("abcdefghijkl", (12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1))}

    def test_fewest_moves_by_frequency_and_rarest_left_out(self):
        # Levels of 2, 5, 5 become 3, 3, 4: the most frequent of level 2 moves down, then the
        # rarest left in level 2 moves up, and the two rarest of level 3 stay out.
        levels = [list("ab"), list("cdefg"), list("hijkl")]
        fitted, moves = characters.fit_levels(levels, self.FREQUENCY, sizes=(3, 3, 4))
        self.assertEqual(fitted, [list("abc"), list("def"), list("hijg")])
        self.assertEqual(moves, [("c", 1, 0), ("g", 1, 2), ("k", 2, None), ("l", 2, None)])

    def test_short_last_level_is_an_error(self):
        with self.assertRaises(ValueError):
            characters.fit_levels([list("ab"), list("c")], self.FREQUENCY, sizes=(1, 3))

    def test_undrawable_character_is_left_out_before_fitting(self):
        words = [["ab", "c"], ["de", "fa"]]
        levels, moves = characters.build_levels(words, self.FREQUENCY, set("abcdf"), sizes=(3, 2))
        self.assertEqual(levels, [list("abc"), list("df")])
        self.assertEqual(moves, [("e", 1, None)])


class Spelling(unittest.TestCase):
    CASES = [("zhong1", "zhōng", "zhong1"), ("lu:4", "lǜ", "lv4"), ("nu:e4", "nüè", "nve4"),
             ("liu2", "liú", "liu2"), ("gui4", "guì", "gui4"), ("hao3", "hǎo", "hao3"),
             ("de5", "de", "de5"), ("ng2", "ńg", "ng2"), ("er2", "ér", "er2"), ("xue2", "xué", "xue2")]

    def test_numbered_to_marked_and_back(self):
        for numbered, marked, file_spelling in self.CASES:
            with self.subTest(numbered):
                self.assertEqual(syllables.from_numbered(numbered), marked)
                self.assertEqual(syllables.numbered(marked), file_spelling)


class ReadingChoice(unittest.TestCase):
    def test_neutral_count_belongs_to_the_toned_reading_of_its_letters(self):
        self.assertEqual(pinyin.choose({"xi": 902, "xī": 738}, {"xī", "xi"}), ["xī"])
        self.assertEqual(pinyin.choose({"men": 100}, {"men"}), ["men"])

    def test_unconfirmed_reading_is_dropped(self):
        self.assertEqual(pinyin.choose({"jī": 132}, {"jì"}), [])

    def test_second_reading_needs_a_tenth_of_the_main(self):
        known = {"zhǐ", "zhī"}
        self.assertEqual(pinyin.choose({"zhǐ": 1000, "zhī": 100}, known), ["zhǐ", "zhī"])
        self.assertEqual(pinyin.choose({"zhǐ": 1000, "zhī": 99}, known), ["zhǐ"])


class Layout(unittest.TestCase):
    def test_overflow_names_block_and_excess(self):
        with self.assertRaisesRegex(assembly.LayoutError, r"block 4 \(pinyin\).* 6 more than its 18494"):
            assembly.fit_block(4, b"x" * 18500)

    def test_padding_by_kind(self):
        meanings = assembly.fit_block(3, b"\xef\xbb\xbfa\n")
        self.assertEqual(len(meanings), 189008)
        self.assertEqual(set(meanings[5:]), {ord("\n")})   # empty lines after the text
        self.assertEqual(assembly.fit_block(1, b"png")[3:13], bytes(10))
        with self.assertRaises(assembly.LayoutError):
            assembly.fit_block(2, b"\xff\xfe")   # the UTF-16 block must be exact


class Seamless(unittest.TestCase):
    def test_last_row_and_column_repeat_the_first(self):
        for make in (textures.lattice_paper, textures.rosewood):
            image = make().convert("RGB")
            w, h = image.size
            px = image.load()
            with self.subTest(make.__name__):
                self.assertTrue(all(px[0, y] == px[w - 1, y] for y in range(h)))
                self.assertTrue(all(px[x, 0] == px[x, h - 1] for x in range(w)))


def _frame(bitrate_index=4, padding=0):
    """One MPEG-2 Layer III mono frame at 22.05 kHz (32 kbit/s: 104 bytes)."""
    header = bytes([0xFF, 0xF3, (bitrate_index << 4) | (padding << 1), 0xC4])
    size = 72 * (32000 if bitrate_index == 4 else 64000) // 22050 + padding
    return header + bytes(size - 4)


class Mp3Length(unittest.TestCase):
    def test_frames_count_576_samples_each(self):
        self.assertAlmostEqual(mp3_frames.duration(_frame() * 10), 10 * 576 / 22050)

    def test_cut_or_foreign_data_is_reported(self):
        for data in (_frame() * 2 + _frame()[:50], b"\x00" * 200, b""):
            with self.subTest(len(data)), self.assertRaises(ValueError):
                mp3_frames.duration(data)


class VoiceIndex(unittest.TestCase):
    def test_recording_names_including_the_odd_ones(self):
        with tempfile.TemporaryDirectory() as folder:
            for name in ("cmn-jv4.mp3", "cmn-_ng2.mp3", "cmn-lv4.mp3", "cmn-de1.mp3"):
                (Path(folder) / name).write_bytes(b"")
            jobs, synthesised = voice.plan(["jù", "ńg", "lǜ", "de", "zhōng"], Path(folder))
        by_key = {job.key: job for job in jobs}
        self.assertTrue(by_key["jù"].recording.endswith("cmn-jv4.mp3"))
        self.assertTrue(by_key["ńg"].recording.endswith("cmn-_ng2.mp3"))
        self.assertTrue(by_key["de"].recording.endswith("cmn-de1.mp3") and by_key["de"].neutral)
        self.assertEqual(synthesised, ["zhōng"])
        self.assertEqual(by_key["zhōng"].espeak_text, "zhong1")

    def test_closing_lines_end_the_last_clip_and_the_block(self):
        lines, data = voice.voice_blocks({"ba": b"12", "a": b"345"}, 100)
        self.assertEqual(lines, ["a,0", "ba,3", "#end,5", "#block,100"])
        self.assertEqual(data, b"34512")


if __name__ == "__main__":
    unittest.main()
