"""What the pilots that fly through the scripted player share: the player on the end of two pipes, the menu lines
that set up a flight, the stick's shape, and the run that prints one line of JSON as `fly` does."""

import contextlib
import json
import math
import os
import subprocess
import tempfile


class Drive:
    """The scripted player on the other end of two pipes."""

    def __init__(self, bin_dir, data, seed, log):
        self.rate = float(os.environ.get("QLOR_DRIVE_RATE", "72"))
        self.process = subprocess.Popen(
            [os.path.join(bin_dir, "qlor-drive"), "--no-gl", "--data", data, "--seed", str(seed),
             "--rate", f"{self.rate:g}"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=log, text=True, bufsize=1)

    def send(self, *lines):
        self.process.stdin.write("".join(line + "\n" for line in lines))
        self.process.stdin.flush()

    def report(self):
        self.send("report")
        while True:
            line = self.process.stdout.readline()
            if not line:
                raise EOFError("the player ended")
            if line.startswith("{"):
                return json.loads(line)

    def finish(self):
        self.process.stdin.close()
        return self.process.wait()


def clamp(value, low, high):
    return max(low, min(high, value))


def turn_for(command):
    """The controller's turn in degrees that gives a command from -1 to 1 (the stick follows 2 sin of the turn)."""
    return math.degrees(math.asin(clamp(command, -1, 1) / 2))


def setup_lines(player, site, runway, approach, wind, direction, side, entry, angle, speedbrake="AUTO"):
    """The menu choices of one flight, and its start. The player is set first: choosing one resets the automation and
    failure choices, and a guest's flight would start with the onboarding animation."""
    return ["wait 4", "press Trigger", "wait 2", f"set settings.player {player}",
            "set settings.showOnboardingAnimation OFF", f"set newFlight.landingSite {site}",
            f"set newFlight.runway{site} {runway}", f"set newFlight.approach.approach {approach}",
            f"set newFlight.approach.hacTurnAngle {angle}", f"set newFlight.approach.hacSide {side}",
            f"set newFlight.approach.entryPoint {entry}", f"set newFlight.approach.wind.speed {wind}",
            f"set newFlight.approach.wind.direction {direction}",
            f"set newFlight.approach.failures.speedbrake {speedbrake}", "action START_FLIGHT"]


def run(bin_dir, row, seed, setup, fly):
    """Starts the player, sends `setup`, lets `fly(drive)` fly and return its last report, and prints the line."""
    kept = os.environ.get("PILOT_DATA")
    if kept:
        os.makedirs(kept, exist_ok=True)
    with contextlib.nullcontext(kept) if kept else tempfile.TemporaryDirectory() as data, \
            open(os.path.join(data, "log"), "w+") as log:
        drive = Drive(bin_dir, data, seed, log)
        last, failed = None, ""
        try:
            drive.send(*setup)
            last = fly(drive)
        except (EOFError, BrokenPipeError) as error:
            failed = str(error)
        status = drive.finish()
        if status != 0:
            log.seek(0)
            lines = log.read().splitlines()
            failed = next((line for line in lines if "line " in line), lines[-1] if lines else failed)
    print(json.dumps({"row": row, "status": status, "failed": failed, "report": last}))
