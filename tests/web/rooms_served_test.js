// The page served by the room server, as tools/web.sh serves it: a visit asks for nothing it
// does not get, every file of the service worker's list comes with its type, the worker keeps
// them, and the page starts again from them once the server is gone.
//   BEMAZE_WEB_PAGE=build/web BEMAZE_ROOMS_SERVER=build/default/server/bemaze-rooms \
//     node --test tests/web/rooms_served_test.js
'use strict';

const assert = require('node:assert/strict');
const {after, before, describe, it} = require('node:test');
const fs = require('node:fs');
const path = require('node:path');
const game = require('./game_page');
const rooms = require('./rooms_server');

const pageFolder = process.env.BEMAZE_WEB_PAGE;
const serverProgram = process.env.BEMAZE_ROOMS_SERVER;

let browser, server, url;

const startRooms = () => rooms.startRooms(serverProgram, pageFolder);
const stopRooms = () => rooms.stopRooms(server);

before(async () => {
  assert.ok(pageFolder && fs.existsSync(path.join(pageFolder, 'service_worker.js')),
            'BEMAZE_WEB_PAGE names a built page (tools/web.sh --build-only)');
  assert.ok(serverProgram && fs.existsSync(serverProgram), 'BEMAZE_ROOMS_SERVER names bemaze-rooms');
  server = await startRooms();
  url = server.url;
  browser = await game.launchBrowser();
});

after(async () => {
  if (browser) await browser.close();
  await stopRooms();
});

// The files the service worker keeps, as its list names them.
function keptFiles() {
  const worker = fs.readFileSync(path.join(pageFolder, 'service_worker.js'), 'utf8');
  return [...worker.matchAll(/^\s*\['([^']+)', '[0-9a-f]{64}'\]/gm)].map((found) => found[1]);
}

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json',
  '.png': 'image/png', '.ico': 'image/x-icon', '.css': 'text/css', '.ini': 'text/plain'
};

describe('the page served by bemaze-rooms', () => {
  it('serves every kept file whole with its type', async () => {
    const names = keptFiles();
    assert.ok(names.includes('manifest.webmanifest') && names.some((n) => n.endsWith('.wasm')),
              `the worker's list read: ${names}`);
    names.push('service_worker.js');
    for (const name of names) {
      const response = await fetch(new URL(name, url));
      assert.equal(response.status, 200, name);
      assert.equal(response.headers.get('content-type'), types[path.extname(name)], name);
      assert.ok(Buffer.from(await response.arrayBuffer()).equals(fs.readFileSync(path.join(pageFolder, name))),
                `${name} as built`);
    }
  });

  it('is visited without a failed request, its worker keeps the files, and it starts with the server gone',
     async () => {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const errors = [];
    const failed = [];
    page.on('pageerror', (e) => errors.push(e.message));
    page.on('requestfailed', (request) => failed.push(`${request.url()}: ${request.failure().errorText}`));
    page.on('response', (response) => {
      if (response.status() >= 400) failed.push(`${response.url()}: ${response.status()}`);
    });
    await game.open(page, url);
    await game.filesKept(page);
    await page.waitForFunction(() => document.readyState === 'complete');
    assert.deepEqual(failed, []);

    await stopRooms();
    await page.reload();
    await game.waitForGame(page);
    const main = await game.mainSurface(page);
    const start = await game.cellPictures(page, main, 4);
    await game.clickCell(page, main, 0, 0);
    await game.idle(page);
    assert.notEqual((await game.cellPictures(page, main, 4))[0], start[0], 'a tile turned up');
    assert.deepEqual(errors, []);
    await context.close();
  });
});
