// A room played in the page, served by bemaze-rooms: a host and two guests in three browser
// contexts play a 4x4 game to its end, every screen showing each face in the same cell within
// 200 ms of the others; a click out of turn does nothing; a guest's page closed and opened again
// within the hold goes on in its seat; a watcher's page follows the game.
//   BEMAZE_WEB_PAGE=build/web BEMAZE_ROOMS_SERVER=build/default/server/bemaze-rooms \
//     node --test tests/web/rooms_play_test.js
'use strict';

const assert = require('node:assert/strict');
const {after, before, describe, it} = require('node:test');
const fs = require('node:fs');
const path = require('node:path');
const game = require('./game_page');
const rooms = require('./rooms_server');

const pageFolder = process.env.BEMAZE_WEB_PAGE;
const serverProgram = process.env.BEMAZE_ROOMS_SERVER;
const SameMomentMs = 200;
// Three players beside a panel of three rows (35 pixels each and 153 more): the 4x4 board is
// centred on it.
const board = {x: 274, y: 55 + Math.floor((35 * 3 + 153 - 4 * 42) / 2), size: 4};

let browser, server;

before(async () => {
  assert.ok(pageFolder && fs.existsSync(path.join(pageFolder, 'service_worker.js')),
            'BEMAZE_WEB_PAGE names a built page (tools/web.sh --build-only)');
  assert.ok(serverProgram && fs.existsSync(serverProgram), 'BEMAZE_ROOMS_SERVER names bemaze-rooms');
  server = await rooms.startRooms(serverProgram, pageFolder);
  browser = await game.launchBrowser();
});

after(async () => {
  if (browser) await browser.close();
  await rooms.stopRooms(server);
});

const settings = (name, players) =>
  Buffer.from(`[Bemazement]\r\nNumPlayer=${players}\r\nPlayer1=${name}\r\nPlayer2=Gus\r\nPlayer3=Gwen\r\n`);

// A screen of its own (a browser context, its own storage) with the player's name in
// Preferences, opened at the page's address with `ask` after the "?".
async function screen(name, players, ask) {
  const context = await browser.createBrowserContext();
  let page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await game.open(page, server.url);
  await game.storeFile(page, 'Bemaze.ini', settings(name, players));
  await game.open(page, server.url + (ask ? '?' + ask : ''));
  return {context, page, errors, main: await game.mainSurface(page)};
}

async function roomKeys(page) {
  for (let tries = 0; tries < 100; ++tries) {
    const ini = await game.storedFile(page, 'Bemaze.ini');
    const code = ini && /Code=([0-9A-Z]{6})/.exec(ini.toString('latin1'));
    const watch = ini && /Watch=([0-9A-Z]{6})/.exec(ini.toString('latin1'));
    if (code && watch) return {code: code[1], watch: watch[1]};
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error('the host was given no room');
}

const picture = async (s, column, row) =>
  (await game.surfacePicture(s.page, s.main, game.cellBox(column, row, board))).rgb.toString('base64');

async function boardPictures(s) {
  const pictures = [];
  for (let column = 0; column < 4; ++column)
    for (let row = 0; row < 4; ++row) pictures.push(await picture(s, column, row));
  return pictures;
}

async function settled(screens) {
  await new Promise((resolve) => setTimeout(resolve, 60));
  for (const s of screens) await game.idle(s.page);
}

describe('a room played in three pages and watched in a fourth', () => {
  it('is the same game on every screen, to its end', async () => {
    // The host's Play Online: three seats as Preferences has them, the first here.
    const host = await screen('Hana', 3);
    await game.menuCommand(host.page, 'g', 'o');
    await game.waitForSurface(host.page, (s) => s.title === 'Play Online');
    await game.altKey(host.page, 'h');
    const keys = await roomKeys(host.page);
    const guests = [await screen('Gus', 1, 'room=' + keys.code.toLowerCase()),
                    await screen('Gwen', 1, 'room=' + keys.code)];
    // Start: refused (greyed) until both guests are in; then the dialog gives way to the board.
    for (let tries = 0; tries < 100; ++tries) {
      await game.idle(host.page);
      const dialogUp = (await game.surfaces(host.page)).some((s) => s.visible && s.title === 'Play Online');
      if (!dialogUp) break;
      await game.altKey(host.page, 's');
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    const watcher = await screen('Wim', 1, 'watch=' + keys.watch);
    const players = [host, ...guests];
    const all = [...players, watcher];
    await settled(all);
    const back = await picture(host, 0, 0);
    for (const s of all) assert.deepEqual(await boardPictures(s), Array(16).fill(back), 'every tile face down');

    const face = new Map();  // cell -> its face's picture, as every screen showed it
    const done = new Set();
    let turn = 0, picks = 0, triedOutOfTurn = false, reopened = false;
    const cellOf = (cell) => [Math.floor(cell / 4), cell % 4];
    const partnerOf = (cell) => [...face.keys()].find((other) => other !== cell && !done.has(other) &&
                                                                  face.get(other) === face.get(cell));
    // One pick by the player on turn, watched on every screen: the same face, within 200 ms.
    const pick = async (cell) => {
      const [column, row] = cellOf(cell);
      const box = game.cellBox(column, row, board);
      for (const s of all) await game.watchFlip(s.page, s.main, box);
      await game.clickCell(players[turn].page, players[turn].main, column, row, board);
      const seen = [];
      for (const s of all) {
        await s.page.waitForFunction(() => bemaze.watchedFlip.face !== null, {timeout: 10000, polling: 10});
        seen.push(await s.page.evaluate(() => bemaze.watchedFlip));
      }
      const faces = new Set(seen.map((w) => w.face));
      assert.equal(faces.size, 1, `cell ${column},${row} shows one face on every screen`);
      assert.notEqual(seen[0].face, back);
      const times = seen.map((w) => w.at);
      assert.ok(Math.max(...times) - Math.min(...times) <= SameMomentMs,
                `cell ${column},${row} turned up ${Math.max(...times) - Math.min(...times)} ms apart`);
      face.set(cell, seen[0].face);
      ++picks;
    };
    for (let turns = 0; done.size < 16 && turns < 64; ++turns) {
      if (!triedOutOfTurn && turn === 0) {
        // A guest's click on the host's turn: nothing turns on any screen.
        triedOutOfTurn = true;
        const cell = [...Array(16).keys()].find((c) => !face.has(c));
        const [column, row] = cellOf(cell);
        await game.clickCell(guests[0].page, guests[0].main, column, row, board);
        await new Promise((resolve) => setTimeout(resolve, 500));
        await settled(all);
        for (const s of all) assert.equal(await picture(s, column, row), back, 'a click out of turn turned a tile');
      }
      if (!reopened && picks >= 4 && turn !== 2) {
        // Gwen's page closes and opens again within the hold: back in her seat, the board as it is.
        reopened = true;
        const gwen = guests[1];
        await gwen.page.close();
        await new Promise((resolve) => setTimeout(resolve, 1000));
        gwen.page = await gwen.context.newPage();
        gwen.page.on('pageerror', (e) => gwen.errors.push(e.message));
        await game.open(gwen.page, server.url + '?room=' + keys.code);
        gwen.main = await game.mainSurface(gwen.page);
        await settled(all);
        assert.deepEqual(await boardPictures(gwen), await boardPictures(host), 'the reopened page shows the board');
      }
      const open = [...Array(16).keys()].filter((cell) => !done.has(cell));
      const known = open.find((cell) => face.has(cell) && partnerOf(cell) !== undefined);
      const first = known !== undefined ? known : open.find((cell) => !face.has(cell));
      await pick(first);
      await settled(all);
      const partner = partnerOf(first);
      const second = partner !== undefined ? partner : open.find((cell) => cell !== first && !face.has(cell));
      await pick(second);
      await new Promise((resolve) => setTimeout(resolve, 1200));  // a miss's pause and the turn back
      await settled(all);
      if (await picture(host, ...cellOf(first)) !== back) {
        done.add(first).add(second);
      } else {
        turn = (turn + 1) % 3;
      }
    }
    assert.ok(triedOutOfTurn && reopened);
    assert.equal(done.size, 16, 'every pair found');
    const final = await boardPictures(host);
    for (const s of all) {
      assert.deepEqual(await boardPictures(s), final, 'every screen ends with the same board');
      const shown = (await game.surfaces(s.page)).filter((w) => w.visible);
      assert.equal(shown.length, 1, 'no report box and no Hall of Fame after a room\'s game');
      assert.deepEqual(s.errors, []);
    }
  });
});
