// The page installed as an app and played offline: chromium's verdict on the manifest and the
// service worker, a visit with the network gone, and a new build of the page taken whole at the
// next visit, never mixed with the one before. Each test has a server of its own, so its address
// is an origin of its own, with its own worker and caches.
//   BEMAZE_WEB_PAGE=build/web BEMAZE_CMAKE=cmake node --test tests/web/offline_test.js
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
const versionStep = path.join(__dirname, '../../platform/backend/web/page_version.cmake');

let browser, scratch;
const servers = [];  // closed at the end, whatever a test left open

before(async () => {
  assert.ok(pageFolder && fs.existsSync(path.join(pageFolder, 'service_worker.js')),
            'BEMAZE_WEB_PAGE names a built page (tools/web.sh --build-only)');
  scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'bemaze-offline-'));
  browser = await game.launchBrowser();
});

after(async () => {
  if (browser) await browser.close();
  for (const server of servers) {
    server.close();
    server.closeAllConnections();
  }
  if (scratch) fs.rmSync(scratch, {recursive: true, force: true});
});

// The version a page's folder holds, or a page's text loads: the one its index.html names.
function versionOf(indexHtml) {
  const found = /<script src="bemaze-([0-9a-f]+)\.js">/.exec(indexHtml);
  return found ? found[1] : null;
}
const versionIn = (folder) => versionOf(fs.readFileSync(path.join(folder, 'index.html'), 'latin1'));

// The page built again from a program that differs by a comment, by the build's own step: a
// new version in a folder of its own.
function anotherBuild(name) {
  const program = fs.mkdtempSync(path.join(scratch, 'program-'));
  const version = versionIn(pageFolder);
  for (const kind of ['js', 'wasm', 'data'])
    fs.copyFileSync(path.join(pageFolder, `bemaze-${version}.${kind}`), path.join(program, `bemaze.${kind}`));
  fs.appendFileSync(path.join(program, 'bemaze.js'), '\n// built again\n');
  const folder = path.join(scratch, name);
  fs.cpSync(pageFolder, folder, {recursive: true});
  execFileSync(process.env.BEMAZE_CMAKE || 'cmake',
               [`-DPROGRAM=${program}`, `-DPAGE=${folder}`, '-P', versionStep], {stdio: 'inherit'});
  return folder;
}

// A browser context on a server of its own, noting every load of the page: the files the top
// frame fetched, each with where it came from and its bytes. Chromium installs no app from an
// incognito context: that test takes the browser's own.
async function visitor(folder, {incognito = true} = {}) {
  const server = await startServer(folder);
  servers.push(server);
  const context = incognito ? await browser.createBrowserContext() : browser.defaultBrowserContext();
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  const loads = [];
  page.on('response', (response) => {
    const request = response.request();
    if (request.frame() !== page.mainFrame() || !response.url().startsWith(server.url)) return;
    if (request.isNavigationRequest()) loads.push([]);
    if (!loads.length) return;
    loads.at(-1).push({name: new URL(response.url()).pathname.slice(1) || 'index.html',
                       fromWorker: response.fromServiceWorker(),
                       bytes: response.buffer().catch(() => null)});
  });
  return {server, context, page, errors, loads};
}

// The version a load ran, after checking that every file of it was of that one version, byte for
// byte as the folder of that version (folders: version -> folder) has it.
async function versionLoaded(load, folders) {
  const names = load.map((file) => file.name);
  for (const wanted of [/^index\.html$/, /^bemaze-.*\.js$/, /^bemaze-.*\.wasm$/, /^bemaze-.*\.data$/])
    assert.ok(names.some((name) => wanted.test(name)), `the load fetched ${wanted}: ${names}`);
  const index = load.find((file) => file.name === 'index.html');
  const version = versionOf((await index.bytes).toString('latin1'));
  assert.ok(folders[version], `index.html of a version the test knows (${version})`);
  for (const file of load) {
    const program = /^bemaze-([0-9a-f]+)\./.exec(file.name);
    if (program) assert.equal(program[1], version, `${file.name} in a load of version ${version}`);
    if (file.name === 'favicon.ico') continue;
    const bytes = await file.bytes;
    if (bytes) assert.ok(bytes.equals(fs.readFileSync(path.join(folders[version], file.name))),
                         `${file.name} is version ${version}'s`);
  }
  return version;
}

// Asks the browser to look for a new version now; the state the new one reached: 'installed'
// (waiting for the page to let go), 'redundant' (refused), 'none' (nothing new).
function lookForUpdate(page) {
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update();
    const worker = registration.installing;
    if (!worker) return registration.waiting ? registration.waiting.state : 'none';
    await new Promise((resolve) => worker.addEventListener('statechange', () => {
      if (worker.state !== 'installing') resolve();
    }));
    return worker.state;
  });
}

describe('the page installed and offline', () => {
  it('is installable: chromium finds the manifest, icons of the sizes they claim and the worker', async () => {
    const {server, page, errors} = await visitor(pageFolder, {incognito: false});
    await game.open(page, server.url);
    await game.filesKept(page);
    const session = await page.createCDPSession();
    assert.deepEqual((await session.send('Page.getInstallabilityErrors')).installabilityErrors, []);
    const shown = await session.send('Page.getAppManifest');
    assert.deepEqual(shown.errors, []);
    const manifest = JSON.parse(shown.data);
    assert.equal(manifest.display, 'standalone');
    assert.equal(manifest.orientation, undefined, 'the player turns the screen as they like');
    for (const wanted of ['192x192', '512x512'])
      assert.ok(manifest.icons.some((icon) => icon.sizes === wanted), `an icon of ${wanted}`);
    for (const icon of manifest.icons) {
      const png = fs.readFileSync(path.join(pageFolder, icon.src));
      assert.equal(png.toString('latin1', 1, 4), 'PNG', icon.src);
      assert.equal(`${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`, icon.sizes, icon.src);
    }
    // The page's own zoom stays the player's.
    const viewport = await page.$eval('meta[name="viewport"]', (meta) => meta.content);
    assert.doesNotMatch(viewport, /user-scalable\s*=\s*(no|0)|maximum-scale/);
    assert.deepEqual(errors, []);
    await page.close();
  });

  it('starts and plays with the network gone once it has been visited, its help too', async () => {
    const {server, context, page, errors, loads} = await visitor(pageFolder);
    await game.open(page, server.url);
    await game.filesKept(page);
    await new Promise((resolve) => {
      server.close(resolve);
      server.closeAllConnections();
    });
    await page.reload();
    await game.waitForGame(page);
    for (const file of loads.at(-1)) assert.ok(file.fromWorker, `${file.name} from the kept files`);
    await versionLoaded(loads.at(-1), {[versionIn(pageFolder)]: pageFolder});
    // A tile turns up: the program runs.
    const main = await game.mainSurface(page);
    const start = await game.cellPictures(page, main, 4);
    await game.clickCell(page, main, 0, 0);
    await game.idle(page);
    const picked = await game.cellPictures(page, main, 4);
    assert.notEqual(picked[0], start[0], 'the tile turned up');
    assert.deepEqual(picked.slice(1), start.slice(1));
    // F1 opens the help in a tab of its own, from the kept files as well.
    assert.equal(await game.helpOnF1(page), 'Bemazement Help: Index');
    assert.deepEqual(errors, []);
    await context.close();
  });

  it('takes a new build whole at the next visit, and never a mix of two', async () => {
    const first = versionIn(pageFolder);
    const next = anotherBuild('next');
    const second = versionIn(next);
    assert.notEqual(second, first, 'the other build is another version');
    // A site half way through taking the new build: its worker, but the old index.html.
    const half = path.join(scratch, 'half');
    fs.cpSync(next, half, {recursive: true});
    fs.copyFileSync(path.join(pageFolder, 'index.html'), path.join(half, 'index.html'));
    const folders = {[first]: pageFolder, [second]: next};

    const {server, context, page, errors, loads} = await visitor(pageFolder);
    await game.open(page, server.url);
    await game.filesKept(page);
    // The half-taken build is refused whole: the old version goes on, from its kept files.
    server.folder = half;
    await page.reload();
    await game.waitForGame(page);
    assert.equal(await lookForUpdate(page), 'redundant', 'the new worker was refused');
    await page.reload();
    await game.waitForGame(page);
    assert.equal(await versionLoaded(loads.at(-1), folders), first);

    // Once played, the visit goes on with its version, however new the one the site has.
    server.folder = next;
    const main = await game.mainSurface(page);
    await game.clickCell(page, main, 0, 0);
    await game.idle(page);
    const played = await game.cellPictures(page, main, 4);
    assert.equal(await lookForUpdate(page), 'installed', 'the new version is kept, and waits');
    await new Promise((resolve) => setTimeout(resolve, 500));
    assert.deepEqual(await game.cellPictures(page, main, 4), played, 'the game went on as it was');
    const loadsBefore = loads.length;

    // The next visit takes it: the old version's page, not played yet, lets it take over.
    page.once('dialog', (dialog) => dialog.accept());
    await page.reload();
    await page.waitForFunction((version) => document.querySelector(`script[src="bemaze-${version}.js"]`),
                               {timeout: 30000}, second);
    await game.waitForGame(page);
    assert.equal(await versionLoaded(loads.at(-1), folders), second);
    for (const file of loads.at(-1)) assert.ok(file.fromWorker, `${file.name} from the kept files`);
    assert.ok(loads.length - loadsBefore <= 2, 'at most one load of the old version on the way');
    for (const load of loads) await versionLoaded(load, folders);
    // Only the new version's files are kept.
    const kept = await page.evaluate(() => caches.keys());
    assert.equal(kept.length, 1);
    assert.ok(kept[0].endsWith(' ' + second), kept[0]);
    assert.deepEqual(errors, []);
    await context.close();
  });
});
