// What the page's tests do to the game in the browser and read from it: the surfaces are the
// page's canvases (bemaze.surfaces), the program is idle while it waits for the page's next
// event (bemaze.wake), and the storage is Emscripten's file system over the browser's.
'use strict';

const assert = require('node:assert/strict');
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const puppeteer = require('puppeteer-core');
const {startServer} = require('./static_server');

// Debian's chromium, found on PATH; its sandbox needs a user other than root.
function launchBrowser() {
  const chromium = execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'}).trim();
  const args = ['--disable-gpu', '--window-size=1024,768', '--disable-background-networking',
                '--disable-component-update', '--no-first-run'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({executablePath: chromium, headless: true, args,
                           defaultViewport: {width: 1024, height: 768, deviceScaleFactor: 1}});
}

// The page built into BEMAZE_WEB_PAGE, served on the loopback, and a browser, for the tests of
// one file: from before its first test (the test runner's hooks) to after its last.
function servePage({before, after}) {
  const served = {browser: null, server: null, url: ''};
  before(async () => {
    const folder = process.env.BEMAZE_WEB_PAGE;
    assert.ok(folder && fs.existsSync(path.join(folder, 'service_worker.js')),
              'BEMAZE_WEB_PAGE names a built page (tools/web.sh --build-only)');
    served.server = await startServer(folder);
    served.url = served.server.url;
    served.browser = await launchBrowser();
  });
  after(async () => {
    if (served.browser) await served.browser.close();
    if (served.server) served.server.close();
  });
  return served;
}

// The game in a page of its own browser context (its own storage): in the viewport given, with
// `watch` called on the page before it loads; the page's errors are collected.
async function openInContext(served, {viewport, watch} = {}) {
  const context = await served.browser.createBrowserContext();
  const page = await context.newPage();
  if (viewport) await page.setViewport(viewport);
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  if (watch) watch(page);
  await open(page, served.url);
  return {context, page, errors};
}

const isIdle = () => typeof bemaze !== 'undefined' && bemaze.wake !== null &&
                     bemaze.events.length === 0;

async function idle(page) {
  await page.waitForFunction(isIdle, {timeout: 15000, polling: 10});
}

async function waitForGame(page) {
  await page.waitForFunction(() => typeof bemaze !== 'undefined' && bemaze.surfaces.size > 0 &&
                                   bemaze.wake !== null, {timeout: 30000, polling: 20});
  await idle(page);
}

async function open(page, url) {
  await page.goto(url);
  await waitForGame(page);
}

// Once the service worker holds the page's files and answers for the page.
async function filesKept(page) {
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 30000});
}

async function surfaceState(page, id) {
  return page.evaluate((id) => {
    const s = bemaze.surfaces.get(id);
    if (!s) return null;
    return {id: s.id, title: s.title, owner: s.owner, acceptsFocus: s.acceptsFocus, x: s.x,
            y: s.y, width: s.width, height: s.height,
            visible: s.canvas.style.display !== 'none'};
  }, id);
}

async function surfaces(page) {
  const ids = await page.evaluate(() => [...bemaze.surfaces.keys()]);
  return Promise.all(ids.map((id) => surfaceState(page, id)));
}

// The first visible surface the test accepts, once the program is idle with it up.
async function waitForSurface(page, accepts) {
  for (let tries = 0; tries < 300; ++tries) {
    await idle(page);
    const found = (await surfaces(page)).find((s) => s.visible && accepts(s));
    if (found) return found.id;
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
  throw new Error('no such window came up: ' + JSON.stringify(await surfaces(page)));
}

function mainSurface(page) {
  return waitForSurface(page, (s) => s.title === 'Bemazement' && !s.owner);
}

// The canvas's pixels as RGB bytes: of the box in the window's own pixels, one for each square
// the page draws it as at its scale; or all the canvas's device pixels.
async function surfacePicture(page, id, box, devicePixels = false) {
  const picture = await page.evaluate((id, box, devicePixels) => {
    const s = bemaze.surfaces.get(id);
    const scale = devicePixels ? 1 : s.canvas.width / s.width;
    const b = box || (devicePixels ? {x: 0, y: 0, width: s.canvas.width, height: s.canvas.height}
                                   : {x: 0, y: 0, width: s.width, height: s.height});
    const data = s.context.getImageData(b.x * scale, b.y * scale, b.width * scale, b.height * scale).data;
    let text = '';
    for (let y = 0; y < b.height; ++y)
      for (let x = 0; x < b.width; ++x) {
        const i = (y * scale * b.width * scale + x * scale) * 4;
        text += String.fromCharCode(data[i], data[i + 1], data[i + 2]);
      }
    return {width: b.width, height: b.height, rgb: btoa(text)};
  }, id, box || null, devicePixels);
  return {width: picture.width, height: picture.height, rgb: Buffer.from(picture.rgb, 'base64')};
}

function readPpm(bytes) {
  const header = /^P6\s+(\d+)\s+(\d+)\s+255\s/.exec(bytes.subarray(0, 32).toString('latin1'));
  assert.ok(header, 'a binary PPM');
  return {width: +header[1], height: +header[2], rgb: bytes.subarray(header[0].length)};
}

// The picture drawn at a whole scale: every pixel a square of scale x scale.
function scaledPicture(picture, scale) {
  const width = picture.width * scale, height = picture.height * scale;
  const rgb = Buffer.alloc(width * height * 3);
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x)
      picture.rgb.copy(rgb, (y * width + x) * 3, (Math.floor(y / scale) * picture.width + Math.floor(x / scale)) * 3,
                       (Math.floor(y / scale) * picture.width + Math.floor(x / scale)) * 3 + 3);
  return {width, height, rgb};
}

function expectSamePicture(shown, reference, what) {
  assert.deepEqual([shown.width, shown.height], [reference.width, reference.height],
                   `${what}: the size`);
  let differing = 0, first = -1;
  for (let i = 0; i < reference.rgb.length; i += 3) {
    if (shown.rgb[i] !== reference.rgb[i] || shown.rgb[i + 1] !== reference.rgb[i + 1] ||
        shown.rgb[i + 2] !== reference.rgb[i + 2]) {
      if (first < 0) first = i / 3;
      ++differing;
    }
  }
  assert.equal(differing, 0, `${what}: ${differing} pixels differ, the first at (` +
                             `${first % reference.width}, ${Math.floor(first / reference.width)})`);
}

// --- The board (4x4 at the start): tiles 42 pixels apart, the part that turns 32 pixels wide.
// `board` is where the turning part of the first cell is: on a desktop's 4x4 game by default.
const desktopBoard = {x: 274, y: 65, size: 4};
function cellBox(column, row, board = desktopBoard) {
  return {x: board.x + 42 * column, y: board.y + 42 * row, width: 32, height: 32};
}

// Where the turning part of the first cell of a board of `size` x `size` tiles is in a
// one-player main window whose surface (below the caption, within the sizing frame) is `width`
// pixels wide, by the layout's measures: beside the score panel
// (188 pixels high), centred on it, as on the desktop; or below it in narrow frames, the
// narrower of the two centred on the other (a phone held upright), under a menu bar
// `menuBar` pixels high with its line (19, or 25 for fingers).
function boardIn(width, size, menuBar = 19) {
  const side = 42 * size, panel = 188, narrowContent = Math.max(219, side + 1);
  if (width === narrowContent + 16)
    return {x: 14 + Math.floor((narrowContent - side - 1) / 2), y: 238 + menuBar - 19, size};
  return {x: 274, y: 55 + Math.floor((Math.max(panel, side) - side) / 2), size};
}

async function boardOf(page, id, size) {
  return boardIn((await surfaceState(page, id)).width, size, await menuBarHeight(page, id));
}

// The main window's menu bar, its line included, in the window's pixels: from the top of its
// surface down to the line, read past the last title.
async function menuBarHeight(page, main) {
  const {width} = await surfaceState(page, main);
  const column = await surfacePicture(page, main, {x: width - 3, y: 0, width: 1, height: 60});
  for (let y = 0; y < column.height; ++y)
    if (column.rgb[3 * y] === 0 && column.rgb[3 * y + 1] === 0 && column.rgb[3 * y + 2] === 0) return y + 1;
  throw new Error('no line under the menu bar');
}

async function pagePoint(page, id, x, y) {
  return page.evaluate((id, x, y) => {
    const box = bemaze.surfaces.get(id).canvas.getBoundingClientRect();
    const s = bemaze.surfaces.get(id);
    return {x: box.left + (x + 0.5) * box.width / s.width, y: box.top + (y + 0.5) * box.height / s.height};
  }, id, x, y);
}

async function clickCell(page, id, column, row, board = desktopBoard) {
  const box = cellBox(column, row, board);
  const point = await pagePoint(page, id, box.x + box.width / 2, box.y + box.height / 2);
  await page.mouse.click(point.x, point.y);
}

// A finger's tap at a point of a surface, as a touch screen gives it.
async function tap(page, id, x, y) {
  const point = await pagePoint(page, id, x, y);
  await page.touchscreen.tap(point.x, point.y);
}

async function tapCell(page, id, column, row, board = desktopBoard) {
  const box = cellBox(column, row, board);
  await tap(page, id, box.x + box.width / 2, box.y + box.height / 2);
}

async function cellPictures(page, id, size, board = desktopBoard) {
  const pictures = [];
  for (let row = 0; row < size; ++row)
    for (let column = 0; column < size; ++column)
      pictures.push((await surfacePicture(page, id, cellBox(column, row, board))).rgb.toString('base64'));
  return pictures;
}

// Keeps the picture a cell shows once its flip up is whole, the flip's sixth present there,
// even when a miss turns it back at once after.
async function watchFlip(page, id, box) {
  await page.evaluate((id, box) => {
    const present = bemaze.present;
    const watch = bemaze.watchedFlip = {presents: 0, face: null, at: 0};
    bemaze.present = function(surface, pixels, stride, x, y, width, height) {
      present.apply(bemaze, arguments);
      if (surface !== id || x > box.x || y > box.y || x + width < box.x + box.width ||
          y + height < box.y + box.height || ++watch.presents !== 6) return;
      const s = bemaze.surfaces.get(id), scale = s.canvas.width / s.width;
      const data = s.context.getImageData(box.x * scale, box.y * scale, box.width * scale,
                                          box.height * scale).data;
      let text = '';
      for (let y = 0; y < box.height; ++y)
        for (let x = 0; x < box.width; ++x) {
          const i = (y * scale * box.width * scale + x * scale) * 4;
          text += String.fromCharCode(data[i], data[i + 1], data[i + 2]);
        }
      watch.face = btoa(text);
      watch.at = performance.timeOrigin + performance.now();  // when the face was whole
      bemaze.present = present;
    };
  }, id, box);
}

// A one-player game by clicks (or by `press`, a tap say), remembering every face seen: a face
// seen before is matched at once, an unknown tile is turned to be seen; to its end, or until
// `pairs` pairs are found.
async function playByClicks(page, id, {board = desktopBoard, press = clickCell, pairs} = {}) {
  const cells = board.size * board.size, wanted = pairs === undefined ? cells / 2 : pairs;
  const boxOf = (cell) => cellBox(cell % board.size, Math.floor(cell / board.size), board);
  const pictureOf = async (cell) => (await surfacePicture(page, id, boxOf(cell))).rgb.toString('base64');
  const back = await pictureOf(0);
  const face = new Map();      // cell -> its face, once seen
  const done = new Set();
  const pick = async (cell) => {
    await watchFlip(page, id, boxOf(cell));
    await press(page, id, cell % board.size, Math.floor(cell / board.size), board);
    await idle(page);
    const seen = await page.evaluate(() => bemaze.watchedFlip.face);
    assert.ok(seen && seen !== back, `the tile turned up (cell ${cell})`);
    face.set(cell, seen);
  };
  const partnerOf = (cell) => [...face.keys()].find((other) => other !== cell && !done.has(other) &&
                                                                face.get(other) === face.get(cell));
  for (let turns = 0; done.size < 2 * wanted && turns < 4 * cells; ++turns) {
    const open = [...Array(cells).keys()].filter((cell) => !done.has(cell));
    const known = open.find((cell) => face.has(cell) && partnerOf(cell) !== undefined);
    const first = known !== undefined ? known : open.find((cell) => !face.has(cell));
    await pick(first);
    const partner = partnerOf(first);
    const second = partner !== undefined ? partner : open.find((cell) => cell !== first && !face.has(cell));
    await pick(second);
    // A pair stays face up; a miss turns both back.
    if (await pictureOf(first) !== back) done.add(first).add(second);
  }
  return {pairs: done.size / 2};
}

// --- Keys ------------------------------------------------------------------------------------
async function altKey(page, key) {
  await page.keyboard.down('Alt');
  await page.keyboard.press(key);
  await page.keyboard.up('Alt');
}

// Alt+the menu's letter, then the letters of the items down the menus.
async function menuCommand(page, menu, ...items) {
  await altKey(page, menu);
  for (const item of items) {
    await idle(page);
    await page.keyboard.press(item);
  }
}

// F1: the help's index in a tab of its own; its title once loaded, the tab closed again.
async function helpOnF1(page) {
  const helpTab = page.browserContext().waitForTarget(
      (target) => target.url().endsWith('/help/index.html'), {timeout: 10000});
  await page.keyboard.press('F1');
  const help = await (await helpTab).page();
  await help.waitForFunction(() => document.readyState === 'complete', {timeout: 10000});
  const title = await help.title();
  await help.close();
  return title;
}

// --- Time ------------------------------------------------------------------------------------
// From now on the page notes when each rectangle of a surface was presented.
async function recordPresents(page) {
  await page.evaluate(() => {
    const present = bemaze.present;
    bemaze.presented = [];
    bemaze.present = function(id, pixels, stride, x, y, width, height) {
      present.apply(bemaze, arguments);
      bemaze.presented.push({id, x, y, width, height, at: performance.now()});
    };
  });
}

// The times of the presents of the box's part of the surface: each covers it and little more.
async function presentTimes(page, id, box) {
  return page.evaluate((id, box) => bemaze.presented.filter((p) =>
      p.id === id && p.x <= box.x && p.y <= box.y && p.x + p.width >= box.x + box.width &&
      p.y + p.height >= box.y + box.height && p.width * p.height <= 4 * box.width * box.height)
      .map((p) => p.at), id, box);
}

// The seconds the tab's main thread was busy over the next ms milliseconds.
async function busySeconds(page, ms) {
  const taskSeconds = async () => (await page.metrics()).TaskDuration;
  const before = await taskSeconds();
  await new Promise((resolve) => setTimeout(resolve, ms));
  return (await taskSeconds()) - before;
}

// --- Sound ---------------------------------------------------------------------------------
// From now on the page notes what it hands Web Audio: each buffer's length in samples, its rate,
// its sign changes (twice the pitch times the length), the share of samples at the wave's full
// height (all of them but the ramps, for a square wave) and when it was queued.
async function recordSounds(page) {
  await page.evaluate(() => {
    const queueSound = bemaze.queueSound;
    bemaze.queued = [];
    bemaze.queueSound = function(samples, rate) {
      let changes = 0, peak = 0, atPeak = 0;
      for (let i = 0; i < samples.length; ++i) {
        if (i > 0 && (samples[i] >= 0) !== (samples[i - 1] >= 0)) ++changes;
        peak = Math.max(peak, Math.abs(samples[i]));
      }
      for (const sample of samples) if (Math.abs(sample) === peak) ++atPeak;
      bemaze.queued.push({samples: samples.length, rate, changes, full: atPeak / samples.length,
                          at: performance.now(), playing: bemaze.soundRunning()});
      queueSound.apply(bemaze, arguments);
    };
  });
}

function soundsQueued(page) {
  return page.evaluate(() => bemaze.queued);
}

// --- Storage ---------------------------------------------------------------------------------
async function storedFile(page, name) {
  const base64 = await page.evaluate((name) => {
    const file = bemaze.storageFolder + '/' + name;
    if (!FS.analyzePath(file).exists) return null;
    const bytes = FS.readFile(file);
    let text = '';
    for (const b of bytes) text += String.fromCharCode(b);
    return btoa(text);
  }, name);
  return base64 === null ? null : Buffer.from(base64, 'base64');
}

// Puts a file into the browser's storage as a save would.
async function storeFile(page, name, bytes) {
  await page.evaluate(async (name, base64) => {
    const text = atob(base64), bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    FS.writeFile(bemaze.storageFolder + '/' + name, bytes);
    await new Promise((resolve, reject) => FS.syncfs(false, (error) => error ? reject(error) : resolve()));
  }, name, bytes.toString('base64'));
}

// The browser's storage for the page's origin limited to a few bytes: full from now on.
async function fillStorage(page) {
  const session = await page.createCDPSession();
  await session.send('Storage.overrideQuotaForOrigin',
                     {origin: new URL(page.url()).origin, quotaSize: 1});
}

module.exports = {
  launchBrowser, servePage, openInContext, idle, waitForGame, open, filesKept, surfaceState, surfaces, waitForSurface,
  mainSurface, pagePoint, surfacePicture, readPpm, scaledPicture, expectSamePicture, cellBox, boardIn, boardOf, menuBarHeight,
  clickCell, tap, tapCell, cellPictures, watchFlip, playByClicks,
  altKey, menuCommand, helpOnF1, recordSounds, soundsQueued, recordPresents, presentTimes, busySeconds, storedFile, storeFile,
  fillStorage
};
