// Where everything of the practice bakery lies, relative to the game-area
// origin: the centre of the 19 x 19 corner picture of the current screen. The
// assistant looks for each object at a fixed offset from that point, so these
// numbers are the contract between the game and the assistant; the drawing,
// the hit tests and the expected readings all take them from here.
(function (root, factory) {
  if (typeof module === 'object' && module.exports) module.exports = factory();
  else root.PracticeLayout = factory();
})(this, function () {
  'use strict';

  const PAGE = { width: 848, height: 600 };
  const DEFAULT_ORIGIN = { x: 210, y: 30 };

  // Picture ids and sizes of res/pictures.
  const PIC = {
    cornerBoard: 157, cornerTitle: 177, cornerIntro: 180, cornerWon: 183, cornerLost: 186,
    boxButton: 178, boxButtonHover: 179,
    greenBar: 181, greenBarHover: 182,
    nextBar: 184, nextBarHover: 185,
    replayBar: 187, replayBarHover: 188,
    star: 198,
    continueLettering: 987, continueLetteringHover: 986, homeIcon: 988,
    continueGameLettering: 991, continueGameLetteringHover: 992,
    smallTiles: 189, largeTiles: 190, holder: 191, alertDish: 192,
    baseTiles: 193, flavourTiles: 194, plainDish: 195, knob: 196, plank: 197,
  };

  const SIZES = {
    157: [19, 19], 177: [19, 19], 180: [19, 19], 183: [19, 19], 186: [19, 19],
    178: [50, 43], 179: [50, 43], 181: [124, 10], 182: [124, 10],
    184: [126, 11], 185: [126, 11], 187: [129, 12], 188: [129, 12], 198: [15, 15],
    189: [96, 80], 190: [174, 145], 191: [29, 29], 192: [29, 29], 193: [125, 25],
    194: [126, 21], 195: [29, 29], 196: [17, 17], 197: [499, 46],
    986: [85, 8], 987: [85, 8], 988: [23, 23], 991: [78, 9], 992: [83, 8],
  };

  const SCREEN_KIND = { lost: 1, won: 2, intro: 3, title: 4, board: 5 };
  const CORNER_OF_SCREEN = { lost: 186, won: 183, intro: 180, title: 177, board: 157 };

  // Inclusive rectangles {l, t, r, b}.
  const rect = (l, t, r, b) => ({ l, t, r, b });

  // Dialog button regions; a click anywhere in a region presses its button,
  // because the assistant clicks at a random point of the whole region.
  const REGION = {
    next: rect(228, 234, 373, 285), // region 2
    replay: rect(75, 235, 215, 284), // region 3
    greenBar: rect(219, 455, 364, 506), // region 4
    greenBox: rect(166, 194, 344, 250), // region 5
  };

  // Top-left corners of the button pictures, centred in their regions.
  const BUTTON_PICTURE = {
    next: { x: 238, y: 254 },
    replay: { x: 81, y: 254 },
    greenBar: { x: 230, y: 476 },
    greenBox: { x: 230, y: 201 },
  };

  // The portal page the game sits in, in page pixels: its home icon near the
  // page's right edge, and in the dialog that hides the icon the CONTINUE and
  // CONTINUE GAME buttons, placed from the icon where the assistant looks for
  // them (its regions 1 and 6 around the icon's centre). Each place is the
  // centre of its picture; a button takes clicks in `rect` around it.
  function portalPlaces(pageWidth) {
    const home = { x: pageWidth - 24, y: 150 };
    const cont = { x: home.x - 394, y: home.y + 400 };
    const resume = { x: home.x - 396, y: home.y + 60 };
    return {
      home, cont, resume,
      homeRect: rect(home.x - 11, home.y - 11, home.x + 11, home.y + 11),
      contRect: rect(cont.x - 70, cont.y - 15, cont.x + 70, cont.y + 15),
      resumeRect: rect(resume.x - 90, resume.y - 15, resume.x + 70, resume.y + 15),
    };
  }

  const STAR_AREA = rect(-48, 85, -4, 217);
  const STAR_TOPS = [100, 140, 180];
  const STAR_LEFT = -33;

  // Ten order slots: the first five are the right-hand slots of the five
  // counter places, the second five the left-hand ones, 18 pixels further left.
  const SLOT_LEFTS = [203, 109, 297, 15, 391, 185, 91, 279, -3, 373];
  const SLOT_TOP = 41;
  const SLOT_SIZE = 16;
  const PLACES = 5;

  // Counter place p (0..4) owns slots p and p + 5.
  function placeSlots(p) {
    return [p, p + 5];
  }
  function placeCentreX(p) {
    return SLOT_LEFTS[p] - 1;
  }
  // The cream bubble of a place at full patience; it loses rows from the
  // top as the customer's patience runs out, down to a thin frame.
  function bubbleRect(p, fraction) {
    const L = SLOT_LEFTS[p];
    const f = Math.max(0, Math.min(1, fraction));
    const top = 21 + Math.round((1 - f) * 18);
    return rect(L - 28, top, L + 25, 64);
  }
  // The area in which a reader counts bubble pixels for slot i.
  function slotCountArea(i) {
    const L = SLOT_LEFTS[i];
    return rect(L - 12, SLOT_TOP - 22, L + 27, SLOT_TOP + 25);
  }
  function slotReadRect(i) {
    const L = SLOT_LEFTS[i];
    return rect(L - 2, SLOT_TOP - 2, L + SLOT_SIZE + 1, SLOT_TOP + SLOT_SIZE + 1);
  }

  const CUSTOMER_TOP = 72;

  const PLANK = { x: -70, y: 155, w: 499, h: 46 };
  const TIP_SIZE = 30;
  function tipRect(p) {
    const cx = placeCentreX(p);
    return rect(cx - 14, 163, cx + 15, 192);
  }

  // Knobs with their holders above and to the right; the holder places lie
  // outside the knob column so that nothing on a holder is taken for a knob.
  const KNOB_X = -112;
  const KNOB_YS = [262, 322, 382, 441];
  function holderRect(k) {
    return rect(KNOB_X + 21, KNOB_YS[k] - 55, KNOB_X + 49, KNOB_YS[k] - 27);
  }

  const DISH_XS = [30, 128, 226, 324];
  const DISH_Y = 220;
  function dishRect(d) {
    return rect(DISH_XS[d] - 14, DISH_Y - 14, DISH_XS[d] + 14, DISH_Y + 14);
  }
  function markRect(d) {
    return rect(DISH_XS[d] - 49, DISH_Y + 38, DISH_XS[d] + 44, DISH_Y + 61);
  }
  function dishCakeRect(d) {
    return rect(DISH_XS[d] - 13, DISH_Y + 103, DISH_XS[d] + 15, DISH_Y + 131);
  }
  // Inside the mark below a dish: the small tiles of the cakes on the left,
  // the flavour's class colour and the baking progress bar on the right.
  const MARK_TILE_DX = [-47, -29];
  const MARK_TILE_DY = 40;
  const MARK_PATCH = { dx: -8, dy: 40, w: 50, h: 6 };
  const PROGRESS_BAR = { dx: -8, dy: 50, w: 50, h: 6 };

  const BASE_LEFT = 478;
  const BASE_TOPS = [180, 235, 290, 345, 400];
  const BASE_SIZE = 25;
  const FLAVOUR_LEFT = 561;
  const FLAVOUR_TOPS = [165, 209, 253, 297, 341, 385];
  const FLAVOUR_SIZE = 21;

  const DROP_POINT = { x: -110, y: 485 };
  const BIN = rect(-128, 466, -92, 506);
  const HAND = rect(440, 470, 530, 530);

  const BOARD = rect(-186, 8, 605, 548);

  // Class colours of the dish marks (R, G, B) by flavour; flavour 6 has none.
  const CLASS_COLOURS = {
    1: [0xbe, 0x0a, 0x3f], 2: [0x2e, 0x3e, 0x85], 3: [0x73, 0xb8, 0x00],
    4: [0xe8, 0x9e, 0x1e], 5: [0x6f, 0x3d, 0x1a],
  };
  const SIXTH_FLAVOUR_MARK = [0x9a, 0x6c, 0xc4];
  const PROGRESS_COLOUR = [0x96, 0xdc, 0x09];
  const BUBBLE_COLOUR = [0xff, 0xfe, 0xf6];

  function inRect(r, x, y) {
    return x >= r.l && x <= r.r && y >= r.t && y <= r.b;
  }
  function rectCentre(r) {
    return { x: r.l + Math.trunc((r.r - r.l + 1) / 2), y: r.t + Math.trunc((r.b - r.t + 1) / 2) };
  }
  function grow(r, n) {
    return rect(r.l - n, r.t - n, r.r + n, r.b + n);
  }

  return {
    PAGE, DEFAULT_ORIGIN, PIC, SIZES, SCREEN_KIND, CORNER_OF_SCREEN, REGION, BUTTON_PICTURE, portalPlaces,
    STAR_AREA, STAR_TOPS, STAR_LEFT, SLOT_LEFTS, SLOT_TOP, SLOT_SIZE, PLACES, placeSlots,
    placeCentreX, bubbleRect, slotCountArea, slotReadRect, CUSTOMER_TOP, PLANK, TIP_SIZE, tipRect,
    KNOB_X, KNOB_YS, holderRect, DISH_XS, DISH_Y, dishRect, markRect, dishCakeRect, PROGRESS_BAR,
    MARK_PATCH, MARK_TILE_DX, MARK_TILE_DY, BASE_LEFT, BASE_TOPS, BASE_SIZE, FLAVOUR_LEFT, FLAVOUR_TOPS, FLAVOUR_SIZE,
    DROP_POINT, BIN, HAND, BOARD, CLASS_COLOURS, SIXTH_FLAVOUR_MARK, PROGRESS_COLOUR,
    BUBBLE_COLOUR, rect, inRect, rectCentre, grow,
  };
});
