'use strict';
// The portal page around the game: drawn with the committed pictures where
// the assistant looks for them, with no corner picture on it, and its clicks.
const test = require('node:test');
const assert = require('node:assert/strict');
const rules = require('../js/game.js');
const scene = require('../js/scene.js');
const layout = require('../js/layout.js');
const raster = require('../tools/raster.js');
const reader = require('./reader-model.js');

const pictures = raster.loadPictures();
const H = layout.PAGE.height;

function portal(screen) {
  const game = rules.createGame({ seed: 3 });
  rules.showScreen(game, screen);
  return game;
}

// Searches picture `id` loosely (as the assistant's button checks do) in the
// inclusive page rectangle; its centre or null.
function find(img, id, l, t, r, b, tol, percent) {
  const hit = reader.search(reader.crop(img, l, t, r, b), pictures[id], tol, percent);
  return hit ? { x: l + hit.x, y: t + hit.y } : null;
}

test('the home icon lies where the assistant looks near the right edge, for a fitted and a wide page', () => {
  for (const width of [848, 843, 1000]) {
    const img = raster.render(scene.buildScene(portal('portal'), layout.DEFAULT_ORIGIN, width, H), pictures, width, H);
    const P = layout.portalPlaces(width);
    // The window is the page here: the home icon's search area.
    assert.deepEqual(find(img, 988, width - 60, 70, width - 1, 375, 45, 15), P.home, 'width ' + width);
    for (const area of reader.scanAreas(width, H)) assert.equal(reader.findCorner(img, pictures, area), null);
  }
});

test('the dialog hides the home icon and shows CONTINUE and CONTINUE GAME in the regions around it', () => {
  const width = 848;
  const img = raster.render(scene.buildScene(portal('continue'), layout.DEFAULT_ORIGIN, width, H), pictures, width, H);
  const { x: ox, y: oy } = layout.portalPlaces(width).home;
  assert.equal(find(img, 988, width - 60, 70, width - 1, 375, 45, 15), null);
  const cont = find(img, 987, ox - 553, oy + 290, ox - 235, Math.min(oy + 511, H - 1), 55, 20);
  const resume = find(img, 991, ox - 609, oy - 60, ox - 183, oy + 183, 55, 20);
  assert.deepEqual(cont, layout.portalPlaces(width).cont);
  assert.deepEqual(resume, layout.portalPlaces(width).resume);
  for (const area of reader.scanAreas(width, H)) assert.equal(reader.findCorner(img, pictures, area), null);
});

test('the home icon opens the dialog, and either of its buttons the game', () => {
  const width = 848;
  const P = layout.portalPlaces(width);
  const game = portal('portal');
  assert.equal(rules.clickPortal(game, P.cont.x, P.cont.y, width), null);
  assert.equal(rules.clickPortal(game, P.home.x, P.home.y, width), 'home');
  assert.equal(game.screen, 'continue');
  assert.equal(rules.clickPortal(game, P.home.x, P.home.y, width), null);
  assert.equal(rules.clickPortal(game, P.cont.x + 69, P.cont.y - 15, width), 'continue');
  assert.equal(game.screen, 'title');
  const again = portal('continue');
  assert.equal(rules.clickPortal(again, P.resume.x - 90, P.resume.y + 15, width), 'continue');
  assert.equal(again.screen, 'title');
  assert.match(rules.title(portal('portal')), /^Practice \| screen=portal /);
});
