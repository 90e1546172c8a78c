'use strict';
// The page's event log: silent and unattached unless the page asks for it,
// and with it one line a pointer event and one a press, which the end-to-end
// harness picks out of Chromium's log.
const test = require('node:test');
const assert = require('node:assert/strict');
const rules = require('../js/game.js');
const params = require('../js/params.js');
const eventlog = require('../js/eventlog.js');

// A window that only keeps its listeners, and fires them on request.
function fakeWindow() {
  const listeners = [];
  const target = (name) => ({
    addEventListener(type, fn, capture) { listeners.push({ name, type, fn, capture }); },
  });
  const win = target('window');
  win.document = target('document');
  win.document.visibilityState = 'visible';
  win.fire = (type, fields) => {
    for (const l of listeners) {
      if (l.type === type) l.fn(Object.assign({ type, isTrusted: true }, fields));
    }
  };
  win.listeners = listeners;
  return win;
}

test('the log is on only with log=1', () => {
  const cases = [[null, false], ['0', false], ['', false], ['yes', false], ['1', true]];
  for (const [value, on] of cases) {
    const page = params.fromParams((name) => (name === 'log' ? value : null));
    assert.equal(page.log, on, 'log=' + value);
  }
});

test('without the log nothing listens and nothing is written', () => {
  const win = fakeWindow();
  const lines = [];
  assert.equal(eventlog.create(false, win, () => 0, (t) => lines.push(t)), null);
  assert.equal(win.listeners.length, 0);
});

test('with the log every pointer event gets a line, and a press says what it did', () => {
  const win = fakeWindow();
  const lines = [];
  const log = eventlog.create(true, win, () => 1234.4, (t) => lines.push(t));
  assert.ok(win.listeners.every((l) => l.capture), 'seen before any handler of the page');
  const canvas = { nodeName: 'CANVAS' };
  win.fire('mousedown', {
    clientX: 701, clientY: 331, screenX: 699, screenY: 416, button: 0, buttons: 1, target: canvas,
  });
  assert.deepEqual(lines, ['practice-event t=1234 got mousedown page=701,331 screenpt=699,416 ' +
    'button=0 buttons=1 target=canvas trusted=1']);

  const game = rules.createGame({ seed: 31 });
  rules.showScreen(game, 'board');
  const before = log.handText(game);
  game.board.hand = { kind: 'base', base: 3 };
  log.press({ type: 'mousedown', clientX: 701, clientY: 331 }, game, 'board', before, 'base');
  assert.equal(lines[1], 'practice-event t=1234 did mousedown page=701,331 screen=board ' +
    'outcome=base hand=empty->base:3 now=board');
  // The harness takes each line from between the double quotes Chromium puts around it.
  for (const line of lines) assert.ok(!line.includes('"'));
});

test('the board line shows the dishes, orders and holders as the game holds them', () => {
  const win = fakeWindow();
  const lines = [];
  const log = eventlog.create(true, win, () => 0, (t) => lines.push(t));
  const game = rules.createGame({ seed: 31 });
  log.board(game);
  assert.deepEqual(lines, [], 'nothing off the board');
  rules.showScreen(game, 'board');
  game.board.dishes[0] = { cakes: [{ base: 2, flavour: 2 }], bakeLeft: 0, baked: true };
  const twoCakes = [{ base: 3, flavour: 1 }, { base: 3, flavour: 1 }];
  game.board.dishes[1] = { cakes: twoCakes, bakeLeft: 900, baked: false };
  game.board.hand = { kind: 'raw', base: 3, flavour: 4 };
  log.board(game);
  assert.match(lines[0], new RegExp('^practice-event t=0 board hand=raw:3:4 ' +
    'dishes=\\[2:2! 3:1\\+3:1~ -\\] orders=\\[[^\\]]*\\] holders=\\[- -\\] served=0 missed=0$'));
});
