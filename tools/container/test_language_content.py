"""What a learner reads for the characters that tripped learners up, built from the real sources
(the npm packages and Debian's opencc must be installed). Run with the other builder tests."""
from pathlib import Path
import re
import sys
import unittest

sys.path.insert(0, str(Path(__file__).resolve().parent))

import content  # noqa: E402
import meanings  # noqa: E402

# character, readings (the first must come first, all must be there), gloss must hold,
# gloss must not hold (whole words, case kept)
CASES = [
    ("汉", ["hàn"], ["Chinese"], ["man"]),
    ("中", ["zhōng"], ["China", "middle"], ["dialect"]),
    ("法", ["fǎ"], ["France", "method"], []),
    ("德", ["dé"], ["German", "virtue"], []),
    ("英", ["yīng"], ["British"], ["literary"]),
    ("美", ["měi"], ["beautiful", "USA"], []),
    ("亚", ["yà"], ["Asia"], ["Taiwan"]),
    ("欧", ["ōu"], ["Europe"], ["transliteration"]),
    ("钟", ["zhōng"], ["clock"], ["cup", "goblet"]),
    ("长", ["cháng", "zhǎng"], ["long"], ["chief"]),
    ("药", ["yào"], ["medicine"], ["iris"]),
    ("云", ["yún"], ["cloud"], ["say", "classical"]),
    ("台", ["tái"], ["platform"], ["you", "classical"]),
    ("当", ["dāng", "dàng"], ["act as"], ["dong", "onom"]),
    ("垃", ["lā"], ["(in 垃圾 lājī)"], ["see", "Taiwan"]),
    ("圾", ["jī"], ["(in 垃圾 lājī)"], ["see", "Taiwan"]),
    ("葡", ["pú"], ["grape (in 葡萄 pútao)"], ["see"]),
    ("萄", ["táo"], ["grape (in 葡萄 pútao)"], ["see"]),
    ("干", ["gàn", "gān"], ["to do", "dry"], ["fuck", "vulgar", "slang", "kill"]),
    ("靠", ["kào"], ["lean"], ["fuck", "vulgar"]),
    ("鸡", ["jī"], ["chicken"], ["prostitute", "slang"]),
    ("比", ["bǐ"], ["compare"], ["euphemistic", "屄"]),
    ("逼", ["bī"], ["force"], ["euphemistic", "屄"]),
    ("行", ["xíng", "háng"], ["to walk"], []),
    ("便", ["biàn", "pián"], ["convenient"], []),
    ("着", ["zhe", "zháo", "zhuó"], [], ["chess"]),
    ("好", ["hǎo", "hào"], ["good"], []),
    ("相", ["xiāng", "xiàng"], ["each other"], ["pipa"]),
    ("还", ["hái", "huán"], ["still"], []),
    ("得", ["de", "dé", "děi"], ["particle"], []),
    ("似", ["sì", "shì"], ["to seem"], ["see"]),
    ("佛", ["fó", "fú"], ["Buddha"], []),
    ("匙", ["chí", "shi"], ["spoon"], []),
    ("脏", ["zāng", "zàng"], ["dirty"], []),
    ("幢", ["zhuàng"], ["buildings"], ["banner"]),
    ("的", ["de", "dí", "dì"], ["of"], []),
    ("了", ["le", "liǎo"], ["completed action"], ["variant"]),
    ("是", ["shì"], ["is"], ["given names"]),
    ("不", ["bù"], ["not"], []),
    ("国", ["guó"], ["country"], []),
    ("人", ["rén"], ["person"], []),
    ("大", ["dà", "dài"], ["big"], ["dialect"]),
    ("学", ["xué"], ["to learn"], []),
    ("生", ["shēng"], ["to be born"], []),
    # The sense a learner meets first in the words of the lower levels.
    ("个", ["gè"], ["measure word"], []),
    ("打", ["dǎ"], ["to hit", "to play", "phone call"], ["calculate"]),
    ("次", ["cì"], ["time(s)"], []),
    ("等", ["děng"], ["to wait"], []),
    ("非", ["fēi"], ["not"], ["Africa"]),
    ("才", ["cái"], ["only then", "just"], []),
    ("带", ["dài"], ["to bring", "to take along"], ["girdle"]),
    ("周", ["zhōu"], ["week"], []),
    ("困", ["kùn"], ["sleepy"], []),
    ("里", ["lǐ"], ["inside"], ["lining"]),
    ("块", ["kuài"], ["yuan"], []),
    ("虫", ["chóng"], ["insect"], ["lower form of animal life"]),
    ("井", ["jǐng"], ["a well"], ["Jing", "constellations"]),
    ("凉", ["liáng"], ["cool"], ["Liang", "Kingdoms"]),
    ("卫", ["wèi"], ["to guard"], ["toilet"]),
    # No sense cut short, none twice, none unsuitable for a learner.
    ("斤", ["jīn"], ["catty"], ["(HK)"]),
    ("尽", ["jǐn", "jìn"], ["to the utmost", "尽管"], ["(when)"]),
    ("盆", ["pén"], ["basin"], ["unit of volume equal"]),
    ("扇", ["shàn"], ["fan"], ["sliding"]),
    ("兼", ["jiān"], ["double"], ["holding two or more"]),
    ("妨", ["fáng"], ["to hinder"], ["(in the negative or interrogative)"]),
    ("贤", ["xián"], ["worthy"], ["honorific"]),
    ("链", ["liàn"], ["chain"], ["chain (unit of length)"]),
    ("鸟", ["niǎo"], ["bird"], ["damned", "goddam"]),
    ("烹", ["pēng"], ["to cook"], ["to boil sb alive"]),
    ("黄", ["huáng"], ["yellow"], ["pornographic"]),
    ("春", ["chūn"], ["spring (season)"], ["gay"]),
    ("趴", ["pā"], ["to lie on one's stomach"], ["percent", "(Taiwan)"]),
    # Every reading of the HSK words, the one of the lowest level's word first.
    ("载", ["zài", "zǎi"], ["download"], []),
    ("露", ["lù", "lòu"], [], []),
    ("塞", ["sè", "sāi"], ["to stuff"], []),
    ("切", ["qiè", "qiē"], ["all", "to cut"], []),
    ("数", ["shù", "shǔ"], ["number", "to count"], []),
    ("恶", ["è", "ě", "wù"], [], []),
    ("弹", ["tán", "dàn"], ["to play"], ["crossball"]),
    ("调", ["tiáo", "diào"], ["to adjust"], []),
    ("钻", ["zuān", "zuàn"], ["to drill"], []),
    ("曲", ["qǔ", "qū"], ["tune"], []),
]
# Each sense appears once: no line repeats a sense with only a note added.
NO_REPEATS = "链够篮喂"
# Traditional forms that follow the main reading and gloss.
FORMS = {"佛": "佛", "志": "志", "脏": "髒", "钟": "鐘", "干": "幹", "发": "發", "松": "鬆",
         "尽": "盡", "困": "困", "周": "週", "表": "表", "卷": "捲", "凄": "淒"}
NOT_FIRST = {"似": "shì", "长": "zhǎng", "脏": "zàng", "匙": "shi"}
ABSENT = {"幢": "chuáng", "了": "liào", "说": "shuì"}    # readings no HSK word uses


class LearnerContent(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.inputs = content.Inputs()
        chars = list(dict.fromkeys([c for c, *_ in CASES] + list(FORMS) + list(ABSENT)
                                   + list(NO_REPEATS)))
        readings, lines, forms = cls.inputs.language(chars)
        cls.readings, cls.forms = readings, forms
        cls.lines = dict(zip(chars, lines))

    def test_readings_glosses_and_what_they_must_not_say(self):
        for char, expected, holds, lacks in CASES:
            with self.subTest(char):
                line, readings = self.lines[char], self.readings[char]
                self.assertEqual(readings[0], expected[0], readings)
                for reading in expected:
                    self.assertIn(reading, readings)
                for word in holds:
                    self.assertIn(word, line)
                for word in lacks:
                    self.assertIsNone(re.search(rf"(?<!\w){re.escape(word)}(?!\w)", line), line)
                self.assertLessEqual(len(line), meanings.PANEL_LIMIT)
                self.assertLessEqual(len(line.split("; ")), meanings.MAX_SENSES)
        for char, reading in NOT_FIRST.items():
            self.assertNotEqual(self.readings[char][0], reading, char)
        for char, reading in ABSENT.items():
            self.assertNotIn(reading, self.readings[char], char)
        for char in NO_REPEATS:
            plain = [re.sub(r"\s*\([^)]*\)", "", s) for s in self.lines[char].split("; ")]
            self.assertEqual(len(plain), len(set(plain)), self.lines[char])

    def test_traditional_forms_follow_the_main_reading(self):
        for char, form in FORMS.items():
            with self.subTest(char):
                self.assertEqual(self.forms[char], form)

    def test_core_words_stay_at_their_level_and_no_word_of_a_level_is_split(self):
        levels, moves = self.inputs.levels()
        self.assertEqual(tuple(map(len, levels)), (178, 163, 276, 451, 640, 924))
        level_of = {c: n for n, level in enumerate(levels) for c in level}
        for word in ("咖啡", "介绍", "便宜", "服务员", "颜色", "游泳", "铅笔", "踢足球"):
            with self.subTest(word):
                self.assertLessEqual(max(level_of[c] for c in word), 1, word)
        # A word whose characters move up goes whole: none of the characters it brings into
        # its level stays behind.
        for number, words in enumerate(self.inputs.word_lists[:5]):
            for word in words:
                brought = [c for c in word if c in level_of and
                           any((c, number, to) in moves for to in range(number + 1, 6))]
                kept = [c for c in word if c in level_of and c not in brought
                        and level_of[c] == number]
                self.assertFalse(brought and kept, f"{word}: {brought} moved, {kept} stayed")
        moved_into_hsk5 = {c for c, _, to in moves if to == 4}
        self.assertFalse(moved_into_hsk5 & set("斯陈苏州吉杰哦嘿嗨啦嘛哇"), moved_into_hsk5)
        self.assertGreater(len(moved_into_hsk5), 0)
        for char in "川炉沿":
            self.assertEqual(level_of.get(char), 5, char)


if __name__ == "__main__":
    unittest.main()
