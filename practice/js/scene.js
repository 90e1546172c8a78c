// Turns a game state into a list of drawing operations in page pixels, and
// says what the assistant's readers should find on that picture. The list
// holds only two kinds of operation, solid rectangles and picture blits at
// integer positions, so the canvas and the Node renderer draw the same pixels.
//   {op: 'fill', x, y, w, h, rgb: [r, g, b]}
//   {op: 'image', id, sx, sy, w, h, x, y}
(function (root, factory) {
  if (typeof module === 'object' && module.exports) {
    module.exports = factory(require('./layout.js'), require('./game.js'), require('./font.js'));
  } else {
    root.PracticeScene = factory(root.PracticeLayout, root.PracticeGame, root.PracticeFont);
  }
})(this, function (layout, rules, font) {
  'use strict';

  const L = layout;
  const PIC = L.PIC;

  const COLOUR = {
    page: [0x33, 0x40, 0x4a],
    beam: [0x8a, 0x5e, 0x3c],
    wall: [0xd9, 0xc3, 0x9a],
    floor: [0x8e, 0x6a, 0x4a],
    shelf: [0x7a, 0x58, 0x3a],
    ink: [0x3a, 0x24, 0x14],
    lightInk: [0xf0, 0xdc, 0xb8],
    bubbleEdge: [0xb8, 0xa8, 0x90],
    card: [0xe6, 0xd8, 0xbe],
    barFrame: [0x4a, 0x3a, 0x2a],
    barEmpty: [0xc8, 0xb8, 0xa0],
    skin: [0xf0, 0xc8, 0xa0],
    hair: [0x4b, 0x32, 0x22],
    tipEdge: [0x23, 0x2b, 0x3a],
    tipFill: [0x4f, 0xa8, 0xd8],
    binBody: [0x55, 0x5f, 0x66],
    binLid: [0x37, 0x3f, 0x45],
    handBox: [0xc0, 0xa6, 0x80],
    emptyStar: [0x8a, 0x7a, 0x66],
    emptyStarInner: [0x6a, 0x5c, 0x4c],
    greenButton: [0x4e, 0x7a, 0x30],
    greenButtonHover: [0x64, 0x96, 0x40],
    blueButton: [0x36, 0x5e, 0x9c],
    blueButtonHover: [0x4c, 0x78, 0xb8],
    portalBar: [0x2a, 0x2a, 0x3a],
    portalDialog: [0xd8, 0xd0, 0xc0],
  };
  const PANEL = {
    title: [0x8c, 0x55, 0x32], intro: [0x5c, 0x40, 0x66], won: [0x8b, 0x3a, 0x2e], lost: [0x34, 0x5a, 0x7e],
  };
  const SHIRTS = [
    [0x5b, 0x7f, 0xa6], [0xa6, 0x5b, 0x8a], [0x6a, 0x8a, 0x4a],
    [0xc2, 0x7a, 0x4a], [0x7a, 0x6a, 0xb0], [0x4a, 0x8a, 0x86],
  ];

  function makeOps(origin) {
    const ops = [];
    const ox = origin.x;
    const oy = origin.y;
    return {
      ops,
      fill(x, y, w, h, rgb) {
        if (w > 0 && h > 0) ops.push({ op: 'fill', x: ox + x, y: oy + y, w, h, rgb });
      },
      fillRect(r, rgb) {
        this.fill(r.l, r.t, r.r - r.l + 1, r.b - r.t + 1, rgb);
      },
      image(id, x, y) {
        const [w, h] = L.SIZES[id];
        ops.push({ op: 'image', id, sx: 0, sy: 0, w, h, x: ox + x, y: oy + y });
      },
      part(id, sx, sy, w, h, x, y) {
        ops.push({ op: 'image', id, sx, sy, w, h, x: ox + x, y: oy + y });
      },
      text(s, x, y, scale, rgb) {
        for (const r of font.textRects(s, x, y, scale)) this.fill(r.x, r.y, r.w, r.h, rgb);
      },
      centredText(s, cx, y, scale, rgb) {
        this.text(s, cx - Math.floor(font.textWidth(s, scale) / 2), y, scale, rgb);
      },
    };
  }

  // Tiles of the sheets, rows and columns counted from 1 as the readers do.
  function smallTile(d, base, flavour, x, y) {
    d.part(PIC.smallTiles, 16 * (flavour - 1), 16 * (base - 1), 16, 16, x, y);
  }
  function largeTile(d, base, flavour, x, y) {
    d.part(PIC.largeTiles, 29 * (flavour - 1), 29 * (base - 1), 29, 29, x, y);
  }

  function drawCustomer(d, p, customer) {
    const cx = L.placeCentreX(p);
    const shirt = SHIRTS[customer.look % SHIRTS.length];
    d.fill(cx - 7, 74, 15, 5, COLOUR.hair);
    d.fill(cx - 7, 79, 15, 14, COLOUR.skin);
    d.fill(cx - 4, 83, 2, 2, COLOUR.ink);
    d.fill(cx + 3, 83, 2, 2, COLOUR.ink);
    d.fill(cx - 2, 88, 5, 1, COLOUR.ink);
    d.fill(cx - 15, 95, 31, 50, shirt);
    d.fill(cx - 3, 95, 7, 4, COLOUR.skin);
  }

  function drawBubble(d, board, p) {
    const c = board.customers[p];
    const r = L.bubbleRect(p, rules.patienceFraction(c));
    d.fill(r.l - 1, r.t - 1, r.r - r.l + 3, 1, COLOUR.bubbleEdge);
    d.fill(r.l - 1, r.t, 1, r.b - r.t + 1, COLOUR.bubbleEdge);
    d.fill(r.r + 1, r.t, 1, r.b - r.t + 1, COLOUR.bubbleEdge);
    d.fill(r.l - 1, r.b + 1, r.r - r.l + 3, 1, COLOUR.bubbleEdge);
    d.fillRect(r, L.BUBBLE_COLOUR);
    const cx = L.placeCentreX(p);
    d.fill(cx - 3, r.b + 1, 7, 2, L.BUBBLE_COLOUR);
    d.fill(cx - 1, r.b + 3, 3, 2, L.BUBBLE_COLOUR);
    for (const slot of L.placeSlots(p)) {
      const found = rules.slotOrder(board, slot);
      if (found) smallTile(d, found.order.base, found.order.flavour, L.SLOT_LEFTS[slot], L.SLOT_TOP);
    }
  }

  function drawTip(d, p, value) {
    const r = L.tipRect(p);
    d.fillRect(r, COLOUR.tipEdge);
    d.fill(r.l + 2, r.t + 2, 26, 26, COLOUR.tipFill);
    d.fill(r.l + 5, r.t + 5, 20, 3, COLOUR.lightInk);
    d.centredText(String(value), r.l + 15, r.t + 14, 1, COLOUR.tipEdge);
  }

  function drawDish(d, game, k) {
    const dish = game.board.dishes[k];
    const x = L.DISH_XS[k];
    const y = L.DISH_Y;
    const m = L.markRect(k);
    d.fillRect(m, COLOUR.card);
    if (dish.baked) {
      d.image(PIC.alertDish, x - 14, y - 14);
      const place = L.dishCakeRect(k);
      d.fill(place.l - 3, place.t - 3, 35, 35, COLOUR.card);
      largeTile(d, dish.cakes[0].base, dish.cakes[0].flavour, place.l, place.t);
      if (dish.cakes.length > 1) d.text('x' + dish.cakes.length, place.r + 6, place.t + 11, 1, COLOUR.lightInk);
      d.centredText('READY', x, m.t + 8, 2, COLOUR.ink);
      return;
    }
    d.image(PIC.plainDish, x - 14, y - 14);
    if (dish.cakes.length === 0) {
      d.centredText('FREE', x, m.t + 8, 2, COLOUR.barEmpty);
      return;
    }
    dish.cakes.forEach((cake, i) => smallTile(d, cake.base, cake.flavour, x + L.MARK_TILE_DX[i], y + L.MARK_TILE_DY));
    const flavour = dish.cakes[0].flavour;
    const patch = L.CLASS_COLOURS[flavour] || L.SIXTH_FLAVOUR_MARK;
    d.fill(x + L.MARK_PATCH.dx, y + L.MARK_PATCH.dy, L.MARK_PATCH.w, L.MARK_PATCH.h, patch);
    const bar = L.PROGRESS_BAR;
    d.fill(x + bar.dx - 1, y + bar.dy - 1, bar.w + 2, bar.h + 2, COLOUR.barFrame);
    d.fill(x + bar.dx, y + bar.dy, bar.w, bar.h, COLOUR.barEmpty);
    d.fill(x + bar.dx, y + bar.dy, progressWidth(game, dish), bar.h, L.PROGRESS_COLOUR);
  }

  // At least one column as soon as a cake is in, so a dish at work never
  // looks like a free one.
  function progressWidth(game, dish) {
    const done = 1 - dish.bakeLeft / game.settings.bake;
    return Math.max(1, Math.min(L.PROGRESS_BAR.w, Math.round(done * L.PROGRESS_BAR.w)));
  }

  function drawHand(d, hand) {
    const h = L.HAND;
    d.text('HAND', h.l, h.t - 10, 1, COLOUR.ink);
    d.fillRect(h, COLOUR.handBox);
    if (!hand) return;
    if (hand.kind === 'cake') {
      largeTile(d, hand.base, hand.flavour, h.l + 31, h.t + 16);
      return;
    }
    d.part(PIC.baseTiles, 25 * (hand.base - 1), 0, 25, 25, h.l + 12, h.t + 18);
    if (hand.kind === 'raw') d.part(PIC.flavourTiles, 21 * (hand.flavour - 1), 0, 21, 21, h.l + 50, h.t + 20);
  }

  function drawBoard(d, game) {
    const b = game.board;
    const s = game.settings;
    const B = L.BOARD;
    d.fill(B.l, -14, B.r - B.l + 1, 22, COLOUR.beam);
    d.fill(B.l, B.t, B.r - B.l + 1, 150 - B.t, COLOUR.wall);
    d.fill(B.l, 150, B.r - B.l + 1, B.b - 150 + 1, COLOUR.floor);
    d.image(PIC.cornerBoard, -9, -9);
    for (let p = 0; p < L.PLACES; p++) if (b.customers[p]) drawCustomer(d, p, b.customers[p]);
    for (let p = 0; p < L.PLACES; p++) if (b.customers[p]) drawBubble(d, b, p);
    d.image(PIC.plank, L.PLANK.x, L.PLANK.y);
    for (let p = 0; p < L.PLACES; p++) if (b.tips[p] > 0) drawTip(d, p, b.tips[p]);
    for (let k = 0; k < s.holders; k++) {
      d.image(PIC.knob, L.KNOB_X - 8, L.KNOB_YS[k] - 8);
      const r = L.holderRect(k);
      const cake = b.holders[k];
      if (cake) largeTile(d, cake.base, cake.flavour, r.l, r.t);
      else d.image(PIC.holder, r.l, r.t);
    }
    for (let k = 0; k < s.dishes; k++) drawDish(d, game, k);
    d.fill(L.BASE_LEFT - 8, L.BASE_TOPS[0] - 8, L.BASE_SIZE + 16, 5 * 55 - 14, COLOUR.shelf);
    for (let k = 0; k < s.bases; k++) d.part(PIC.baseTiles, 25 * k, 0, 25, 25, L.BASE_LEFT, L.BASE_TOPS[k]);
    d.fill(L.FLAVOUR_LEFT - 8, L.FLAVOUR_TOPS[0] - 8, L.FLAVOUR_SIZE + 16, 6 * 44 - 7, COLOUR.shelf);
    for (let k = 0; k < s.flavours; k++) d.part(PIC.flavourTiles, 21 * k, 0, 21, 21, L.FLAVOUR_LEFT, L.FLAVOUR_TOPS[k]);
    d.fillRect(L.BIN, COLOUR.binBody);
    d.fill(L.BIN.l - 3, L.BIN.t - 4, L.BIN.r - L.BIN.l + 7, 5, COLOUR.binLid);
    d.centredText('BIN', L.DROP_POINT.x + 1, L.BIN.b + 5, 1, COLOUR.lightInk);
    drawHand(d, b.hand);
    const status = 'LEVEL ' + game.level + '  SERVED ' + b.served + '/' + s.goal + '  LEFT ' + b.missed +
      '/' + s.misses + '  TIPS ' + b.tipsCollected;
    d.text(status, -60, 524, 2, COLOUR.lightInk);
  }

  function drawButton(d, game, name, picture, hoverPicture, colours) {
    const r = L.REGION[name];
    const hovered = rules.hoveredButton(game) === name;
    d.fillRect(r, hovered ? colours[1] : colours[0]);
    const at = L.BUTTON_PICTURE[name];
    d.image(hovered ? hoverPicture : picture, at.x, at.y);
  }

  const HOW_TO_PLAY = [
    'CLICK A BASE AND THEN A FLAVOUR: A RAW CAKE IN HAND',
    'CLICK A FREE DISH TO BAKE IT',
    'A DISH WITH ! HAS A CAKE READY: CLICK IT TO TAKE THE CAKE',
    'CLICK THE ORDER OVER A CUSTOMER TO SERVE IT',
    'OR PUT THE CAKE ON AN EMPTY HOLDER BY A KNOB',
    'CLICK THE TIPS ON THE COUNTER - THE BIN EMPTIES YOUR HAND',
  ];

  function drawPanel(d, screen) {
    d.fill(-76, -31, 502, 562, COLOUR.beam);
    d.fill(-70, -25, 490, 550, PANEL[screen]);
  }

  function drawDialog(d, game) {
    const screen = game.screen;
    drawPanel(d, screen);
    d.image(L.CORNER_OF_SCREEN[screen], -9, -9);
    const green = [COLOUR.greenButton, COLOUR.greenButtonHover];
    const blue = [COLOUR.blueButton, COLOUR.blueButtonHover];
    const s = game.settings;
    if (screen === 'title') {
      d.centredText('PRACTICE BAKERY', 175, 50, 3, COLOUR.lightInk);
      d.centredText('BAKE THE CAKES YOUR CUSTOMERS ORDER', 175, 100, 1, COLOUR.lightInk);
      d.centredText('BEFORE THEY LOSE PATIENCE', 175, 114, 1, COLOUR.lightInk);
      drawButton(d, game, 'greenBox', PIC.boxButton, PIC.boxButtonHover, green);
      HOW_TO_PLAY.forEach((line, i) => d.centredText(line, 175, 290 + 16 * i, 1, COLOUR.lightInk));
    } else if (screen === 'intro') {
      d.centredText('LEVEL ' + game.level, 175, 50, 4, COLOUR.lightInk);
      d.centredText('SERVE ' + s.goal + ' ORDERS', 175, 130, 2, COLOUR.lightInk);
      d.centredText('AT MOST ' + (s.misses - 1) + ' CUSTOMERS MAY LEAVE', 175, 160, 1, COLOUR.lightInk);
      d.centredText('BASE FIRST  THEN FLAVOUR  THEN A FREE DISH', 175, 200, 1, COLOUR.lightInk);
      drawButton(d, game, 'greenBar', PIC.greenBar, PIC.greenBarHover, green);
    } else {
      const won = screen === 'won';
      d.centredText(won ? 'LEVEL ' + game.level + ' DONE' : 'LEVEL ' + game.level + ' LOST', 190, 40, 3, COLOUR.lightInk);
      d.centredText(won ? 'TIPS ' + game.board.tipsCollected : 'TOO MANY CUSTOMERS LEFT', 190, 90, 2, COLOUR.lightInk);
      for (let i = 0; i < 3; i++) {
        const top = L.STAR_TOPS[i];
        if (i < game.stars) {
          d.image(PIC.star, L.STAR_LEFT, top);
        } else {
          d.fill(L.STAR_LEFT, top, 15, 15, COLOUR.emptyStar);
          d.fill(L.STAR_LEFT + 3, top + 3, 9, 9, COLOUR.emptyStarInner);
        }
      }
      drawButton(d, game, 'next', PIC.nextBar, PIC.nextBarHover, blue);
      drawButton(d, game, 'replay', PIC.replayBar, PIC.replayBarHover, blue);
    }
  }

  // The portal page, drawn from the page's right edge as the portal is.
  function drawPortal(d, game, width) {
    const P = L.portalPlaces(width);
    d.fill(0, 0, width, 40, COLOUR.portalBar);
    d.text('PRACTICE PORTAL', 16, 12, 2, COLOUR.lightInk);
    if (game.screen === 'portal') {
      d.image(PIC.homeIcon, P.home.x - 11, P.home.y - 11);
      d.centredText('CLICK THE HOME ICON TO PLAY', Math.floor(width / 2), 300, 2, COLOUR.lightInk);
      return;
    }
    d.fill(P.resume.x - 200, P.resume.y - 60, 400, P.cont.y - P.resume.y + 120, COLOUR.portalDialog);
    d.fillRect(P.contRect, COLOUR.blueButton);
    d.fillRect(P.resumeRect, COLOUR.blueButton);
    d.image(PIC.continueLettering, P.cont.x - 42, P.cont.y - 4);
    d.image(PIC.continueGameLettering, P.resume.x - 39, P.resume.y - 4);
  }

  // The whole page: width x height pixels with the game area at origin.
  function buildScene(game, origin, width, height) {
    const d = makeOps({ x: 0, y: 0 });
    d.fill(0, 0, width || L.PAGE.width, height || L.PAGE.height, COLOUR.page);
    if (rules.PORTAL_SCREENS.indexOf(game.screen) >= 0) {
      drawPortal(d, game, width || L.PAGE.width);
      return d.ops;
    }
    const g = makeOps(origin);
    if (game.screen === 'board') drawBoard(g, game);
    else drawDialog(g, game);
    return d.ops.concat(g.ops);
  }

  const STATE_OF_SCREEN = {
    title: '.....X....', intro: '....X.....', board: '..........', won: '.......X..', lost: '.......X..',
  };

  // What the readers should report for this picture (with the default
  // replay setting). countCream(l, t, r, b) counts the bubble pixels of an
  // inclusive page rectangle on the drawn picture.
  function expectedReading(game, origin, countCream) {
    const ox = origin.x;
    const oy = origin.y;
    const at = (x, y) => ({ x: ox + x, y: oy + y });
    const reading = {
      screen: game.screen,
      screenKind: L.SCREEN_KIND[game.screen],
      origin: [ox, oy],
      state: STATE_OF_SCREEN[game.screen],
      stars: game.screen === 'won' || game.screen === 'lost' ? game.stars : 0,
      plankObjects: [], knobs: [], slotTiles: [], itemTiles: [], baseTiles: [], flavourTiles: [], plates: [],
    };
    if (game.screen !== 'board') return reading;
    const b = game.board;
    const s = game.settings;
    const places = [];
    for (let p = 0; p < L.PLACES; p++) if (b.tips[p] > 0) places.push(p);
    places.sort((a, c) => L.tipRect(a).l - L.tipRect(c).l);
    for (const p of places) {
      const c = L.rectCentre(L.tipRect(p));
      reading.plankObjects.push(at(c.x, c.y));
    }
    for (let i = 0; i < 10; i++) {
      const found = rules.slotOrder(b, i);
      if (!found) continue;
      const S = L.slotReadRect(i);
      const c = L.rectCentre(S);
      const A = L.slotCountArea(i);
      reading.slotTiles.push(Object.assign({ marker: false, row: found.order.base, column: found.order.flavour },
        { count: countCream(ox + A.l, oy + A.t, ox + A.r, oy + A.b) }, at(c.x, c.y)));
    }
    for (let k = 0; k < s.holders; k++) reading.knobs.push(at(L.KNOB_X, L.KNOB_YS[k]));
    const alerts = [];
    for (let k = 0; k < s.dishes; k++) {
      const dish = b.dishes[k];
      if (dish.baked) {
        alerts.push(k);
        continue;
      }
      const busy = dish.cakes.length > 0;
      const flavour = busy ? dish.cakes[0].flavour : 0;
      reading.plates.push(Object.assign(at(L.DISH_XS[k], L.DISH_Y), {
        colourClass: flavour >= 1 && flavour <= 5 ? flavour : 0,
        markPixels: busy ? progressWidth(game, dish) * L.PROGRESS_BAR.h : 0,
        kind: 0,
      }));
    }
    for (const k of alerts) {
      reading.plates.push(Object.assign(at(L.DISH_XS[k], L.DISH_Y), { colourClass: 0, markPixels: 0, kind: 2 }));
    }
    for (let k = 0; k < s.holders; k++) {
      const c = L.rectCentre(L.grow(L.holderRect(k), 3));
      const cake = b.holders[k];
      reading.itemTiles.push(Object.assign(
        cake ? { marker: false, row: cake.base, column: cake.flavour } : { marker: true, row: 0, column: 0 },
        at(c.x, c.y)));
    }
    for (const k of alerts) {
      const c = L.rectCentre(L.grow(L.dishCakeRect(k), 3));
      const cake = b.dishes[k].cakes[0];
      reading.itemTiles.push(Object.assign({ marker: false, row: cake.base, column: cake.flavour }, at(c.x, c.y)));
    }
    for (let k = 0; k < s.bases; k++) {
      reading.baseTiles.push(Object.assign({ marker: false, row: k + 1, column: 0 },
        at(L.BASE_LEFT + 12, L.BASE_TOPS[k] + 12)));
    }
    for (let k = 0; k < s.flavours; k++) {
      reading.flavourTiles.push(Object.assign({ marker: false, row: 0, column: k + 1 },
        at(L.FLAVOUR_LEFT + 10, L.FLAVOUR_TOPS[k] + 10)));
    }
    return reading;
  }

  return { COLOUR, PANEL, SHIRTS, buildScene, expectedReading, STATE_OF_SCREEN };
});
