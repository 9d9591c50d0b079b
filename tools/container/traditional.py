"""The traditional form of each character: OpenCC's Taiwan mapping (s2tw, from Debian's opencc),
except where its first choice does not fit the character's main reading and gloss.

OpenCC converts one character on its own by its first candidate, which is sometimes the
rarer word's form (钟 → 鍾, the goblet and the surname, where the clock is 鐘). One form has to
serve all the character's words, so it is decided by the character's main HSK sense: the
sense that most of its HSK words carry, each word weighed by its level and how often it is
used, as the level lists weigh them (周末 of HSK 3 outweighs 周围 of HSK 4: 週). Every
character whose form differs from OpenCC's is listed in EXCEPTIONS with the reason, and a
listed form that OpenCC now agrees with stops the build, so the list stays exactly the
differences. KEPT lists the characters where OpenCC's form was checked against an HSK word
written otherwise and kept.
"""
import shutil
import subprocess

OPENCC = "/usr/bin/opencc"
OPENCC_CONFIG = "s2tw.json"
OPENCC_FILES = ("/usr/share/opencc/s2tw.json", "/usr/share/opencc/STCharacters.ocd2",
                "/usr/share/opencc/STPhrases.ocd2", "/usr/share/opencc/TWVariants.ocd2")

# character: (form, why it is not OpenCC's)
EXCEPTIONS = {
    "钟": ("鐘", "zhōng, clock and bell (钟 o'clock, 分钟); OpenCC's 鍾 is the goblet and the surname"),
    "松": ("鬆", "sōng in the HSK words is loose, relaxed (轻松, 放松); OpenCC's 松 is the pine tree"),
    "签": ("簽", "qiān, to sign (签证, 签字); OpenCC's 籤 is a slip or label"),
    "岳": ("岳", "the HSK word is 岳父 (father-in-law), written 岳; OpenCC's 嶽 is a high mountain"),
    "杆": ("桿", "the main reading gǎn is the lever and shaft (杠杆 槓桿); OpenCC's 杆 is gān, a pole"),
    "御": ("禦", "the HSK word is 防御, to defend (防禦); OpenCC's 御 is imperial"),
    "周": ("週", "the week and the cycle: 周末 (HSK 3), 周年, 周期 are 週末, 週年, 週期; OpenCC's "
                "周 (around: 周围, 周到) is the sense of fewer and later words"),
    "卷": ("捲", "the HSK 6 word 卷 is juǎn, to roll up (捲); OpenCC's 卷 is juàn, a scroll or "
                "an exam paper (试卷, rare)"),
    "凄": ("淒", "the only HSK word is 凄凉 (淒涼, desolate); OpenCC's 悽 is grieved (悽慘)"),
}

# character: why OpenCC's form stays although one of its HSK words is written otherwise
KEPT = {
    "尽": "盡 (to use up, to the utmost) is 尽力, 尽快, 竭尽全力, 无穷无尽; only 尽管 is 儘管",
    "困": "困难 and 贫困 are written 困; only the lone 困 (sleepy) is 睏",
    "表": "表示, 表演, 表现, 代表 and a dozen more HSK words are 表; only 手表 is 手錶",
}


class OpenCCError(Exception):
    pass


def opencc_forms(chars):
    """{character: OpenCC's Taiwan form}, each character converted on its own line."""
    if not shutil.which(OPENCC):
        raise OpenCCError(f"{OPENCC} is missing: install Debian's opencc (scripts/setup.sh does it)")
    result = subprocess.run([OPENCC, "-c", OPENCC_CONFIG], input="\n".join(chars).encode("utf-8"),
                            capture_output=True)
    if result.returncode != 0:
        raise OpenCCError(f"opencc failed: {result.stderr.decode(errors='replace').strip()}")
    forms = result.stdout.decode("utf-8").split("\n")[:len(chars)]
    if len(forms) != len(chars) or any(len(f) != 1 for f in forms):
        raise OpenCCError("opencc did not give one character per line")
    return dict(zip(chars, forms))


def traditional_forms(chars, opencc=None, exceptions=EXCEPTIONS):
    """{character: traditional form}; OpenCC's unless the character is an exception."""
    opencc = opencc if opencc is not None else opencc_forms(list(chars))
    forms = {}
    for char in chars:
        if char in exceptions:
            form = exceptions[char][0]
            if form == opencc[char]:
                raise ValueError(f"{char}: OpenCC now gives {form} itself; remove it from EXCEPTIONS")
            forms[char] = form
        else:
            forms[char] = opencc[char]
    return forms
