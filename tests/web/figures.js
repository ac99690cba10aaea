// The web page's figures for the README: what a visitor downloads (bemaze.js, .wasm and .data,
// as they are and gzip'd), and the time from the navigation to the first frame drawn, over
// five visits with an empty cache, each in a fresh browser context.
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
  let plain = 0, gzipped = 0;
  for (const name of ['bemaze.js', 'bemaze.wasm', 'bemaze.data']) {
    const bytes = fs.readFileSync(path.join(folder, name));
    const packed = zlib.gzipSync(bytes, {level: 9}).length;
    plain += bytes.length;
    gzipped += packed;
    console.log(`${name.padEnd(12)} ${String(bytes.length).padStart(8)} bytes, gzip'd ${packed}`);
  }
  console.log(`${'together'.padEnd(12)} ${String(plain).padStart(8)} bytes, gzip'd ${gzipped}`);

  const server = await startServer(folder);
  const browser = await game.launchBrowser();
  const times = [];
  for (let visit = 0; visit < Visits; ++visit) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await game.open(page, server.url);
    times.push(await page.evaluate(() => bemaze.firstFrameMs));
    await context.close();
  }
  await browser.close();
  server.close();
  times.sort((a, b) => a - b);
  console.log(`navigation to the first frame: median ${times[Visits >> 1].toFixed(0)} ms ` +
              `(${times.map((t) => t.toFixed(0)).join(', ')})`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
