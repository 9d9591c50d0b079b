// Prints how two pinyin dictionaries read each word given on standard input (one a line), as
// JSON lines: {"word": ..., "pinyin_pro": [...], "pinyin": [...]}, one syllable per character.
// Both read words from their own phrase tables: pinyin-pro (zh-lx) and pinyin (hotoo, after
// the phrase-pinyin-data tables). Tone sandhi of 一 and 不 is left out: the lines give
// each character's own tone.
const { pinyin: pinyinPro } = require("pinyin-pro");
const hotoo = require("pinyin");
const pinyin = hotoo.default || hotoo;

const words = require("fs").readFileSync(0, "utf8").split("\n").filter((w) => w);
for (const word of words) {
  const pro = pinyinPro(word, { type: "array", toneSandhi: false });
  const other = pinyin(word, { segment: false, heteronym: false }).map((s) => s[0]);
  process.stdout.write(JSON.stringify({ word, pinyin_pro: pro, pinyin: other }) + "\n");
}
