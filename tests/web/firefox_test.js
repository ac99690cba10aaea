// The page in Debian's firefox-esr, the other engine players have: it starts and a whole game
// is played by clicks. tools/setup.sh --web installs firefox-esr; without it this test fails.
//   BEMAZE_WEB_PAGE=build/web node --test tests/web/firefox_test.js
'use strict';

const assert = require('node:assert/strict');
const {after, before, describe, it} = require('node:test');
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const puppeteer = require('puppeteer-core');
const {startServer} = require('./static_server');
const game = require('./game_page');

let browser, server;

before(async () => {
  const folder = process.env.BEMAZE_WEB_PAGE;
  assert.ok(folder && fs.existsSync(path.join(folder, 'service_worker.js')),
            'BEMAZE_WEB_PAGE names a built page (tools/web.sh --build-only)');
  let firefox = '';
  try {
    firefox = execFileSync('sh', ['-c', 'command -v firefox-esr'], {encoding: 'utf8'}).trim();
  } catch {
    assert.fail('firefox-esr is not installed (tools/setup.sh --web installs it)');
  }
  server = await startServer(folder);
  browser = await puppeteer.launch({browser: 'firefox', executablePath: firefox, headless: true,
                                    defaultViewport: {width: 1024, height: 768}});
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

describe('the page in firefox-esr', () => {
  it('starts, and a whole game is played by clicks to the report', async () => {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    await game.open(page, server.url);
    const main = await game.mainSurface(page);
    const shown = await game.surfaceState(page, main);
    assert.deepEqual([shown.width, shown.height], [460, 272], 'the 4x4 game as on the desktop');
    const result = await game.playByClicks(page, main);
    assert.equal(result.pairs, 8, 'all eight pairs found');
    await game.waitForSurface(page, (s) => s.title === 'Bemazement Report');
    assert.deepEqual(errors, []);
    await page.close();
  });
});
