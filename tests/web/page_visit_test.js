// What a visitor meets around the game's own scenarios: every file the browser asks for is
// there, a window smaller than the game scrolls to every part of it, and every character a key
// types reaches the game, keys the game has no virtual key for included.
//   BEMAZE_WEB_PAGE=build/web node --test tests/web/page_visit_test.js
'use strict';

const assert = require('node:assert/strict');
const {after, before, describe, it} = require('node:test');
const fs = require('node:fs');
const path = require('node:path');
const game = require('./game_page');

const site = game.servePage({before, after});

// A page of its own browser context (its own storage), in a window of the given size.
function visit(width, height, watch) {
  return game.openInContext(site, {viewport: {width, height, deviceScaleFactor: 1}, watch});
}

describe('a visit', () => {
  it('asks for nothing the page does not serve, its icon included', async () => {
    const failed = [];
    const asked = [];
    const {context, page, errors} = await visit(1024, 768, (page) => {
      page.on('request', (request) => asked.push(new URL(request.url()).pathname));
      page.on('requestfailed', (request) => failed.push(`${request.url()}: ${request.failure().errorText}`));
      page.on('response', (response) => {
        if (response.status() >= 400) failed.push(`${response.url()}: ${response.status()}`);
      });
    });
    // The browser asks for the page's icon once the page has loaded; give it the time.
    await page.waitForFunction(() => document.readyState === 'complete');
    await new Promise((resolve) => setTimeout(resolve, 1000));
    assert.deepEqual(failed, []);
    // The page as served names its icon, a file beside it (the program later draws its window's
    // icon there too).
    const html = await (await fetch(site.url)).text();
    const link = /<link rel="icon" href="([^"]+)"/.exec(html);
    assert.ok(link, 'the page names its icon');
    const icon = link[1];
    const served = await fetch(new URL(icon, site.url));
    assert.equal(served.status, 200, `the icon ${icon} is served`);
    assert.deepEqual(Buffer.from(await served.arrayBuffer()),
                     fs.readFileSync(path.join(__dirname, '../../resources/icons/BEMAZE.ico')),
                     "the icon is the game's");
    assert.ok(!asked.includes('/favicon.ico'), 'the browser did not guess at /favicon.ico');
    assert.deepEqual(errors, []);
    await context.close();
  });

  it('scrolls to the Preferences box\'s OK in a window smaller than the box, and OK takes the choice', async () => {
    // Lower than the box, which is kept on the screen as far as it fits: its top edge first.
    const {context, page, errors} = await visit(500, 300);
    const main = await game.mainSurface(page);
    const before = await game.surfaceState(page, main);
    await game.menuCommand(page, 'g', 'p');
    const box = await game.waitForSurface(page, (s) => s.title === 'Settings Board');
    await game.altKey(page, '6');  // the 6x6 board, taken only by OK
    await game.idle(page);
    // OK's middle, from the box's template (at 114, 146, 34 x 12 dialog units; a dialog unit is
    // a quarter of the font's average width of 7 across and an eighth of its 16 rows down) and
    // the frame and caption around the client area (the box's client is 152 x 188 units).
    const state = await game.surfaceState(page, box);
    const frame = (state.width - 152 * 7 / 4) / 2;
    const caption = state.height - frame - 188 * 2;
    const ok = {x: frame + (114 + 17) * 7 / 4, y: caption + (146 + 6) * 2};
    const inView = async () => {
      const p = await page.evaluate((id, x, y) => {
        const s = bemaze.surfaces.get(id), r = s.canvas.getBoundingClientRect();
        return {x: r.left + x * r.width / s.width, y: r.top + y * r.height / s.height};
      }, box, ok.x, ok.y);
      return {p, shown: p.x >= 0 && p.x < 500 && p.y >= 0 && p.y < 300};
    };
    assert.equal((await inView()).shown, false, 'OK starts out of the window (else this tests nothing)');
    // Scrolled as a visitor does, by the wheel (a page may scroll itself where the visitor
    // cannot): the document must reach that far.
    const start = (await inView()).p;
    await page.mouse.move(250, 150);
    await page.mouse.wheel({deltaX: Math.max(0, start.x - 250), deltaY: Math.max(0, start.y - 150)});
    await page.waitForFunction((id, x, y) => {
      const s = bemaze.surfaces.get(id), r = s.canvas.getBoundingClientRect();
      const p = {x: r.left + x * r.width / s.width, y: r.top + y * r.height / s.height};
      return p.x >= 0 && p.x < innerWidth && p.y >= 0 && p.y < innerHeight;
    }, {timeout: 3000, polling: 50}, box, ok.x, ok.y).catch(() => {});
    const {p, shown} = await inView();
    assert.ok(shown, `OK is in the window after scrolling (at ${p.x.toFixed(0)}, ${p.y.toFixed(0)})`);
    await page.mouse.click(p.x, p.y);
    await game.idle(page);
    assert.equal((await game.surfaceState(page, box)), null, 'the box has closed');
    const after = await game.surfaceState(page, main);
    assert.ok(after.width > before.width && after.height > before.height,
              `OK took the 6x6 board (${before.width} x ${before.height} to ${after.width} x ${after.height})`);
    assert.deepEqual(errors, []);
    await context.close();
  });

  it('types a name with a hyphen, a comma and a full stop into Preferences, and Exit keeps it', async () => {
    const {context, page, errors} = await visit(1024, 768);
    await game.menuCommand(page, 'g', 'p');
    await game.waitForSurface(page, (s) => s.title === 'Settings Board');
    // The first name's field has the focus, its whole text selected.
    await page.keyboard.type('Jean-Luc, Jr.');
    await page.keyboard.press('Enter');
    await game.idle(page);
    await game.menuCommand(page, 'g', 'e');
    await page.waitForSelector('#ended');
    const settings = await game.storedFile(page, 'Bemaze.ini');
    assert.ok(settings, 'the settings were saved');
    assert.match(settings.toString('latin1'), /^Player1=Jean-Luc, Jr\.\r$/m);
    assert.deepEqual(errors, []);
    await context.close();
  });
});
