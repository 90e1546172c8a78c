'use strict';
// The committed fixture screenshots: each is read (full scan, as on a first
// read) to what its JSON says, and each is still what the game draws for its
// URL, so the fixtures cannot drift away from the game.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const { decodePng } = require('../tools/png.js');
const raster = require('../tools/raster.js');
const scene = require('../js/scene.js');
const layout = require('../js/layout.js');
const fixtures = require('../tools/fixtures.js');
const reader = require('./reader-model.js');

const DIR = path.join(__dirname, '..', '..', 'tests', 'fixtures');
const pictures = raster.loadPictures();

function load(name) {
  return {
    png: decodePng(fs.readFileSync(path.join(DIR, 'practice-' + name + '.png'))),
    json: JSON.parse(fs.readFileSync(path.join(DIR, 'practice-' + name + '.json'), 'utf8')),
  };
}

test('every fixture has its screenshot and its description', () => {
  for (const name of Object.keys(fixtures.FIXTURES)) {
    const { png, json } = load(name);
    assert.deepEqual([png.width, png.height], [layout.PAGE.width, layout.PAGE.height], name);
    assert.equal(json.url, 'practice/index.html?' + fixtures.FIXTURES[name] + '&freeze=1', name);
  }
});

test('the fixtures are read as their descriptions say', () => {
  for (const name of Object.keys(fixtures.FIXTURES)) {
    const { png, json } = load(name);
    const got = reader.readScreen(png, pictures, null);
    const want = Object.assign({}, json);
    for (const key of ['url', 'screen', 'buttons']) delete want[key];
    const buttons = got.buttons;
    delete got.buttons;
    assert.deepEqual(got, want, name);
    if (buttons) assert.deepEqual(buttons, { next: true, replay: true }, name);
  }
});

test('the fixtures are still what the game draws and describes', () => {
  for (const name of Object.keys(fixtures.FIXTURES)) {
    const { png, json } = load(name);
    const { game, origin } = fixtures.pageOf(fixtures.FIXTURES[name]);
    const own = raster.render(scene.buildScene(game, origin, png.width, png.height), pictures, png.width, png.height);
    assert.ok(Buffer.from(own.data).equals(Buffer.from(png.data)), name + ': run scripts/fixtures again');
    assert.equal(fixtures.formatJson(fixtures.describe(fixtures.FIXTURES[name], png)),
      fs.readFileSync(path.join(DIR, 'practice-' + name + '.json'), 'utf8'), name);
  }
});
