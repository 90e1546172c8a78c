'use strict';
// A model of the assistant's move engine and move execution, to play the
// practice game in Node the way the assistant plays it in the browser: the
// dialog buttons, the direct rule for the plank, and the worker's rules 1
// to 3 with the order queue, all with the engine's own tie-breaks. The worker
// runs synchronously here; the play cycle's timing is in simulate.js.

const UNSET = { x: -1, y: -1 };

function sameObject(a, b) {
  return a.marker === b.marker && a.row === b.row && a.column === b.column && a.x === b.x && a.y === b.y;
}

function distance(x1, y1, x2, y2) {
  const dx = x2 - x1;
  const dy = y2 - y1;
  return Math.fround(Math.sqrt(Math.fround(dx * dx + dy * dy)));
}

function isSet(p) {
  return p.x >= 0 && p.y >= 0;
}

class EngineModel {
  constructor() {
    this.targets = [UNSET, UNSET, UNSET, UNSET];
    this.directDecision = false;
    this.wasAutoPlaying = false;
    this.lastState = '';
    this.stateAtLaunch = '';
    this.orderQueue = [];
    this.slotTilesAtLaunch = [];
    this.itemTilesAtLaunch = [];
    this.autoPlayActive = true;
    this.launches = 0;
  }

  listsDiffer(a, b) {
    if (a.length !== b.length) return true;
    for (let i = 0; i < a.length; i++) {
      if (!sameObject(a[i], b[i])) return true;
      if (this.autoPlayActive && a[i].count !== b[i].count) return true;
    }
    return false;
  }

  // lists: {plankObjects, slotTiles, itemTiles, baseTiles, flavourTiles, plates, dropPoint}
  nextMoves(state, lists) {
    this.lastState = state;
    if (!this.wasAutoPlaying && this.autoPlayActive) this.slotTilesAtLaunch = [];
    this.wasAutoPlaying = this.autoPlayActive;
    let changed = this.stateAtLaunch !== this.lastState;
    if (this.orderQueue.length > 0 && lists.plates.length > 0) changed = true;
    if (this.listsDiffer(lists.slotTiles, this.slotTilesAtLaunch)) {
      changed = true;
      for (const w of lists.slotTiles) {
        const known = this.slotTilesAtLaunch.some((a) => sameObject(a, w)) ||
          this.orderQueue.some((q) => sameObject(q, w));
        if (!known) this.orderQueue.push(Object.assign({}, w));
      }
    }
    if (this.listsDiffer(lists.itemTiles, this.itemTilesAtLaunch)) changed = true;
    for (let i = 0; i < 8; i++) {
      if (state[i] === 'X') {
        this.orderQueue = [];
        this.stateAtLaunch = '';
        this.targets = [UNSET, UNSET, UNSET, UNSET];
        return [i];
      }
    }
    const queueAndPlates = this.orderQueue.length > 0 && lists.plates.length > 0;
    if (lists.plankObjects.length > 0 && !queueAndPlates && !(anyOrderReady(lists) && changed)) {
      const n = Math.min(3, lists.plankObjects.length);
      for (let i = 0; i < n; i++) this.targets[i] = lists.plankObjects[i];
      this.targets[n] = lists.dropPoint;
      this.directDecision = true;
      return [9];
    }
    this.directDecision = false;
    if (changed) {
      this.stateAtLaunch = this.lastState;
      this.itemTilesAtLaunch = lists.itemTiles.map((t) => Object.assign({}, t));
      this.slotTilesAtLaunch = lists.slotTiles.map((t) => Object.assign({}, t));
      this.targets = [UNSET, UNSET, UNSET, UNSET];
      this.launches++;
      this.chooseTargets(lists);
    }
    return isSet(this.targets[0]) ? [9] : [];
  }

  chooseTargets(lists) {
    let result = UNSET;
    const t = [UNSET, UNSET, UNSET, UNSET];
    if (lists.plates.length > 0 && this.orderQueue.length > 0) {
      const o = this.orderQueue[this.orderQueue.length - 1];
      const base = lastWhere(lists.baseTiles, (b) => b.row === o.row);
      const flavour = lastWhere(lists.flavourTiles, (f) => f.column === o.column);
      result = base ? { x: base.x, y: base.y } : UNSET;
      t[1] = flavour ? { x: flavour.x, y: flavour.y } : UNSET;
      if (base && flavour) {
        const holder = firstEmptyHolder(lists);
        const passedOver = (p) => p.kind === 2 && isSet(holder) && isSet(orderNearPoint(lists, p.x, p.y));
        let plate = null;
        for (const p of lists.plates) {
          if (passedOver(p) || p.colourClass !== o.column || p.markPixels <= 0) continue;
          if (!plate || p.markPixels > plate.markPixels) plate = p;
        }
        if (!plate) {
          for (const p of lists.plates) {
            if (passedOver(p)) continue;
            if (!plate || p.markPixels < plate.markPixels) plate = p;
          }
        }
        if (plate) {
          t[2] = { x: plate.x, y: plate.y };
          if (plate.kind !== 2) {
            t[3] = lists.dropPoint;
          } else {
            const near = orderNearPoint(lists, plate.x, plate.y);
            t[3] = isSet(near) ? near : isSet(holder) ? holder : lists.dropPoint;
          }
        }
        if (!this.autoPlayActive) this.orderQueue.pop();
      }
    }
    if (!isSet(result)) {
      let best = null;
      for (const w of lists.slotTiles) {
        for (const s of lists.itemTiles) {
          if (w.row === s.row && w.column === s.column && (!best || w.count < best.w.count)) best = { w, s };
        }
      }
      if (best) {
        result = { x: best.s.x, y: best.s.y };
        t[1] = { x: best.w.x, y: best.w.y };
        t[2] = lists.dropPoint;
        t[3] = UNSET;
      }
    }
    if (!isSet(result)) {
      let pair = null;
      for (const q of lists.plates.filter((p) => p.kind === 2)) {
        for (const s of lists.itemTiles) if (s.marker) pair = { q, s };
      }
      if (pair) {
        result = { x: pair.q.x, y: pair.q.y };
        t[1] = { x: pair.s.x, y: pair.s.y };
      }
    }
    this.targets = [result, t[1], t[2], t[3]];
  }

  // The click points of a [9] answer, in order; updates the queue as the
  // move execution does and clears the targets.
  takeTargets(inWindow) {
    const clicks = this.targets.filter((p) => isSet(p) && !(p.x === 0 && p.y === 0) &&
      inWindow(p.x - 3, p.y - 3) && inWindow(p.x + 3, p.y + 3));
    if (clicks.length === 4 && !this.directDecision && this.autoPlayActive) this.orderQueue.pop();
    this.targets = [UNSET, UNSET, UNSET, UNSET];
    return clicks;
  }
}

function lastWhere(list, pred) {
  let found = null;
  for (const e of list) if (pred(e)) found = e;
  return found;
}

function anyOrderReady(lists) {
  return lists.slotTiles.some((w) => lists.itemTiles.some((s) => s.row === w.row && s.column === w.column));
}

function firstEmptyHolder(lists) {
  const h = lists.itemTiles.find((s) => s.marker);
  return h ? { x: h.x, y: h.y } : UNSET;
}

function orderNearPoint(lists, px, py) {
  let best = null;
  for (const w of lists.slotTiles) {
    for (const s of lists.itemTiles) {
      if (distance(px, py, s.x, s.y) < 150 && Math.abs(px - s.x) < 30 && s.y > py &&
          w.row === s.row && w.column === s.column && (!best || w.count < best.count)) best = w;
    }
  }
  return best ? { x: best.x, y: best.y } : UNSET;
}

module.exports = { EngineModel, UNSET, sameObject, orderNearPoint, firstEmptyHolder };
