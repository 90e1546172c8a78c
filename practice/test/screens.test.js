'use strict';
// Draws screens with the committed pictures, reads them with the model of
// the assistant's readers and compares with what the game says is on them.
const test = require('node:test');
const assert = require('node:assert/strict');
const rules = require('../js/game.js');
const scene = require('../js/scene.js');
const scenes = require('../js/scenes.js');
const layout = require('../js/layout.js');
const raster = require('../tools/raster.js');
const reader = require('./reader-model.js');
const { simulate } = require('./simulate.js');

const pictures = raster.loadPictures();
const W = layout.PAGE.width;
const H = layout.PAGE.height;

function draw(game, origin) {
  return raster.render(scene.buildScene(game, origin, W, H), pictures, W, H);
}

function expected(game, origin, img) {
  const e = scene.expectedReading(game, origin, (l, t, r, b) => raster.countColour(img, l, t, r, b, layout.BUBBLE_COLOUR, 25));
  delete e.screen;
  return e;
}

function read(img, origin) {
  const r = reader.readScreen(img, pictures, origin);
  if (r) delete r.buttons;
  return r;
}

function dialog(screen, stars, hover) {
  const game = rules.createGame({ seed: 3 });
  rules.showScreen(game, screen, stars);
  if (hover) rules.setHover(game, layout.REGION[hover].l + 2, layout.REGION[hover].b - 2);
  return game;
}

test('every prepared board is read as the game drew it, wherever the game area sits', () => {
  const origins = [layout.DEFAULT_ORIGIN, { x: 186, y: 20 }, { x: 241, y: 47 }];
  for (const name of scenes.names) {
    for (const origin of origins) {
      const game = rules.createGame({ seed: 8 });
      scenes.prepare(game, name);
      const img = draw(game, origin);
      assert.deepEqual(read(img, origin), expected(game, origin, img), name + ' at ' + JSON.stringify(origin));
    }
  }
});

test('dialog screens: corner, button (plain and under the mouse) and stars', () => {
  const cases = [
    ['title', 0, null], ['title', 0, 'greenBox'], ['intro', 0, null], ['intro', 0, 'greenBar'],
    ['won', 1, null], ['won', 2, 'next'], ['won', 3, 'replay'], ['lost', 0, null], ['lost', 0, 'next'],
  ];
  for (const [screen, stars, hover] of cases) {
    const game = dialog(screen, stars, hover);
    const img = draw(game, layout.DEFAULT_ORIGIN);
    const got = reader.readScreen(img, pictures, layout.DEFAULT_ORIGIN);
    const label = screen + ' ' + stars + ' ' + hover;
    assert.deepEqual(Object.assign({}, got, { buttons: undefined }),
      Object.assign(expected(game, layout.DEFAULT_ORIGIN, img), { buttons: undefined }), label);
    if (got.buttons) assert.deepEqual(got.buttons, { next: true, replay: true }, label);
  }
});

test('the full scan finds each screen by its own corner and by no other', () => {
  const games = [dialog('title'), dialog('intro'), dialog('won', 2), dialog('lost')];
  const busy = rules.createGame({ seed: 1 });
  scenes.prepare(busy, 'busy');
  games.push(busy);
  for (const game of games) {
    const img = draw(game, layout.DEFAULT_ORIGIN);
    const kind = layout.SCREEN_KIND[game.screen];
    let found = 0;
    for (const area of reader.scanAreas(W, H)) {
      const hit = reader.findCorner(img, pictures, area);
      if (!hit) continue;
      assert.deepEqual(hit, { kind, x: layout.DEFAULT_ORIGIN.x, y: layout.DEFAULT_ORIGIN.y }, game.screen + ' in ' + area);
      found++;
    }
    assert.ok(found > 0, game.screen);
  }
});

test('a corner placed across the middle of the page is found by the middle strip only', () => {
  const origin = { x: W / 2, y: 40 };
  const img = draw(dialog('title'), origin);
  const hits = reader.scanAreas(W, H).map((area) => reader.findCorner(img, pictures, area));
  assert.deepEqual(hits.map((h) => (h ? h.kind : 0)), [0, 0, 0, 0, 4, 0]);
  assert.deepEqual(hits[4], { kind: 4, x: origin.x, y: origin.y });
});

test('a baking dish shows its flavour class and its progress; a free dish neither', () => {
  const cases = [];
  for (let flavour = 1; flavour <= 6; flavour++) {
    cases.push({ flavour, done: 0, colourClass: flavour <= 5 ? flavour : 0, markPixels: 6 });
    cases.push({ flavour, done: 0.5, colourClass: flavour <= 5 ? flavour : 0, markPixels: 25 * 6 });
  }
  cases.push({ flavour: 0, done: 0, colourClass: 0, markPixels: 0 });
  for (const c of cases) {
    const game = rules.createGame({ seed: 1, bake: 4000, dishes: 4, bases: 5, flavours: 6 });
    rules.startLevel(game);
    game.board.customers = game.board.customers.map(() => null);
    if (c.flavour) {
      game.board.dishes[2] = { cakes: [{ base: 3, flavour: c.flavour }], bakeLeft: 4000 * (1 - c.done), baked: false };
    }
    const img = draw(game, layout.DEFAULT_ORIGIN);
    const plate = read(img, layout.DEFAULT_ORIGIN).plates[2];
    assert.deepEqual([plate.colourClass, plate.markPixels], [c.colourClass, c.markPixels], JSON.stringify(c));
  }
});

test('the bubble of a customer shrinks as the patience runs out', () => {
  const game = rules.createGame({ seed: 1 });
  rules.startLevel(game);
  game.board.customers = game.board.customers.map(() => null);
  for (const place of [0, 3]) {
    game.board.customers[place] = {
      orders: [{ base: 2, flavour: 2, served: false }, { base: 3, flavour: 4, served: false }],
      patience: 10000, patienceLeft: 10000, look: 1,
    };
  }
  const counts = [];
  for (let step = 0; step < 10; step++) {
    const img = draw(game, layout.DEFAULT_ORIGIN);
    counts.push(read(img, layout.DEFAULT_ORIGIN).slotTiles.map((t) => t.count));
    for (const c of game.board.customers) if (c) c.patienceLeft -= 1000;
  }
  for (let step = 1; step < counts.length; step++) {
    counts[step].forEach((n, i) => assert.ok(n < counts[step - 1][i], 'step ' + step + ': ' + counts.join(' | ')));
  }
});

test('boards met while the engine plays are read as the game drew them', () => {
  const origin = { x: 197, y: 26 };
  let step = 0;
  let checked = 0;
  simulate({
    seed: 21, levels: 3, origin,
    onRead(game, org) {
      step++;
      if (game.screen !== 'board' || step % 6 !== 0) return;
      const img = draw(game, org);
      assert.deepEqual(read(img, org), expected(game, org, img), 'step ' + step);
      checked++;
    },
  });
  assert.ok(checked >= 5, 'boards checked: ' + checked);
});

test('the colours the game paints itself stay clear of the colours the readers count', () => {
  const counted = Object.keys(layout.CLASS_COLOURS).map((k) => [k, layout.CLASS_COLOURS[k], k === '3' ? 5 : 25])
    .concat([['progress', layout.PROGRESS_COLOUR, 5], ['bubble', layout.BUBBLE_COLOUR, 25]]);
  const painted = Object.entries(scene.COLOUR).concat(Object.entries(scene.PANEL),
    scene.SHIRTS.map((c, i) => ['shirt ' + i, c]), [['sixth flavour mark', layout.SIXTH_FLAVOUR_MARK]]);
  for (const [name, rgb] of painted) {
    for (const [what, ref, tol] of counted) {
      assert.ok(!rgb.every((v, i) => Math.abs(v - ref[i]) <= tol), name + ' passes for ' + what);
    }
  }
});
