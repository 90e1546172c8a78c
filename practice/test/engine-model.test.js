'use strict';
// The engine model drives the tuning of the game, so it is checked against
// the engine's documented decisions first.
const test = require('node:test');
const assert = require('node:assert/strict');
const { EngineModel, UNSET } = require('./engine-model.js');

const DROP = { x: 100, y: 515 };
const tile = (row, column, x, y, extra) => Object.assign({ marker: false, row, column, count: 0, x, y }, extra);
const plate = (x, y, colourClass, markPixels, kind) => ({ x, y, colourClass, markPixels, kind: kind || 0 });

function lists(parts) {
  return Object.assign({
    plankObjects: [], slotTiles: [], itemTiles: [], baseTiles: [], flavourTiles: [], plates: [], dropPoint: DROP,
  }, parts);
}

const BASES = [1, 2, 3, 4, 5].map((r) => tile(r, 0, 700, 200 + 55 * r));
const FLAVOURS = [1, 2, 3, 4, 5, 6].map((c) => tile(0, c, 780, 180 + 44 * c));

test('engine model decisions', () => {
  const cases = [
    {
      name: 'two plank objects: plank, plank, drop point',
      lists: lists({ plankObjects: [{ x: 10, y: 20 }, { x: 30, y: 40 }] }),
      moves: [9], targets: [{ x: 10, y: 20 }, { x: 30, y: 40 }, DROP, UNSET], direct: true,
    },
    {
      name: 'five plank objects: the first three, then the drop point',
      lists: lists({ plankObjects: [1, 2, 3, 4, 5].map((i) => ({ x: i, y: i })) }),
      moves: [9], targets: [{ x: 1, y: 1 }, { x: 2, y: 2 }, { x: 3, y: 3 }, DROP], direct: true,
    },
    {
      name: 'a dialog button wins over everything',
      state: '....X.....', lists: lists({ plankObjects: [{ x: 1, y: 1 }] }), moves: [4], targets: [UNSET, UNSET, UNSET, UNSET],
    },
    {
      name: 'rule 1: equal progress on two plates of the class takes the first',
      lists: lists({
        slotTiles: [tile(2, 3, 400, 80)], baseTiles: BASES, flavourTiles: FLAVOURS,
        plates: [plate(240, 250, 1, 30), plate(340, 250, 3, 12), plate(440, 250, 3, 12)],
      }),
      moves: [9], targets: [{ x: 700, y: 310 }, { x: 780, y: 312 }, { x: 340, y: 250 }, DROP],
    },
    {
      name: 'rule 1: no plate of the class takes the least progress',
      lists: lists({
        slotTiles: [tile(2, 3, 400, 80)], baseTiles: BASES, flavourTiles: FLAVOURS,
        plates: [plate(240, 250, 1, 30), plate(340, 250, 0, 0), plate(440, 250, 0, 0, 2)],
      }),
      moves: [9], targets: [{ x: 700, y: 310 }, { x: 780, y: 312 }, { x: 340, y: 250 }, DROP],
    },
    {
      name: 'rule 1: no flavour tile gives the base tile alone',
      lists: lists({ slotTiles: [tile(2, 6, 400, 80)], baseTiles: BASES, flavourTiles: FLAVOURS.slice(0, 5), plates: [plate(240, 250, 0, 0)] }),
      moves: [9], targets: [{ x: 700, y: 310 }, UNSET, UNSET, UNSET],
    },
    {
      name: 'rule 1 at an alert plate serves the cake below it at once',
      lists: lists({
        slotTiles: [tile(1, 1, 400, 80, { count: 50 })], baseTiles: BASES, flavourTiles: FLAVOURS,
        itemTiles: [tile(1, 1, 241, 367)], plates: [plate(240, 250, 0, 0, 2)],
      }),
      moves: [9], targets: [{ x: 700, y: 255 }, { x: 780, y: 224 }, { x: 240, y: 250 }, { x: 400, y: 80 }],
    },
  ];
  for (const c of cases) {
    const engine = new EngineModel();
    const moves = engine.nextMoves(c.state || '..........', c.lists);
    assert.deepEqual(moves, c.moves, c.name);
    assert.deepEqual(engine.targets, c.targets, c.name);
    if (c.direct) assert.equal(engine.directDecision, true, c.name);
  }
});

test('rule 2 serves the least patient of two matching slots', () => {
  const engine = new EngineModel();
  // Nothing new on the board: the first call queues the slots, a rule-1
  // move for each empties the queue, then rule 2 is left.
  const board = lists({
    slotTiles: [tile(3, 2, 400, 80, { count: 40 }), tile(3, 2, 500, 80, { count: 25 })],
    itemTiles: [tile(3, 2, 133, 251)], plates: [], baseTiles: BASES, flavourTiles: FLAVOURS,
  });
  assert.deepEqual(engine.nextMoves('..........', board), [9]);
  assert.deepEqual(engine.targets, [{ x: 133, y: 251 }, { x: 500, y: 80 }, DROP, UNSET]);
});

test('a finished four-click worker move takes its order off the queue', () => {
  const engine = new EngineModel();
  const board = lists({
    slotTiles: [tile(1, 1, 300, 80), tile(2, 2, 400, 80)], baseTiles: BASES, flavourTiles: FLAVOURS,
    plates: [plate(240, 250, 0, 0)],
  });
  engine.nextMoves('..........', board);
  assert.deepEqual(engine.orderQueue.map((o) => o.row), [1, 2]);
  assert.equal(engine.targets[0].y, 310, 'the newest order (row 2) first');
  assert.equal(engine.takeTargets(() => true).length, 4);
  assert.deepEqual(engine.orderQueue.map((o) => o.row), [1]);
  assert.deepEqual(engine.targets, [UNSET, UNSET, UNSET, UNSET]);
});
