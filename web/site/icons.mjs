// The web edition's icons, drawn here: a heart (code page 437's glyph 3) as
// a bitmap in the console's colours on its blue, written as PNG. Nothing in the output depends on the time or the
// machine, so two builds give the same bytes.
import { deflateSync } from "node:zlib";

// PNG's chunk check, CRC-32 (reflected, polynomial 0xEDB88320); written
// here, since the Node.js of Debian 12 (18) has no zlib.crc32.
const crcTable = Array.from({ length: 256 }, (_, byte) => {
  let value = byte;
  for (let bit = 0; bit < 8; ++bit) value = value & 1 ? 0xedb88320 ^ (value >>> 1) : value >>> 1;
  return value >>> 0;
});
function crc32(bytes) {
  let crc = 0xffffffff;
  for (const byte of bytes) crc = crcTable[(crc ^ byte) & 0xff] ^ (crc >>> 8);
  return (crc ^ 0xffffffff) >>> 0;
}

// The console's palette (the PC's), as far as the icon uses it.
const palette = {
  b: [0x00, 0x00, 0xaa], // blue: the background
  r: [0xaa, 0x00, 0x00], // red: the heart's shaded edge
  R: [0xff, 0x55, 0x55], // light red: the heart
  W: [0xff, 0xff, 0xff], // white: its shine
};
const background = "b";
const heart = [
  "..RRR...RRR..",
  ".RWWRR.RRRRR.",
  "RRWRRRRRRRRRr",
  "RRRRRRRRRRRRr",
  "RRRRRRRRRRRRr",
  ".RRRRRRRRRRr.",
  "..RRRRRRRRr..",
  "...RRRRRRr...",
  "....RRRRr....",
  ".....RRr.....",
  "......r......",
];

// Each row of pixels as palette keys: the heart scaled by a whole number to
// `share` of the width at most, in the middle of a full square.
function picture(size, share) {
  const scale = Math.floor((size * share) / heart[0].length);
  const left = Math.floor((size - scale * heart[0].length) / 2);
  const top = Math.floor((size - scale * heart.length) / 2);
  const key = (x, y) => {
    const row = y >= top ? heart[Math.floor((y - top) / scale)] : undefined;
    const cell = row !== undefined && x >= left ? row[Math.floor((x - left) / scale)] : undefined;
    return cell === undefined || cell === "." ? background : cell;
  };
  return Array.from({ length: size }, (_, y) => Array.from({ length: size }, (_, x) => key(x, y)));
}

function chunk(type, data) {
  const body = Buffer.concat([Buffer.from(type, "latin1"), data]);
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}

// An 8-bit RGB PNG, every row unfiltered.
function png(rows) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(rows[0].length, 0);
  header.writeUInt32BE(rows.length, 4);
  header.set([8, 2, 0, 0, 0], 8); // depth 8, RGB, deflate, no filter, not interlaced
  const raw = Buffer.concat(rows.map((row) => Buffer.from([0, ...row.flatMap((key) => palette[key])])));
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk("IHDR", header),
    chunk("IDAT", deflateSync(raw, { level: 9 })),
    chunk("IEND", Buffer.alloc(0)),
  ]);
}

// A maskable icon may be cut to a circle of 80% of its width: there the
// heart keeps to the middle half, whose corners lie inside that circle.
export const icons = {
  "icon-192.png": png(picture(192, 0.8)),
  "icon-512.png": png(picture(512, 0.8)),
  "icon-maskable.png": png(picture(512, 0.5)),
};
