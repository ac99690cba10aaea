// fsync in the page (a library of the link, in place of Emscripten's own): flushing a file or a
// folder of the configuration folder writes that file, or the names changed in that folder, to
// the browser's storage (bemaze.flush, storage.js), and waits for it through ASYNCIFY.
// Emscripten's own mirrors the whole folder, deleting what other tabs saved, reports every
// failure as success and waits for ever when the storage is full; here a full storage is ENOSPC
// and a refused one EIO, as a disk's would be.
mergeInto(LibraryManager.library, {
  fd_sync__sig: 'ii',
  fd_sync__deps: ['$FS'],
  fd_sync: function(fd) {
    var stream = FS.getStream(fd);
    if (!stream) return 8;  // EBADF
    if (!bemaze.inStorage(stream.node)) return 0;  // memory only: nothing below it to write
    return Asyncify.handleSleep(function(wakeUp) {
      bemaze.flush(stream).then(wakeUp);
    });
  }
});
