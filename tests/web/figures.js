// The web page's figures for the README: what a visitor downloads (the program's bemaze.js,
// .wasm and .data of the build's version, and every other file of the page, which the service
// worker keeps for playing offline; as they are and gzip'd), and the time from the navigation to
// the first frame drawn, over five visits with an empty cache, each in a fresh browser context:
// in a desktop's window, and on a phone (360 x 740 at 3, touch) with the network and then from
// the files the service worker kept at that first visit.
//   node tests/web/figures.js build/web
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const {startServer} = require('./static_server');
const game = require('./game_page');

const Visits = 5;

async function main() {
  const folder = process.argv[2] || 'build/web';
  const files = fs.readdirSync(folder, {recursive: true})
      .filter((name) => fs.statSync(path.join(folder, name)).isFile()).sort();
  const program = files.filter((name) => /^bemaze-[0-9a-f]+\.(js|wasm|data)$/.test(name));
  let plain = 0, gzipped = 0, restPlain = 0, restGzipped = 0;
  for (const name of files) {
    const bytes = fs.readFileSync(path.join(folder, name));
    const packed = zlib.gzipSync(bytes, {level: 9}).length;
    plain += bytes.length;
    gzipped += packed;
    if (program.includes(name))
      console.log(`${name.padEnd(28)} ${String(bytes.length).padStart(8)} bytes, gzip'd ${packed}`);
    else {
      restPlain += bytes.length;
      restGzipped += packed;
    }
  }
  const rest = `the ${files.length - program.length} others`;
  console.log(`${rest.padEnd(28)} ${String(restPlain).padStart(8)} bytes, gzip'd ${restGzipped}`);
  console.log(`${'together'.padEnd(28)} ${String(plain).padStart(8)} bytes, gzip'd ${gzipped}`);

  const server = await startServer(folder);
  const browser = await game.launchBrowser();
  const phone = {width: 360, height: 740, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
  const times = {desktop: [], phone: [], 'phone, kept files': []};
  const firstFrame = async (page) => {
    await game.waitForGame(page);
    return page.evaluate(() => bemaze.firstFrameMs);
  };
  for (let visit = 0; visit < Visits; ++visit) {
    let context = await browser.createBrowserContext();
    let page = await context.newPage();
    await page.goto(server.url);
    times.desktop.push(await firstFrame(page));
    await context.close();
    context = await browser.createBrowserContext();
    page = await context.newPage();
    await page.setViewport(phone);
    await page.goto(server.url);
    times.phone.push(await firstFrame(page));
    await game.filesKept(page);
    await page.goto(server.url);
    times['phone, kept files'].push(await firstFrame(page));
    await context.close();
  }
  await browser.close();
  server.close();
  for (const [where, list] of Object.entries(times)) {
    const sorted = [...list].sort((a, b) => a - b);
    console.log(`navigation to the first frame, ${where}: median ${sorted[Visits >> 1].toFixed(0)} ms ` +
                `(${sorted.map((t) => t.toFixed(0)).join(', ')})`);
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
