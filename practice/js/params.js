// The page's URL parameters, read the same way in the browser and in Node
// (the fixture tool builds the very game a URL shows). get(name) returns the
// parameter's text or null, like URLSearchParams.get.
(function (root, factory) {
  if (typeof module === 'object' && module.exports) {
    module.exports = factory(require('./layout.js'), require('./game.js'), require('./scenes.js'));
  } else {
    root.PracticeParams = factory(root.PracticeLayout, root.PracticeGame, root.PracticeScenes);
  }
})(this, function (layout, rules, scenes) {
  'use strict';

  const GAME_OPTIONS = ['seed', 'level', 'orders', 'patience', 'bake', 'arrive', 'misses', 'dishes',
    'holders', 'bases', 'flavours'];

  function fromParams(get) {
    const number = (name) => {
      const v = get(name);
      if (v === null || v === undefined || String(v).trim() === '') return undefined;
      const n = Number(v);
      return Number.isFinite(n) ? Math.trunc(n) : undefined;
    };
    const or = (v, d) => (v === undefined ? d : v);
    const origin = {
      x: or(number('ox'), layout.DEFAULT_ORIGIN.x + or(number('dx'), 0)),
      y: or(number('oy'), layout.DEFAULT_ORIGIN.y + or(number('dy'), 0)),
    };
    const options = {};
    for (const name of GAME_OPTIONS) {
      const v = number(name);
      if (v !== undefined) options[name] = v;
    }
    const game = rules.createGame(options);
    const sceneName = get('scene');
    if (!(sceneName && scenes.prepare(game, sceneName))) {
      const screen = get('screen');
      if (screen) rules.showScreen(game, screen, number('stars'));
    }
    // A starting mouse position in page pixels, for pictures of hovered buttons.
    const mouse = String(get('mouse') || '').split(',').map(Number);
    if (mouse.length === 2 && mouse.every(Number.isFinite)) {
      rules.setHover(game, mouse[0] - origin.x, mouse[1] - origin.y);
    }
    return {
      game, origin, frozen: get('freeze') === '1', pictures: get('pictures') || '../res/pictures/',
      log: get('log') === '1',
    };
  }

  return { GAME_OPTIONS, fromParams };
});
