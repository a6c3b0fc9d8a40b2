// The app icons of the browser build, drawn here: a yellow road running into the distance on the
// game's dark blue, with its lane marks and a red car on it. Square, the drawing inside the middle
// four fifths (a launcher that cuts the icon to a circle keeps all of it). Standard library only.
//   icon(size) -> PNG bytes (RGBA)
import { deflateSync } from 'node:zlib';

const background = [0x10, 0x13, 0x1a];
const road = [0xff, 0xcc, 0x33];
const mark = [0x2a, 0x30, 0x40];
const car = [0xe5, 0x39, 0x35];
const glass = [0x9f, 0xd8, 0xff];

/// The colour at a point of the unit square (0..1, y down).
function colour(x, y) {
  // The road: a trapezoid from the bottom (wide) to the horizon (narrow), both inside 0.1..0.9.
  const top = 0.16, bottom = 0.9;
  if (y >= top && y <= bottom) {
    const t = (y - top) / (bottom - top);
    const half = 0.06 + t * 0.34;
    const u = (x - 0.5) / half; // -1..1 across the road
    if (Math.abs(u) <= 1) {
      // The car: a body with a windscreen, in the middle lane near the bottom.
      if (Math.abs(x - 0.5) < 0.085 && y > 0.6 && y < 0.82) {
        if (Math.abs(x - 0.5) < 0.06 && y > 0.64 && y < 0.7) return glass;
        return car;
      }
      // Lane marks: four lines across the road, dashed along it (the dashes shorten with distance).
      for (const lane of [-0.6, -0.2, 0.2, 0.6])
        if (Math.abs(u - lane) < 0.035 && Math.sin(Math.pow(t, 0.5) * 40) > 0) return mark;
      return road;
    }
  }
  return background;
}

function crcTable() {
  const table = new Uint32Array(256);
  for (let n = 0; n < 256; n++) {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    table[n] = c >>> 0;
  }
  return table;
}
const crcs = crcTable();
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = crcs[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'ascii');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}

export function icon(size) {
  const samples = 4; // 4x4 samples a pixel: smooth edges
  const rows = Buffer.alloc(size * (size * 4 + 1));
  for (let py = 0; py < size; py++) {
    rows[py * (size * 4 + 1)] = 0; // filter: none
    for (let px = 0; px < size; px++) {
      const sum = [0, 0, 0];
      for (let sy = 0; sy < samples; sy++)
        for (let sx = 0; sx < samples; sx++) {
          const c = colour((px + (sx + 0.5) / samples) / size, (py + (sy + 0.5) / samples) / size);
          for (let i = 0; i < 3; i++) sum[i] += c[i];
        }
      const at = py * (size * 4 + 1) + 1 + px * 4;
      for (let i = 0; i < 3; i++) rows[at + i] = Math.round(sum[i] / (samples * samples));
      rows[at + 3] = 255;
    }
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8; // bits per channel
  header[9] = 6; // RGBA
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', deflateSync(rows, { level: 9 })),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}
