"""Random boards and engine states for `velmora-cli decide`, from a seed.

The values are drawn from small ranges so that the rules' matches, ties and
thresholds (rows and columns, counts, the 150-pixel and 30-pixel limits) come
up often; a few boards carry coordinates near the ends of the 32-bit range.
"""

import random

INT_MIN = -(2 ** 31)
INT_MAX = 2 ** 31 - 1


class BoardGenerator:
    def __init__(self, seed):
        self.rnd = random.Random(seed)
        self.extreme = False

    def coord(self, low, high):
        if self.extreme and self.rnd.random() < 0.3:
            return self.rnd.choice([INT_MIN, INT_MIN + 1, INT_MAX, INT_MAX - 20, -1])
        return self.clamp(self.rnd.randint(low, high))

    @staticmethod
    def clamp(value):
        return min(max(value, INT_MIN), INT_MAX)

    def point(self, low=0, high=800):
        if self.rnd.random() < 0.1:
            return [-1, -1]
        return [self.coord(low, high), self.coord(low, high)]

    def state(self):
        r = self.rnd.random()
        if r < 0.65:
            return ".........."
        chars = ["."] * 10
        for _ in range(self.rnd.randint(1, 3)):
            chars[self.rnd.randrange(10)] = "X"
        if r < 0.75:  # only the positions the engine ignores
            chars = ["."] * 8 + [self.rnd.choice(".X"), "X"]
        return "".join(chars)

    def tile(self, marker_chance=0.0, x_range=(280, 360), y_range=(150, 420)):
        rnd = self.rnd
        tile = {
            "marker": rnd.random() < marker_chance,
            "row": rnd.randint(0, 3),
            "column": rnd.randint(0, 3),
            "count": rnd.choice([0, 5, 5, 25, 25, 40, rnd.randint(0, 60)]),
            "x": self.coord(*x_range),
            "y": self.coord(*y_range),
        }
        # Readers may leave fields out; the record defaults apply.
        for key in list(tile):
            if rnd.random() < 0.04:
                del tile[key]
        return tile

    def plate(self, alert_chance=0.3):
        rnd = self.rnd
        r = rnd.random()
        kind = 2 if r < alert_chance else (1 if r > 0.97 else 0)
        plate = {
            "x": self.coord(280, 360),
            "y": self.coord(120, 300),
            "colourClass": rnd.randint(0, 4),
            "markPixels": rnd.choice([0, 12, 12, rnd.randint(-2, 30)]),
            "kind": kind,
        }
        for key in list(plate):
            if rnd.random() < 0.04:
                del plate[key]
        return plate

    def tiles(self, most, **kwargs):
        return [self.tile(**kwargs) for _ in range(self.rnd.randint(0, most))]

    def variant_of(self, tiles):
        """The same list, or one with a small change, as seen at an earlier launch."""
        rnd = self.rnd
        copied = [dict(t) for t in tiles]
        r = rnd.random()
        if r < 0.4 or not copied:
            return copied
        i = rnd.randrange(len(copied))
        if r < 0.6:
            copied[i]["count"] = self.clamp(copied[i].get("count", 0) + 1)
        elif r < 0.75:
            del copied[i]
        elif r < 0.9:
            copied[i]["x"] = self.clamp(copied[i].get("x", -1) + 1)
        else:
            copied.append(self.tile())
        return copied

    def serve_alert_dish(self, queue, plates, alerts, slots, items):
        """An order whose base and flavour are there, and alert dishes that
        the plate choice takes or passes over, with items right at the limits
        of "just below" and slots of equal counts wanting them."""
        rnd = self.rnd
        # Only what this scene needs, so that each limit decides the outcome.
        del items[:], slots[:], alerts[:], plates[:]
        order = {"row": rnd.randint(1, 3), "column": rnd.randint(1, 3), "count": 5,
                 "x": rnd.randint(100, 400), "y": 22}
        queue.append(order)
        if rnd.random() < 0.5:
            plates.append({"x": 100, "y": 400, "colourClass": 4, "markPixels": 12, "kind": 0})
        for _ in range(rnd.randint(1, 2)):
            dish = {"x": rnd.randint(280, 360), "y": rnd.randint(150, 220),
                    "colourClass": rnd.choice([0, order["column"]]),
                    "markPixels": rnd.choice([0, 20, 20]), "kind": 2}
            plates.append(dish)
            alerts.append(dict(dish))
            for _ in range(rnd.choice([1, 1, 2])):
                item = {"marker": False, "row": rnd.randint(1, 2), "column": rnd.randint(1, 2),
                        "x": dish["x"] + rnd.choice([-30, -29, 0, 0, 29, 30]),
                        "y": dish["y"] + rnd.choice([0, 1, 149, 150, 150, 100])}
                items.append(item)
                for _ in range(rnd.randint(1, 2)):
                    slots.append({"row": item["row"], "column": item["column"],
                                  "count": rnd.choice([5, 25]), "x": rnd.randint(100, 400),
                                  "y": 22})
        if rnd.random() < 0.5:
            items.append({"marker": True, "x": rnd.randint(600, 700), "y": 330})

    def board(self):
        rnd = self.rnd
        self.extreme = rnd.random() < 0.03
        # Some boards are built around a waiting order or an alert dish, so
        # that the plate choice and its passing over come up often.
        focus = rnd.choice(["any", "any", "orders", "alerts", "alert-dish-served",
                            "alert-dish-served"])
        state = self.state() if focus != "alert-dish-served" else ".........."
        slots = self.tiles(5, x_range=(100, 400), y_range=(10, 40))
        items = self.tiles(5, marker_chance=0.25)
        plates = [self.plate() for _ in range(rnd.randint(0, 4))]
        alerts = [self.plate(alert_chance=1.0) for _ in range(rnd.randint(0, 3))]
        queue = self.tiles(3, x_range=(100, 400), y_range=(10, 40))
        queue += [dict(t) for t in slots if rnd.random() < 0.3]
        if focus != "any":
            queue.append(self.tile(x_range=(100, 400), y_range=(10, 40)))
            plates.append(self.plate())
            for alert in alerts:
                # An item near the dish, often right at a limit, wanted by one
                # or two slots, and a holder.
                item = self.tile()
                ax, ay = alert.get("x", -1), alert.get("y", -1)
                item["x"] = self.clamp(ax + rnd.choice([-30, -29, 0, 29, 30, rnd.randint(-35, 35)]))
                item["y"] = self.clamp(ay + rnd.choice([-1, 0, 1, 149, 150, rnd.randint(0, 160)]))
                items.append(item)
                for _ in range(rnd.choice([0, 1, 1, 2])):
                    slots.append({"row": item.get("row", 0), "column": item.get("column", 0),
                                  "count": rnd.choice([5, 25]), "x": rnd.randint(100, 400),
                                  "y": 22})
            if rnd.random() < 0.6:
                items.append(self.tile(marker_chance=1.0))
        if focus == "alert-dish-served":
            self.serve_alert_dish(queue, plates, alerts, slots, items)
        data = {
            "state": state,
            "autoPlayActive": rnd.random() < 0.5,
            "dropPoint": self.point(),
            "plankObjects": [self.point() for _ in range(rnd.choice([0, 0, 0, 1, 2, 3, 5]))],
            "knobs": [self.point() for _ in range(rnd.randint(0, 2))],
            "slotTiles": slots,
            "itemTiles": items,
            "baseTiles": [{"row": rnd.randint(0, 3), "x": 700, "y": self.coord(90, 200)}
                          for _ in range(rnd.randint(0 if focus == "any" else 2, 4))],
            "flavourTiles": [{"column": rnd.randint(0, 3), "x": 750, "y": self.coord(90, 200)}
                             for _ in range(rnd.randint(0 if focus == "any" else 2, 4))],
            "plates": plates + [dict(a) for a in alerts if rnd.random() < 0.7],
            "alertPlates": alerts,
            "orderQueue": queue,
            "slotTilesAtLaunch": self.variant_of(slots),
            "itemTilesAtLaunch": self.variant_of(items),
            "stateAtLaunch": rnd.choice(["", state, "..........", "X........."]),
            "lastState": rnd.choice(["", state, ".X........"]),
            "wasAutoPlaying": rnd.random() < 0.5,
            "settingsChanged": rnd.random() < 0.2,
            "targetPoints": [self.point() for _ in range(4)],
        }
        if focus == "alert-dish-served":
            data["baseTiles"].append({"row": queue[-1]["row"], "x": 700, "y": 110})
            data["flavourTiles"].append({"column": queue[-1]["column"], "x": 750, "y": 120})
        # Most keys are optional; leave some out to use the start values.
        for key in ("orderQueue", "slotTilesAtLaunch", "itemTilesAtLaunch", "stateAtLaunch",
                    "lastState", "wasAutoPlaying", "settingsChanged", "targetPoints",
                    "autoPlayActive", "knobs", "alertPlates"):
            if rnd.random() < 0.08:
                del data[key]
        return data
