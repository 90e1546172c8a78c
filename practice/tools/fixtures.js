'use strict';
// Renders the fixture screenshots of the practice game in headless Chromium
// and writes, beside each PNG, what is on it as the game knows it. A
// screenshot must equal the game's own rendering pixel for pixel (so no
// scaling or colour conversion crept in) before its JSON is written.
//
//   node practice/tools/fixtures.js [--out DIR] [--check] [name ...]
//
// --check compares with the committed files instead of writing them.
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync, spawn } = require('child_process');
const { decodePng } = require('./png.js');
const raster = require('./raster.js');
const layout = require('../js/layout.js');
const scene = require('../js/scene.js');
const { fromParams } = require('../js/params.js');

const ROOT = path.join(__dirname, '..', '..');
const PAGE = path.join(ROOT, 'practice', 'index.html');
const W = layout.PAGE.width;
const H = layout.PAGE.height;

const o = layout.DEFAULT_ORIGIN;
const inRegion = (name, origin) => {
  const c = layout.rectCentre(layout.REGION[name]);
  return (origin.x + c.x) + ',' + (origin.y + c.y);
};

// name -> URL query; every fixture is frozen in time.
const FIXTURES = {
  'title': 'screen=title',
  'title-hover': 'screen=title&mouse=' + inRegion('greenBox', o),
  'intro': 'screen=intro&level=3',
  'intro-hover': 'screen=intro&level=2&mouse=' + inRegion('greenBar', o),
  'board-start': 'screen=board&seed=7&level=2',
  'board-busy': 'scene=busy',
  'board-busy-moved': 'scene=busy&ox=236&oy=44',
  'board-quiet': 'scene=quiet',
  'board-ready': 'scene=ready&ox=193&oy=22',
  'board-baking': 'scene=baking',
  'won-1-star': 'screen=won&stars=1',
  'won-2-stars': 'screen=won&stars=2&mouse=' + inRegion('next', o),
  'won-3-stars': 'screen=won&stars=3&ox=250&oy=38',
  'lost': 'screen=lost',
  'lost-hover': 'screen=lost&mouse=' + inRegion('replay', o),
};

function chromium() {
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      execFileSync('which', [name], { stdio: 'ignore' });
      return name;
    } catch (e) {
      // try the next name
    }
  }
  throw new Error('no Chromium found');
}

// One headless Chromium run in its own process group with a fresh profile;
// on a time-out the whole group is ended, so no browser is left behind.
function screenshotOnce(browser, query, file, timeoutMs) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'practice-chromium-'));
  const args = [
    '--headless', '--no-sandbox', '--disable-gpu', '--force-color-profile=srgb', '--hide-scrollbars',
    '--window-size=' + W + ',' + H, '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--disable-quic', '--force-device-scale-factor=1',
    '--user-data-dir=' + profile, '--virtual-time-budget=3000', '--screenshot=' + file,
    'file://' + PAGE + '?' + query,
  ];
  return new Promise((resolve) => {
    const child = spawn(browser, args, { stdio: 'ignore', detached: true });
    const timer = setTimeout(() => {
      try {
        process.kill(-child.pid, 'SIGKILL');
      } catch (e) {
        // already gone
      }
    }, timeoutMs);
    child.on('exit', (code) => {
      clearTimeout(timer);
      fs.rmSync(profile, { recursive: true, force: true });
      resolve(code === 0 && fs.existsSync(file));
    });
  });
}

async function screenshot(browser, query, file) {
  for (let attempt = 1; attempt <= 3; attempt++) {
    fs.rmSync(file, { force: true });
    if (await screenshotOnce(browser, query, file, 90000)) return;
  }
  throw new Error('Chromium made no screenshot of ' + query);
}

function pageOf(query) {
  const params = new URLSearchParams(query + '&freeze=1');
  return fromParams((name) => params.get(name));
}

// What the readers should report, in the fixture file format.
function describe(query, shot) {
  const { game, origin } = pageOf(query);
  const reading = scene.expectedReading(game, origin,
    (l, t, r, b) => raster.countColour(shot, l, t, r, b, layout.BUBBLE_COLOUR, 25));
  return Object.assign({ url: 'practice/index.html?' + query + '&freeze=1' }, reading,
    { buttons: buttonsOf(game, origin) });
}

// The dialog buttons on the picture: region number, page rectangle of the
// region and the picture drawn in it (the second picture while hovered).
const BUTTONS = {
  greenBox: [5, layout.PIC.boxButton, layout.PIC.boxButtonHover],
  greenBar: [4, layout.PIC.greenBar, layout.PIC.greenBarHover],
  next: [2, layout.PIC.nextBar, layout.PIC.nextBarHover],
  replay: [3, layout.PIC.replayBar, layout.PIC.replayBarHover],
};
const BUTTONS_OF_SCREEN = { title: ['greenBox'], intro: ['greenBar'], won: ['next', 'replay'], lost: ['next', 'replay'] };

function buttonsOf(game, origin) {
  const rules = require('../js/game.js');
  return (BUTTONS_OF_SCREEN[game.screen] || []).map((name) => {
    const [region, plain, hover] = BUTTONS[name];
    const r = layout.REGION[name];
    const at = layout.BUTTON_PICTURE[name];
    return {
      region, rect: [origin.x + r.l, origin.y + r.t, origin.x + r.r, origin.y + r.b],
      picture: rules.hoveredButton(game) === name ? hover : plain, x: origin.x + at.x, y: origin.y + at.y,
    };
  });
}

// One key per line and one listed object per line: small diffs when a
// fixture changes.
function formatJson(value) {
  const lines = Object.keys(value).map((key) => {
    const v = value[key];
    if (Array.isArray(v) && v.length > 0 && typeof v[0] === 'object') {
      return ' ' + JSON.stringify(key) + ': [\n' + v.map((e) => '  ' + JSON.stringify(e)).join(',\n') + '\n ]';
    }
    return ' ' + JSON.stringify(key) + ': ' + JSON.stringify(v);
  });
  return '{\n' + lines.join(',\n') + '\n}\n';
}

function firstDifference(a, b) {
  if (a.width !== b.width || a.height !== b.height) return 'size ' + a.width + 'x' + a.height;
  for (let i = 0; i < a.data.length; i++) {
    if (a.data[i] !== b.data[i]) {
      const p = Math.floor(i / 3);
      return 'pixel (' + (p % a.width) + ', ' + Math.floor(p / a.width) + ')';
    }
  }
  return null;
}

async function main(argv) {
  let out = path.join(ROOT, 'tests', 'fixtures');
  let check = false;
  const names = [];
  for (let i = 0; i < argv.length; i++) {
    if (argv[i] === '--out') out = path.resolve(argv[++i]);
    else if (argv[i] === '--check') check = true;
    else if (FIXTURES[argv[i]]) names.push(argv[i]);
    else throw new Error('unknown fixture ' + argv[i] + '; known: ' + Object.keys(FIXTURES).join(' '));
  }
  const browser = chromium();
  const pictures = raster.loadPictures();
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'practice-shots-'));
  fs.mkdirSync(out, { recursive: true });
  let failures = 0;
  for (const name of names.length ? names : Object.keys(FIXTURES)) {
    const query = FIXTURES[name] + '&freeze=1';
    const file = path.join(work, name + '.png');
    await screenshot(browser, query, file);
    const shot = decodePng(fs.readFileSync(file));
    const { game, origin } = pageOf(FIXTURES[name]);
    const own = raster.render(scene.buildScene(game, origin, W, H), pictures, W, H);
    const difference = firstDifference(shot, own);
    if (difference) {
      console.error(name + ': the screenshot differs from the game\'s drawing at ' + difference);
      failures++;
      continue;
    }
    const json = formatJson(describe(FIXTURES[name], shot));
    const pngOut = path.join(out, 'practice-' + name + '.png');
    const jsonOut = path.join(out, 'practice-' + name + '.json');
    if (check) {
      const same = fs.existsSync(pngOut) && !firstDifference(decodePng(fs.readFileSync(pngOut)), shot) &&
        fs.existsSync(jsonOut) && fs.readFileSync(jsonOut, 'utf8') === json;
      if (!same) {
        console.error(name + ': differs from the committed fixture');
        failures++;
      }
    } else {
      fs.copyFileSync(file, pngOut);
      fs.writeFileSync(jsonOut, json);
    }
    console.log((check ? 'checked ' : 'wrote ') + name);
  }
  fs.rmSync(work, { recursive: true, force: true });
  return failures === 0 ? 0 : 1;
}

if (require.main === module) {
  main(process.argv.slice(2)).then((code) => {
    process.exitCode = code;
  }, (error) => {
    console.error(error.message);
    process.exitCode = 1;
  });
}

module.exports = { FIXTURES, describe, pageOf, formatJson };
