"""The rules for readings, glosses, traditional forms, level moves and clip trimming, on small
made-up inputs. Run: /usr/bin/python3 -m unittest discover tools/container"""
from array import array
import math
from pathlib import Path
import random
import sys
import unittest

sys.path.insert(0, str(Path(__file__).resolve().parent))

import cedict  # noqa: E402
import characters  # noqa: E402
import meanings  # noqa: E402
import reading_references  # noqa: E402
import traditional  # noqa: E402
import voice_audio  # noqa: E402
import word_readings  # noqa: E402


def entry(simp, pinyin, *senses, trad=None):
    return cedict.Entry(trad or simp, simp, pinyin, senses)


class WordReadings(unittest.TestCase):
    def test_neutral_syllable_joins_a_toned_reading_of_its_letters_unless_it_is_there(self):
        for reading, candidates, expected in [("xi", ["xī"], "xī"), ("ma", ["ma", "má"], "ma"),
                                              ("shi", ["chí"], "shi"), ("hǎo", ["hào"], "hǎo")]:
            with self.subTest(reading):
                self.assertEqual(word_readings.fold_neutral(reading, candidates), expected)

    def test_own_reading_first_then_the_most_frequent_words(self):
        uses = [("háng", "银行", 900), ("xíng", "不行", 500), ("héng", "道行", 1)]
        self.assertEqual(word_readings.ordered_readings(["xíng"], uses, set()),
                         ["xíng", "háng", "héng"])
        self.assertEqual(word_readings.ordered_readings([], uses, set()), ["háng", "xíng", "héng"])

    def test_every_word_reading_is_collected_and_phrases_are_cut(self):
        by_word = {"便宜": [entry("便宜", "bian4 yi2"), entry("便宜", "pian2 yi5")],
                   "足球": [entry("足球", "zu2 qiu2")], "踢": [entry("踢", "ti1")],
                   "中国": [entry("中国", "Zhong1 guo2")]}
        self.assertEqual(word_readings.segments("踢足球", by_word), ["踢", "足球"])
        self.assertEqual(word_readings.word_readings("便宜", by_word, {}),
                         [("便", "biàn"), ("宜", "yí"), ("便", "pián"), ("宜", "yi")])
        self.assertEqual(word_readings.word_readings("踢足球", by_word, {}),
                         [("足", "zú"), ("球", "qiú")])
        self.assertEqual(word_readings.word_readings("中国", by_word, {}),
                         [("中", "zhōng"), ("国", "guó")], "a proper name is all the word has")
        self.assertEqual(word_readings.word_readings("便宜", by_word, {"便宜": ["pián", "yi"]}),
                         [("便", "pián"), ("宜", "yi")], "the review settles the word")

    def test_the_word_of_the_lowest_level_leads(self):
        entries = [entry("空调", "kong1 tiao2"), entry("调查", "diao4 cha2")]
        uses = word_readings.readings_in_words([[], [], ["空调"], ["调查"]], entries,
                                               {"调查": 6000, "空调": 250}, {})
        self.assertEqual([r for r, _, _ in uses["调"]], ["tiáo", "diào"])

    def test_references_report_what_a_line_lacks(self):
        looked_up = {"下载": {"pinyin_pro": ["xià", "zài"], "pinyin": ["xià", "zǎi"]},
                     "东西": {"pinyin_pro": ["dōng", "xi"], "pinyin": ["dōng", "xī"]},
                     "玩儿": {"pinyin_pro": ["wán", "r"], "pinyin": ["wán", "ér"]}}
        uses = reading_references.reference_uses([["东西", "玩儿"], ["下载"]], looked_up)
        self.assertNotIn("r", uses["儿"], "the erhua r is no syllable")
        found = reading_references.differences({"载": ["zǎi"], "西": ["xī"], "下": ["xià"]}, uses)
        self.assertEqual(found, [("载", "zài", {"pinyin_pro": ["下载"]})])

    def test_a_line_lacking_a_word_reading_is_reported(self):
        uses = {"行": [("háng", "银行", 900)], "西": [("xi", "东西", 800)]}
        missing = word_readings.missing_word_readings({"行": ["xíng"], "西": ["xī"]}, uses)
        self.assertEqual(missing, [("行", "háng", "银行")])


class Glosses(unittest.TestCase):
    def test_banned_senses(self):
        for sense, banned in [("to fuck (vulgar)", True), ("(slang) prostitute", True),
                              ("(classical) to say", True), ("(onom.) dong", True),
                              ("old variant of 法[fa3]", True), ("Taiwan pr. [se4]", True),
                              ("see 垃圾[la1 ji1]", True), ("(used in 咖啡)", True),
                              ("euphemistic variant of 屄[bi1]", True), ("surname Zhong", True),
                              ("medicine", False), ("China", False), ("to compare", False),
                              ("(completed action marker)", False),
                              ("(intensifier) damned", True), ("pornographic", True),
                              ("to boil sb alive", True), ("alive", False),
                              ("(Taiwan) percent", True), ("gay", True),
                              ("the five Liang of the Sixteen Kingdoms", True),
                              ("Jing, one of the 28 constellations", True),
                              ("lower form of animal life, including insects", True)]:
            with self.subTest(sense):
                self.assertEqual(not meanings.usable(sense), banned)

    def test_long_senses_keep_their_head_or_go(self):
        self.assertEqual(meanings.shorten("structural particle: used after a verb (or adjective as "
                                          "main verb), linking it to following phrase"),
                         "structural particle")
        self.assertEqual(meanings.shorten("(question particle for \"yes-no\" questions)"),
                         "(question particle)")
        self.assertEqual(meanings.shorten("(particle used for comparison and \"-er than\") x"), "(particle)")
        self.assertEqual(meanings.shorten("clock"), "clock")
        self.assertEqual(meanings.shorten("x" * 60), "")

    def test_a_head_that_cannot_stand_alone_is_dropped(self):
        for sense in ["(HK, Malaysia, Singapore) slightly over 604 g",
                      "(when used before a noun of location) furthest or extreme",
                      "unit of volume equal to 12 斗[dou3] and 8 升[sheng1], approx 128 liters",
                      "sliding, hinged or detachable flat part of sth",
                      "honorific used for a person of the same or a younger generation",
                      "holding two or more (official) posts at the same time",
                      "(in the negative or interrogative)"]:
            with self.subTest(sense):
                self.assertEqual(meanings.shorten(sense), "")
        for sense, head in [("to take advantage of (an opportunity or situation)",
                             "to take advantage of"), ("and", "and"), ("once more", "once more"),
                            ("(question particle for \"yes-no\" questions)", "(question particle)")]:
            with self.subTest(sense):
                self.assertEqual(meanings.shorten(sense), head)

    def test_a_sense_that_repeats_another_with_a_note_is_left_out(self):
        entries = [entry("链", "lian4", "chain", "cable (unit of length: 100 fathoms, about 185 m)",
                         "chain (unit of length: 66 feet, about 20 m)", "to chain", trad="鏈")]
        self.assertEqual([text for text, *_ in meanings.own_senses("链", entries, ["liàn"], "鏈")],
                         ["chain", "cable (unit of length)", "to chain"])

    def test_a_line_holds_three_senses_within_the_panel_limit(self):
        self.assertEqual(meanings.join_within_limit(["a", "b", "c", "d"]), "a; b; c")
        line = meanings.join_within_limit(["x" * 30, "y" * 30, "z" * 30])
        self.assertEqual(line, "x" * 30 + "; " + "y" * 30)
        self.assertLessEqual(len(line), meanings.PANEL_LIMIT)

    def test_a_bound_character_is_glossed_through_its_shortest_word(self):
        by_word = {"垃圾": [entry("垃圾", "la1 ji1", "trash", "Taiwan pr. [le4 se4]")],
                   "垃圾桶": [entry("垃圾桶", "la1 ji1 tong3", "rubbish bin")]}
        self.assertEqual(meanings.bound_gloss("垃", ["垃圾桶", "垃圾"], by_word),
                         "trash (in 垃圾 lājī)")

    def test_senses_of_another_traditional_form_and_of_unused_readings_are_marked(self):
        entries = [entry("钟", "zhong1", "handleless cup", trad="鍾"),
                   entry("钟", "zhong1", "clock", "bell", "CL:架[jia4]", trad="鐘"),
                   entry("钟", "Zhong1", "surname Zhong", trad="鍾"),
                   entry("钟", "zhong4", "unused reading", trad="鐘")]
        found = meanings.own_senses("钟", entries, ["zhōng"], "鐘")
        self.assertEqual([(text, other) for text, _, other, _ in found],
                         [("handleless cup", True), ("clock", False), ("bell", False)])


class TraditionalForms(unittest.TestCase):
    def test_opencc_unless_listed_and_a_listing_opencc_agrees_with_is_stale(self):
        opencc = {"钟": "鍾", "发": "發"}
        exceptions = {"钟": ("鐘", "clock")}
        self.assertEqual(traditional.traditional_forms("钟发", opencc, exceptions),
                         {"钟": "鐘", "发": "發"})
        with self.assertRaisesRegex(ValueError, "remove it"):
            traditional.traditional_forms("发", opencc, {"发": ("發", "stale")})


class LevelMoves(unittest.TestCase):
    MET = {c: f for c, f in zip("abcdefgh", (8, 7, 6, 5, 4, 3, 2, 1))}

    def test_interjections_stay_up_and_the_most_met_move_down(self):
        # Level 2 must give one character down: "c" is met most but never moves down.
        levels, moves = characters.fit_levels([list("ab"), list("cdef")], self.MET, sizes=(3, 3),
                                              never_down={"c"})
        self.assertEqual(moves, [("d", 1, 0)])

    def test_moving_up_takes_the_least_met_words_whole(self):
        # Level 1 must give three up. "gh" is one word: its characters go together, and "d",
        # whose word "ad" ties it to the most met "a", does not go with them.
        # (words of level 1, expected moves)
        for words, expected in [
                (["ad", "b", "c", "ef", "gh"], ["g", "h", "c"]),   # "ef" too big after "gh"
                (["ad", "b", "c", "e", "f", "gh"], ["g", "h", "f"]),
                (["adgh", "b", "c", "e", "f"], ["f", "e", "c"])]:  # "adgh" is one unit of four
            with self.subTest(words):
                chars = list(dict.fromkeys("".join(words)))
                levels, moves = characters.fit_levels([chars, list("xyz")], self.MET, sizes=(5, 6),
                                                      level_words=[words, []])
                self.assertEqual([c for c, _, _ in moves], expected)
                for word in words:
                    self.assertEqual(len({n for n, level in enumerate(levels) for c in word
                                          if c in level}), 1, f"{word} split: {levels}")

    def test_units_join_the_characters_of_a_levels_words(self):
        self.assertEqual(characters.units(list("abcde"), ["ab", "bc", "d", "xe"]),
                         [["a", "b", "c"], ["d"], ["e"]])

    def test_interjection_is_a_lone_word_that_exclaims(self):
        words = [["哦", "嘿"], ["好", "你好"]]
        senses = {"哦": ["oh (interjection indicating doubt)", "to chant"], "嘿": ["hey"],
                  "好": ["good"]}
        self.assertEqual(characters.interjections(words, lambda c: senses.get(c, [])), {"哦", "嘿"})

    def test_meeting_weighs_words_by_level_and_counts_common_words_outside_the_lists(self):
        shares = {"陈述": 1.0, "颜色": 5.0, "足球": 3.0, "踢": 2.0, "沿着": 4.0}
        met = characters.meeting([["颜色", "踢足球"], ["陈述"]], shares.get,
                                 lambda w: ["踢", "足球"] if w == "踢足球" else [w],
                                 outside=[("沿着", 4.0), ("颜色", 5.0)])
        first, second = characters.LEVEL_WEIGHT[:2]
        self.assertEqual((met["颜"], met["踢"], met["足"], met["陈"]),
                         (5.0 * first, 2.0 * first, 3.0 * first, 1.0 * second))
        self.assertEqual(met["沿"], 4.0 * characters.OUTSIDE_WEIGHT)


def _tone(seconds, db, rate=voice_audio.RATE):
    amplitude = 32767 * 10 ** (db / 20) * math.sqrt(2)
    return [int(amplitude * math.sin(2 * math.pi * 220 * i / rate)) for i in range(int(seconds * rate))]


def _noise(seconds, db, seed, rate=voice_audio.RATE):
    rng = random.Random(seed)
    amplitude = 32767 * 10 ** (db / 20) * math.sqrt(3)
    return [int(rng.uniform(-amplitude, amplitude)) for _ in range(int(seconds * rate))]


def _hiss(seconds, db, seed, rate=voice_audio.RATE):
    """Noise with its energy above the rumble cut-off, like an initial f or h."""
    rng = random.Random(seed)
    amplitude = 32767 * 10 ** (db / 20)
    return [int(amplitude * (1 if i % 2 else -1) * rng.uniform(0.5, 1.5))
            for i in range(int(seconds * rate))]


def _hum(seconds, db, rate=voice_audio.RATE):
    """Breath and room noise: below the rumble cut-off."""
    amplitude = 32767 * 10 ** (db / 20) * math.sqrt(2)
    return [int(amplitude * math.sin(2 * math.pi * 60 * i / rate)) for i in range(int(seconds * rate))]


class SilenceTrim(unittest.TestCase):
    RATE = voice_audio.RATE

    def test_syllable_start_is_measured_against_a_fixed_level_above_the_rumble(self):
        # (case, what comes before a -10 dBFS vowel, where the syllable starts)
        for case, lead, start in [
                ("room noise near -50 dBFS", _noise(0.2, -50, 1), 0.2),
                ("breath rumble near -40 dBFS", _hum(0.2, -40), 0.2),
                ("a click", _noise(0.1, -70, 2) + [20000, -20000] * 40 + _noise(0.1, -70, 3),
                 0.2 + 80 / self.RATE),
                ("a slow initial f at -44 dBFS", _noise(0.1, -70, 4) + _hiss(0.15, -44, 5), 0.1),
                ("a breath at -42 dBFS that falls silent before the syllable",
                 _hiss(0.2, -42, 11) + _noise(0.06, -70, 12), 0.26),
                ("nothing", [], 0.0)]:
            with self.subTest(case):
                samples = array("h", lead + _tone(0.4, -10) + _noise(0.2, -60, 6))
                first, end = voice_audio.speech_bounds(samples)
                self.assertAlmostEqual(first / self.RATE, start, delta=0.011)
                self.assertAlmostEqual(end / self.RATE, len(lead) / self.RATE + 0.4, delta=0.011)

    def test_the_level_is_fixed_not_measured_against_the_clip_peak(self):
        # The same faint noise before a loud and a soft vowel is cut alike.
        for vowel_db in (-6, -20):
            with self.subTest(vowel_db):
                samples = array("h", _noise(0.2, -50, 7) + _tone(0.3, vowel_db))
                self.assertAlmostEqual(voice_audio.speech_bounds(samples)[0] / self.RATE, 0.2,
                                       delta=0.011)
        self.assertEqual(voice_audio.speech_bounds(array("h", _noise(0.5, -60, 8))), (0, 0))

    def test_a_start_the_encoder_thins_below_the_level_is_measured_as_played(self):
        # The played clip has the codec's delay and its f 8 dB fainter: the syllable as played
        # starts 0.1 s later than where the samples were cut.
        delay = [0] * int(0.05 * self.RATE)
        samples = array("h", _hiss(0.1, -44, 13) + _tone(0.3, -10))
        played = array("h", delay + _hiss(0.1, -52, 13) + _tone(0.3, -10))
        self.assertAlmostEqual(voice_audio.late_start(samples, played) / self.RATE, 0.1, delta=0.011)
        same = array("h", delay + list(samples))
        self.assertEqual(voice_audio.late_start(samples, same), 0)

    def test_finished_clip_keeps_the_margin_before_the_syllable(self):
        samples = array("h", _hum(0.25, -40) + _noise(0.1, -50, 9) + _tone(0.4, -14)
                        + _noise(0.3, -55, 10))
        clip = voice_audio.finish(samples)
        first, _ = voice_audio.speech_bounds(clip)
        self.assertAlmostEqual(first / self.RATE, voice_audio.MARGIN_SECONDS, delta=0.011)
        self.assertAlmostEqual(len(clip) / self.RATE, 0.4 + 2 * voice_audio.MARGIN_SECONDS,
                               delta=0.02)


if __name__ == "__main__":
    unittest.main()
