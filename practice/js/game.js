// The rules of the practice bakery, without any drawing or page access, so
// that Node runs them as they run in the page. Time only moves through
// advance(ms) and the player only acts through click(x, y) in game-area
// coordinates (relative to the corner centre), which keeps every game
// reproducible from its seed and its list of events.
(function (root, factory) {
  if (typeof module === 'object' && module.exports) module.exports = factory(require('./layout.js'));
  else root.PracticeGame = factory(root.PracticeLayout);
})(this, function (layout) {
  'use strict';

  const SCREENS = ['title', 'intro', 'board', 'won', 'lost'];
  // The portal page around the game, with its home icon and with the dialog
  // that hides it; the assistant tells them apart only in a window whose page
  // area it fitted to 848 x 600.
  const PORTAL_SCREENS = ['portal', 'continue'];
  const DISH_CAPACITY = 2;

  // Small, fast and good enough for shuffling customers; the same seed gives
  // the same customers in the browser and in Node.
  function makeRandom(seed) {
    let a = seed >>> 0;
    return function next() {
      a = (a + 0x6d2b79f5) >>> 0;
      let t = a;
      t = Math.imul(t ^ (t >>> 15), t | 1);
      t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
      return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
  }

  // What a level asks for. Options given by the page override the defaults
  // for every level; absent options grow harder with the level number.
  function levelSettings(level, options) {
    const o = options || {};
    const n = Math.max(1, level);
    const pick = (name, value) => (Number.isFinite(o[name]) && o[name] > 0 ? o[name] : value);
    return {
      goal: pick('orders', Math.min(16, 4 + 2 * n)),
      patience: pick('patience', Math.max(20000, 32000 - 2000 * (n - 1))),
      bake: pick('bake', 4000),
      arrive: pick('arrive', Math.max(3800, 7000 - 600 * (n - 1))),
      misses: pick('misses', 3),
      dishes: pick('dishes', n === 1 ? 3 : 4),
      holders: pick('holders', Math.min(4, 2 + Math.floor(n / 2))),
      bases: pick('bases', Math.min(5, 2 + n)),
      flavours: pick('flavours', Math.min(6, 3 + n)),
    };
  }

  function createGame(options) {
    const o = Object.assign({}, options || {});
    const seed = Number.isFinite(o.seed) ? o.seed : 1;
    const game = {
      options: o,
      random: makeRandom(seed),
      screen: 'title',
      level: Math.max(1, Math.floor(o.level || 1)),
      won: 0,
      lost: 0,
      stars: 0,
      hover: null,
      settings: null,
      board: null,
    };
    game.settings = levelSettings(game.level, o);
    game.board = emptyBoard(game.settings);
    return game;
  }

  function emptyBoard(settings) {
    return {
      time: 0,
      served: 0,
      missed: 0,
      issued: 0,
      tipsCollected: 0,
      tipsPossible: 0,
      untilArrival: 0,
      customers: new Array(layout.PLACES).fill(null),
      tips: new Array(layout.PLACES).fill(0),
      dishes: Array.from({ length: settings.dishes }, () => ({ cakes: [], bakeLeft: 0, baked: false })),
      holders: new Array(settings.holders).fill(null),
      hand: null,
    };
  }

  function startLevel(game) {
    game.settings = levelSettings(game.level, game.options);
    game.board = emptyBoard(game.settings);
    game.screen = 'board';
    game.stars = 0;
    arrive(game);
    game.board.untilArrival = Math.round(game.settings.arrive / 2);
  }

  function sameCake(a, b) {
    return !!a && !!b && a.base === b.base && a.flavour === b.flavour;
  }

  function randomOrder(game) {
    const s = game.settings;
    return {
      base: 1 + Math.floor(game.random() * s.bases),
      flavour: 1 + Math.floor(game.random() * s.flavours),
      served: false,
    };
  }

  // A customer takes a free counter place with one or two orders.
  function arrive(game) {
    const b = game.board;
    const s = game.settings;
    const left = s.goal - b.issued;
    if (left <= 0) return false;
    const free = [];
    for (let p = 0; p < layout.PLACES; p++) if (!b.customers[p]) free.push(p);
    if (free.length === 0) return false;
    const place = free[Math.floor(game.random() * free.length)];
    const count = left >= 2 && game.random() < 0.4 ? 2 : 1;
    const orders = [];
    for (let i = 0; i < count; i++) orders.push(randomOrder(game));
    const patience = s.patience + (count - 1) * Math.round(s.patience / 3);
    b.customers[place] = { orders, patience, patienceLeft: patience, look: Math.floor(game.random() * 6) };
    b.issued += count;
    return true;
  }

  function patienceFraction(customer) {
    return customer.patienceLeft / customer.patience;
  }

  // Coins for a customer who got everything: more for a quick service.
  function tipFor(customer) {
    const f = patienceFraction(customer);
    const perOrder = f >= 0.6 ? 3 : f >= 0.3 ? 2 : 1;
    return perOrder * customer.orders.length;
  }

  function starsFor(board) {
    if (board.tipsPossible <= 0) return 1;
    const share = board.tipsCollected / board.tipsPossible;
    return share >= 0.85 ? 3 : share >= 0.65 ? 2 : 1;
  }

  function finishLevel(game, won) {
    if (won) {
      game.won += 1;
      game.stars = starsFor(game.board);
      game.screen = 'won';
    } else {
      game.lost += 1;
      game.stars = 0;
      game.screen = 'lost';
    }
  }

  function advance(game, ms) {
    if (game.screen !== 'board' || !(ms > 0)) return;
    const b = game.board;
    const s = game.settings;
    b.time += ms;
    for (const dish of b.dishes) {
      if (dish.cakes.length > 0 && !dish.baked) {
        dish.bakeLeft -= ms;
        if (dish.bakeLeft <= 0) {
          dish.bakeLeft = 0;
          dish.baked = true;
        }
      }
    }
    for (let p = 0; p < layout.PLACES; p++) {
      const c = b.customers[p];
      if (!c) continue;
      c.patienceLeft -= ms;
      if (c.patienceLeft <= 0) {
        b.customers[p] = null;
        b.missed += 1;
        b.tipsPossible += 3 * c.orders.length;
      }
    }
    if (b.missed >= s.misses) {
      finishLevel(game, false);
      return;
    }
    b.untilArrival -= ms;
    const nobody = b.customers.every((c) => !c);
    if (b.issued < s.goal && (b.untilArrival <= 0 || nobody)) {
      if (arrive(game)) b.untilArrival = Math.round(s.arrive * (0.75 + 0.5 * game.random()));
    }
    checkLevelDone(game);
  }

  function checkLevelDone(game) {
    const b = game.board;
    if (game.screen !== 'board') return;
    const done = b.issued >= game.settings.goal && b.customers.every((c) => !c) &&
      b.tips.every((t) => t === 0);
    if (done) finishLevel(game, true);
  }

  function serve(game, place, orderIndex) {
    const b = game.board;
    const c = b.customers[place];
    c.orders[orderIndex].served = true;
    b.served += 1;
    b.hand = null;
    if (c.orders.every((order) => order.served)) {
      const tip = tipFor(c);
      b.tips[place] += tip;
      b.tipsPossible += 3 * c.orders.length;
      b.customers[place] = null;
    }
  }

  // Which order a slot shows: slot p holds a place's first order, slot p + 5
  // its second.
  function slotOrder(board, slot) {
    const place = slot % layout.PLACES;
    const index = slot < layout.PLACES ? 0 : 1;
    const c = board.customers[place];
    if (!c || index >= c.orders.length || c.orders[index].served) return null;
    return { place, index, order: c.orders[index] };
  }

  function clickDish(game, d) {
    const b = game.board;
    const dish = b.dishes[d];
    const hand = b.hand;
    if (dish.cakes.length === 0) {
      if (hand && hand.kind === 'raw') {
        dish.cakes.push({ base: hand.base, flavour: hand.flavour });
        dish.bakeLeft = game.settings.bake;
        dish.baked = false;
        b.hand = null;
      }
      return;
    }
    if (!dish.baked) {
      // A dish still baking takes one more cake of the same flavour.
      if (hand && hand.kind === 'raw' && dish.cakes.length < DISH_CAPACITY &&
          dish.cakes[0].flavour === hand.flavour) {
        dish.cakes.push({ base: hand.base, flavour: hand.flavour });
        b.hand = null;
      }
      return;
    }
    if (!hand) {
      const cake = dish.cakes.shift();
      b.hand = { kind: 'cake', base: cake.base, flavour: cake.flavour };
      if (dish.cakes.length === 0) dish.baked = false;
    } else if (hand.kind === 'raw' && dish.cakes.length === 1) {
      const cake = dish.cakes[0];
      dish.cakes = [{ base: hand.base, flavour: hand.flavour }];
      dish.baked = false;
      dish.bakeLeft = game.settings.bake;
      b.hand = { kind: 'cake', base: cake.base, flavour: cake.flavour };
    }
  }

  function clickBoard(game, x, y) {
    const b = game.board;
    const s = game.settings;
    const L = layout;
    for (let p = 0; p < L.PLACES; p++) {
      if (b.tips[p] > 0 && L.inRect(L.tipRect(p), x, y)) {
        b.tipsCollected += b.tips[p];
        b.tips[p] = 0;
        checkLevelDone(game);
        return 'tip';
      }
    }
    for (let i = 0; i < 10; i++) {
      if (!L.inRect(L.slotReadRect(i), x, y)) continue;
      const found = slotOrder(b, i);
      if (found && b.hand && b.hand.kind === 'cake' && sameCake(b.hand, found.order)) {
        serve(game, found.place, found.index);
        checkLevelDone(game);
        return 'serve';
      }
      return 'slot';
    }
    for (let k = 0; k < s.holders; k++) {
      if (!L.inRect(L.holderRect(k), x, y)) continue;
      if (!b.holders[k] && b.hand && b.hand.kind === 'cake') {
        b.holders[k] = { base: b.hand.base, flavour: b.hand.flavour };
        b.hand = null;
      } else if (b.holders[k] && !b.hand) {
        b.hand = Object.assign({ kind: 'cake' }, b.holders[k]);
        b.holders[k] = null;
      }
      return 'holder';
    }
    for (let d = 0; d < s.dishes; d++) {
      const onCake = b.dishes[d].baked && L.inRect(L.dishCakeRect(d), x, y);
      if (L.inRect(L.dishRect(d), x, y) || onCake) {
        clickDish(game, d);
        return 'dish';
      }
    }
    for (let k = 0; k < s.bases; k++) {
      const t = L.BASE_TOPS[k];
      if (x >= L.BASE_LEFT && x < L.BASE_LEFT + L.BASE_SIZE && y >= t && y < t + L.BASE_SIZE) {
        if (!b.hand || b.hand.kind !== 'cake') b.hand = { kind: 'base', base: k + 1 };
        return 'base';
      }
    }
    for (let k = 0; k < s.flavours; k++) {
      const t = L.FLAVOUR_TOPS[k];
      if (x >= L.FLAVOUR_LEFT && x < L.FLAVOUR_LEFT + L.FLAVOUR_SIZE && y >= t && y < t + L.FLAVOUR_SIZE) {
        if (b.hand && b.hand.kind === 'base') b.hand = { kind: 'raw', base: b.hand.base, flavour: k + 1 };
        return 'flavour';
      }
    }
    if (L.inRect(L.BIN, x, y)) {
      b.hand = null;
      return 'bin';
    }
    return null;
  }

  // A click in game-area coordinates. Returns what it touched (for tests).
  function click(game, x, y) {
    const R = layout.REGION;
    switch (game.screen) {
      case 'title':
        if (layout.inRect(R.greenBox, x, y)) {
          game.screen = 'intro';
          return 'start';
        }
        return null;
      case 'intro':
        if (layout.inRect(R.greenBar, x, y)) {
          startLevel(game);
          return 'play';
        }
        return null;
      case 'won':
      case 'lost':
        if (layout.inRect(R.next, x, y)) {
          game.level += 1;
          game.settings = levelSettings(game.level, game.options);
          game.screen = 'intro';
          return 'next';
        }
        if (layout.inRect(R.replay, x, y)) {
          game.settings = levelSettings(game.level, game.options);
          game.screen = 'intro';
          return 'replay';
        }
        return null;
      case 'board':
        return clickBoard(game, x, y);
      default:
        return null;
    }
  }

  function setHover(game, x, y) {
    game.hover = x === null || x === undefined ? null : { x, y };
  }

  // Which dialog button is under the mouse, if any.
  function hoveredButton(game) {
    if (!game.hover) return null;
    const { x, y } = game.hover;
    const R = layout.REGION;
    const names = { title: ['greenBox'], intro: ['greenBar'], won: ['next', 'replay'], lost: ['next', 'replay'] };
    for (const name of names[game.screen] || []) if (layout.inRect(R[name], x, y)) return name;
    return null;
  }

  // The window title: a fixed order of key=value fields that tests parse.
  function title(game) {
    const b = game.board;
    return 'Practice | screen=' + game.screen + ' level=' + game.level + ' served=' + b.served +
      ' missed=' + b.missed + ' won=' + game.won + ' lost=' + game.lost + ' goal=' +
      game.settings.goal + ' tips=' + b.tipsCollected + ' stars=' + game.stars;
  }

  // A click on the portal page, at page point (x, y) of a page `pageWidth`
  // wide: the home icon opens the dialog, either of its buttons the game.
  function clickPortal(game, x, y, pageWidth) {
    const P = layout.portalPlaces(pageWidth);
    if (game.screen === 'portal' && layout.inRect(P.homeRect, x, y)) {
      game.screen = 'continue';
      return 'home';
    }
    if (game.screen === 'continue' && (layout.inRect(P.contRect, x, y) || layout.inRect(P.resumeRect, x, y))) {
      game.screen = 'title';
      return 'continue';
    }
    return null;
  }

  function showScreen(game, screen, stars) {
    if (PORTAL_SCREENS.indexOf(screen) >= 0) {
      game.screen = screen;
      return;
    }
    if (SCREENS.indexOf(screen) < 0) return;
    if (screen === 'board') {
      startLevel(game);
      return;
    }
    game.screen = screen;
    if (screen === 'won') game.stars = Math.max(1, Math.min(3, stars || 3));
    if (screen === 'lost') game.stars = 0;
  }

  return {
    SCREENS, PORTAL_SCREENS, clickPortal, DISH_CAPACITY, makeRandom, levelSettings, createGame, startLevel, advance, click,
    setHover, hoveredButton, title, showScreen, slotOrder, patienceFraction, sameCake, arrive, emptyBoard,
  };
});
