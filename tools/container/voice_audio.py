"""Turning one recorded (or synthesised) syllable into one short MP3 clip.

Steps: sox decodes to 22.05 kHz mono 16-bit and, for the neutral tone, shortens and lowers the
first-tone recording; Python evens the loudness (RMS of the voiced part to -16 dBFS, a soft
limiter above -3 dBFS), cuts what lies before and after the syllable down to MARGIN and fades
the edges; lame encodes MPEG-2 Layer III, mono, 22.05 kHz, 32 kbit/s constant bit rate.

Where the syllable starts is measured on the evened clip against fixed levels, not against the
clip's own peak or noise, and above RUMBLE_HZ: from the vowel back for as long as the level
stays at SPEECH_LEVEL_DB. Breath and room noise before the syllable (tiào: 0.2 s near -45 dBFS,
mostly below 300 Hz; tā: 0.3 s of breath that falls silent before the t) are cut, while a
slowly spoken initial h or f (huà, hào, fèi, fà: up to 0.2 s near -45 dBFS, as loud above
2.5 kHz as in the whole band, running into the vowel) is the syllable's own start and stays.
check_container.py measures the finished clips the same way.
"""
from array import array
import math
import subprocess
import sys

RATE = 22050
BITRATE_KBPS = 32
MAX_SECONDS = 1.10          # clips stay below 1.2 s even counting the encoder's padding
MIN_SECONDS = 0.20
TARGET_RMS_DB = -16.0
LIMIT_KNEE = 10 ** (-3 / 20)
NEUTRAL_TEMPO = 1.5         # the neutral tone: shorter ...
NEUTRAL_PITCH_CENTS = -250  # ... lower ...
NEUTRAL_GAIN_DB = -6.0      # ... and lighter than the first-tone recording it comes from
FADE_IN_SECONDS = 0.005
FADE_OUT_SECONDS = 0.03
MARGIN_SECONDS = 0.02       # kept before and after the syllable
WINDOW_SECONDS = 0.005      # the steps in which speech_bounds measures the level
LOUD_LEVEL_DB = -30.0       # an evened clip's syllable: its vowel (or a strong consonant) ...
SPEECH_LEVEL_DB = -47.0     # ... and what runs on from it at least this loud (dBFS) ...
RUMBLE_HZ = 300.0           # ... above this frequency
SPEECH_RUN = 4              # windows in a row that make the loud part (20 ms)
QUIET_RUN = 8               # windows in a row below SPEECH_LEVEL_DB that end the syllable (40 ms)

# Everything that shapes a clip; part of each clip's cache key.
SETTINGS = (f"rate={RATE} kbps={BITRATE_KBPS} max={MAX_SECONDS} min={MIN_SECONDS} "
            f"rms={TARGET_RMS_DB} knee={LIMIT_KNEE:.4f} neutral={NEUTRAL_TEMPO},"
            f"{NEUTRAL_PITCH_CENTS},{NEUTRAL_GAIN_DB} fades={FADE_IN_SECONDS},{FADE_OUT_SECONDS} "
            f"margin={MARGIN_SECONDS} window={WINDOW_SECONDS} speech={LOUD_LEVEL_DB},{SPEECH_LEVEL_DB},"
            f"{RUMBLE_HZ},{SPEECH_RUN},{QUIET_RUN} played v6")

_RAW = ["-t", "raw", "-e", "signed-integer", "-b", "16", "-c", "1", "-r", str(RATE)]


class AudioError(Exception):
    pass


def _run(command, data=None):
    result = subprocess.run(command, input=data, capture_output=True)
    if result.returncode != 0:
        raise AudioError(f"{command[0]} failed ({' '.join(command[1:6])} ...): "
                         f"{result.stderr.decode(errors='replace').strip()}")
    return result.stdout


def _samples(data):
    samples = array("h")
    samples.frombytes(data[: len(data) // 2 * 2])
    if sys.byteorder == "big":
        samples.byteswap()
    return samples


def _pcm(samples):
    if sys.byteorder == "big":
        samples = array("h", samples)
        samples.byteswap()
    return samples.tobytes()


def window_levels(samples, rate=RATE):
    """Level in dB (full scale) of each WINDOW_SECONDS step; -120 for digital silence."""
    window = max(1, int(rate * WINDOW_SECONDS))
    levels = []
    for start in range(0, len(samples) - window + 1, window):
        power = sum(x * x for x in samples[start:start + window]) / window
        levels.append(10 * math.log10(power / 32768 ** 2) if power > 0 else -120.0)
    return levels, window


def without_rumble(samples, rate=RATE, cutoff=RUMBLE_HZ):
    """Second-order Butterworth high-pass (bilinear transform), as floats."""
    k = math.tan(math.pi * cutoff / rate)
    norm = 1 / (1 + math.sqrt(2) * k + k * k)
    b0, b1, b2 = norm, -2 * norm, norm
    a1, a2 = 2 * (k * k - 1) * norm, (1 - math.sqrt(2) * k + k * k) * norm
    out, x1, x2, y1, y2 = [], 0.0, 0.0, 0.0, 0.0
    for x in samples:
        y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        out.append(y)
        x2, x1, y2, y1 = x1, x, y1, y
    return out


def speech_bounds(samples, rate=RATE, level_db=SPEECH_LEVEL_DB):
    """(first, last + 1) sample of the syllable: from its loud part (windows at least
    LOUD_LEVEL_DB) outwards as long as the level above RUMBLE_HZ stays at level_db (dBFS) or
    more, up to a gap of QUIET_RUN windows below it. A breath or click before the syllable
    that falls silent before the syllable starts is left out. (0, 0) when nothing is loud."""
    levels, window = window_levels(without_rumble(samples, rate), rate)
    # The loud part lasts: a click of a window or two is not the syllable.
    loud = [i for i in range(len(levels) - SPEECH_RUN + 1)
            if all(level >= LOUD_LEVEL_DB for level in levels[i:i + SPEECH_RUN])]
    if not loud:
        return 0, 0

    def reach(start, step):
        edge, quiet, i = start, 0, start + step
        while 0 <= i < len(levels) and quiet < QUIET_RUN:
            if levels[i] >= level_db:
                edge, quiet = i, 0
            else:
                quiet += 1
            i += step
        return edge

    return reach(loud[0], -1) * window, (reach(loud[-1] + SPEECH_RUN - 1, 1) + 1) * window


def trim_to_speech(samples):
    """The syllable of an evened clip with MARGIN before and after it."""
    first, end = speech_bounds(samples)
    if end <= first:
        return samples
    margin = int(MARGIN_SECONDS * RATE)
    return samples[max(0, first - margin):min(len(samples), end + margin)]


def decode(source_args, neutral):
    """Source (file or sox input arguments) -> 22.05 kHz mono samples."""
    effects = []
    if neutral:
        effects += ["tempo", "-s", str(NEUTRAL_TEMPO), "pitch", str(NEUTRAL_PITCH_CENTS)]
    return _samples(_run(["sox", "-R", "-V1", *source_args, *_RAW, "-",
                          "remix", "-", "rate", "-v", str(RATE), *effects]))


def fit_length(samples):
    """Speeds up (pitch kept) what is longer than MAX_SECONDS; pads what is shorter than the minimum."""
    limit = int(MAX_SECONDS * RATE)
    if len(samples) > limit:
        factor = len(samples) / (limit - RATE // 100)
        samples = _samples(_run(["sox", "-R", "-V1", *_RAW, "-", *_RAW, "-",
                                 "tempo", "-s", f"{factor:.4f}"], _pcm(samples)))[:limit]
    shortest = int(MIN_SECONDS * RATE)
    if len(samples) < shortest:
        samples.extend([0] * (shortest - len(samples)))
    return samples


def even_loudness(samples, extra_gain_db=0.0):
    window = RATE // 100
    levels = []
    for start in range(0, len(samples), window):
        chunk = samples[start:start + window]
        levels.append(sum(x * x for x in chunk) / max(1, len(chunk)))
    loudest = max(levels, default=0)
    if loudest <= 0:
        return samples
    voiced = [level for level in levels if level >= loudest / 1000]   # within 30 dB
    rms = math.sqrt(sum(voiced) / len(voiced)) / 32768
    gain = 10 ** ((TARGET_RMS_DB + extra_gain_db) / 20) / rms
    out = array("h")
    knee = LIMIT_KNEE
    for x in samples:
        y = x / 32768 * gain
        magnitude = abs(y)
        if magnitude > knee:
            magnitude = knee + (1 - knee) * math.tanh((magnitude - knee) / (1 - knee))
            y = math.copysign(magnitude, y)
        out.append(max(-32767, min(32767, round(y * 32767))))
    return out


def fade_edges(samples):
    fade_in = min(len(samples), int(FADE_IN_SECONDS * RATE))
    fade_out = min(len(samples), int(FADE_OUT_SECONDS * RATE))
    for i in range(fade_in):
        samples[i] = int(samples[i] * i / fade_in)
    for i in range(fade_out):
        j = len(samples) - 1 - i
        samples[j] = int(samples[j] * i / fade_out)
    return samples


def encode_mp3(samples):
    """Constant bit rate without an Info tag: at 32 kbit/s an MPEG-2 frame (104 bytes) is too
    small for lame's tag, so decoders also play the encoder's delay and padding (about 75 ms of
    silence in all), which MAX_SECONDS leaves room for."""
    return _run(["lame", "--silent", "-r", "-s", f"{RATE / 1000:g}", "--bitwidth", "16",
                 "--signed", "--little-endian", "-m", "m", "-b", str(BITRATE_KBPS), "--cbr",
                 "-q", "2", "--noreplaygain", "-", "-"], _pcm(samples))


def finish(samples, extra_gain_db=0.0):
    """Decoded syllable -> the clip's samples: evened, cut to the syllable, fitted, faded."""
    samples = fit_length(trim_to_speech(even_loudness(samples, extra_gain_db)))
    return fade_edges(samples)


def loud_start(samples):
    """First sample of the syllable's loud part (see speech_bounds); None when nothing is loud."""
    levels, window = window_levels(without_rumble(samples))
    for i in range(len(levels) - SPEECH_RUN + 1):
        if all(level >= LOUD_LEVEL_DB for level in levels[i:i + SPEECH_RUN]):
            return i * window
    return None


def late_start(samples, played):
    """Samples by which the syllable starts later in `played` (the clip as a decoder plays it,
    with the codec's delay) than in `samples`: the encoder thins a faint f or s, so the played
    syllable can start below the fixed level where the samples were cut."""
    loud, loud_played = loud_start(samples), loud_start(played)
    if loud is None or loud_played is None:
        return 0
    delay = loud_played - loud
    return max(0, speech_bounds(played)[0] - delay - speech_bounds(samples)[0])


def encode_clip(samples, extra_gain_db=0.0):
    """The clip's MP3: cut where the syllable starts as it is played, so every clip starts at
    once for the listener and for check_container.py alike."""
    cut = fit_length(trim_to_speech(even_loudness(samples, extra_gain_db)))
    data = encode_mp3(fade_edges(array("h", cut)))
    late = late_start(cut, decode_mp3(data))
    if late:
        data = encode_mp3(fade_edges(array("h", cut[late:])))
    return data


def clip_from_recording(path, neutral):
    return encode_clip(decode([str(path)], neutral), NEUTRAL_GAIN_DB if neutral else 0.0)


def clip_from_espeak(text):
    wav = _run(["espeak-ng", "-v", "cmn-latn-pinyin", "-s", "150", "--stdout", text])
    return encode_clip(_decode_wav(wav))


def decode_mp3(data):
    """MP3 bytes -> 22.05 kHz mono samples, as sox's decoder plays them (its delay included)."""
    return _samples(_run(["sox", "-V1", "-t", "mp3", "-", *_RAW, "-"], data))


def _decode_wav(wav):
    return _samples(_run(["sox", "-R", "-V1", "-t", "wav", "-", *_RAW, "-",
                          "remix", "-", "rate", "-v", str(RATE)], wav))
