// The game on screens of every shape: the page draws the main window as large as its room
// allows at a whole number of device pixels per pixel, wholly on the screen and never wider
// than it, and fits it again when the page's window turns or the board changes.
//   BEMAZE_WEB_PAGE=build/web node --test tests/web/page_fit_test.js
'use strict';

const assert = require('node:assert/strict');
const {after, before, describe, it} = require('node:test');
const game = require('./game_page');

const served = game.servePage({before, after});

// Each screen with the layout it gets for the 4x4 board: the panel above the board where side
// by side the tiles would be shown under 44 CSS pixels apart and above shows them larger.
const phone = {width: 360, height: 740, deviceScaleFactor: 3, isMobile: true, hasTouch: true, above: true};
const screens = [
  phone,
  {width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true, above: true},
  {width: 740, height: 360, deviceScaleFactor: 3, isMobile: true, hasTouch: true, above: false},
  {width: 1024, height: 768, deviceScaleFactor: 2, isMobile: true, hasTouch: true, above: false},
  {width: 800, height: 600, deviceScaleFactor: 1, above: false},
  {width: 500, height: 400, deviceScaleFactor: 1, above: false},
  {width: 320, height: 568, deviceScaleFactor: 1, isMobile: true, hasTouch: true, above: true},
];
const named = (screen) => `${screen.width} x ${screen.height} at ${screen.deviceScaleFactor}`;

async function visit(screen) {
  const context = await served.browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(screen);
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await game.open(page, served.server.url);
  return {context, page, errors};
}

// The main window as the page shows it, and the page's room, in device pixels.
function mainOnScreen(page) {
  return page.evaluate(() => {
    const s = [...bemaze.surfaces.values()].find((w) => !w.owner), box = s.canvas.getBoundingClientRect();
    const ratio = devicePixelRatio, root = document.documentElement;
    return {width: s.width, height: s.height, scale: s.canvas.width / s.width,
            canvasHeight: s.canvas.height, shownWidth: box.width * ratio,
            shownHeight: box.height * ratio, left: box.left * ratio, top: box.top * ratio,
            roomWidth: root.clientWidth * ratio, roomHeight: root.clientHeight * ratio,
            scrollWidth: root.scrollWidth, innerWidth, ratio};
  });
}

// The main window once the page has taken a change of its window (the browser tells of it a
// little later): polled until it is as the test expects, the program idle.
async function fitWhen(page, accepts, what) {
  for (let tries = 0; tries < 250; ++tries) {
    await game.idle(page);
    const shown = await mainOnScreen(page);
    if (accepts(shown)) return shown;
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
  throw new Error(`${what}: the page did not fit again: ${JSON.stringify(await mainOnScreen(page))}`);
}

// Shown at a whole number of device pixels per pixel, the largest at which it fits, or, where
// not even one fits the width, narrower still; wholly on the screen; no sideways scroll.
function expectFitted(shown, what) {
  // Layout rounds CSS pixels to 64ths: within a fifth of a device pixel.
  const near = (a, b) => Math.abs(a - b) < 0.2;
  assert.equal(shown.canvasHeight, shown.height * shown.scale, `${what}: the canvas`);
  assert.ok(shown.scrollWidth <= shown.innerWidth,
            `${what}: the page scrolls sideways (${shown.scrollWidth} > ${shown.innerWidth})`);
  assert.ok(shown.left >= -0.2 && shown.top >= -0.2 && shown.left + shown.shownWidth <= shown.roomWidth + 0.2 &&
            shown.top + shown.shownHeight <= shown.roomHeight + 0.2,
            `${what}: not wholly on the screen: ${JSON.stringify(shown)}`);
  if (shown.width > shown.roomWidth) {
    assert.equal(shown.scale, 1, `${what}: one pixel on the canvas for each`);
    assert.ok(near(shown.shownWidth, shown.roomWidth), `${what}: shown as wide as the page`);
    return;
  }
  assert.ok(near(shown.shownWidth, shown.width * shown.scale), `${what}: sharp, ${shown.scale} device pixels per pixel`);
  const larger = shown.scale + 1;
  assert.ok(larger * shown.width > shown.roomWidth || larger * shown.height > shown.roomHeight,
            `${what}: ${larger} device pixels per pixel would fit too: ${JSON.stringify(shown)}`);
}

// The page as a screenshot, in device pixels, against the canvas's own: the same squares, so
// the browser draws no pixel of the game blurred or split.
async function expectSharpOnScreen(page) {
  const shot = await page.screenshot({encoding: 'base64'});
  const differing = await page.evaluate(async (shot) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + shot;
    await image.decode();
    const s = [...bemaze.surfaces.values()].find((w) => !w.owner), box = s.canvas.getBoundingClientRect();
    const ratio = devicePixelRatio, left = Math.round(box.left * ratio), top = Math.round(box.top * ratio);
    const copy = document.createElement('canvas');
    copy.width = s.canvas.width;
    copy.height = s.canvas.height;
    copy.getContext('2d').drawImage(image, -left, -top);
    const onScreen = copy.getContext('2d').getImageData(0, 0, copy.width, copy.height).data;
    const drawn = s.context.getImageData(0, 0, copy.width, copy.height).data;
    let count = 0;
    for (let i = 0; i < drawn.length; i += 4)
      if (onScreen[i] !== drawn[i] || onScreen[i + 1] !== drawn[i + 1] || onScreen[i + 2] !== drawn[i + 2]) ++count;
    return count;
  }, shot);
  assert.equal(differing, 0, `${differing} device pixels of the screenshot differ from the canvas`);
}

// Where Preferences shows the buttons of the number of players, 1 to 3 over 4 to 6.
const playersButton = (players) => ({x: [35, 104, 168][(players - 1) % 3], y: players > 3 ? 153 : 127});

// Preferences by keys: Alt+G, P, then Alt and the board's digit, the number of players by a
// tap where that is not the number already, Enter.
async function chooseBoard(page, digit, whileUp = async () => {}, players = 0) {
  await game.menuCommand(page, 'g', 'p');
  const box = await game.waitForSurface(page, (s) => s.title === 'Settings Board');
  await whileUp(box);
  await game.altKey(page, digit);
  if (players) await game.tap(page, box, playersButton(players).x, playersButton(players).y);
  await game.idle(page);
  await page.keyboard.press('Enter');
  await game.idle(page);
}

// CSS pixels between tiles, and the PASS button's size (58 x 28 in the window's pixels).
function cssOf(shown, pixels) { return pixels * shown.shownWidth / shown.width / shown.ratio; }

// A box wholly on the screen, the page not scrolling sideways; the CSS pixels of one of its
// pixels.
async function expectBoxOnScreen(page, box) {
  const shown = await page.evaluate((id) => {
    const s = bemaze.surfaces.get(id), b = s.canvas.getBoundingClientRect(), root = document.documentElement;
    return {left: b.left, top: b.top, right: b.right, bottom: b.bottom, perPixel: b.height / s.height,
            width: root.clientWidth, height: root.clientHeight, scrollWidth: root.scrollWidth};
  }, box);
  assert.ok(shown.left >= -0.1 && shown.top >= -0.1 && shown.right <= shown.width + 0.1 &&
            shown.bottom <= shown.height + 0.1, `the box is off the screen: ${JSON.stringify(shown)}`);
  assert.ok(shown.scrollWidth <= shown.width, 'the page scrolls sideways with the box up');
  return shown.perPixel;
}

// The distance between the first two items of a popup, in its pixels: the rows where the
// highlight of the first item (Alt+G highlights New) ends and starts, read at its left.
async function popupItemPitch(page, popup) {
  const {height} = await game.surfaceState(page, popup);
  const column = await game.surfacePicture(page, popup, {x: 3, y: 0, width: 1, height});
  const lit = (y) => column.rgb[3 * y + 2] > 100 && column.rgb[3 * y] < 60;
  let first = 0;
  while (first < height && !lit(first)) ++first;
  let end = first;
  while (end < height && lit(end)) ++end;
  assert.ok(end > first, 'the popup\'s first item is highlighted');
  return end - first;
}

// A box within the screen's width with its top on the screen, and its bottom too or, where it
// is taller than the screen, once the page is scrolled to its end; the CSS pixels of one of its
// pixels.
async function expectBoxReachable(page, box, what) {
  const measure = () => page.evaluate((id) => {
    const s = bemaze.surfaces.get(id), b = s.canvas.getBoundingClientRect(), root = document.documentElement;
    return {left: b.left, top: b.top, right: b.right, bottom: b.bottom, perPixel: b.height / s.height,
            width: root.clientWidth, height: root.clientHeight, scrollWidth: root.scrollWidth};
  }, box);
  const shown = await measure();
  assert.ok(shown.left >= -0.1 && shown.right <= shown.width + 0.1 && shown.top >= -0.1,
            `${what} is off the screen: ${JSON.stringify(shown)}`);
  assert.ok(shown.scrollWidth <= shown.width, `the page scrolls sideways with ${what} up`);
  if (shown.bottom > shown.height + 0.1) {
    assert.ok(shown.bottom - shown.top > shown.height, `${what} would fit the screen: ${JSON.stringify(shown)}`);
    await page.evaluate(() => window.scrollTo(0, document.documentElement.scrollHeight));
    const scrolled = await measure();
    await page.evaluate(() => window.scrollTo(0, 0));
    assert.ok(scrolled.bottom <= scrolled.height + 0.1, `${what}'s bottom cannot be reached: ${JSON.stringify(scrolled)}`);
  }
  return shown.perPixel;
}

// The boxes and the height of their smallest button, in their pixels: Preferences' OK and
// Cancel (12 dialog units), Computer Players' (14) and the Hall of Fame's OK (17).
const boxes = [
  {title: 'Settings Board', keys: ['g', 'p'], button: 24, close: 'Escape'},
  {title: 'Computer Players', keys: ['g', 'c'], button: 28, close: 'Escape'},
  {title: 'Hall of Fame', keys: ['g', 'h', '4'], button: 34, close: 'Enter'},
];

describe('the game on screens of every shape', () => {
  it('is drawn as large as each screen allows, sharp, whole and never wider than the screen', async (t) => {
    for (const screen of screens) {
      const {context, page, errors} = await visit(screen);
      const shown = await mainOnScreen(page);
      t.diagnostic(`${named(screen)}: ${shown.scale} device pixels per pixel, tiles ` +
                   `${(42 * shown.shownWidth / shown.width / shown.ratio).toFixed(1)} CSS pixels apart`);
      expectFitted(shown, named(screen));
      // Side by side the window is 460 x 272 as on the desktop, the headless pictures' size.
      if (screen.above) assert.ok(shown.height > shown.width, `${named(screen)}: the panel above the board`);
      else assert.deepEqual([shown.width, shown.height], [460, 272], `${named(screen)}: side by side`);
      // Shrunk below one device pixel per pixel, the browser must drop some.
      if (shown.width <= shown.roomWidth) await expectSharpOnScreen(page);
      // Every box wholly on the screen or reachable, its buttons 24 CSS pixels high at least.
      for (const box of boxes) {
        await game.menuCommand(page, ...box.keys);
        const up = await game.waitForSurface(page, (s) => s.title === box.title);
        const perPixel = await expectBoxReachable(page, up, `${named(screen)}: ${box.title}`);
        assert.ok(box.button * perPixel >= 24 - 1e-6,
                  `${named(screen)}: ${box.title}'s buttons ${(box.button * perPixel).toFixed(1)} CSS pixels high`);
        await page.keyboard.press(box.close);
        await game.idle(page);
      }
      assert.deepEqual(errors, []);
      await context.close();
    }
  });

  it('fits again when the phone turns, when the page narrows and when Preferences changes the board', async () => {
    const {context, page, errors} = await visit(phone);
    const main = await game.mainSurface(page);
    const upright = await mainOnScreen(page);
    expectFitted(upright, 'upright');
    // On its side the panel goes back beside the board.
    await page.setViewport({...phone, width: phone.height, height: phone.width});
    const turned = await fitWhen(page, (shown) => shown.width > shown.height, 'on its side');
    expectFitted(turned, 'on its side');
    // Upright again, then narrower: the same layout at a smaller scale, one CSS pixel a pixel,
    // where the menu bar becomes one for fingers.
    await page.setViewport(phone);
    const again = await fitWhen(page, (shown) => shown.width === upright.width, 'upright again');
    expectFitted(again, 'upright again');
    assert.deepEqual([again.width, again.height, again.scale], [upright.width, upright.height, upright.scale]);
    assert.equal(await game.menuBarHeight(page, main), 19);
    await page.setViewport({...phone, width: 300});
    const narrower = await fitWhen(page, (shown) => shown.scale !== again.scale, 'narrower');
    expectFitted(narrower, 'narrower');
    assert.ok(narrower.scale < again.scale, 'a smaller scale');
    assert.deepEqual([narrower.width, narrower.height], [again.width, again.height + 6], 'the same layout');
    assert.equal(await game.menuBarHeight(page, main), 25, 'the menu bar for fingers');
    await page.setViewport(phone);
    await fitWhen(page, (shown) => shown.scale === upright.scale, 'upright at last');
    // The 6x6 board from Preferences: the bigger window fits.
    await chooseBoard(page, '6');
    const board6 = await mainOnScreen(page);
    assert.ok(board6.width > upright.width, 'the window grew for the 6x6 board');
    expectFitted(board6, 'the 6x6 board');
    assert.deepEqual(errors, []);
    await context.close();
  });

  // A tablet draws the game at 4 device pixels per pixel, a window half as large at 2: the same
  // layout drawn again from what the page showed, nothing presented anew, and the cursor, a
  // picture in CSS pixels drawn at the page's factor, 2 per CSS pixel and then 1.
  it('draws the game and the cursor again when the scale changes', async () => {
    const tablet = screens[3];
    const {context, page, errors} = await visit(tablet);
    const main = await game.mainSurface(page);
    const cursorWidth = () => page.evaluate(async (id) => {
      const url = /url\("?([^")]*)"?\)/.exec(bemaze.surfaces.get(id).canvas.style.cursor);
      if (!url) return 0;
      const image = new Image();
      image.src = url[1];
      await image.decode();
      return image.naturalWidth;
    }, main);
    assert.equal((await mainOnScreen(page)).scale, 4);
    // The board's own cursor, over its first tile.
    const overBoard = async () => {
      const box = game.cellBox(0, 0, await game.boardOf(page, main, 4));
      const point = await game.pagePoint(page, main, box.x + 16, box.y + 16);
      await page.mouse.move(point.x, point.y);
      await game.idle(page);
    };
    await overBoard();
    const large = await cursorWidth();
    assert.ok(large > 0, 'the main window has a cursor of its own');
    const picture = await game.surfacePicture(page, main);
    await page.setViewport({...tablet, width: 500, height: 400});
    await fitWhen(page, (shown) => shown.scale === 2, 'the smaller window');
    game.expectSamePicture(await game.surfacePicture(page, main, null, true),
                           game.scaledPicture(picture, 2), 'the game in the smaller window');
    await overBoard();
    assert.equal(await cursorWidth(), large / 2, 'the cursor drawn at the new scale');
    assert.deepEqual(errors, []);
    await context.close();
  });

  // Upright phones: the panel above the board gives tiles a finger hits; PASS and the menu's
  // titles at least 24 CSS pixels high.
  for (const screen of screens.slice(0, 2)) {
    it(`puts the panel above the board on a phone of ${named(screen)}, tiles a finger hits`, async (t) => {
      const {context, page, errors} = await visit(screen);
      const main = await game.mainSurface(page);
      // The board and the number of players, with the least pitch its tiles may have: with
      // one player, and with many, whose rows the panel must find room for.
      const games = [['4', 1, 44], ['6', 1, 44], ['8', 1, 39], ['6', 3, 44], ['6', 6, 44], ['4', 6, 44],
                     ['8', 6, 39]];
      for (const [digit, players, least] of games) {
        const what = `${digit}x${digit}, ${players} player${players > 1 ? 's' : ''}`;
        // Preferences' buttons, 12 dialog units (24 pixels) high, at least 24 CSS pixels.
        if (digit !== '4' || players !== 1)
          await chooseBoard(page, digit, async (box) => assert.ok(24 * await expectBoxOnScreen(page, box) >= 24),
                            players);
        const shown = await mainOnScreen(page);
        expectFitted(shown, what);
        const pitch = cssOf(shown, 42);
        t.diagnostic(`${what}: ${shown.width} x ${shown.height}, tiles ${pitch.toFixed(1)} CSS pixels apart`);
        assert.ok(pitch >= least, `${what}: tiles ${pitch.toFixed(1)} CSS pixels apart`);
        assert.ok(shown.height > shown.width, `${what}: the panel above the board`);
        assert.ok(cssOf(shown, 28) >= 24, `${what}: PASS ${cssOf(shown, 28).toFixed(1)} CSS pixels high`);
        const titles = await game.menuBarHeight(page, main);
        assert.ok(cssOf(shown, titles) >= 24 - 1e-6, `${what}: the menu bar ${cssOf(shown, titles).toFixed(1)} CSS pixels high`);
        // The popup's items as high as the titles: Game's items 18 pixels apart at the desk.
        await game.altKey(page, 'g');
        const items = await popupItemPitch(page, await game.waitForSurface(page, (s) => s.owner === main && !s.acceptsFocus));
        assert.ok(cssOf(shown, items) >= 24 - 1e-6, `${what}: the menu's items ${cssOf(shown, items).toFixed(1)} CSS pixels apart`);
        await page.keyboard.press('Escape');
        await page.keyboard.press('Escape');
        await game.idle(page);
      }
      // The Hall of Fame is wider than the phone at the game's scale: shown a little smaller,
      // wholly, and the page, once shown wider than the screen for a moment, would stay wider.
      await game.menuCommand(page, 'g', 'h', '4');
      await expectBoxOnScreen(page, await game.waitForSurface(page, (s) => s.title === 'Hall of Fame'));
      await page.keyboard.press('Enter');
      await game.idle(page);
      assert.deepEqual(errors, []);
      await context.close();
    });
  }
});
