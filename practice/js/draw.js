// Puts a scene's operation list on the canvas. Only solid rectangles and
// unscaled blits at integer positions, with smoothing off, so the screen
// holds the pictures pixel for pixel. Nothing is ever read back: pictures
// loaded from file:// taint the canvas.
(function (root) {
  'use strict';

  function loadPictures(folder, ids) {
    const pictures = {};
    const waits = ids.map((id) => new Promise((resolve) => {
      const img = new Image();
      img.onload = () => {
        pictures[id] = img;
        resolve();
      };
      img.onerror = () => resolve();
      img.src = folder + id + '.bmp';
    }));
    return Promise.all(waits).then(() => pictures);
  }

  function css(rgb) {
    return 'rgb(' + rgb[0] + ',' + rgb[1] + ',' + rgb[2] + ')';
  }

  function drawOps(ctx, ops, pictures) {
    ctx.imageSmoothingEnabled = false;
    ctx.globalAlpha = 1;
    ctx.globalCompositeOperation = 'source-over';
    for (const op of ops) {
      if (op.op === 'fill') {
        ctx.fillStyle = css(op.rgb);
        ctx.fillRect(op.x, op.y, op.w, op.h);
      } else if (pictures[op.id]) {
        ctx.drawImage(pictures[op.id], op.sx, op.sy, op.w, op.h, op.x, op.y, op.w, op.h);
      } else {
        // A missing picture shows as a magenta block, which nothing reads.
        ctx.fillStyle = 'rgb(255,0,255)';
        ctx.fillRect(op.x, op.y, op.w, op.h);
      }
    }
  }

  root.PracticeDraw = { loadPictures, drawOps };
})(this);
