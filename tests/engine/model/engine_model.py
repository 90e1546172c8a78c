"""A second, independent reading of the move engine's decision.

Single-threaded: a worker that is launched finishes at once, and its result is
taken right after the call returns, as `velmora-cli decide` does. Input and
output use the same JSON keys as `velmora-cli decide`.

Standard library only.
"""

import copy
import math
import struct

UNSET = (-1, -1)

TILE_DEFAULTS = {"marker": False, "row": 0, "column": 0, "count": 0, "x": -1, "y": -1}
PLATE_DEFAULTS = {"x": -1, "y": -1, "colourClass": 0, "markPixels": 0, "kind": 0}


def _wrap32(value):
    value &= 0xFFFFFFFF
    return value - 0x100000000 if value & 0x80000000 else value


def _to_float32(value):
    return struct.unpack("<f", struct.pack("<f", value))[0]


def point_distance(x1, y1, x2, y2):
    """Squares summed in 32-bit integers, then float, root in double, float."""
    dx = _wrap32(x2 - x1)
    dy = _wrap32(y2 - y1)
    total = _wrap32(dx * dx + dy * dy)
    as_float = _to_float32(float(total))
    if as_float < 0:
        return math.nan
    return _to_float32(math.sqrt(as_float))


def _tile(record):
    tile = dict(TILE_DEFAULTS)
    tile.update({k: record[k] for k in TILE_DEFAULTS if k in record})
    return tile


def _plate(record):
    plate = dict(PLATE_DEFAULTS)
    plate.update({k: record[k] for k in PLATE_DEFAULTS if k in record})
    return plate


def _same_object(a, b):
    return all(a[k] == b[k] for k in ("marker", "row", "column", "x", "y"))


def _at(record):
    return (record["x"], record["y"])


def _is_set(point):
    return point != UNSET


class Model:
    def __init__(self, data):
        self.auto_play = data.get("autoPlayActive", False)
        self.drop = tuple(data.get("dropPoint", (0, 0)))
        self.plank = [tuple(p) for p in data.get("plankObjects", [])]
        self.slots = [_tile(t) for t in data.get("slotTiles", [])]
        self.items = [_tile(t) for t in data.get("itemTiles", [])]
        self.bases = [_tile(t) for t in data.get("baseTiles", [])]
        self.flavours = [_tile(t) for t in data.get("flavourTiles", [])]
        self.plates = [_plate(p) for p in data.get("plates", [])]
        self.alerts = [_plate(p) for p in data.get("alertPlates", [])]
        self.queue = [_tile(t) for t in data.get("orderQueue", [])]
        self.slots_at_launch = [_tile(t) for t in data.get("slotTilesAtLaunch", [])]
        self.items_at_launch = [_tile(t) for t in data.get("itemTilesAtLaunch", [])]
        self.state_at_launch = data.get("stateAtLaunch", "")
        self.last_state = data.get("lastState", "")
        self.was_auto_playing = data.get("wasAutoPlaying", False)
        self.settings_changed = data.get("settingsChanged", False)
        self.targets = [tuple(p) for p in data.get("targetPoints", [UNSET] * 4)]
        self.direct = False
        self.busy = False

    # --- the helpers -------------------------------------------------------

    def lists_differ(self, a, b):
        if len(a) != len(b):
            return True
        fields = ["x", "y", "column", "row", "marker"]
        if self.auto_play:
            fields.append("count")
        return any(a[i][f] != b[i][f] for i in range(len(a)) for f in fields)

    def any_order_ready(self):
        return any(w["row"] == s["row"] and w["column"] == s["column"]
                   for w in self.slots for s in self.items)

    def first_empty_holder(self):
        for s in self.items:
            if s["marker"]:
                return _at(s)
        return UNSET

    def order_near_point(self, px, py):
        chosen = None
        for w in self.slots:
            for s in self.items:
                if not point_distance(px, py, s["x"], s["y"]) < 150.0:
                    continue
                if not abs(px - s["x"]) < 30:
                    continue
                if not s["y"] > py:
                    continue
                if w["row"] != s["row"] or w["column"] != s["column"]:
                    continue
                if chosen is None or w["count"] < chosen["count"]:
                    chosen = w
        return UNSET if chosen is None else _at(chosen)

    # --- NextMoves ---------------------------------------------------------

    def next_moves(self, state):
        """Returns the move list and whether a worker was launched."""
        if not self.busy:
            self.last_state = state
        if not self.was_auto_playing and self.auto_play:
            self.slots_at_launch = []
        self.was_auto_playing = self.auto_play

        changed = self.state_at_launch != self.last_state
        if self.queue and self.plates:
            changed = True
        if self.lists_differ(self.slots, self.slots_at_launch):
            changed = True
            for tile in self.slots:
                known = any(_same_object(tile, t) for t in self.slots_at_launch)
                queued = any(_same_object(tile, t) for t in self.queue)
                if not known and not queued:
                    self.queue.append(copy.deepcopy(tile))
        if self.lists_differ(self.items, self.items_at_launch):
            changed = True
        if self.settings_changed:
            changed = True
            self.settings_changed = False

        for i in range(8):
            if i < len(state) and state[i] == "X":
                self.queue = []
                self.state_at_launch = ""
                self.targets = [UNSET] * 4
                return [i], False

        both = bool(self.queue) and bool(self.plates)
        if self.plank and not both and not (self.any_order_ready() and changed):
            points = self.plank[:3] + [self.drop]
            for k, p in enumerate(points):
                self.targets[k] = p
            self.direct = True
            return [9], False

        self.direct = False
        launched = False
        if not self.busy and changed:
            self.state_at_launch = self.last_state
            self.items_at_launch = copy.deepcopy(self.items)
            self.slots_at_launch = copy.deepcopy(self.slots)
            self.targets = [UNSET] * 4
            self.busy = True
            launched = True

        t0 = self.targets[0]
        moves = [9] if t0[0] >= 0 and t0[1] >= 0 else []
        return moves, launched

    # --- ChooseTargets -----------------------------------------------------

    def choose_targets(self):
        result = UNSET
        self.targets[1] = self.targets[2] = self.targets[3] = UNSET

        if self.plates and self.queue:
            order = self.queue[-1]
            base = UNSET
            for b in self.bases:
                if b["row"] == order["row"]:
                    base = _at(b)
            result = base
            flavour = UNSET
            for f in self.flavours:
                if f["column"] == order["column"]:
                    flavour = _at(f)
            self.targets[1] = flavour
            if _is_set(base) and _is_set(flavour) and not self._serve(order):
                # No dish for the order: the ready items go first.
                result = UNSET
                self.targets[1] = UNSET

        if not _is_set(result):
            best = None
            for w in self.slots:
                for s in self.items:
                    if w["row"] == s["row"] and w["column"] == s["column"]:
                        if best is None or w["count"] < best[0]["count"]:
                            best = (w, s)
            if best is not None:
                result = _at(best[1])
                self.targets[1] = _at(best[0])
                self.targets[2] = self.drop
                self.targets[3] = UNSET

        if not _is_set(result):
            for q in self.alerts:
                for s in self.items:
                    if s["marker"]:
                        result = _at(q)
                        self.targets[1] = _at(s)
                        self.targets[2] = UNSET
                        self.targets[3] = UNSET

        self.targets[0] = result
        self.busy = False

    def _serve(self, order):
        holder = self.first_empty_holder()

        def passed_over(p):
            return (p["kind"] == 2 and _is_set(holder)
                    and _is_set(self.order_near_point(p["x"], p["y"])))

        candidates = [p for p in self.plates if not passed_over(p)]
        taken = None
        for p in candidates:
            if p["colourClass"] == order["column"] and p["markPixels"] > 0:
                if taken is None or p["markPixels"] > taken["markPixels"]:
                    taken = p
        if taken is None:
            for p in candidates:
                if taken is None or p["markPixels"] < taken["markPixels"]:
                    taken = p
        if taken is None:
            return False
        self.targets[2] = _at(taken)
        if taken["kind"] != 2:
            self.targets[3] = self.drop
        else:
            near = self.order_near_point(taken["x"], taken["y"])
            if _is_set(near):
                self.targets[3] = near
            elif _is_set(holder):
                self.targets[3] = holder
            else:
                self.targets[3] = self.drop
        if not self.auto_play:
            self.queue.pop()
        return True

    # --- the tool's answer -------------------------------------------------

    def output(self, moves, launched):
        def tiles(lst):
            return [dict(t) for t in lst]

        return {
            "moves": moves,
            "targetPoints": [list(p) for p in self.targets],
            "directDecision": self.direct,
            "workerStarted": launched,
            "orderQueue": tiles(self.queue),
            "slotTilesAtLaunch": tiles(self.slots_at_launch),
            "itemTilesAtLaunch": tiles(self.items_at_launch),
            "stateAtLaunch": self.state_at_launch,
            "lastState": self.last_state,
            "wasAutoPlaying": self.was_auto_playing,
            "settingsChanged": self.settings_changed,
        }


def decide(data):
    """What `velmora-cli decide` prints for this input."""
    model = Model(data)
    moves, launched = model.next_moves(data["state"])
    if launched:
        model.choose_targets()
    return model.output(moves, launched)
