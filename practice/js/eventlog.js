// The page's own account of the pointer, for tests that must tell a click the
// game ignored from one that never reached it: with log=1 every pointer,
// focus and visibility event the window gets, and what the game did with each
// press, goes to the console as one line starting "practice-event". Chromium
// started with --enable-logging=stderr writes those lines to its stderr.
(function (root, factory) {
  if (typeof module === 'object' && module.exports) module.exports = factory();
  else root.PracticeEventLog = factory();
})(this, function () {
  'use strict';

  const WATCHED = ['mousedown', 'mouseup', 'mousemove', 'mouseover', 'mouseout', 'pointerdown',
    'pointerup', 'pointercancel', 'dragstart', 'focus', 'blur', 'visibilitychange'];

  function handText(game) {
    const h = game.board && game.board.hand;
    if (!h) return 'empty';
    return h.kind + (h.base ? ':' + h.base : '') + (h.flavour ? ':' + h.flavour : '');
  }

  function eventText(e) {
    let text = e.type;
    if (e.clientX !== undefined) {
      text += ' page=' + e.clientX + ',' + e.clientY + ' screenpt=' + e.screenX + ',' + e.screenY +
        ' button=' + e.button + ' buttons=' + e.buttons;
    }
    const target = e.target && e.target.nodeName ? e.target.nodeName.toLowerCase() : 'window';
    return text + ' target=' + target + ' trusted=' + (e.isTrusted ? 1 : 0);
  }

  // A writer of log lines, or null when the page was not asked for them: the
  // game's handlers test for null and so cost nothing by default.
  function create(enabled, win, now, write) {
    if (!enabled) return null;
    const line = (text) => write('practice-event t=' + Math.round(now()) + ' ' + text);
    for (const type of WATCHED) {
      const source = type === 'visibilitychange' ? win.document : win;
      source.addEventListener(type, (e) => {
        const state = type === 'visibilitychange' ? ' state=' + win.document.visibilityState : '';
        line('got ' + eventText(e) + state);
      }, true);
    }
    return {
      // What the game made of a press: the screen it was on, what the press
      // touched (or why it was ignored) and the hand before and after.
      press(e, game, screenBefore, handBefore, outcome) {
        line('did ' + e.type + ' page=' + e.clientX + ',' + e.clientY + ' screen=' + screenBefore +
          ' outcome=' + outcome + ' hand=' + handBefore + '->' + handText(game) +
          ' now=' + game.screen);
      },
      // The board as the game holds it, to set beside what the screen shows.
      board(game) {
        const b = game.board;
        if (game.screen !== 'board' || !b) return;
        const dishes = b.dishes.map((d) => d.cakes.map((c) => c.base + ':' + c.flavour).join('+') +
          (d.cakes.length === 0 ? '-' : d.baked ? '!' : '~')).join(' ');
        const order = (o) => (o.served ? 'x' : o.base + ':' + o.flavour);
        const orders = b.customers.map((c) => (c ? c.orders.map(order).join('+') : '-')).join(' ');
        const holders = b.holders.map((h) => (h ? h.base + ':' + h.flavour : '-')).join(' ');
        line('board hand=' + handText(game) + ' dishes=[' + dishes + '] orders=[' + orders +
          '] holders=[' + holders + '] served=' + b.served + ' missed=' + b.missed);
      },
      handText,
    };
  }

  return { create, handText, eventText };
});
