// The player's own pictures in the page: files given to the browser's picker from Game >
// Pictures..., a game played with them, the pictures there again after a reload, and a full
// storage said. The pictures are made here (PNG files of one colour each, one damaged file).
//   BEMAZE_WEB_PAGE=build/web node --test tests/web/pictures_test.js
'use strict';

const assert = require('node:assert/strict');
const {after, before, describe, it} = require('node:test');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const game = require('./game_page');

const site = game.servePage({before, after});
let scratch;
before(() => { scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'bemaze-pictures-')); });
after(() => { if (scratch) fs.rmSync(scratch, {recursive: true, force: true}); });

// Colours none of the game's faces or its back has (they keep to the 16 VGA colours).
const colours = [[0xD0, 0x20, 0x70], [0x30, 0xB0, 0x40], [0xE0, 0xD0, 0x30], [0x90, 0x40, 0xC0],
                 [0x40, 0xC0, 0xC0], [0x70, 0x20, 0x10], [0x20, 0x10, 0x70], [0x50, 0x50, 0xE0]];

const crcTable = Array.from({length: 256}, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xFFFFFFFF;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xFF] ^ (c >>> 8);
  return (c ^ 0xFFFFFFFF) >>> 0;
}
function chunk(type, data) {
  const length = Buffer.alloc(4), crc = Buffer.alloc(4), body = Buffer.concat([Buffer.from(type), data]);
  length.writeUInt32BE(data.length);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}
// A PNG of one colour, RGB 8 bits.
function plainPng(width, height, [r, g, b]) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 2, 0, 0, 0], 8);
  const rows = Buffer.alloc((width * 3 + 1) * height);
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x) rows.set([r, g, b], y * (width * 3 + 1) + 1 + x * 3);
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A]), chunk('IHDR', header),
                        chunk('IDAT', zlib.deflateSync(rows)), chunk('IEND', Buffer.alloc(0))]);
}

function pictureFiles() {
  const files = colours.map((c, i) => {
    const file = path.join(scratch, `colour${i}.png`);
    fs.writeFileSync(file, plainPng(40 + i, 30, c));
    return file;
  });
  const damaged = path.join(scratch, 'damaged.png');
  fs.writeFileSync(damaged, Buffer.from('not a picture at all'));
  return files.concat([damaged]);
}

function middleOf(column, row) {
  const box = game.cellBox(column, row);
  return {x: box.x + 16, y: box.y + 16, width: 1, height: 1};
}
const colourIndex = (rgb) => colours.findIndex((c) => c[0] === rgb[0] && c[1] === rgb[1] && c[2] === rgb[2]);

// Turns the cell up by a click and tells which of the pictures it showed once its flip was
// whole (a miss turns it back before the page is idle again), -1 for none of them.
async function turnUp(page, main, column, row) {
  await game.watchFlip(page, main, middleOf(column, row));
  await game.clickCell(page, main, column, row);
  await game.idle(page);
  const seen = await page.evaluate(() => bemaze.watchedFlip.face);
  return seen ? colourIndex(Buffer.from(seen, 'base64')) : -1;
}

// Game > Pictures..., "My pictures", Browse with the files given to the browser's picker.
async function pickPictures(page, files) {
  // Asked for well before Browse, so that the browser hands the picker over, never shows it.
  const chooserShown = page.waitForFileChooser({timeout: 20000});
  await game.menuCommand(page, 'g', 'i');
  const dialog = await game.waitForSurface(page, (s) => s.title === 'Pictures');
  await game.altKey(page, 'm');
  await game.idle(page);
  await game.altKey(page, 'b');
  const chooser = await chooserShown;
  assert.ok(chooser.isMultiple(), 'several files at once');
  await chooser.accept(files);
  return dialog;
}

describe('own pictures in the page', () => {
  it('plays with the pictures given to the picker and keeps them over a reload', async () => {
    const {context, page, errors} = await game.openInContext(site);
    const main = await game.mainSurface(page);
    const dialog = await pickPictures(page, pictureFiles());
    await game.idle(page);
    await game.altKey(page, 'o');  // OK (Enter would press Browse, which has the focus)
    // The damaged file is named in one message.
    const box = await game.waitForSurface(page, (s) => s.title === 'Pictures' && s.id !== dialog);
    assert.ok(box);
    await page.keyboard.press('Enter');
    await game.idle(page);

    // Two at a time until a pair shows; what each cell showed is remembered.
    const seen = new Map();
    let pairFound = false;
    const shown = (cell) => turnUp(page, main, cell % 4, Math.floor(cell / 4));
    for (let cell = 0; cell < 16 && !pairFound; ++cell) {
      if ([...seen.values()].includes(cell)) continue;
      const first = await shown(cell);
      assert.ok(first >= 0, `cell ${cell} shows one of the pictures given`);
      let second = seen.has(first) ? seen.get(first) : cell + 1;
      while (!seen.has(first) && [...seen.values()].includes(second)) ++second;
      seen.set(first, cell);
      const other = await shown(second);
      assert.ok(other >= 0, `cell ${second} shows one of the pictures given`);
      if (other === first) pairFound = true;
      else seen.set(other, second);
    }
    assert.ok(pairFound, 'a pair of the pictures was found');

    await page.reload();
    await game.waitForGame(page);
    const again = await game.mainSurface(page);
    assert.ok(await turnUp(page, again, 0, 0) >= 0, 'after a reload the board still deals the pictures');
    assert.deepEqual(errors, []);
    await context.close();
  });

  it('says so when the browser\'s storage is full', async () => {
    const {context, page, errors} = await game.openInContext(site);
    await game.fillStorage(page);
    const dialog = await pickPictures(page, pictureFiles().slice(0, colours.length));
    const box = await game.waitForSurface(page, (s) => s.title === 'Pictures' && s.id !== dialog);
    assert.ok(box, 'a message on the full storage');
    await page.keyboard.press('Enter');
    await game.idle(page);
    await game.altKey(page, 'o');  // OK: the pictures of this visit are dealt
    // The choice cannot be saved either, and the game says that too.
    await game.waitForSurface(page, (s) => s.title === 'Bemazement' && s.owner);
    await page.keyboard.press('Enter');
    await game.idle(page);
    const main = await game.mainSurface(page);
    assert.ok(await turnUp(page, main, 0, 0) >= 0, 'the pictures picked are dealt all the same');
    assert.deepEqual(errors, []);
    await context.close();
  });
});
