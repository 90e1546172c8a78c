'use strict';
// Draws a scene's operation list into an RGB buffer exactly as the canvas
// does (solid rectangles, unscaled picture blits clipped to the page), so
// Node can know every pixel of a screen without a browser.
const fs = require('fs');
const path = require('path');
const { decodeBmp } = require('./bmp.js');
const layout = require('../js/layout.js');

const PICTURE_DIR = path.join(__dirname, '..', '..', 'res', 'pictures');

function loadPictures(dir) {
  const pictures = {};
  for (const id of Object.keys(layout.SIZES)) {
    const file = path.join(dir || PICTURE_DIR, id + '.bmp');
    const image = decodeBmp(fs.readFileSync(file));
    const [w, h] = layout.SIZES[id];
    if (image.width !== w || image.height !== h) {
      throw new Error('picture ' + id + ' is ' + image.width + 'x' + image.height + ', expected ' + w + 'x' + h);
    }
    pictures[id] = image;
  }
  return pictures;
}

// left and top place the buffer's first pixel on the page, for drawing
// just the part of a page that a test looks at.
function render(ops, pictures, width, height, left, top) {
  const ox = left || 0;
  const oy = top || 0;
  const data = new Uint8Array(width * height * 3);
  for (const op of ops) {
    if (op.op === 'fill') {
      const x0 = Math.max(0, op.x - ox), y0 = Math.max(0, op.y - oy);
      const x1 = Math.min(width, op.x - ox + op.w), y1 = Math.min(height, op.y - oy + op.h);
      for (let y = y0; y < y1; y++) {
        for (let x = x0; x < x1; x++) {
          const d = (y * width + x) * 3;
          data[d] = op.rgb[0];
          data[d + 1] = op.rgb[1];
          data[d + 2] = op.rgb[2];
        }
      }
    } else {
      const pic = pictures[op.id];
      for (let j = 0; j < op.h; j++) {
        const y = op.y - oy + j;
        if (y < 0 || y >= height) continue;
        for (let i = 0; i < op.w; i++) {
          const x = op.x - ox + i;
          if (x < 0 || x >= width) continue;
          const s = ((op.sy + j) * pic.width + op.sx + i) * 3;
          const d = (y * width + x) * 3;
          data[d] = pic.data[s];
          data[d + 1] = pic.data[s + 1];
          data[d + 2] = pic.data[s + 2];
        }
      }
    }
  }
  return { width, height, data };
}

// Pixels of an inclusive rectangle matching rgb within tol on every channel.
function countColour(image, l, t, r, b, rgb, tol) {
  let n = 0;
  for (let y = Math.max(0, t); y <= Math.min(image.height - 1, b); y++) {
    for (let x = Math.max(0, l); x <= Math.min(image.width - 1, r); x++) {
      const d = (y * image.width + x) * 3;
      if (Math.abs(image.data[d] - rgb[0]) <= tol && Math.abs(image.data[d + 1] - rgb[1]) <= tol &&
          Math.abs(image.data[d + 2] - rgb[2]) <= tol) n++;
    }
  }
  return n;
}

// A counter of bubble pixels for expectedReading: draws only the rectangle.
function creamCounter(ops, pictures) {
  return (l, t, r, b) => {
    const part = render(ops, pictures, r - l + 1, b - t + 1, l, t);
    return countColour(part, 0, 0, part.width - 1, part.height - 1, layout.BUBBLE_COLOUR, 25);
  };
}

module.exports = { PICTURE_DIR, loadPictures, render, countColour, creamCounter };
