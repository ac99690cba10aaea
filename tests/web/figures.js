// The web page's figures for the README: what a visitor downloads (the program's bemaze.js,
// .wasm and .data of the build's version, and every other file of the page, which the service
// worker keeps for playing offline; as they are and gzip'd), and the time from the navigation to
// the first frame drawn, over five visits with an empty cache, each in a fresh browser context.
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
