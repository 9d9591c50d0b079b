"""The traditional form of each character: OpenCC's Taiwan mapping (s2tw, from Debian's opencc),
except where its first choice does not fit the character's main reading and gloss.

OpenCC converts one character on its own by its first candidate, which is sometimes the
rarer word's form (钟 → 鍾, the goblet and the surname, where the clock is 鐘). Every character
whose form differs from OpenCC's is listed in EXCEPTIONS with the reason, and a listed form
that OpenCC now agrees with stops the build, so the list stays exactly the differences.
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
    "尽": ("儘", "the main reading jǐn (尽管, 尽量, 尽快) is 儘; OpenCC's 盡 is jìn, to exhaust"),
    "岳": ("岳", "the HSK word is 岳父 (father-in-law), written 岳; OpenCC's 嶽 is a high mountain"),
    "杆": ("桿", "the main reading gǎn is the lever and shaft (杠杆 槓桿); OpenCC's 杆 is gān, a pole"),
    "御": ("禦", "the HSK word is 防御, to defend (防禦); OpenCC's 御 is imperial"),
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
