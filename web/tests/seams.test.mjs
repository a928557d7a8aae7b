// No seams: the title's red and blue boxes are one colour across every row
// boundary, at the window sizes students have, read from screenshots.
import assert from "node:assert/strict";
import { after, before, describe, it } from "node:test";
import { inflateSync } from "node:zlib";
import { engine, launchBrowser, openPage, screenCells } from "./browser.mjs";

// The pixels of an 8-bit RGB or RGBA PNG (what browsers' screenshots are).
function readPng(png) {
  const chunks = [];
  let width, height, channels;
  for (let at = 8; at < png.length; ) {
    const length = png.readUInt32BE(at);
    const type = png.toString("latin1", at + 4, at + 8);
    const data = png.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      [width, height] = [data.readUInt32BE(0), data.readUInt32BE(4)];
      if (data[8] !== 8 || data[12] !== 0) throw new Error("not an 8-bit, not interlaced PNG");
      channels = { 2: 3, 6: 4 }[data[9]];
    } else if (type === "IDAT") chunks.push(data);
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(chunks));
  const stride = width * channels;
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; ++x) {
      const value = raw[y * (stride + 1) + 1 + x];
      const left = x >= channels ? pixels[y * stride + x - channels] : 0;
      const up = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const upLeft = y > 0 && x >= channels ? pixels[(y - 1) * stride + x - channels] : 0;
      const paeth = () => {
        const p = left + up - upLeft;
        const [a, b, c] = [Math.abs(p - left), Math.abs(p - up), Math.abs(p - upLeft)];
        return a <= b && a <= c ? left : b <= c ? up : upLeft;
      };
      const predictor = [0, left, up, (left + up) >> 1, filter === 4 ? paeth() : 0][filter];
      pixels[y * stride + x] = (value + predictor) & 0xff;
    }
  }
  return { width, height, at: (x, y) => [...pixels.subarray(y * stride + x * channels, y * stride + x * channels + 3)] };
}

const layouts = [
  { width: 1024, height: 720, deviceScaleFactor: 1 },
  { width: 1366, height: 768, deviceScaleFactor: 1 },
  { width: 1920, height: 1080, deviceScaleFactor: 1 },
  { width: 1280, height: 800, deviceScaleFactor: 2 },
];
const boxes = [
  { name: "red", rows: [1, 4], colour: [0xaa, 0, 0] },
  { name: "blue", rows: [5, 10], colour: [0, 0, 0xaa] },
];
const columns = [14, 67];
const levels = 6;

describe(`the title's boxes in ${engine}`, () => {
  let browser;
  before(async () => {
    browser = await launchBrowser();
  });
  after(async () => {
    await browser?.close();
  });

  for (const layout of layouts) {
    it(`have no seams at ${layout.width}x${layout.height}, device scale ${layout.deviceScaleFactor}`, async () => {
      const page = await openPage(browser, layout);
      const cells = await screenCells(page);
      const view = await page.evaluate(() => {
        const box = document.querySelector(".xterm-screen").getBoundingClientRect();
        return { left: box.left, top: box.top, width: box.width, height: box.height, scale: devicePixelRatio };
      });
      const image = readPng(await page.screenshot());
      await page.close();
      const [cellWidth, cellHeight] = [view.width / 80, view.height / 25];
      const bad = [];
      let checked = 0;
      for (const box of boxes)
        for (let row = box.rows[0]; row < box.rows[1]; ++row) {
          // The device pixel rows either side of the boundary below the row.
          const boundary = Math.round((view.top + row * cellHeight) * view.scale);
          for (let column = columns[0]; column <= columns[1]; ++column) {
            const blank = [row, row + 1].every((r) => cells[r - 1][column - 1].char === " ");
            if (!blank) continue;
            const x = Math.floor((view.left + (column - 0.5) * cellWidth) * view.scale);
            for (const y of [boundary - 1, boundary]) {
              const pixel = image.at(x, y);
              ++checked;
              if (pixel.some((level, index) => Math.abs(level - box.colour[index]) > levels))
                bad.push(`${box.name} box, row ${row}|${row + 1}, column ${column}: pixel ${x},${y} is ${pixel}`);
            }
          }
        }
      assert.ok(checked > 100, `only ${checked} pixels on the boundaries`);
      assert.deepEqual(bad.slice(0, 5), [], `${bad.length} of ${checked} pixels off the box colour`);
    });
  }
});
