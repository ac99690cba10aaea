// bemaze-rooms (BEMAZE_ROOMS_SERVER) serving the built page on a free port of the loopback, as
// tools/web.sh serves it; its address as it announces it.
'use strict';

const {spawn} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

// Each server with a room store of its own, so no run finds another's rooms or its lock.
function startRooms(program, pageFolder) {
  const storeFolder = fs.mkdtempSync(path.join(os.tmpdir(), 'bemaze-rooms-page-'));
  const child = spawn(program, ['--listen', '127.0.0.1:0', '--root', pageFolder,
                                '--store', path.join(storeFolder, 'rooms.sqlite')],
                      {stdio: ['ignore', 'ignore', 'pipe']});
  child.on('exit', () => fs.rmSync(storeFolder, {recursive: true, force: true}));
  return new Promise((resolve, reject) => {
    let said = '';
    const timer = setTimeout(() => reject(new Error(`bemaze-rooms said: ${said}`)), 10000);
    child.stderr.on('data', (chunk) => {
      said += chunk;
      const found = /on (http:\/\/127\.0\.0\.1:\d+\/)/.exec(said);
      if (found) {
        clearTimeout(timer);
        resolve({child, url: found[1]});
      }
    });
    child.on('exit', (code) => reject(new Error(`bemaze-rooms ended (${code}): ${said}`)));
  });
}

function stopRooms(server) {
  if (!server || server.child.exitCode !== null) return Promise.resolve();
  return new Promise((resolve) => {
    server.child.on('exit', resolve);
    server.child.kill();
  });
}

module.exports = {startRooms, stopRooms};
