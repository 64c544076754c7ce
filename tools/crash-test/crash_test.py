#!/usr/bin/env python3
"""Kills the game at random moments while it writes progress and checks what survives.

Each trial starts from an empty data folder and plays a few rounds in it: a first launch (the
consent dialog, the questionnaire, the road of play) and then returning-player runs (the farm
loop script, the climbing bot). Every round is killed with SIGKILL at a random moment, unless it
ends first. After each kill the data folder is copied and checked: the store's integrity, that
every write the game's journal marks as finished is in it, that no stored progress went back,
whole lines in the analytics outbox, readable JSON in the safe-area file, no files but the
known ones. Then the game starts once more on the folder as the kill left it, briefly, and must
start cleanly; the checks run again on what it leaves.
"""

import argparse
import json
import os
import random
import shutil
import signal
import sqlite3
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPTS = os.path.join(ROOT, "tests", "fixtures", "scripts")
JOURNAL_VARIABLE = "NINEFOLD_PREFS_JOURNAL"

STORE = "prefs.db"
OUTBOX = "analytics_outbox.jsonl"
SAFE_AREA = "safeAreaData.dat"
# The store's side logs: each change is appended to one before the game goes on, and moved into
# the store in the background; the next start plays back what a kill left there.
SIDE_LOGS = (STORE + "-sets-a", STORE + "-sets-b")
# What a data folder may hold after a kill: the store with its write-ahead log, index and side
# logs, the outbox and the safe-area file. A store killed while it is being made, before it turns
# to its write-ahead log, leaves its rollback journal, which the next open plays back.
ALLOWED = {STORE, STORE + "-wal", STORE + "-shm", STORE + "-journal", *SIDE_LOGS, OUTBOX,
           SAFE_AREA}

# Rounds a trial plays, and how long (wall seconds) the start after a round may take.
ROUNDS_PER_TRIAL = 4
START_LIMIT = 60


def progress_rank(key, value):
    """A number that only grows as the player progresses, or None when the key is no progress."""
    if value is None:
        return None
    if key in ("qCompleted", "GDRP"):
        return 1
    if key.endswith(("IsOpen", "RewardStatus", "currentLvl")) or key.startswith("skinskin"):
        return value if isinstance(value, (int, float)) else None
    if key.startswith("storyStage_"):
        return 1 if value == "1" else 0
    return None


class Figures:
    def __init__(self):
        self.lock = threading.Lock()
        self.counts = {name: 0 for name in (
            "trials", "rounds", "kills", "corrupt stores", "lost writes", "progress regressions",
            "damaged files", "leftover files", "failed starts")}
        self.notes = []

    def add(self, name, n=1, note=None):
        with self.lock:
            self.counts[name] += n
            if note:
                self.notes.append(note)
                print(f"  {name}: {note}", flush=True)


def read_journal(path):
    """The journal's whole lines in order; a line the kill cut short is dropped."""
    lines = []
    if not os.path.exists(path):
        return lines
    with open(path, "rb") as f:
        data = f.read()
    for raw in data.split(b"\n")[:-1]:
        lines.append(json.loads(raw))
    return lines


def apply_journal(expected, lines):
    """Applies finished writes to `expected`; returns the write that had begun but not returned."""
    pending = None
    for line in lines:
        if not line["done"]:
            pending = (line["key"], line["value"])
            continue
        pending = None
        if line["key"] == "":
            expected.clear()
        elif line["value"] is None:
            expected.pop(line["key"], None)
        else:
            expected[line["key"]] = line["value"]
    return pending


def snapshot(folder, into):
    """Copies the data folder so that checking it cannot change what the game will find."""
    if os.path.exists(into):
        shutil.rmtree(into)
    if os.path.isdir(folder):
        shutil.copytree(folder, into)
    else:
        os.makedirs(into)
    return into


def parse_side_record(body):
    """(sequence, changes) of a side-log record's body, or None when it does not parse."""
    def take(n):
        nonlocal at
        if len(body) - at < n:
            raise ValueError("short")
        piece = body[at:at + n]
        at += n
        return piece

    def text():
        (size,) = struct.unpack("<I", take(4))
        return take(size).decode("utf-8", "replace")

    at = 0
    try:
        (sequence,) = struct.unpack("<Q", take(8))
        changes = []
        while at < len(body):
            op = take(1)[0]
            if op == 5:
                changes.append(("", None))
            elif op == 4:
                changes.append((text(), None))
            elif op == 1:
                key = text()
                changes.append((key, struct.unpack("<i", take(4))[0]))
            elif op == 2:
                key = text()
                changes.append((key, struct.unpack("<f", take(4))[0]))
            elif op == 3:
                key = text()
                changes.append((key, text()))
            else:
                return None
        return sequence, changes
    except ValueError:
        return None


def play_back_side_logs(folder, applied, values):
    """Applies to `values` what the side logs hold beyond the store, as the game's next start
    does: whole records (size, CRC-32, body) up to the first torn one in each file, then in
    sequence from the one after `applied`, stopping at a gap."""
    records = []
    for name in SIDE_LOGS:
        path = os.path.join(folder, name)
        if not os.path.exists(path):
            continue
        with open(path, "rb") as f:
            data = f.read()
        at = 0
        while len(data) - at >= 8:
            size, crc = struct.unpack_from("<II", data, at)
            body = data[at + 8:at + 8 + size]
            record = parse_side_record(body) if len(body) == size and zlib.crc32(body) == crc \
                else None
            if record is None:
                break
            records.append(record)
            at += 8 + size
    last = applied
    for sequence, changes in sorted(records, key=lambda record: record[0]):
        if sequence <= last:
            continue
        if sequence != last + 1:
            break
        last = sequence
        for key, value in changes:
            if key == "" and value is None:
                values.clear()
            elif value is None:
                values.pop(key, None)
            else:
                values[key] = value


def read_store(folder):
    """(values, problem): the store's keys and values, or a problem with the file."""
    path = os.path.join(folder, STORE)
    if not os.path.exists(path):
        return {}, None
    try:
        db = sqlite3.connect(path)
        try:
            result = [row[0] for row in db.execute("PRAGMA integrity_check")]
            if result != ["ok"]:
                return {}, "integrity check: " + "; ".join(result)
            tables = [row[0] for row in db.execute("SELECT name FROM sqlite_master")]
            values = dict(db.execute("SELECT key, value FROM prefs")) if "prefs" in tables else {}
            applied = 0
            if "prefs_applied" in tables:
                row = db.execute("SELECT sequence FROM prefs_applied").fetchone()
                applied = row[0] if row else 0
            play_back_side_logs(folder, applied, values)
            return values, None
        finally:
            db.close()
    except sqlite3.DatabaseError as error:
        return {}, f"cannot read: {error}"


def check_files(folder, figures, where):
    for name in sorted(os.listdir(folder)):
        if name not in ALLOWED:
            figures.add("leftover files", note=f"{where}: {name}")
    outbox = os.path.join(folder, OUTBOX)
    if os.path.exists(outbox):
        with open(outbox, "rb") as f:
            data = f.read()
        lines = data.split(b"\n")
        if lines[-1] != b"":
            figures.add("damaged files", note=f"{where}: {OUTBOX} ends in a torn line {lines[-1]!r}")
        for n, raw in enumerate(lines[:-1], 1):
            try:
                event = json.loads(raw)
                ok = isinstance(event, dict) and isinstance(event.get("time"), str) and \
                    isinstance(event.get("id"), str)
            except ValueError:
                ok = False
            if not ok:
                figures.add("damaged files", note=f"{where}: {OUTBOX}:{n} is not an event: {raw!r}")
    safe_area = os.path.join(folder, SAFE_AREA)
    if os.path.exists(safe_area):
        try:
            with open(safe_area, "rb") as f:
                json.loads(f.read())
        except ValueError as error:
            figures.add("damaged files", note=f"{where}: {SAFE_AREA} is not JSON: {error}")


class Trial:
    def __init__(self, number, game, workdir, deadline, figures, rng):
        self.number = number
        self.game = game
        self.dir = os.path.join(workdir, f"trial-{number}")
        self.data = os.path.join(self.dir, "data")
        self.deadline = deadline
        self.figures = figures
        self.rng = rng
        self.expected = {}  # the store as the finished writes left it
        self.best = {}  # the furthest progress seen on each progress key
        os.makedirs(self.dir)

    def where(self, round_number, stage):
        return f"trial {self.number} round {round_number} ({stage})"

    def command(self):
        """The next round's arguments and its expected wall time, from the player's state."""
        seed = str(self.rng.randrange(1, 1000))
        base = [self.game, "--headless", "--seed", seed, "--data-dir", self.data]
        if "qCompleted" not in self.expected:
            script = self.rng.choice(["road.txt", "road.txt", "questionnaire.txt", "consent.txt"])
            if script == "road.txt":
                base[3] = "2"  # the seed whose run loses where the road waits for a loss
            return base + ["--script", os.path.join(SCRIPTS, script)], 60 if script == "road.txt" else 5
        if self.rng.random() < 0.5:
            return base + ["--scene", "climb"], 15
        return base + ["--script", os.path.join(SCRIPTS, "farm-loop.txt")], 90

    def run(self, args, journal):
        env = dict(os.environ, **{JOURNAL_VARIABLE: journal})
        out = open(journal + ".out", "wb")
        return subprocess.Popen(args, cwd=self.dir, env=env, stdout=out, stderr=subprocess.STDOUT)

    def check(self, journal, round_number, stage):
        """Checks the folder against the journal; returns False when the store could not be read."""
        where = self.where(round_number, stage)
        pending = apply_journal(self.expected, read_journal(journal))
        copy = snapshot(self.data, os.path.join(self.dir, "snapshot"))
        check_files(copy, self.figures, where)
        stored, problem = read_store(copy)
        if problem:
            self.figures.add("corrupt stores", note=f"{where}: {problem}")
            return False
        for key in sorted(set(self.expected) | set(stored)):
            want = self.expected.get(key)
            have = stored.get(key)
            if want == have:
                continue
            if pending and pending[0] in (key, "") and (have == pending[1] or pending[0] == ""):
                continue
            self.figures.add("lost writes",
                             note=f"{where}: \"{key}\" holds {have!r}, the last finished write {want!r}")
        # Before the questionnaire is done a new game wipes what an earlier start kept.
        if "qCompleted" not in self.best:
            self.best = {key: rank for key, rank in self.best.items() if key == "GDRP"}
        for key, value in self.expected.items():
            rank = progress_rank(key, value)
            if rank is not None:
                self.best[key] = max(self.best.get(key, rank), rank)
        for key, best in sorted(self.best.items()):
            rank = progress_rank(key, stored.get(key))
            if rank is None or rank < best:
                self.figures.add("progress regressions",
                                 note=f"{where}: \"{key}\" went back to {stored.get(key)!r}")
                self.best[key] = rank
        self.best = {key: rank for key, rank in self.best.items() if rank is not None}
        self.expected = dict(stored)
        return True

    def play(self):
        self.figures.add("trials")
        for round_number in range(1, ROUNDS_PER_TRIAL + 1):
            if time.monotonic() > self.deadline:
                return
            self.figures.add("rounds")
            args, seconds = self.command()
            journal = os.path.join(self.dir, f"round-{round_number}.jsonl")
            game = self.run(args, journal)
            # A fifth of the kills fall in the first second, where the store opens and the
            # first writes land; the rest anywhere in the round.
            delay = self.rng.uniform(0, 1) if self.rng.random() < 0.2 else \
                self.rng.uniform(0, seconds)
            try:
                game.wait(timeout=delay)
                stage = f"ended with {game.returncode}"
            except subprocess.TimeoutExpired:
                game.send_signal(signal.SIGKILL)
                game.wait()
                self.figures.add("kills")
                stage = f"killed after {delay:.2f} s"
            if not self.check(journal, round_number, stage):
                return
            restart = os.path.join(self.dir, f"round-{round_number}-start.jsonl")
            start = self.run([self.game, "--headless", "--frames", "60", "--data-dir", self.data],
                             restart)
            try:
                code = start.wait(timeout=START_LIMIT)
            except subprocess.TimeoutExpired:
                start.kill()
                start.wait()
                code = "a hang"
            with open(restart + ".out", "rb") as f:
                errors = [line for line in f.read().decode("utf-8", "replace").splitlines()
                          if "[error]" in line]
            if code != 0 or errors:
                self.figures.add("failed starts",
                                 note=f"{self.where(round_number, stage)}: the start after it "
                                      f"ended with {code}: {' | '.join(errors[:3])}")
            if not self.check(restart, round_number, "the start after it"):
                return


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--minutes", type=float, default=10)
    parser.add_argument("--game", required=True)
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--keep", action="store_true", help="keep the trials' folders")
    options = parser.parse_args()
    game = os.path.abspath(options.game)
    seed = options.seed if options.seed is not None else random.randrange(1 << 30)
    print(f"Crash test: {options.minutes:g} minutes, {options.jobs} at a time, seed {seed}",
          flush=True)
    workdir = tempfile.mkdtemp(prefix="ninefold-crash-")
    deadline = time.monotonic() + options.minutes * 60
    figures = Figures()
    counter = iter(range(1, 1 << 30))
    counter_lock = threading.Lock()

    def worker(index):
        rng = random.Random(seed * 1000 + index)
        while time.monotonic() < deadline:
            with counter_lock:
                number = next(counter)
            Trial(number, game, workdir, deadline, figures, rng).play()

    threads = [threading.Thread(target=worker, args=(i,)) for i in range(options.jobs)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    if options.keep or any(figures.counts[name] for name in list(figures.counts)[3:]):
        print(f"The trials' folders are kept in {workdir}")
    else:
        shutil.rmtree(workdir)
    width = max(len(name) for name in figures.counts)
    for name, count in figures.counts.items():
        print(f"{name:<{width}}  {count}")
    return 1 if any(figures.counts[name] for name in list(figures.counts)[3:]) else 0


if __name__ == "__main__":
    sys.exit(main())
