// The web page played in a real browser: Debian's chromium, headless, driven by puppeteer-core.
// The page (build/web, tools/web.sh --build-only) is served from here on a port of this
// machine's loopback; each scenario runs in a browser context of its own, so its storage starts
// empty. Compared with the headless backend's pictures (web_reference_pictures) where the page
// must look the same.
//   BEMAZE_WEB_PAGE=build/web BEMAZE_REFERENCE_PICTURES=.../web_reference_pictures \
//   node --test tests/web/page_test.js
'use strict';

const assert = require('node:assert/strict');
const {after, before, describe, it} = require('node:test');
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {startServer} = require('./static_server');
const game = require('./game_page');

const pageFolder = process.env.BEMAZE_WEB_PAGE;
const referenceProgram = process.env.BEMAZE_REFERENCE_PICTURES;

let browser, server, scratch;

before(async () => {
  assert.ok(pageFolder && fs.existsSync(path.join(pageFolder, 'bemaze.wasm')),
            'BEMAZE_WEB_PAGE names a built page (tools/web.sh --build-only)');
  scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'bemaze-web-'));
  server = await startServer(pageFolder);
  browser = await game.launchBrowser();
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
  if (scratch) fs.rmSync(scratch, {recursive: true, force: true});
});

// The headless backend's picture of the main window at the start, or of the 4x4 Hall of Fame
// dialog, over the given files.
function referencePicture(name, {settings, hallOfFame4} = {}) {
  const picture = path.join(scratch, name + '.ppm');
  const env = {...process.env, BEMAZE_PICTURE: picture};
  for (const [variable, bytes] of [['BEMAZE_SETTINGS', settings], ['BEMAZE_HOF4', hallOfFame4]]) {
    if (bytes === undefined) continue;
    env[variable] = path.join(scratch, name + '.' + variable);
    fs.writeFileSync(env[variable], bytes);
  }
  execFileSync(referenceProgram, [], {env, stdio: ['ignore', 'ignore', 'inherit']});
  return game.readPpm(fs.readFileSync(picture));
}

async function newGame() {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await game.open(page, server.url);
  return {context, page, errors};
}

describe('the web page', () => {
  it('shows the start screen pixel for pixel as the headless desktop does, as large as the page allows and sharp', async () => {
    const {context, page, errors} = await newGame();
    const reference = referencePicture('start');
    const main = await game.mainSurface(page);
    game.expectSamePicture(await game.surfacePicture(page, main), reference, 'the start screen');
    // 460 x 272 in a page of 1024 x 768 fits twice over: each pixel a square of four.
    game.expectSamePicture(await game.surfacePicture(page, main, null, true),
                           game.scaledPicture(reference, 2), 'the start screen at twice the size');
    // Two device pixels to the CSS pixel: 2048 x 1536 hold it four times over.
    await page.setViewport({width: 1024, height: 768, deviceScaleFactor: 2});
    await page.reload();
    await game.waitForGame(page);
    game.expectSamePicture(await game.surfacePicture(page, await game.mainSurface(page), null, true),
                           game.scaledPicture(reference, 4), 'the start screen at four times the size');
    assert.deepEqual(errors, []);
    await context.close();
  });

  // A one-player 4x4 game by clicks, to the report, the name and the table; true once done.
  async function playToTheHallOfFame(page, name) {
    const main = await game.mainSurface(page);
    const result = await game.playByClicks(page, main);
    assert.equal(result.pairs, 8, 'all eight pairs found');
    await game.waitForSurface(page, (s) => s.title === 'Bemazement Report');
    await page.keyboard.press('Enter');
    await game.waitForSurface(page, (s) => s.title === '' && s.acceptsFocus && s.owner);
    await page.keyboard.type(name);
    await page.keyboard.press('Enter');
    await game.waitForSurface(page, (s) => s.title === 'Hall of Fame');
    await page.keyboard.press('Enter');
    await game.idle(page);
  }

  // Game > Exit, and Yes to "Save Hall of Fame?".
  async function exitSaving(page) {
    await game.menuCommand(page, 'g', 'e');
    await game.waitForSurface(page, (s) => s.title === 'Bemazement' && s.owner);
    await page.keyboard.press('Enter');
  }

  // The two games take their time mostly waiting on flips: they play side by side, each in its
  // own context (its own storage).
  describe('two games side by side', {concurrency: true}, () => {
    it('plays a 4x4 game by clicks to the Hall of Fame, which a reload still shows', async (t) => {
      const {context, page, errors} = await newGame();
      await game.recordSounds(page);
      await playToTheHallOfFame(page, 'Web Player');
      // Each pair sounds its three notes, 1000, 2000 and 1500 Hz, square waves of ten driver
      // ticks (120 ms) each, each after the one before has been played.
      const notes = await game.soundsQueued(page);
      assert.equal(notes.length, 3 * 8, 'three notes for each of the eight pairs');
      const gaps = notes.map((note, i) => note.at - (i % 3 ? notes[i - 1].at : note.at)).filter((gap) => gap);
      t.diagnostic(`notes queued ${Math.min(...gaps).toFixed(1)} to ${Math.max(...gaps).toFixed(1)} ms apart`);
      notes.forEach((note, i) => {
        const seconds = note.samples / note.rate;
        const pitch = note.changes / 2 / seconds;
        const expected = [1000, 2000, 1500][i % 3];
        assert.ok(note.playing, 'Web Audio plays');
        assert.ok(Math.abs(pitch - expected) <= expected * 0.01, `note ${i}: ${pitch.toFixed(0)} Hz`);
        assert.ok(Math.abs(seconds - 0.12) < 0.001, `note ${i}: ${(seconds * 1000).toFixed(1)} ms`);
        assert.ok(note.full > 0.9, `note ${i}: ${(note.full * 100).toFixed(0)} % at full height`);
        // Queued once the one before has drained; the audio clock runs a little ahead of the
        // page's, by what the device buffers.
        if (i % 3) {
          const gap = note.at - notes[i - 1].at;
          assert.ok(gap >= 90, `note ${i} queued ${gap.toFixed(1)} ms after the one before`);
        }
      });
      assert.equal(await game.storedFile(page, 'BOARD4.HOF'), null, 'nothing written before Exit');
      // Leaving now would lose the table: the browser asks, and the player stays.
      const asked = new Promise((resolve) => page.once('dialog', async (dialog) => {
        resolve(dialog.type());
        await dialog.dismiss();
      }));
      await page.reload({timeout: 2000}).catch(() => {});
      assert.equal(await asked, 'beforeunload');
      await game.idle(page);

      await exitSaving(page);
      await page.waitForSelector('#ended');
      assert.equal(await page.$eval('#ended', (e) => e.textContent),
                   'Bemazement has ended. Reload to play again.');
      const written = await game.storedFile(page, 'BOARD4.HOF');
      assert.ok(written && written.includes(Buffer.from('Web Player')), 'the entry is in the file');

      // The game has ended: the page reloads without asking.
      page.once('dialog', (dialog) => dialog.accept());
      await page.reload();
      await game.waitForGame(page);
      const reloaded = await game.storedFile(page, 'BOARD4.HOF');
      assert.deepEqual(reloaded, written, 'the storage gives back BOARD4.HOF byte for byte');
      await game.menuCommand(page, 'g', 'h', '4');
      const dialog = await game.waitForSurface(page, (s) => s.title === 'Hall of Fame');
      game.expectSamePicture(await game.surfacePicture(page, dialog),
                             referencePicture('hall-of-fame', {hallOfFame4: written}),
                             'the Hall of Fame after the reload');
      await page.keyboard.press('Enter');
      assert.deepEqual(errors, []);
      await context.close();
    });

    it('tells a full storage as a full disk and keeps the table it had', async () => {
      const {context, page, errors} = await newGame();
      await playToTheHallOfFame(page, 'No Room');
      await game.fillStorage(page);
      await exitSaving(page);
      await game.waitForSurface(page, (s) => s.title === 'Error');
      await page.keyboard.press('Enter');
      await page.waitForSelector('#ended');
      assert.equal(await game.storedFile(page, 'BOARD4.HOF'), null,
                   'no half-written table left behind');
      await page.reload();
      await game.waitForGame(page);
      assert.equal(await game.storedFile(page, 'BOARD4.HOF'), null);
      assert.deepEqual(errors, []);
      await context.close();
    });
  });

  it('plays by keys, takes Preferences by keys, deals on F2 and opens the help on F1', async () => {
    const {context, page, errors} = await newGame();
    const main = await game.mainSurface(page);
    const start = await game.cellPictures(page, main, 4);
    // Right, Space: the second tile of the top row turns over; the others stay as they were.
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('Space');
    await game.idle(page);
    const picked = await game.cellPictures(page, main, 4);
    assert.notEqual(picked[1], start[1], 'the picked tile shows its face');
    assert.deepEqual(picked.filter((_, i) => i !== 1), start.filter((_, i) => i !== 1));
    // F2 deals again: every tile face down.
    await page.keyboard.press('F2');
    await game.idle(page);
    assert.deepEqual(await game.cellPictures(page, main, 4), start, 'F2 dealt a new board');
    // Alt+G, P opens Preferences; Alt+6 picks the 6x6 board, Enter takes it.
    await game.menuCommand(page, 'g', 'p');
    await game.waitForSurface(page, (s) => s.title === 'Settings Board');
    await game.altKey(page, '6');
    await page.keyboard.press('Enter');
    await game.idle(page);
    const board6 = await game.surfaceState(page, main);
    assert.ok(board6.width > 460 && board6.height > 272,
              `the window grew for the 6x6 board (${board6.width} x ${board6.height})`);
    // F1: the help's index in a tab of its own, served beside the page.
    const helpTab = browser.waitForTarget((target) => target.url().endsWith('/help/index.html'),
                                          {timeout: 10000});
    await page.keyboard.press('F1');
    const help = await (await helpTab).page();
    await help.waitForFunction(() => document.readyState === 'complete', {timeout: 10000});
    assert.equal(await help.title(), 'Bemazement Help: Index');
    await help.close();
    assert.deepEqual(errors, []);
    await context.close();
  });

  it('draws the flip frames on their 100 ms marks and idles without using the processor',
     async (t) => {
    const {context, page, errors} = await newGame();
    const main = await game.mainSurface(page);
    // A first flip compiles what the flip runs; the second, of the other pick, is timed.
    await game.clickCell(page, main, 0, 0);
    await game.idle(page);
    await game.recordPresents(page);
    await game.clickCell(page, main, 1, 0);
    // Nothing else asks anything of the page while the tile turns.
    await new Promise((resolve) => setTimeout(resolve, 700));
    const frames = await game.presentTimes(page, main, game.cellBox(1, 0));
    // Five frames of the turning tile and then its face, each flushed before its wait.
    assert.ok(frames.length >= 6, `${frames.length} frames of the flip`);
    const offsets = frames.slice(1, 6).map((at, k) => at - frames[0] - 100 * (k + 1));
    t.diagnostic(`frames ${offsets.map((ms) => ms.toFixed(1)).join(' ')} ms off their marks`);
    for (const ms of offsets) assert.ok(Math.abs(ms) <= 5, `frames off their marks by ${offsets} ms`);
    await game.idle(page);
    // The clock now ticks once a second; between ticks the tab does nothing.
    const busy = await game.busySeconds(page, 3000);
    t.diagnostic(`busy ${(busy * 1000).toFixed(1)} ms of 3000 ms with the clock running`);
    assert.ok(busy < 0.15, `the tab was busy ${busy.toFixed(3)} s of 3 s`);
    assert.deepEqual(errors, []);
    await context.close();
  });

  it('reads a damaged settings file in storage as the headless program does', async () => {
    const {context, page, errors} = await newGame();
    // Out-of-range and non-numeric values, a name too long, a line without "=" and bytes that
    // are no text: BoardSize and Sound fall back, NumPlayer 2 and the names are taken.
    const damaged = Buffer.concat([
      Buffer.from('[Bemazement]\r\nBoardSize=5\r\nNumPlayer=2x\r\nSound=abc\r\n' +
                  'Player1=A name much too long\r\nbroken line\r\nPlayer2=\r\n'),
      Buffer.from([0x00, 0xff, 0xfe, 0x0d, 0x0a, 0x5b])]);
    await game.storeFile(page, 'Bemaze.ini', damaged);
    await page.reload();
    await game.waitForGame(page);
    const main = await game.mainSurface(page);
    game.expectSamePicture(await game.surfacePicture(page, main),
                           referencePicture('damaged', {settings: damaged}),
                           'the start screen over the damaged settings');
    assert.deepEqual(await game.storedFile(page, 'Bemaze.ini'), damaged, 'the file is left alone');
    assert.deepEqual(errors, []);
    await context.close();
  });
});
