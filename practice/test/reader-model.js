'use strict';
// A model of the assistant's screen readers, run on RGB pictures of the page,
// so the game's own tests can check that what it draws is read as what it
// means: the corner search, the dialog buttons and stars, and the eight board
// readers with their offsets, tolerances, scan orders and tie-breaks.
const layout = require('../js/layout.js');

// Inclusive crop; pixels outside the picture come out black.
function crop(img, l, t, r, b) {
  const w = r - l + 1;
  const h = b - t + 1;
  const data = new Uint8Array(w * h * 3);
  for (let y = 0; y < h; y++) {
    const sy = t + y;
    if (sy < 0 || sy >= img.height) continue;
    for (let x = 0; x < w; x++) {
      const sx = l + x;
      if (sx < 0 || sx >= img.width) continue;
      const s = (sy * img.width + sx) * 3;
      const d = (y * w + x) * 3;
      data[d] = img.data[s];
      data[d + 1] = img.data[s + 1];
      data[d + 2] = img.data[s + 2];
    }
  }
  return { width: w, height: h, data };
}

function near(a, i, b, j, tol) {
  return Math.abs(a[i] - b[j]) <= tol && Math.abs(a[i + 1] - b[j + 1]) <= tol &&
    Math.abs(a[i + 2] - b[j + 2]) <= tol;
}

// Found point is the centre (left + w/2, top + h/2) of the first position in
// raster order whose mismatches stay within the allowance.
function search(area, tpl, tol, percent) {
  const W = area.width, H = area.height, w = tpl.width, h = tpl.height;
  if (w > W || h > H) return null;
  const allowance = percent ? Math.trunc(Math.fround(Math.fround(percent / 100) * w * h)) : 0;
  for (let top = 0; top <= H - h; top++) {
    for (let left = 0; left <= W - w; left++) {
      let miss = 0;
      let ok = true;
      for (let y = 0; y < h && ok; y++) {
        for (let x = 0; x < w; x++) {
          if (!near(area.data, ((top + y) * W + left + x) * 3, tpl.data, (y * w + x) * 3, tol)) {
            miss++;
            if (miss > allowance) {
              ok = false;
              break;
            }
          }
        }
      }
      if (ok) return { x: left + Math.trunc(w / 2), y: top + Math.trunc(h / 2) };
    }
  }
  return null;
}

function blank(img, l, t, r, b) {
  for (let y = Math.max(0, t); y <= Math.min(img.height - 1, b); y++) {
    for (let x = Math.max(0, l); x <= Math.min(img.width - 1, r); x++) {
      const d = (y * img.width + x) * 3;
      img.data[d] = img.data[d + 1] = img.data[d + 2] = 0;
    }
  }
}

function countColour(img, l, t, r, b, rgb, tol) {
  const c = crop(img, l, t, r, b);
  const ref = Uint8Array.from(rgb);
  let n = 0;
  for (let i = 0; i < c.data.length; i += 3) if (near(c.data, i, ref, 0, tol)) n++;
  return n;
}

function rectCentre(l, t, r, b) {
  return { x: l + Math.trunc((r - l + 1) / 2), y: t + Math.trunc((b - t + 1) / 2) };
}

const CORNERS = [[186, 1], [183, 2], [180, 3], [177, 4], [157, 5]];

// The six areas of the full scan, for a window as large as the picture.
function scanAreas(W, H) {
  const w2 = Math.trunc(W / 2), h2 = Math.trunc(H / 2);
  return [[0, 0, w2, h2], [w2, 0, W, h2], [0, h2, w2, H], [w2, h2, W, H],
    [w2 - 30, 0, w2 + 30, H], [0, h2 - 30, W, h2 + 30]];
}

function findCorner(img, pictures, area) {
  const a = crop(img, area[0], area[1], Math.min(area[2], img.width - 1), Math.min(area[3], img.height - 1));
  for (const [id, kind] of CORNERS) {
    const hit = search(a, pictures[id], 25, 0);
    if (hit) return { kind, x: area[0] + hit.x, y: area[1] + hit.y };
  }
  return null;
}

function regions(ox, oy) {
  return {
    2: [ox + 228, oy + 234, ox + 373, oy + 285], 3: [ox + 75, oy + 235, ox + 215, oy + 284],
    4: [ox + 219, oy + 455, ox + 364, oy + 506], 5: [ox + 166, oy + 194, ox + 344, oy + 250],
  };
}

function checkButton(img, pictures, ids, region) {
  const a = crop(img, ...region);
  return ids.some((id) => search(a, pictures[id], 35, 10) !== null);
}

function countStars(img, pictures, ox, oy) {
  const a = crop(img, ox - 48, oy + 85, ox - 4, oy + 217);
  let n = 0;
  for (;;) {
    const hit = search(a, pictures[198], 35, 10);
    if (!hit) return n;
    blank(a, hit.x - 5, hit.y - 5, hit.x + 5, hit.y + 5);
    n++;
  }
}

function sub(img, l, t, w, h) {
  return crop(img, l, t, l + w - 1, t + h - 1);
}

function readPlankObjects(img, pictures, ox, oy) {
  const a = crop(img, ox - 70, oy + 155, ox + 428, oy + 200);
  const plank = pictures[197];
  const clusters = [];
  for (let y = 0; y < a.height; y++) {
    for (let x = 0; x < a.width; x++) {
      const i = (y * a.width + x) * 3;
      let differs = false;
      for (let c = 0; c < 3; c++) if (Math.abs(a.data[i + c] - plank.data[i + c]) > 5) differs = true;
      if (!differs) continue;
      let cl = clusters.find((k) => Math.abs(x - k.sx) <= 45 && Math.abs(y - k.sy) <= 45);
      if (!cl) {
        cl = { sx: x, sy: y, n: 0, l: x, t: y, r: x, b: y };
        clusters.push(cl);
      }
      cl.n++;
      cl.l = Math.min(cl.l, x);
      cl.r = Math.max(cl.r, x);
      cl.t = Math.min(cl.t, y);
      cl.b = Math.max(cl.b, y);
    }
  }
  return clusters.filter((k) => k.n >= 700).map((k) =>
    rectCentre(k.l + ox - 70, k.t + oy + 155, k.r + ox - 70, k.b + oy + 155));
}

function readSlotTiles(img, pictures, ox, oy) {
  const out = [];
  for (const left of layout.SLOT_LEFTS) {
    const S = [ox + left - 2, oy + 39, ox + left + 17, oy + 58];
    const a = crop(img, ...S);
    let done = false;
    for (let r = 0; r < 5 && !done; r++) {
      for (let c = 0; c < 6 && !done; c++) {
        if (search(a, sub(pictures[189], 16 * c, 16 * r, 16, 16), r === 0 ? 40 : 60, 10)) {
          const centre = rectCentre(...S);
          out.push({
            marker: false, row: r + 1, column: c + 1,
            count: countColour(img, S[0] - 10, S[1] - 20, S[2] + 10, S[3] + 8, [0xff, 0xfe, 0xf6], 25),
            x: centre.x, y: centre.y,
          });
          done = true;
        }
      }
    }
  }
  return out;
}

function repeatedSearch(img, tpl, l, t, r, b, tol, half) {
  const a = crop(img, l, t, r, b);
  const out = [];
  for (;;) {
    const hit = search(a, tpl, tol, 10);
    if (!hit) return out;
    blank(a, hit.x - half, hit.y - half, hit.x + half, hit.y + half);
    out.push({ x: l + hit.x, y: t + hit.y });
  }
}

const CLASS_ORDER = [[[0x2e, 0x3e, 0x85], 25, 2], [[0xbe, 0x0a, 0x3f], 25, 1], [[0xe8, 0x9e, 0x1e], 25, 4],
  [[0x6f, 0x3d, 0x1a], 25, 5], [[0x73, 0xb8, 0x00], 5, 3]];

function readPlates(img, pictures, ox, oy) {
  const plates = repeatedSearch(img, pictures[195], ox - 18, oy + 198, ox + 387, oy + 281, 35, 9).map((p) => {
    const M = [p.x - 49, p.y + 38, p.x + 44, p.y + 61];
    let colourClass = 0;
    for (const [rgb, tol, cls] of CLASS_ORDER) {
      if (countColour(img, ...M, rgb, tol) >= 10) {
        colourClass = cls;
        break;
      }
    }
    return { x: p.x, y: p.y, colourClass, markPixels: countColour(img, ...M, [0x96, 0xdc, 0x09], 5), kind: 0 };
  });
  const alerts = repeatedSearch(img, pictures[192], ox - 18, oy + 198, ox + 387, oy + 281, 45, 9)
    .map((p) => ({ x: p.x, y: p.y, colourClass: 0, markPixels: 0, kind: 2 }));
  return { plates: plates.concat(alerts), alerts };
}

function readItemTiles(img, pictures, knobs, alerts) {
  const places = knobs.map((k) => [k.x + 21, k.y - 55, k.x + 49, k.y - 27])
    .concat(alerts.map((p) => [p.x - 13, p.y + 103, p.x + 15, p.y + 131]))
    .map(([l, t, r, b]) => [l - 3, t - 3, r + 3, b + 3]);
  const out = [];
  for (const P of places) {
    const a = crop(img, ...P);
    const c = rectCentre(...P);
    if (search(a, pictures[191], 65, 10)) {
      out.push({ marker: true, row: 0, column: 0, x: c.x, y: c.y });
      continue;
    }
    let done = false;
    for (let r = 0; r < 5 && !done; r++) {
      for (let col = 0; col < 6 && !done; col++) {
        if (search(a, sub(pictures[190], 29 * col, 29 * r, 29, 29), r === 0 ? 30 : 55, 10)) {
          out.push({ marker: false, row: r + 1, column: col + 1, x: c.x, y: c.y });
          done = true;
        }
      }
    }
  }
  return out;
}

function readStrip(img, sheet, count, size, step, l, t, r, b, key) {
  const a = crop(img, l, t, r, b);
  const out = [];
  for (let k = 0; k < count; k++) {
    const hit = search(a, sub(sheet, step * k, 0, size, size), 35, 10);
    if (hit) {
      const entry = { marker: false, row: 0, column: 0, x: l + hit.x, y: t + hit.y };
      entry[key] = k + 1;
      out.push(entry);
    }
  }
  return out;
}

// One read of a page picture, as the assistant makes it once it knows where
// the corner is (searching the 51 x 51 box around expectedOrigin), or with
// the full scan of the page when no origin is given.
function readScreen(img, pictures, expectedOrigin) {
  let corner = null;
  if (expectedOrigin) {
    const { x, y } = expectedOrigin;
    corner = findCorner(img, pictures, [x - 25, y - 25, x + 25, y + 25]);
  } else {
    for (const area of scanAreas(img.width, img.height)) {
      corner = findCorner(img, pictures, area);
      if (corner) break;
    }
  }
  if (!corner) return null;
  const ox = corner.x, oy = corner.y;
  const result = {
    screenKind: corner.kind, origin: [ox, oy], state: '..........', stars: 0, plankObjects: [], knobs: [],
    slotTiles: [], itemTiles: [], baseTiles: [], flavourTiles: [], plates: [],
  };
  const R = regions(ox, oy);
  const state = result.state.split('');
  if (corner.kind === 1 || corner.kind === 2) {
    result.stars = countStars(img, pictures, ox, oy);
    result.buttons = {
      next: checkButton(img, pictures, [184, 185], R[2]),
      replay: checkButton(img, pictures, [187, 188], R[3]),
    };
    // The default replay setting: replay after a loss, go on after a win.
    if (corner.kind === 1 ? result.buttons.replay || result.buttons.next : result.buttons.next) state[7] = 'X';
  } else if (corner.kind === 3) {
    if (checkButton(img, pictures, [181, 182], R[4])) state[4] = 'X';
  } else if (corner.kind === 4) {
    if (checkButton(img, pictures, [178, 179], R[5])) state[5] = 'X';
  } else if (corner.kind === 5) {
    result.plankObjects = readPlankObjects(img, pictures, ox, oy);
    result.slotTiles = readSlotTiles(img, pictures, ox, oy);
    result.knobs = repeatedSearch(img, pictures[196], ox - 186, oy + 163, ox - 98, oy + 449, 45, 5);
    const { plates, alerts } = readPlates(img, pictures, ox, oy);
    result.plates = plates;
    result.itemTiles = readItemTiles(img, pictures, result.knobs, alerts);
    result.baseTiles = readStrip(img, pictures[193], 5, 25, 25, ox + 454, oy + 167, ox + 527, oy + 456, 'row');
    result.flavourTiles = readStrip(img, pictures[194], 6, 21, 21, ox + 540, oy + 153, ox + 602, oy + 433, 'column');
  }
  result.state = state.join('');
  return result;
}

module.exports = { readScreen, search, crop, countColour, scanAreas, findCorner, readPlankObjects };
