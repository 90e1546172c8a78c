'use strict';
// Plays the practice game with the engine model at the assistant's pace: one
// step every play-speed x 301 ms, each step reading the board (what the
// readers report, from the game's own expectations) and clicking the engine's
// answer at random points of the click boxes, as the move execution does.
const rules = require('../js/game.js');
const scene = require('../js/scene.js');
const layout = require('../js/layout.js');
const { EngineModel } = require('./engine-model.js');

const CLICK_MS = 35;
const POLL_MS = 20;

// Click rectangles of the move execution: a random point in [l, r-1] x [t, b-1].
function pointIn(random, l, t, r, b) {
  return { x: l + Math.floor(random() * (r - l)), y: t + Math.floor(random() * (b - t)) };
}

const REGION_OF_CODE = { 2: 'next', 3: 'replay', 4: 'greenBar', 5: 'greenBox' };

// countFor(game, origin) gives expectedReading's bubble counter; without one
// the counts come from the bubble rectangles alone.
function simulate(opts) {
  const o = Object.assign({ seed: 1, levels: 5, speed: 5, origin: layout.DEFAULT_ORIGIN, maxMs: 30 * 60 * 1000 }, opts);
  const game = rules.createGame(Object.assign({ seed: o.seed }, o.game || {}));
  const engine = new EngineModel();
  const clickRandom = rules.makeRandom(o.seed * 7919 + 17);
  const origin = o.origin;
  const period = o.speed * 301;
  const results = [];
  let time = 500;
  rules.advance(game, 500);
  const countFor = o.countFor || ((g, org) => approximateCream(g, org));
  let ended = 0;
  const noteEnd = () => {
    if (game.won + game.lost === ended) return;
    ended = game.won + game.lost;
    results.push({ level: game.level, won: game.screen === 'won', stars: game.stars, served: game.board.served,
      missed: game.board.missed, time });
  };
  const pass = (ms) => {
    time += ms;
    rules.advance(game, ms);
    noteEnd();
  };
  const clickAt = (p) => {
    rules.click(game, p.x - origin.x, p.y - origin.y);
    noteEnd();
    pass(CLICK_MS);
  };
  while (results.length < o.levels && time < o.maxMs) {
    const reading = scene.expectedReading(game, origin, countFor(game, origin));
    if (o.onRead) o.onRead(game, origin, reading);
    const lists = Object.assign({ dropPoint: { x: origin.x + layout.DROP_POINT.x, y: origin.y + layout.DROP_POINT.y } }, reading);
    const launches = engine.launches;
    const moves = engine.nextMoves(reading.state, lists);
    if (engine.launches !== launches) pass(POLL_MS);
    if (moves.length === 1 && moves[0] === 9) {
      for (const p of engine.takeTargets(() => true)) clickAt(pointIn(clickRandom, p.x - 3, p.y - 3, p.x + 3, p.y + 3));
    } else if (moves.length === 1) {
      let code = moves[0];
      if (code === 7) code = game.screen === 'lost' ? 3 : 2;
      const r = layout.REGION[REGION_OF_CODE[code]];
      clickAt(pointIn(clickRandom, origin.x + r.l, origin.y + r.t, origin.x + r.r, origin.y + r.b));
    }
    pass(period);
  }
  return { results, game, engine, time };
}

// Bubble pixels from the bubble rectangles alone (no pictures needed): good
// enough for the engine's ordering by patience.
function approximateCream(game, origin) {
  return (l, t, r, b) => {
    let n = 0;
    if (game.screen !== 'board') return 0;
    for (let p = 0; p < layout.PLACES; p++) {
      const c = game.board.customers[p];
      if (!c) continue;
      const bubble = layout.bubbleRect(p, rules.patienceFraction(c));
      const w = Math.min(r, origin.x + bubble.r) - Math.max(l, origin.x + bubble.l) + 1;
      const h = Math.min(b, origin.y + bubble.b) - Math.max(t, origin.y + bubble.t) + 1;
      if (w > 0 && h > 0) n += w * h;
    }
    return n;
  };
}

module.exports = { simulate, approximateCream };
