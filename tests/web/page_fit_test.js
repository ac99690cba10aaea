// The game on screens of every shape: the page draws the main window as large as its room
// allows at a whole number of device pixels per pixel, wholly on the screen and never wider
// than it, and fits it again when the page's window turns or the board changes.
//   BEMAZE_WEB_PAGE=build/web node --test tests/web/page_fit_test.js
'use strict';

const assert = require('node:assert/strict');
const {describe, it} = require('node:test');
const game = require('./game_page');

const served = game.servedPage();

const phone = {width: 360, height: 740, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const screens = [
  phone,
  {width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true},
  {width: 740, height: 360, deviceScaleFactor: 3, isMobile: true, hasTouch: true},
  {width: 1024, height: 768, deviceScaleFactor: 2, isMobile: true, hasTouch: true},
  {width: 800, height: 600, deviceScaleFactor: 1},
  {width: 500, height: 400, deviceScaleFactor: 1},
  {width: 320, height: 568, deviceScaleFactor: 1, isMobile: true, hasTouch: true},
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
    const s = bemaze.surfaces.get(bemaze.mainId), box = s.canvas.getBoundingClientRect();
    const ratio = devicePixelRatio, root = document.documentElement;
    return {width: s.width, height: s.height, scale: s.canvas.width / s.width,
            canvasHeight: s.canvas.height, shownWidth: box.width * ratio,
            shownHeight: box.height * ratio, left: box.left * ratio, top: box.top * ratio,
            roomWidth: root.clientWidth * ratio, roomHeight: root.clientHeight * ratio,
            scrollWidth: root.scrollWidth, innerWidth, ratio};
  });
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
    const s = bemaze.surfaces.get(bemaze.mainId), box = s.canvas.getBoundingClientRect();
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

describe('the game on screens of every shape', () => {
  it('is drawn as large as each screen allows, sharp, whole and never wider than the screen', async (t) => {
    for (const screen of screens) {
      const {context, page, errors} = await visit(screen);
      const shown = await mainOnScreen(page);
      t.diagnostic(`${named(screen)}: ${shown.scale} device pixels per pixel, tiles ` +
                   `${(42 * shown.shownWidth / shown.width / shown.ratio).toFixed(1)} CSS pixels apart`);
      expectFitted(shown, named(screen));
      // Shrunk below one device pixel per pixel, the browser must drop some.
      if (shown.width <= shown.roomWidth) await expectSharpOnScreen(page);
      assert.deepEqual(errors, []);
      await context.close();
    }
  });

  it('fits again when the phone turns and when Preferences changes the board', async () => {
    const {context, page, errors} = await visit(phone);
    const main = await game.mainSurface(page);
    const upright = await mainOnScreen(page);
    expectFitted(upright, 'upright');
    const picture = await game.surfacePicture(page, main);
    await page.setViewport({...phone, width: phone.height, height: phone.width});
    await page.waitForFunction((scale) => bemaze.surfaces.get(bemaze.mainId).canvas.width /
                                          bemaze.surfaces.get(bemaze.mainId).width !== scale,
                               {timeout: 5000, polling: 20}, upright.scale).catch(() => {});
    await game.idle(page);
    const turned = await mainOnScreen(page);
    expectFitted(turned, 'on its side');
    assert.notEqual(turned.scale, upright.scale, 'the side gives room for another scale');
    // Drawn again at the new scale from what it showed, nothing presented anew.
    game.expectSamePicture(await game.surfacePicture(page, main, null, true),
                           game.scaledPicture(picture, turned.scale), 'the game on its side');
    // Back upright, and the 6x6 board from Preferences (Alt+6, Enter): the bigger window fits.
    await page.setViewport(phone);
    await game.idle(page);
    expectFitted(await mainOnScreen(page), 'upright again');
    await game.menuCommand(page, 'g', 'p');
    await game.waitForSurface(page, (s) => s.title === 'Settings Board');
    await game.altKey(page, '6');
    await page.keyboard.press('Enter');
    await game.idle(page);
    const board6 = await mainOnScreen(page);
    assert.ok(board6.width > upright.width, 'the window grew for the 6x6 board');
    expectFitted(board6, 'the 6x6 board');
    assert.deepEqual(errors, []);
    await context.close();
  });
});
