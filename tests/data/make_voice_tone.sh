#!/usr/bin/env bash
# Remakes voice_tone_1s.mp3: one second of a 440 Hz tone, mono, 48 kHz, VBR with a LAME tag so a
# gapless decoder yields exactly 48000 frames (like the voice clips: mono, 48 kHz, about a second).
set -euo pipefail
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
sox -n -r 48000 -c 1 -b 16 "$tmp/tone.wav" synth 1.0 sine 440 fade 0.02 1.0 0.05 vol 0.5
lame --quiet -m m --resample 48 -V 7 "$tmp/tone.wav" voice_tone_1s.mp3
