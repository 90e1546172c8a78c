'use strict';
// Reads the uncompressed 24-bit and 32-bit BMP files of res/pictures into
// {width, height, data} with R, G, B triples from the top row down, the form
// the software renderer and the tests use. Anything else is refused, so a
// picture the browser would decode differently never passes silently.
function decodeBmp(buffer) {
  if (buffer.toString('latin1', 0, 2) !== 'BM') throw new Error('not a BMP file');
  const pixelOffset = buffer.readUInt32LE(10);
  const width = buffer.readInt32LE(18);
  const rawHeight = buffer.readInt32LE(22);
  const bits = buffer.readUInt16LE(28);
  const compression = buffer.readUInt32LE(30);
  if ((bits !== 24 && bits !== 32) || (compression !== 0 && compression !== 3) || width <= 0) {
    throw new Error('unsupported BMP layout: ' + bits + ' bits, compression ' + compression);
  }
  const height = Math.abs(rawHeight);
  const bytes = bits / 8;
  const stride = Math.ceil((width * bytes) / 4) * 4;
  const data = new Uint8Array(width * height * 3);
  for (let y = 0; y < height; y++) {
    const srcRow = rawHeight > 0 ? height - 1 - y : y;
    const base = pixelOffset + srcRow * stride;
    for (let x = 0; x < width; x++) {
      const s = base + x * bytes;
      const d = (y * width + x) * 3;
      data[d] = buffer[s + 2];
      data[d + 1] = buffer[s + 1];
      data[d + 2] = buffer[s];
    }
  }
  return { width, height, data };
}

function encodeBmp(image) {
  const { width, height, data } = image;
  const stride = Math.ceil((width * 3) / 4) * 4;
  const buffer = Buffer.alloc(54 + stride * height);
  buffer.write('BM', 0, 'latin1');
  buffer.writeUInt32LE(buffer.length, 2);
  buffer.writeUInt32LE(54, 10);
  buffer.writeUInt32LE(40, 14);
  buffer.writeInt32LE(width, 18);
  buffer.writeInt32LE(height, 22);
  buffer.writeUInt16LE(1, 26);
  buffer.writeUInt16LE(24, 28);
  buffer.writeUInt32LE(stride * height, 34);
  for (let y = 0; y < height; y++) {
    const base = 54 + (height - 1 - y) * stride;
    for (let x = 0; x < width; x++) {
      const s = (y * width + x) * 3;
      buffer[base + x * 3] = data[s + 2];
      buffer[base + x * 3 + 1] = data[s + 1];
      buffer[base + x * 3 + 2] = data[s];
    }
  }
  return buffer;
}

module.exports = { decodeBmp, encodeBmp };
