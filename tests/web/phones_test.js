// The game played on the screens people hold: upright phones (one at a fractional ratio), a
// phone on its side, a tablet, and a small desktop window. On each a whole 4x4 game by taps
// (clicks on the desktop), then 6x6 and 8x8 chosen in Preferences by taps and a pair found.
// With BEMAZE_WEB_SHOTS naming a folder, each screen's pictures are kept there to be looked at.
//   BEMAZE_WEB_PAGE=build/web node --test tests/web/phones_test.js
'use strict';

const assert = require('node:assert/strict');
const {after, before, describe, it} = require('node:test');
const path = require('node:path');
const game = require('./game_page');

const served = game.servePage({before, after});

const touch = {isMobile: true, hasTouch: true};
const screens = [
  {width: 360, height: 740, deviceScaleFactor: 3, ...touch},
  {width: 390, height: 844, deviceScaleFactor: 3, ...touch},
  {width: 412, height: 915, deviceScaleFactor: 2.625, ...touch},
  {width: 740, height: 360, deviceScaleFactor: 3, ...touch},
  {width: 1024, height: 768, deviceScaleFactor: 2, ...touch},
  {width: 500, height: 400, deviceScaleFactor: 1},
];
const named = (screen) => `${screen.width}x${screen.height}@${screen.deviceScaleFactor}`;

async function shoot(page, screen, what) {
  const folder = process.env.BEMAZE_WEB_SHOTS;
  if (folder) await page.screenshot({path: path.join(folder, `${named(screen)}-${what}.png`)});
}

// A box within the screen's width, and wholly on the screen or reachable by scrolling down.
async function expectReachable(page, id, what) {
  const shown = await page.evaluate((id) => {
    const b = bemaze.surfaces.get(id).canvas.getBoundingClientRect(), root = document.documentElement;
    return {left: b.left + scrollX, top: b.top + scrollY, right: b.right + scrollX,
            bottom: b.bottom + scrollY, width: root.clientWidth, height: root.clientHeight,
            scrollHeight: root.scrollHeight};
  }, id);
  assert.ok(shown.left >= -0.1 && shown.top >= -0.1 && shown.right <= shown.width + 0.1 &&
            shown.bottom <= Math.max(shown.height, shown.scrollHeight) + 0.1,
            `${what} is out of reach: ${JSON.stringify(shown)}`);
  return shown;
}

describe('the game on phones, a tablet and a desktop window', () => {
  for (const screen of screens) {
    it(`plays on ${named(screen)} by ${screen.hasTouch ? 'taps' : 'clicks'} alone`, async () => {
      const {context, page, errors} = await game.openInContext(served, {viewport: screen});
      const press = screen.hasTouch ? game.tapCell : game.clickCell;
      const at = async (surface, x, y) => {
        const point = await game.pagePoint(page, surface, x, y);
        if (screen.hasTouch) await page.touchscreen.tap(point.x, point.y);
        else await page.mouse.click(point.x, point.y);
      };
      const main = await game.mainSurface(page);
      await shoot(page, screen, '4x4');
      const whole = await game.playByClicks(page, main, {board: await game.boardOf(page, main, 4), press});
      assert.equal(whole.pairs, 8, 'all eight pairs found');
      const report = await game.waitForSurface(page, (s) => s.title === 'Bemazement Report');
      await expectReachable(page, report, 'the report');
      await shoot(page, screen, '4x4-report');
      // The report, the name (as the phone's keyboard types it) and the Hall of Fame.
      await page.keyboard.press('Enter');
      await game.waitForSurface(page, (s) => s.title === '' && s.acceptsFocus && s.owner);
      await page.keyboard.type('Ann');
      await page.keyboard.press('Enter');
      await expectReachable(page, await game.waitForSurface(page, (s) => s.title === 'Hall of Fame'),
                           'the Hall of Fame');
      await shoot(page, screen, '4x4-hall-of-fame');
      await page.keyboard.press('Enter');
      await game.idle(page);

      // Game, Preferences..., the board's button, OK: the window grows for the board, whose
      // tiles then turn where the layout puts them.
      for (const [size, button] of [[6, {x: 101, y: 45}], [8, {x: 170, y: 45}]]) {
        await at(main, 20, 8);
        await at(await game.waitForSurface(page, (s) => s.owner === main && !s.acceptsFocus), 40, 30);
        const settings = await game.waitForSurface(page, (s) => s.title === 'Settings Board');
        await expectReachable(page, settings, 'Preferences');
        await at(settings, button.x, button.y);
        await game.idle(page);
        await shoot(page, screen, `preferences-${size}x${size}`);
        await at(settings, 229, 304);  // OK
        await game.idle(page);
        const board = await game.boardOf(page, main, size);
        const window = await game.surfaceState(page, main);
        assert.ok(window.width >= 42 * size && window.height >= 42 * size,
                  `the window holds the ${size}x${size} board (${window.width} x ${window.height})`);
        const found = await game.playByClicks(page, main, {board, press, pairs: 1});
        assert.equal(found.pairs, 1, `a pair found on the ${size}x${size} board`);
        await expectReachable(page, main, `the ${size}x${size} game`);
        await shoot(page, screen, `${size}x${size}`);
      }
      assert.deepEqual(errors, []);
      await context.close();
    });
  }

  // A phone locked, or its tab hidden, in the middle of a game: the browser freezes the page,
  // which gets no timer then. Back, the game goes on as it was; the clock, which counts one
  // second a tick however long the tick waited, gains at most one second for the time away.
  it('goes on where it was after the page was frozen, the clock a second on at most', async () => {
    const {context, page, errors} = await game.openInContext(served, {viewport: screens[0]});
    const main = await game.mainSurface(page);
    const board = await game.boardOf(page, main, 4);
    await game.tapCell(page, main, 0, 0, board);  // the first pick starts the clock
    await game.idle(page);
    const before = await game.cellPictures(page, main, 4, board);
    await game.recordPresents(page);
    // The elapsed time's last digit, in the middle of the panel's clock above the board.
    const lastDigit = {x: 84, y: 168, width: 9, height: 17};
    const ticks = () => game.presentTimes(page, main, lastDigit);
    await new Promise((resolve) => setTimeout(resolve, 2500));
    const running = await ticks();
    assert.ok(running.length >= 2, `the clock ticks while the page is shown (${running.length})`);
    const session = await page.createCDPSession();
    const away = await page.evaluate(() => performance.now());
    await session.send('Page.setWebLifecycleState', {state: 'frozen'});
    await new Promise((resolve) => setTimeout(resolve, 5000));
    await session.send('Page.setWebLifecycleState', {state: 'active'});
    const back = await page.evaluate(() => performance.now());
    await new Promise((resolve) => setTimeout(resolve, 1500));
    await game.idle(page);
    // Five seconds away and the second after: the tick folded together from the time away,
    // and the second's own; five more if the missed ticks were made up.
    const all = await ticks();
    const since = all.filter((at) => at > away && at < back + 1000);
    assert.ok(since.length >= 1 && since.length <= 2,
              `${since.length} ticks over the time away and the second after: ${JSON.stringify({all, away, back})}`);
    assert.deepEqual(await game.cellPictures(page, main, 4, board), before, 'the board as it was');
    assert.deepEqual(errors, []);
    await context.close();
  });
});
