"""Blocks 5 and 6: one MP3 clip per distinct syllable of the pinyin block, and their index.

Clips come from the recordings in shared/voice/syllables (Chen Wang, audio-cmn, CC BY-SA),
named "cmn-" + syllable without tone marks (ü written v) + tone digit. The neutral tone is made
from the same syllable's first-tone recording (shorter, lower, lighter: see voice_audio); the
few neutral recordings (a5 to bing5) run 1.5 to 5 seconds and are not single short syllables.
Without the recordings the syllables are synthesised with espeak-ng.
"""
from concurrent.futures import ProcessPoolExecutor
from dataclasses import dataclass
import hashlib
from pathlib import Path

import syllables
import voice_audio

WORKERS = 2
# Index lines after the last clip. Their keys match no syllable: the first closes the last
# clip at its own end, the second the whole block (so the padding is never played).
CLIPS_END_KEY = "#end"
BLOCK_END_KEY = "#block"
# espeak-ng's pinyin voice has no syllabic nasals.
_ESPEAK_SPELLING = {"n": "en", "ng": "eng", "m": "mu", "hm": "hen", "hng": "heng"}


@dataclass(frozen=True)
class ClipJob:
    key: str            # the syllable as block 4 spells it
    recording: str      # path of the recording used, "" when synthesised
    neutral: bool       # the neutral tone made from the first-tone recording
    espeak_text: str    # what espeak-ng is given when synthesised


def _recording(voice_dir, letters, tone):
    plain = letters.replace("ü", "v")
    names = [plain + str(tone), "_" + plain + str(tone)]
    if plain[:1] in "jqxy" and "u" in plain:      # one file spells ü after j/q/x/y as v
        names.append(plain.replace("u", "v", 1) + str(tone))
    for name in names:
        path = voice_dir / f"cmn-{name}.mp3"
        if path.is_file():
            return path
    return None


def plan(keys, voice_dir):
    """Jobs for every syllable key; the keys that had to be synthesised."""
    jobs, synthesised = [], []
    have_recordings = voice_dir is not None and Path(voice_dir).is_dir()
    for key in sorted(set(keys)):
        letters, tone = syllables.split_tone(key)
        neutral = tone == 5
        path = _recording(Path(voice_dir), letters, 1 if neutral else tone) if have_recordings else None
        espeak = _ESPEAK_SPELLING.get(letters, letters).replace("ü", "v") + str(tone)
        if path is None:
            synthesised.append(key)
            jobs.append(ClipJob(key, "", False, espeak))
        else:
            jobs.append(ClipJob(key, str(path), neutral, ""))
    return jobs, synthesised


def _render(job):
    if job.recording:
        return voice_audio.clip_from_recording(job.recording, job.neutral)
    return voice_audio.clip_from_espeak(job.espeak_text)


def _cache_name(job):
    digest = hashlib.sha256(voice_audio.SETTINGS.encode())
    digest.update(repr((job.key, Path(job.recording).name, job.neutral, job.espeak_text)).encode())
    if job.recording:
        digest.update(Path(job.recording).read_bytes())
    return digest.hexdigest()[:32] + ".mp3"


def render_all(jobs, cache_dir, progress=None):
    """{key: MP3 bytes}; clips made before with the same inputs come from `cache_dir`."""
    cache_dir = Path(cache_dir)
    cache_dir.mkdir(parents=True, exist_ok=True)
    clips, todo = {}, []
    for job in jobs:
        cached = cache_dir / _cache_name(job)
        if cached.is_file():
            clips[job.key] = cached.read_bytes()
        else:
            todo.append((job, cached))
    if todo:
        with ProcessPoolExecutor(max_workers=WORKERS) as pool:
            for done, ((job, cached), data) in enumerate(
                    zip(todo, pool.map(_render, [j for j, _ in todo], chunksize=8)), 1):
                tmp = cached.with_suffix(".tmp")
                tmp.write_bytes(data)
                tmp.replace(cached)
                clips[job.key] = data
                if progress and (done % 100 == 0 or done == len(todo)):
                    progress(f"voice clips: {done}/{len(todo)} encoded")
    return clips


def voice_blocks(clips, clips_block_size):
    """(index text lines, clip bytes): clips in key order, then the two closing lines."""
    lines, parts, offset = [], [], 0
    for key in sorted(clips):
        lines.append(f"{key},{offset}")
        parts.append(clips[key])
        offset += len(clips[key])
    lines.append(f"{CLIPS_END_KEY},{offset}")
    lines.append(f"{BLOCK_END_KEY},{clips_block_size}")
    return lines, b"".join(parts)


def index_block(lines):
    """Block 5: UTF-8 with byte-order mark, LF."""
    return b"\xef\xbb\xbf" + "".join(line + "\n" for line in lines).encode("utf-8")
