// The page on a touch screen: the tablet (1024 x 768 CSS pixels, two device pixels each), where
// the game fits as it is. A tap is one click, menus and boxes need nothing but taps, and a
// second finger while the first is down is nobody's click.
//   BEMAZE_WEB_PAGE=build/web node --test tests/web/touch_test.js
'use strict';

const assert = require('node:assert/strict');
const {after, before, describe, it} = require('node:test');
const fs = require('node:fs');
const path = require('node:path');
const {startServer} = require('./static_server');
const game = require('./game_page');

const pageFolder = process.env.BEMAZE_WEB_PAGE;
const tablet = {width: 1024, height: 768, deviceScaleFactor: 2, isMobile: true, hasTouch: true};

let browser, server;

before(async () => {
  assert.ok(pageFolder && fs.existsSync(path.join(pageFolder, 'service_worker.js')),
            'BEMAZE_WEB_PAGE names a built page (tools/web.sh --build-only)');
  server = await startServer(pageFolder);
  browser = await game.launchBrowser();
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

async function onTablet() {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.setViewport(tablet);
  await game.open(page, server.url);
  // From now on the page notes the presses and releases it hands the program.
  await page.evaluate(() => {
    const post = bemaze.post;
    bemaze.buttons = [];
    bemaze.post = function(event) {
      if (event.type === bemaze.kinds.mouseDown || event.type === bemaze.kinds.mouseUp)
        bemaze.buttons.push({up: event.type === bemaze.kinds.mouseUp, surface: event.surface,
                             x: event.x, y: event.y, button: event.button});
      post.apply(bemaze, arguments);
    };
  });
  return {context, page, errors, main: await game.mainSurface(page)};
}

// The middle of a cell in the page's CSS pixels.
async function cellPoint(page, main, column, row) {
  const box = game.cellBox(column, row);
  return {page: await game.pagePoint(page, main, box.x + box.width / 2, box.y + box.height / 2),
          cell: [column, row]};
}

// The presses and releases handed to the program since the first `from`, with the cell each
// was in.
async function buttonsSince(page, main, from) {
  const cellAt = (x, y) => {
    for (let row = 0; row < 4; ++row)
      for (let column = 0; column < 4; ++column) {
        const box = game.cellBox(column, row);
        if (x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height) return [column, row];
      }
    return null;
  };
  return (await page.evaluate(() => bemaze.buttons)).slice(from).map((b) => ({
    up: b.up, button: b.button, onMain: b.surface === main, cell: cellAt(b.x, b.y)}));
}

const click = (cell) => [{up: false, button: 1, onMain: true, cell}, {up: true, button: 1, onMain: true, cell}];

describe('the page on a touch screen', () => {
  it('takes a tap on a tile as one click: one press and one release, one tile turned', async () => {
    const {context, page, errors, main} = await onTablet();
    const start = await game.cellPictures(page, main, 4);
    const cell = await cellPoint(page, main, 2, 1);
    await page.touchscreen.tap(cell.page.x, cell.page.y);
    await game.idle(page);
    assert.deepEqual(await buttonsSince(page, main, 0), click([2, 1]));
    const picked = await game.cellPictures(page, main, 4);
    assert.notEqual(picked[6], start[6], 'the tapped tile turned up');
    assert.deepEqual(picked.filter((_, i) => i !== 6), start.filter((_, i) => i !== 6));
    assert.deepEqual(errors, []);
    await context.close();
  });

  it('takes a menu command and a box by taps alone: Game, Preferences..., 6x6, OK', async () => {
    const {context, page, errors, main} = await onTablet();
    const tap = async (surface, x, y) => {
      const point = await game.pagePoint(page, surface, x, y);
      await page.touchscreen.tap(point.x, point.y);
    };
    await tap(main, 20, 8);  // the menu bar's "Game": the menu stays open
    await tap(await game.waitForSurface(page, (s) => s.owner === main && !s.acceptsFocus), 40, 30);
    const settings = await game.waitForSurface(page, (s) => s.title === 'Settings Board');
    await tap(settings, 101, 45);   // 6x6
    await tap(settings, 229, 304);  // OK
    await game.idle(page);
    const board6 = await game.surfaceState(page, main);
    assert.ok(board6.width > 460 && board6.height > 272,
              `the window grew for the 6x6 board (${board6.width} x ${board6.height})`);
    assert.deepEqual(errors, []);
    await context.close();
  });

  it('ignores a second finger put down while the first is down, whichever is lifted first', async () => {
    const {context, page, errors, main} = await onTablet();
    const session = await page.createCDPSession();
    const touch = (type, ...points) => session.send('Input.dispatchTouchEvent', {
      type, touchPoints: points.map((p) => ({x: p.page.x, y: p.page.y, id: p.id}))});
    const start = await game.cellPictures(page, main, 4);
    // Each case: the first finger on one tile, the second on another, then lifted in that order.
    const cases = [
      {first: [0, 0], second: [3, 3], lastUp: 'first'},
      {first: [1, 0], second: [2, 2], lastUp: 'second'}
    ];
    let seen = 0;
    for (const {first, second, lastUp} of cases) {
      const a = {...(await cellPoint(page, main, ...first)), id: 1};
      const b = {...(await cellPoint(page, main, ...second)), id: 2};
      await touch('touchStart', a);
      await touch('touchStart', a, b);
      await touch('touchMove', lastUp === 'first' ? a : b);  // the other one lifted
      await touch('touchEnd');
      await game.idle(page);
      assert.deepEqual(await buttonsSince(page, main, seen), click(first),
                       `the first finger's click alone (${lastUp} lifted last)`);
      seen += 2;
      if (seen === 2) {
        const picked = await game.cellPictures(page, main, 4);
        assert.notEqual(picked[0], start[0], "the first finger's tile turned up");
        assert.deepEqual(picked.slice(1), start.slice(1), 'no other tile turned');
      }
    }
    assert.deepEqual(errors, []);
    await context.close();
  });
});
