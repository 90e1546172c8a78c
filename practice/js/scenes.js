// Prepared board states, for pictures of the board that do not depend on
// timing: the fixture screenshots and anyone who wants to look at a busy
// kitchen without playing up to it. Each one starts the current level and
// then sets the board by hand.
(function (root, factory) {
  if (typeof module === 'object' && module.exports) module.exports = factory(require('./game.js'));
  else root.PracticeScenes = factory(root.PracticeGame);
})(this, function (rules) {
  'use strict';

  const order = (base, flavour) => ({ base, flavour, served: false });
  const cake = (base, flavour) => ({ base, flavour });

  function customer(orders, fraction, look) {
    const patience = 30000;
    return { orders, patience, patienceLeft: Math.round(patience * fraction), look };
  }

  const SCENES = {
    // Every kind of object at once.
    busy: { settings: { goal: 16, dishes: 4, holders: 4, bases: 5, flavours: 6 }, apply(game) {
      const b = game.board;
      b.customers = [
        customer([order(2, 3), order(4, 1)], 0.9, 0),
        customer([order(1, 2)], 0.55, 1),
        customer([order(5, 6), order(3, 4)], 0.3, 2),
        customer([order(1, 5)], 0.75, 3),
        customer([order(3, 2), order(2, 6)], 0.12, 4),
      ];
      b.tips = [3, 0, 0, 6, 2];
      b.holders = [cake(4, 1), null, cake(5, 6), null];
      b.dishes = [
        { cakes: [], bakeLeft: 0, baked: false },
        { cakes: [cake(1, 2), cake(3, 2)], bakeLeft: 2400, baked: false },
        { cakes: [cake(2, 3)], bakeLeft: 0, baked: true },
        { cakes: [cake(5, 6)], bakeLeft: 800, baked: false },
      ];
      b.hand = { kind: 'raw', base: 2, flavour: 5 };
      b.served = 5;
      b.issued = 13;
      b.tipsCollected = 9;
    } },
    // An early level with one customer and nothing else going on.
    quiet: { settings: { dishes: 3, holders: 2, bases: 3, flavours: 4 }, apply(game) {
      const b = game.board;
      b.customers = [null, null, null, customer([order(1, 1)], 1, 5), null];
      b.untilArrival = 1e9;
    } },
    // Every dish has finished; one holds two cakes.
    ready: { settings: { dishes: 4, holders: 3, bases: 4, flavours: 5 }, apply(game) {
      const b = game.board;
      b.customers = [
        customer([order(1, 4)], 0.6, 1), null, customer([order(3, 1), order(2, 2)], 0.4, 3), null, null,
      ];
      b.holders = b.holders.map(() => null);
      b.holders[0] = cake(2, 2);
      b.dishes = b.dishes.map((dish, k) => ({
        cakes: k === 0 ? [cake(1, 4), cake(2, 4)] : [cake(1 + (k % 3), 1 + k)], bakeLeft: 0, baked: true,
      }));
      b.tips = [0, 1, 0, 0, 9];
      b.hand = { kind: 'cake', base: 3, flavour: 1 };
    } },
    // Dishes baking the five classes of flavour at different stages.
    baking: { settings: { dishes: 4, holders: 2, bases: 5, flavours: 6 }, apply(game) {
      const b = game.board;
      b.customers = [customer([order(4, 4)], 0.95, 2), customer([order(3, 5)], 0.7, 0), null, null, null];
      const bake = game.settings.bake;
      b.dishes = b.dishes.map((dish, k) => ({
        cakes: [cake(1 + k, 1 + k)], bakeLeft: Math.round(bake * (1 - (k + 1) / 5)), baked: false,
      }));
      b.hand = { kind: 'base', base: 3 };
    } },
  };

  function prepare(game, name) {
    const scene = SCENES[name];
    if (!scene) return false;
    rules.startLevel(game);
    Object.assign(game.settings, scene.settings);
    game.board = rules.emptyBoard(game.settings);
    scene.apply(game);
    return true;
  }

  return { names: Object.keys(SCENES), prepare };
});
