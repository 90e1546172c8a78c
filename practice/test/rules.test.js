'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const rules = require('../js/game.js');
const layout = require('../js/layout.js');
const scenes = require('../js/scenes.js');

const L = layout;
const centre = (r) => L.rectCentre(r);
const at = {
  base: (k) => ({ x: L.BASE_LEFT + 12, y: L.BASE_TOPS[k - 1] + 12 }),
  flavour: (k) => ({ x: L.FLAVOUR_LEFT + 10, y: L.FLAVOUR_TOPS[k - 1] + 10 }),
  dish: (d) => ({ x: L.DISH_XS[d], y: L.DISH_Y }),
  dishCake: (d) => centre(L.grow(L.dishCakeRect(d), 3)),
  holder: (k) => centre(L.grow(L.holderRect(k), 3)),
  slot: (i) => centre(L.slotReadRect(i)),
  tip: (p) => centre(L.tipRect(p)),
  bin: () => L.DROP_POINT,
  region: (name) => centre(L.REGION[name]),
};

// A board with fixed settings and nobody at the counter.
function boardGame(extra) {
  const game = rules.createGame(Object.assign({
    seed: 5, orders: 4, patience: 20000, bake: 3000, arrive: 100000, misses: 2, dishes: 3, holders: 2, bases: 5, flavours: 6,
  }, extra));
  rules.startLevel(game);
  game.board.customers = game.board.customers.map(() => null);
  game.board.issued = 0;
  return game;
}

function clickAll(game, points) {
  return points.map((p) => rules.click(game, p.x, p.y));
}

function seat(game, place, orders, fraction) {
  const patience = 20000;
  game.board.customers[place] = {
    orders: orders.map(([base, flavour]) => ({ base, flavour, served: false })),
    patience, patienceLeft: Math.round(patience * (fraction || 1)), look: 0,
  };
  game.board.issued += orders.length;
}

test('the hand follows base, flavour, dish, holder and bin clicks', () => {
  const cases = [
    { name: 'base then flavour make a raw cake', clicks: [at.base(2), at.flavour(5)], hand: { kind: 'raw', base: 2, flavour: 5 } },
    { name: 'a flavour without a base does nothing', clicks: [at.flavour(3)], hand: null },
    { name: 'a second base replaces the first', clicks: [at.base(2), at.base(4)], hand: { kind: 'base', base: 4 } },
    { name: 'a base replaces a raw cake', clicks: [at.base(2), at.flavour(1), at.base(3)], hand: { kind: 'base', base: 3 } },
    { name: 'the bin empties the hand', clicks: [at.base(2), at.flavour(1), at.bin()], hand: null },
    { name: 'a free dish takes the raw cake', clicks: [at.base(1), at.flavour(1), at.dish(0)], hand: null },
    { name: 'a bare base does not go into a dish', clicks: [at.base(1), at.dish(0)], hand: { kind: 'base', base: 1 } },
    { name: 'a holder refuses a raw cake', clicks: [at.base(1), at.flavour(2), at.holder(0)], hand: { kind: 'raw', base: 1, flavour: 2 } },
    { name: 'a base not offered on this level is not there', extra: { bases: 3 }, clicks: [at.base(4)], hand: null },
  ];
  for (const c of cases) {
    const game = boardGame(c.extra);
    clickAll(game, c.clicks);
    assert.deepEqual(game.board.hand, c.hand, c.name);
  }
});

test('dishes bake, turn into alert dishes and give their cakes back', () => {
  const game = boardGame();
  clickAll(game, [at.base(3), at.flavour(2), at.dish(1)]);
  assert.deepEqual(game.board.dishes[1].cakes, [{ base: 3, flavour: 2 }]);
  rules.advance(game, 2999);
  assert.equal(game.board.dishes[1].baked, false);
  rules.advance(game, 1);
  assert.equal(game.board.dishes[1].baked, true);
  // A click on the cake below the alert dish picks it up like a click on the dish.
  rules.click(game, at.dishCake(1).x, at.dishCake(1).y);
  assert.deepEqual(game.board.hand, { kind: 'cake', base: 3, flavour: 2 });
  assert.deepEqual(game.board.dishes[1], { cakes: [], bakeLeft: 0, baked: false });
  // The baked cake goes onto a holder and comes back from it.
  rules.click(game, at.holder(1).x, at.holder(1).y);
  assert.deepEqual(game.board.holders, [null, { base: 3, flavour: 2 }]);
  assert.equal(game.board.hand, null);
  rules.click(game, at.holder(1).x, at.holder(1).y);
  assert.deepEqual(game.board.hand, { kind: 'cake', base: 3, flavour: 2 });
});

test('an alert dish swaps its cake for a raw one', () => {
  const game = boardGame();
  clickAll(game, [at.base(1), at.flavour(1), at.dish(0)]);
  rules.advance(game, 3000);
  clickAll(game, [at.base(4), at.flavour(6), at.dish(0)]);
  assert.deepEqual(game.board.hand, { kind: 'cake', base: 1, flavour: 1 });
  assert.deepEqual(game.board.dishes[0].cakes, [{ base: 4, flavour: 6 }]);
  assert.equal(game.board.dishes[0].baked, false);
  assert.equal(game.board.dishes[0].bakeLeft, 3000);
});

test('a baking dish takes a second cake of its flavour only', () => {
  const cases = [
    { name: 'same flavour', second: [4, 2], cakes: 2, hand: null },
    { name: 'other flavour', second: [1, 3], cakes: 1, hand: { kind: 'raw', base: 1, flavour: 3 } },
  ];
  for (const c of cases) {
    const game = boardGame();
    clickAll(game, [at.base(2), at.flavour(2), at.dish(2)]);
    rules.advance(game, 1000);
    clickAll(game, [at.base(c.second[0]), at.flavour(c.second[1]), at.dish(2)]);
    assert.equal(game.board.dishes[2].cakes.length, c.cakes, c.name);
    assert.deepEqual(game.board.hand, c.hand, c.name);
  }
  const full = boardGame();
  for (const base of [1, 2, 3]) clickAll(full, [at.base(base), at.flavour(2), at.dish(0)]);
  assert.equal(full.board.dishes[0].cakes.length, rules.DISH_CAPACITY);
  assert.deepEqual(full.board.hand, { kind: 'raw', base: 3, flavour: 2 }, 'the third cake stays in hand');
  // Both cakes finish together; a raw cake in hand cannot swap with two.
  rules.advance(full, 3000);
  rules.click(full, at.dish(0).x, at.dish(0).y);
  assert.deepEqual(full.board.hand, { kind: 'raw', base: 3, flavour: 2 });
  // The dish stays an alert dish until both cakes are taken.
  rules.click(full, at.bin().x, at.bin().y);
  rules.click(full, at.dish(0).x, at.dish(0).y);
  assert.deepEqual(full.board.hand, { kind: 'cake', base: 1, flavour: 2 });
  rules.click(full, at.bin().x, at.bin().y);
  assert.equal(full.board.dishes[0].baked, true);
  rules.click(full, at.dish(0).x, at.dish(0).y);
  assert.deepEqual(full.board.hand, { kind: 'cake', base: 2, flavour: 2 });
  assert.equal(full.board.dishes[0].baked, false);
});

test('serving: the matching cake serves its slot, a full service leaves a tip', () => {
  const game = boardGame();
  seat(game, 1, [[2, 3], [5, 1]], 0.9);
  game.board.hand = { kind: 'cake', base: 5, flavour: 1 };
  assert.equal(rules.click(game, at.slot(1).x, at.slot(1).y), 'slot', 'slot 1 wants cake (2, 3)');
  assert.ok(game.board.hand);
  assert.equal(rules.click(game, at.slot(6).x, at.slot(6).y), 'serve');
  assert.equal(game.board.served, 1);
  assert.equal(rules.slotOrder(game.board, 6), null);
  assert.deepEqual(game.board.tips, [0, 0, 0, 0, 0]);
  game.board.hand = { kind: 'raw', base: 2, flavour: 3 };
  assert.equal(rules.click(game, at.slot(1).x, at.slot(1).y), 'slot', 'a raw cake serves nobody');
  game.board.hand = { kind: 'cake', base: 2, flavour: 3 };
  rules.click(game, at.slot(1).x, at.slot(1).y);
  assert.equal(game.board.customers[1], null);
  assert.deepEqual(game.board.tips, [0, 6, 0, 0, 0], 'two orders served quickly: 3 coins each');
  rules.click(game, at.tip(1).x, at.tip(1).y);
  assert.equal(game.board.tipsCollected, 6);
  assert.deepEqual(game.board.tips, [0, 0, 0, 0, 0]);
});

test('tips shrink with the patience used', () => {
  const cases = [[0.95, 3], [0.6, 3], [0.59, 2], [0.3, 2], [0.29, 1], [0.01, 1]];
  for (const [fraction, coins] of cases) {
    const game = boardGame();
    seat(game, 0, [[1, 1]], fraction);
    game.board.hand = { kind: 'cake', base: 1, flavour: 1 };
    rules.click(game, at.slot(0).x, at.slot(0).y);
    assert.equal(game.board.tips[0], coins, 'patience ' + fraction);
  }
});

test('customers who run out of patience are missed; too many lose the level', () => {
  const game = boardGame({ misses: 2 });
  seat(game, 0, [[1, 1]]);
  seat(game, 2, [[1, 2]]);
  game.board.customers[2].patienceLeft = 5000;
  rules.advance(game, 5000);
  assert.equal(game.board.missed, 1);
  assert.equal(game.board.customers[2], null);
  assert.equal(game.screen, 'board');
  rules.advance(game, 15000);
  assert.equal(game.screen, 'lost');
  assert.equal(game.lost, 1);
  assert.equal(game.stars, 0);
});

test('a level is won once every order is settled and the plank is empty', () => {
  const game = boardGame({ orders: 2 });
  seat(game, 3, [[2, 2], [3, 3]]);
  for (const [slot, cake] of [[3, [2, 2]], [8, [3, 3]]]) {
    game.board.hand = { kind: 'cake', base: cake[0], flavour: cake[1] };
    rules.click(game, at.slot(slot).x, at.slot(slot).y);
  }
  rules.advance(game, 100);
  assert.equal(game.screen, 'board', 'the tip still waits on the plank');
  rules.click(game, at.tip(3).x, at.tip(3).y);
  assert.equal(game.screen, 'won');
  assert.equal(game.won, 1);
  assert.equal(game.stars, 3);
});

test('stars follow the share of possible tips', () => {
  const cases = [[18, 20, 3], [17, 20, 3], [16, 20, 2], [13, 20, 2], [12, 20, 1], [0, 0, 1]];
  for (const [collected, possible, stars] of cases) {
    const game = boardGame({ orders: 1 });
    game.board.issued = 1;
    game.board.tipsCollected = collected;
    game.board.tipsPossible = possible;
    rules.advance(game, 1);
    assert.equal(game.stars, stars, collected + ' of ' + possible);
  }
});

test('the dialog screens lead from one to the next', () => {
  const cases = [
    { from: 'title', press: 'greenBox', to: 'board', level: 1, clicks: 2 },
    { from: 'won', press: 'next', to: 'intro', level: 2 },
    { from: 'won', press: 'replay', to: 'intro', level: 1 },
    { from: 'lost', press: 'next', to: 'intro', level: 2 },
    { from: 'lost', press: 'replay', to: 'intro', level: 1 },
    { from: 'intro', press: 'greenBar', to: 'board', level: 1 },
  ];
  for (const c of cases) {
    const game = rules.createGame({ seed: 2 });
    rules.showScreen(game, c.from, 2);
    const r = L.REGION[c.press];
    // The corners of a region are inside it; a click just outside is not.
    rules.click(game, r.l - 1, r.t);
    assert.equal(game.screen, c.from);
    rules.click(game, r.r - 1, r.b - 1);
    if (c.clicks === 2) rules.click(game, at.region('greenBar').x, at.region('greenBar').y);
    assert.equal(game.screen, c.to, c.from + ' ' + c.press);
    assert.equal(game.level, c.level);
  }
});

test('dialog buttons report the hover only inside their region', () => {
  const game = rules.createGame({});
  rules.showScreen(game, 'won', 1);
  const cases = [[L.REGION.next.l, L.REGION.next.t, 'next'], [L.REGION.replay.r, L.REGION.replay.b, 'replay'],
    [L.REGION.replay.r + 1, L.REGION.replay.b, null], [0, 0, null]];
  for (const [x, y, name] of cases) {
    rules.setHover(game, x, y);
    assert.equal(rules.hoveredButton(game), name, x + ',' + y);
  }
  rules.setHover(game, null);
  assert.equal(rules.hoveredButton(game), null);
});

test('the title tells the state in its fixed format', () => {
  const game = rules.createGame({ seed: 4, orders: 3 });
  assert.equal(rules.title(game), 'Practice | screen=title level=1 served=0 missed=0 won=0 lost=0 goal=3 tips=0 stars=0');
  scenes.prepare(game, 'busy');
  assert.match(rules.title(game), /^Practice \| screen=board level=1 served=5 missed=0 won=0 lost=0 goal=16 tips=9 stars=0$/);
  rules.showScreen(game, 'won', 2);
  assert.match(rules.title(game), / stars=2$/);
});

test('the same seed brings the same customers, another seed others', () => {
  const orders = (seed) => {
    const game = rules.createGame({ seed });
    rules.startLevel(game);
    rules.advance(game, 20000);
    return JSON.stringify(game.board.customers);
  };
  assert.equal(orders(11), orders(11));
  assert.notEqual(orders(11), orders(12));
});

test('orders use only the bases and flavours of the level', () => {
  const game = rules.createGame({ seed: 9, bases: 2, flavours: 3, orders: 40, patience: 1e9, arrive: 10 });
  rules.startLevel(game);
  for (let i = 0; i < 100; i++) rules.advance(game, 50);
  const all = game.board.customers.filter(Boolean).flatMap((c) => c.orders);
  assert.ok(all.length >= 5);
  for (const o of all) assert.ok(o.base >= 1 && o.base <= 2 && o.flavour >= 1 && o.flavour <= 3, JSON.stringify(o));
});

test('level settings: URL options win over the defaults, which harden with the level', () => {
  const one = rules.levelSettings(1, {});
  const eight = rules.levelSettings(8, {});
  assert.ok(eight.goal > one.goal && eight.patience < one.patience && eight.arrive < one.arrive);
  const set = rules.levelSettings(8, { orders: 3, patience: 9000, bake: 700, misses: 1 });
  assert.deepEqual([set.goal, set.patience, set.bake, set.misses], [3, 9000, 700, 1]);
  assert.equal(rules.levelSettings(1, { orders: -2 }).goal, one.goal, 'nonsense falls back to the default');
});
