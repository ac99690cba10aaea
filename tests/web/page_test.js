// The web page played in a real browser: Debian's chromium, headless, driven by puppeteer-core.
// The page (build/web, tools/web.sh --build-only) is served from here on a port of this
// machine's loopback; each scenario runs in a browser context of its own, so its storage starts
// empty, and the tabs of one context share it as the tabs of one browser do. Compared with the headless backend's pictures (web_reference_pictures) where the page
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
  assert.ok(pageFolder && fs.existsSync(path.join(pageFolder, 'service_worker.js')),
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

// Takes the folder's lock in the page as a save does, through a handle of its own: 0 when taken,
// 1 when another handle holds it.
function lockFolder(page) {
  return page.evaluate(() => {
    const stream = FS.open(bemaze.storageFolder + '/.lock', 'w+');
    return bemaze.lockFolder(stream.fd).then((answer) => {
      if (answer !== 0) FS.close(stream);
      return answer;
    });
  });
}

// The same, tried for a second: the browser releases the locks of a tab that ended soon after
// its end, not at once.
async function lockFolderSoon(page) {
  let answer = 1;
  for (let tries = 0; tries < 50 && answer !== 0; ++tries) {
    answer = await lockFolder(page);
    if (answer !== 0) await new Promise((resolve) => setTimeout(resolve, 20));
  }
  return answer;
}

// A tab of the context with the game started in it; the context's tabs share one storage.
async function openTab(context) {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await game.open(page, server.url);
  return {page, errors};
}

async function newGame(inBrowser = browser) {
  const context = await inBrowser.createBrowserContext();
  return {context, ...await openTab(context)};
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

  // A one-player 4x4 game by clicks, to the report, the name and the table. atName runs while
  // the name is asked for, afterName once it is given (by default: the table comes up).
  async function playToTheHallOfFame(page, name, {atName, afterName} = {}) {
    const main = await game.mainSurface(page);
    const result = await game.playByClicks(page, main);
    assert.equal(result.pairs, 8, 'all eight pairs found');
    await game.waitForSurface(page, (s) => s.title === 'Bemazement Report');
    await page.keyboard.press('Enter');
    await game.waitForSurface(page, (s) => s.title === '' && s.acceptsFocus && s.owner);
    // The name box's field has the focus: the page's text field takes it, for a phone's keyboard.
    assert.equal(await page.evaluate(() => document.activeElement.id), 'typing');
    if (atName) await atName();
    await page.keyboard.type(name);
    await page.keyboard.press('Enter');
    if (afterName) {
      await afterName();
      return;
    }
    await game.waitForSurface(page, (s) => s.title === 'Hall of Fame');
    await page.keyboard.press('Enter');
    await game.idle(page);
  }

  // Game > Exit, when nothing is left to ask about.
  async function exit(page) {
    await game.menuCommand(page, 'g', 'e');
    await page.waitForSelector('#ended');
  }

  // Game > Exit, and Yes to "Save Hall of Fame?" (asked while a result is unsaved).
  async function exitSaving(page) {
    await game.menuCommand(page, 'g', 'e');
    await game.waitForSurface(page, (s) => s.title === 'Bemazement' && s.owner);
    await page.keyboard.press('Enter');
  }

  // A reload that the browser must ask about before leaving, answered Stay: the game goes on.
  async function reloadStaying(page) {
    const asked = new Promise((resolve) => page.once('dialog', async (dialog) => {
      resolve(dialog.type());
      await dialog.dismiss();
    }));
    await page.reload({timeout: 2000}).catch(() => {});
    assert.equal(await asked, 'beforeunload', 'the browser asked before leaving');
    await game.idle(page);
  }

  // A reload, answering the browser's question before leaving (if it asks) with Leave; whether
  // it asked.
  async function reloadLeaving(page) {
    let asked = false;
    const answer = async (dialog) => {
      asked = true;
      await dialog.accept();
    };
    page.on('dialog', answer);
    await page.reload();
    page.off('dialog', answer);
    await game.waitForGame(page);
    return asked;
  }

  // The two games take their time mostly waiting on flips: they play side by side, each in its
  // own context (its own storage).
  describe('two games side by side', {concurrency: true}, () => {
    it('plays a 4x4 game by clicks to the Hall of Fame, which a reload still shows', async (t) => {
      const {context, page, errors} = await newGame();
      await game.recordSounds(page);
      // The page asks the browser to keep its storage, once, at its first save.
      await page.evaluate(() => {
        const persist = navigator.storage.persist.bind(navigator.storage);
        bemaze.persistAsks = 0;
        navigator.storage.persist = () => {
          ++bemaze.persistAsks;
          return persist();
        };
      });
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
      assert.equal(await page.evaluate(() => bemaze.persistAsks), 1, 'asked to keep the storage');
      // Written once named: nothing is left to lose, so a reload without Exit asks nothing and
      // keeps it.
      const written = await game.storedFile(page, 'BOARD4.HOF');
      assert.ok(written && written.includes(Buffer.from('Web Player')), 'the entry is in the file');
      assert.equal(await reloadLeaving(page), false, 'the browser asked before leaving');
      const reloaded = await game.storedFile(page, 'BOARD4.HOF');
      assert.deepEqual(reloaded, written, 'the storage gives back BOARD4.HOF byte for byte');
      await game.menuCommand(page, 'g', 'h', '4');
      const dialog = await game.waitForSurface(page, (s) => s.title === 'Hall of Fame');
      game.expectSamePicture(await game.surfacePicture(page, dialog),
                             referencePicture('hall-of-fame', {hallOfFame4: written}),
                             'the Hall of Fame after the reload');
      await page.keyboard.press('Enter');
      // Nothing to ask about at the end either.
      await exit(page);
      assert.equal(await page.$eval('#ended', (e) => e.textContent),
                   'Bemazement has ended. Reload to play again.');
      assert.equal(await reloadLeaving(page), false, 'the page that ended asked before leaving');
      assert.deepEqual(errors, []);
      await context.close();
    });

    it('tells a full storage as a full disk, asks before a reload would lose the result, and keeps the table it had', async () => {
      const {context, page, errors} = await newGame();
      // A menu opened and closed loses nothing: the browser lets the page go without asking.
      await game.altKey(page, 'g');
      await game.idle(page);
      await page.keyboard.press('Escape');
      await page.keyboard.press('Escape');
      await game.idle(page);
      assert.equal(await reloadLeaving(page), false, 'asked after a menu');
      await playToTheHallOfFame(page, 'No Room', {
        atName: async () => {
          // The result waits for its name: leaving would lose it.
          await reloadStaying(page);
          await game.fillStorage(page);
        },
        afterName: async () => {
          await game.waitForSurface(page, (s) => s.title === 'Error');
          await page.keyboard.press('Enter');
          await game.waitForSurface(page, (s) => s.title === 'Hall of Fame');
          await page.keyboard.press('Enter');
          await game.idle(page);
        }
      });
      // Not written: the browser asks before a reload, and Exit asks whether to save it.
      await reloadStaying(page);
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

  // Two tabs of one browser, both open from the start, each with its own copy of the folder in
  // memory: what each saves is merged into what the other saved, whichever saves first.
  describe('two tabs of one browser', {concurrency: true}, () => {
    for (const first of [0, 1]) {
      it(`keeps both tabs' results when tab ${first + 1} saves first`, async () => {
        const context = await browser.createBrowserContext();
        const tabs = [await openTab(context), await openTab(context)];
        const names = ['First Tab', 'Second Tab'];
        // Both play side by side; the other tab gives its name once the first one's is saved.
        let firstSaved;
        const saved = new Promise((resolve) => { firstSaved = resolve; });
        await Promise.all(tabs.map(async (tab, i) => {
          await playToTheHallOfFame(tab.page, names[i], {atName: i === first ? null : () => saved});
          if (i === first) firstSaved();
        }));
        for (const i of [first, 1 - first]) await exit(tabs[i].page);
        const later = await openTab(context);
        const table = await game.storedFile(later.page, 'BOARD4.HOF');
        for (const name of names)
          assert.ok(table && table.includes(Buffer.from(name)), `${name} is in the Hall of Fame`);
        for (const tab of [...tabs, later]) assert.deepEqual(tab.errors, []);
        await context.close();
      });

      // One tab plays and names a result; the other only takes the 6x6 board in Preferences.
      // Neither save takes away the file the other wrote.
      it(`keeps the settings and the table when the ${first ? 'playing' : 'setting'} tab saves first`,
         async () => {
        const context = await browser.createBrowserContext();
        const [setting, playing] = [await openTab(context), await openTab(context)];
        const choose = async () => {
          await game.menuCommand(setting.page, 'g', 'p');
          await game.waitForSurface(setting.page, (s) => s.title === 'Settings Board');
          await game.altKey(setting.page, '6');
          await setting.page.keyboard.press('Enter');
          await game.idle(setting.page);
        };
        const play = () => playToTheHallOfFame(playing.page, 'Player Tab');
        for (const step of first ? [play, choose] : [choose, play]) await step();
        for (const tab of [setting, playing]) await exit(tab.page);
        const later = await openTab(context);
        const settings = await game.storedFile(later.page, 'Bemaze.ini');
        assert.ok(settings && settings.includes(Buffer.from('BoardSize=6')), 'the settings stay');
        const table = await game.storedFile(later.page, 'BOARD4.HOF');
        assert.ok(table && table.includes(Buffer.from('Player Tab')), 'the table stays');
        for (const tab of [setting, playing, later]) assert.deepEqual(tab.errors, []);
        await context.close();
      });
    }

    // A tab closed without Exit, as a phone drops a page, has kept its named result.
    it('keeps the result of a tab closed without Exit for the next tab', async () => {
      const context = await browser.createBrowserContext();
      const closed = await openTab(context);
      await playToTheHallOfFame(closed.page, 'Gone Tab');
      assert.deepEqual(closed.errors, []);
      await closed.page.close();
      const later = await openTab(context);
      const table = await game.storedFile(later.page, 'BOARD4.HOF');
      assert.ok(table && table.includes(Buffer.from('Gone Tab')), 'the result is in the table');
      assert.deepEqual(later.errors, []);
      await context.close();
    });

    // The lock of the folder holds across the tabs, and a tab's end gives it up.
    it('locks the folder against the other tab until the holder is closed', async () => {
      const context = await browser.createBrowserContext();
      const [holder, other] = [await openTab(context), await openTab(context)];
      assert.equal(await lockFolder(holder.page), 0, 'the first tab takes the lock');
      assert.equal(await lockFolder(other.page), 1, 'the other tab finds it held');
      assert.equal(await lockFolder(holder.page), 1, 'so does a second handle of the holder');
      await holder.page.close();
      assert.equal(await lockFolderSoon(other.page), 0, 'the holder\'s end released it');
      assert.deepEqual(other.errors, []);
      await context.close();
    });

    // A save whose write to the storage has not ended (it never will here): the browser asks
    // before the reload, and after it the storage holds no part of the table, and the folder's
    // lock is free for the next save.
    it('leaves nothing half-saved and the folder free after a reload in the middle of a save',
       async () => {
      const context = await browser.createBrowserContext();
      const {page, errors} = await openTab(context);
      await playToTheHallOfFame(page, 'Cut Short', {
        atName: () => page.evaluate(() => { bemaze.writePaths = () => new Promise(() => {}); }),
        afterName: () => page.waitForFunction(() => bemaze.locksHeld.size > 0 && bemaze.savePending())
      });
      assert.equal(await reloadLeaving(page), true, 'the browser asked before leaving');
      assert.equal(await game.storedFile(page, 'BOARD4.HOF'), null, 'no table in the storage');
      const names = await page.evaluate(() => FS.readdir(bemaze.storageFolder));
      assert.deepEqual(names.filter((name) => name.startsWith('BOARD4')), [], 'nor a part of one');
      assert.equal(await lockFolderSoon(page), 0, 'the folder is free');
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
    assert.equal(await game.helpOnF1(page), 'Bemazement Help: Index');
    assert.deepEqual(errors, []);
    await context.close();
  });

  // Timed in a browser of its own: in the one that has run the scenarios before (a score of
  // contexts and their tabs) each frame comes a few milliseconds later than in a fresh one.
  it('draws the flip frames on their 100 ms marks and idles without using the processor',
     async (t) => {
    const timing = await game.launchBrowser();
    t.after(() => timing.close());
    const {context, page, errors} = await newGame(timing);
    const main = await game.mainSurface(page);
    // The page keeps its files for playing offline once at the first visit, in the background:
    // done before the timing.
    await game.filesKept(page);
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
