#!/usr/bin/env bash
# slow
# What a calm overhead autoland sounds like, from its recording: nothing clips, the pause is silent, the tyres squeak
# as the main wheels touch, and the wind and rumble follow the speed. The flight is flown twice, with the effects on
# and off; the radio is the same in both, so their difference is the effects alone.
set -euo pipefail
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$bin/qlor-drive" "$work" <<'PYTHON'
import array, json, math, subprocess, sys, wave

drive, work = sys.argv[1], sys.argv[2]


def fly(effects):
    """Flies the approach, recording the sound, and returns the reports and the samples."""
    wav = f"{work}/effects{effects}.wav"
    player = subprocess.Popen([drive, "--no-gl", "--wav", wav], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, text=True)

    def send(*lines):
        player.stdin.write("\n".join(lines) + "\n")
        player.stdin.flush()

    def report():
        send("report")
        return json.loads(player.stdout.readline())

    send("wait 4", "press Trigger", "wait 2", "set settings.player AUTO", f"set audio.effectsVolume {effects}",
         "set newFlight.landingSite KSC", "set newFlight.approach.approach OVERHEAD",
         "set newFlight.approach.hacSide LEFT", "set newFlight.approach.hacTurnAngle 250", "action START_FLIGHT",
         "until simulatedTime > 30")
    moments = {"flight": [report()]}
    send("action PAUSE_GAME", "wait 0.5")
    moments["pause"] = [report()]
    send("wait 3")
    moments["pause"].append(report())
    send("action RESUME_GAME")
    while moments["flight"][-1]["altitudeFt"] > 200:
        send("wait 2")
        moments["flight"].append(report())
    send("until mainWheelsOnGround = true")
    moments["touchdown"] = report()
    while not moments["flight"][-1]["wheelsStopped"]:
        send("wait 2")
        moments["flight"].append(report())
    send("until scored = true", "wait 4", "expect errors = 0")
    moments["end"] = report()
    player.stdin.close()
    if player.wait() != 0:
        sys.exit(f"the flight with effects at {effects} failed")
    with wave.open(wav) as recording:
        assert recording.getnchannels() == 2 and recording.getframerate() == 48000
        pcm = array.array("h", recording.readframes(recording.getnframes()))
    return moments, pcm


moments, mix = fly(80)
quiet_moments, radio = fly(0)
assert moments["touchdown"]["clockSeconds"] == quiet_moments["touchdown"]["clockSeconds"], "the flights differ"
effects = array.array("i", (a - b for a, b in zip(mix, radio)))
rate, full = 48000, 32768.0


def window(pcm, start, seconds):
    begin = max(0, int(start * rate)) * 2
    return pcm[begin:begin + int(seconds * rate) * 2]


def rms(values):
    return math.sqrt(sum(v * v for v in values) / max(1, len(values))) / full


def treble(values):
    left = values[::2]
    return rms([b - a for a, b in zip(left, left[1:])])


peak = max(max(mix), -min(mix)) / full
print(f"peak of the mix: {peak:.3f} of full scale")
assert peak < 0.99, "the mix clips"

start, end = (m["clockSeconds"] for m in moments["pause"])
paused = max(map(abs, window(mix, start, end - start))) / full
print(f"peak during the pause: {paused:.5f}")
assert paused < 1e-3, "the pause is not silent"

touch = moments["touchdown"]["clockSeconds"]
before, at = treble(window(effects, touch - 1.2, 1.0)), treble(window(effects, touch - 0.05, 0.5))
print(f"effects' treble before the main wheels touch: {before:.4f}, as they touch: {at:.4f}")
assert at > 2 * before, "no squeak as the main wheels touch"

levels = [(m["keas"], rms(window(effects, m["clockSeconds"] - 1, 1)))
          for m in moments["flight"] if m["gameState"] == "SIMULATION_RUNNING"]
for keas, level in levels[::4]:
    print(f"  {keas:6.1f} KEAS: effects at {level:.4f}")
slow = [level for keas, level in levels if keas < 60]
fast = [level for keas, level in levels if keas > 150]
assert slow and fast and max(slow) < min(fast), "the wind and rumble do not follow the speed"
rolling = [(k, l) for k, l in levels if 20 < k < 200]
assert all(b[1] < a[1] * 1.15 for a, b in zip(rolling, rolling[1:])), "the effects grow louder as the orbiter slows"
PYTHON
