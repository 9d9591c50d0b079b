"""MPEG audio frame walking: how long an MP3 clip plays (with the LAME tag's gapless trim)."""

_BITRATES_V1_L3 = (0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320)
_BITRATES_V2_L3 = (0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160)
_RATES = {3: (44100, 48000, 32000), 2: (22050, 24000, 16000), 0: (11025, 12000, 8000)}


def _header(data, pos):
    if pos + 4 > len(data) or data[pos] != 0xFF or data[pos + 1] & 0xE0 != 0xE0:
        raise ValueError(f"no frame sync at byte {pos}")
    version = (data[pos + 1] >> 3) & 3
    layer = (data[pos + 1] >> 1) & 3
    bitrate_index = data[pos + 2] >> 4
    rate_index = (data[pos + 2] >> 2) & 3
    padding = (data[pos + 2] >> 1) & 1
    mono = (data[pos + 3] >> 6) == 3
    if version == 1 or layer != 1 or bitrate_index in (0, 15) or rate_index == 3:
        raise ValueError(f"not an MPEG Layer III frame at byte {pos}")
    rate = _RATES[version][rate_index]
    if version == 3:
        kbps, samples, length = _BITRATES_V1_L3[bitrate_index], 1152, 144
    else:
        kbps, samples, length = _BITRATES_V2_L3[bitrate_index], 576, 72
    size = length * kbps * 1000 // rate + padding
    side_info = (17 if mono else 32) if version == 3 else (9 if mono else 17)
    return size, samples, rate, side_info


def _gapless_trim(frame, side_info):
    """Encoder delay plus padding from a Xing/Info frame's LAME extension, or None."""
    tag = 4 + side_info
    if frame[tag:tag + 4] not in (b"Xing", b"Info"):
        return None
    flags = int.from_bytes(frame[tag + 4:tag + 8], "big")
    lame = tag + 8 + 4 * bool(flags & 1) + 4 * bool(flags & 2) + 100 * bool(flags & 4) + 4 * bool(flags & 8)
    if frame[lame:lame + 4] != b"LAME" or len(frame) < lame + 24:
        return 0
    packed = int.from_bytes(frame[lame + 21:lame + 24], "big")
    return (packed >> 12) + (packed & 0xFFF)


def duration(data):
    """Seconds of sound in `data` (one MP3 clip); ValueError when it is not a clean frame run."""
    pos = 0
    if data[:3] == b"ID3" and len(data) >= 10:
        pos = 10 + ((data[6] & 0x7F) << 21 | (data[7] & 0x7F) << 14 | (data[8] & 0x7F) << 7 | data[9] & 0x7F)
    total, trim, rate, first = 0, 0, None, True
    while pos < len(data):
        size, samples, frame_rate, side_info = _header(data, pos)
        if rate is not None and frame_rate != rate:
            raise ValueError("sample rate changes within the clip")
        rate = frame_rate
        if pos + size > len(data):
            raise ValueError(f"last frame cut short at byte {len(data)}")
        if first:
            first = False
            found = _gapless_trim(data[pos:pos + size], side_info)
            if found is not None:
                trim = found
                pos += size
                continue
        total += samples
        pos += size
    if rate is None:
        raise ValueError("no frames")
    return max(0, total - trim) / rate
