// The page: reads the URL parameters, runs the game on a timer, draws it and
// keeps the window title telling the state. See practice/README.md for the
// parameters and the title format.
(function () {
  'use strict';
  const L = window.PracticeLayout;
  const rules = window.PracticeGame;
  const sceneView = window.PracticeScene;
  const draw = window.PracticeDraw;

  const params = new URLSearchParams(window.location.search);
  const page = window.PracticeParams.fromParams((name) => params.get(name));
  const game = page.game;
  const origin = page.origin;
  const frozen = page.frozen;
  const folder = page.pictures;
  const events = window.PracticeEventLog.create(page.log, window, () => performance.now(),
    (text) => console.log(text));

  const canvas = document.getElementById('game');
  const ctx = canvas.getContext('2d', { alpha: false });
  function fitCanvas() {
    const w = Math.max(L.PAGE.width, window.innerWidth);
    const h = Math.max(L.PAGE.height, window.innerHeight);
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
      canvas.style.width = w + 'px';
      canvas.style.height = h + 'px';
    }
  }

  let pictures = null;
  // The page size ends the title, so that a test sees the assistant fit it.
  function pageTitle() {
    return rules.title(game) + ' pagew=' + window.innerWidth + ' pageh=' + window.innerHeight;
  }

  function paint() {
    document.title = pageTitle();
    if (!pictures) return;
    fitCanvas();
    draw.drawOps(ctx, sceneView.buildScene(game, origin, canvas.width, canvas.height), pictures);
  }

  canvas.addEventListener('mousemove', (e) => {
    rules.setHover(game, e.clientX - origin.x, e.clientY - origin.y);
  });
  canvas.addEventListener('mouseleave', () => {
    if (!frozen) rules.setHover(game, null);
  });
  canvas.addEventListener('mousedown', (e) => {
    const screenBefore = game.screen;
    const handBefore = events ? events.handText(game) : '';
    const outcome = press(e);
    if (events) events.press(e, game, screenBefore, handBefore, outcome);
  });
  // What the press did, in the words of the event log.
  function press(e) {
    if (e.button !== 0) return 'ignored-not-primary';
    if (rules.PORTAL_SCREENS.indexOf(game.screen) >= 0) {
      const touched = rules.clickPortal(game, e.clientX, e.clientY, canvas.width);
      paint();
      return touched || 'nothing';
    }
    rules.setHover(game, e.clientX - origin.x, e.clientY - origin.y);
    const touched = rules.click(game, e.clientX - origin.x, e.clientY - origin.y);
    paint();
    return touched || 'nothing';
  }
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());

  document.title = pageTitle();
  draw.loadPictures(folder, Object.keys(L.SIZES)).then((loaded) => {
    pictures = loaded;
    paint();
    document.body.setAttribute('data-ready', '1');
  });

  let last = performance.now();
  let lastBoardLine = 0;
  setInterval(() => {
    const now = performance.now();
    if (events && now - lastBoardLine >= 1000) {
      lastBoardLine = now;
      events.board(game);
    }
    const elapsed = Math.min(5000, Math.max(0, now - last));
    last = now;
    if (!frozen) rules.advance(game, elapsed);
    paint();
  }, 40);
})();
