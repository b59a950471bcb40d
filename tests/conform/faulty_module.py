#!/usr/bin/python3
"""A pretend viewer module with one fault to choose, for testing velmo-conform.

Without a fault it keeps the mailbox contract: it plays a pretend file of 10 s, reports its
length, positions every 250 ms and the end, and ends on its release message. Each --fault
breaks one rule, so that the kit must fail exactly the row of that rule.
"""
import argparse
import fcntl
import os
import re
import tempfile
import time

LENGTH_MS = 10000
POSITION_EVERY = 0.25
POLL_SECONDS = 0.01
FAULTS = ('none', 'never-takes', 'takes-all', 'overwrites', 'bad-length', 'no-stop',
          'runs-on-after-free', 'bad-close')
MESSAGE = re.compile(r'([^.]*)\.([^.]*)\.([^:]*):([^;]*)')
INTEGER = re.compile(r' *[+-]?[0-9]+')


class Slot:
    """The mailbox file, written whole under the writers' lock beside it."""

    def __init__(self):
        config = os.environ.get('XDG_CONFIG_HOME') or os.path.expanduser('~/.config')
        self.folder = os.path.join(config, 'Ulvo', 'Velmo')
        os.makedirs(self.folder, mode=0o700, exist_ok=True)
        self.path = os.path.join(self.folder, 'coma')
        self.lock = os.path.join(self.folder, 'coma.lock')

    def read(self):
        try:
            with open(self.path, encoding='utf-8') as slot:
                return slot.read()
        except FileNotFoundError:
            return None

    def write_if(self, accepts, text):
        with open(self.lock, 'a') as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            if not accepts(self.read()):
                return False
            handle, temporary = tempfile.mkstemp(dir=self.folder, prefix='coma.')
            with os.fdopen(handle, 'w', encoding='utf-8') as out:
                out.write(text)
            os.rename(temporary, self.path)
            return True


class Player:
    """Pretend playback in milliseconds, with its reports waiting for an empty slot."""

    def __init__(self, fault):
        self.fault = fault
        self.loaded = self.playing = self.ended = False
        self.position = 0
        self.since = self.next_report = 0.0
        self.reports = []

    def at(self, now):
        if not self.playing:
            return self.position
        return self.position + int((now - self.since) * 1000)

    def resume(self, now):
        self.playing = True
        self.since = now
        self.next_report = now + POSITION_EVERY

    def drop_positions(self):
        self.reports = [r for r in self.reports if not r.startswith('Tbx.File.Position:')]

    def open(self, now):
        length = 'ten seconds' if self.fault == 'bad-length' else str(LENGTH_MS)
        self.reports = ['Tbx.File.Length:%s;' % length]
        if self.fault == 'bad-close':
            # A close report with a value the protocol does not give it.
            self.reports.append('Tbx.Window.Closed:yes;')
        self.loaded, self.ended, self.position = True, False, 0
        self.resume(now)

    def play(self, now):
        if not self.loaded or self.playing:
            return
        if self.ended:
            self.ended, self.position = False, 0
        self.resume(now)

    def pause(self, now):
        if self.playing:
            self.position = self.at(now)
            self.playing = False

    def stop(self):
        self.playing = self.ended = False
        self.position = 0
        self.drop_positions()

    def seek(self, position, now):
        if not self.loaded:
            return
        self.position = max(0, min(position, LENGTH_MS))
        self.drop_positions()
        replay = self.ended and self.position == 0
        self.ended = False
        if self.playing or replay:
            self.resume(now)

    def advance(self, now):
        if not self.playing:
            return
        position = self.at(now)
        if position >= LENGTH_MS:
            self.position, self.playing, self.ended = LENGTH_MS, False, True
            if self.fault != 'no-stop':
                self.reports.append('Tbx.File.State:Stop;')
        elif now >= self.next_report:
            self.drop_positions()
            self.reports.append('Tbx.File.Position:%d;' % position)
            self.next_report = now + POSITION_EVERY


def obey(player, fields, now):
    """Applies one command; False for a release message that ends the module."""
    objekt, prop, value = fields
    if (objekt, prop) == ('Window', 'Free'):
        player.stop()
        return player.fault == 'runs-on-after-free'
    if objekt != 'File':
        return True
    if prop == 'Open':
        player.open(now)
    elif (prop, value) == ('State', 'Play'):
        player.play(now)
    elif (prop, value) == ('State', 'Pause'):
        player.pause(now)
    elif (prop, value) == ('State', 'Stop'):
        player.stop()
    elif prop == 'Position' and INTEGER.fullmatch(value) and abs(int(value)) < 2**63:
        player.seek(int(value), now)
    return True


def main():
    options = argparse.ArgumentParser(description=__doc__)
    options.add_argument('--tag', default='Kvo')
    options.add_argument('--fault', choices=FAULTS, default='none')
    args = options.parse_args()
    slot, player = Slot(), Player(args.fault)
    while True:
        now = time.monotonic()
        player.advance(now)
        text = slot.read()
        if text:
            match = MESSAGE.match(text)
            tag = text.split('.', 1)[0]
            mine = tag == args.tag and args.fault != 'never-takes'
            grabs = args.fault == 'takes-all' and tag != 'Tbx'
            if (mine or grabs) and slot.write_if(lambda current: current == text, ''):
                if mine and match and not obey(player, match.groups()[1:], now):
                    return
            elif args.fault == 'overwrites' and player.reports and not mine:
                slot.write_if(lambda current: True, player.reports.pop(0))
        elif player.reports:
            if slot.write_if(lambda current: current == '', player.reports[0]):
                player.reports.pop(0)
        time.sleep(POLL_SECONDS)


if __name__ == '__main__':
    main()
