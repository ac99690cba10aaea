// The configuration folder over the browser's storage (IndexedDB through Emscripten's IDBFS),
// shared by every tab of the page's address as a desktop's folder is by every running copy.
// Each tab works on its own copy of the folder in memory, so the storage is read and written
// file by file, never mirrored whole: the copy loaded at the start may be stale by the time of a
// save, and mirroring it back would undo what other tabs saved meanwhile.
//   - The folder's lock (locks.cpp) is a Web Lock, which every tab of the address shares and a
//     tab's end releases however it ends; taking it reads the folder's files again from the
//     storage, so what a save reads under it is what other tabs saved.
//   - A flush of a file writes that file; a flush of a folder writes the names renamed or
//     removed in it since its last flush, and removes from the storage only those.
Object.assign(bemaze, {
  // What the program's files live in: Emscripten's default home, its XDG configuration folder.
  storageFolder: '/home/web_user/.config/bemazement',
  storageReady: false,
  storageFailure: '',
  locksHeld: new Map(),     // the stream of a lock file -> what releases its lock
  changedNames: new Map(),  // folder -> the paths in it renamed or removed since its flush
  readingStorage: false,    // the folder's copy is being made the storage's: nothing to note
  writesRunning: 0,
  unstored: new Set(),      // paths whose last write to the storage failed
  persistAsked: false,

  mountStorage: function() {
    bemaze.reportStorageFailures();
    bemaze.noteChangedNames();
    FS.mkdirTree(bemaze.storageFolder);
    FS.mount(IDBFS, {}, bemaze.storageFolder);
    // The player's alone, as a desktop's configuration folder must be for the game to save there
    // (Emscripten makes folders writable by everyone).
    var own = function() { FS.chmod(bemaze.storageFolder, 448 /* 0700 */); };
    own();
    addRunDependency('bemaze-storage');
    FS.syncfs(true, function(error) {
      own();
      // Without the browser's storage (refused, private mode) the files live only in the page.
      if (error) bemaze.storageFailure = String(error);
      else bemaze.storageReady = true;
      removeRunDependency('bemaze-storage');
    });
  },
  // IndexedDB tells a full storage by aborting the transaction, which Emscripten's IDBFS does
  // not listen to (its callback would never come), and it drops the errors of single requests:
  // every transaction of the first load reports the first of them, once.
  reportStorageFailures: function() {
    var reconcile = IDBFS.reconcile;
    IDBFS.reconcile = function(src, dst, callback) {
      var db = src.type === 'remote' ? src.db : dst.db, called = false;
      var once = function(error) {
        if (called) return;
        called = true;
        callback(error);
      };
      db.transaction = function() {
        var transaction = IDBDatabase.prototype.transaction.apply(db, arguments);
        transaction.addEventListener('abort', function() {
          once(transaction.error || new DOMException('the storage refused', 'AbortError'));
        });
        transaction.addEventListener('error', function(e) {
          once((e.target && e.target.error) || new DOMException('the storage refused', 'UnknownError'));
        });
        return transaction;
      };
      try {
        reconcile.call(IDBFS, src, dst, once);
      } finally {
        delete db.transaction;
      }
    };
  },

  // --- What a folder's flush writes ---------------------------------------------------------
  inStorage: function(node) { return node && node.mount && node.mount.type === IDBFS; },
  // The node a path names, or null.
  nodeAt: function(path) {
    try { return FS.lookupPath(path).node; } catch (e) { return null; }
  },
  // Renames and removals in the storage's folders are noted, for the folder's next flush.
  noteChangedNames: function() {
    var note = function(path) {
      if (bemaze.readingStorage) return;
      var folder = bemaze.nodeAt(PATH.dirname(path));
      if (!bemaze.inStorage(folder)) return;
      var folderPath = FS.getPath(folder);
      if (!bemaze.changedNames.has(folderPath)) bemaze.changedNames.set(folderPath, new Set());
      bemaze.changedNames.get(folderPath).add(PATH.join2(folderPath, PATH.basename(path)));
    };
    var rename = FS.rename, unlink = FS.unlink, close = FS.close;
    FS.rename = function(from, to) {
      rename.apply(FS, arguments);
      note(from);
      note(to);
    };
    FS.unlink = function(path) {
      unlink.apply(FS, arguments);
      note(path);
    };
    // Closing a lock file's last handle releases its lock, as on the desktop.
    FS.close = function(stream) {
      var release = bemaze.locksHeld.get(stream);
      if (release) {
        bemaze.locksHeld.delete(stream);
        release();
      }
      return close.apply(FS, arguments);
    };
  },
  // The storage's database of the mount, or null when there is none.
  database: function(mount) {
    return new Promise(function(resolve) {
      IDBFS.getDB(mount.mountpoint, function(error, db) { resolve(error ? null : db); });
    });
  },
  // The paths a flush of the stream writes: its file, or the names changed in its folder.
  pathsToWrite: function(stream) {
    var node = stream.node, path = FS.getPath(node);
    if (!FS.isDir(node.mode)) return bemaze.nodeAt(path) === node ? [path] : [];
    var changed = bemaze.changedNames.get(path);
    bemaze.changedNames.delete(path);
    return changed ? [...changed] : [];
  },
  // Writes each path as the folder now holds it, or removes it from the storage when the folder
  // has it no more, in one transaction: resolves with 0, ENOSPC when the storage is full, EIO
  // when it refused.
  writePaths: function(mount, paths) {
    if (!paths.length) return Promise.resolve(0);
    ++bemaze.writesRunning;
    var written = bemaze.database(mount).then(function(db) {
      if (!db) return 29;  // EIO
      return new Promise(function(resolve) {
        var transaction;
        try {
          transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
        } catch (e) {
          resolve(29);
          return;
        }
        var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
        transaction.oncomplete = function() { resolve(0); };
        transaction.onabort = function() {
          var error = transaction.error;
          resolve(error && error.name === 'QuotaExceededError' ? 51 /* ENOSPC */ : 29 /* EIO */);
        };
        try {
          paths.forEach(function(path) {
            var node = bemaze.nodeAt(path);
            // A folder is kept too, so its files find it at the next start.
            if (node && (FS.isFile(node.mode) || FS.isDir(node.mode))) {
              IDBFS.loadLocalEntry(path, function(error, entry) {
                if (!error) store.put(entry, path);
              });
            } else if (!node) {
              store.delete(path);
            }
          });
        } catch (e) {
          transaction.abort();
        }
      });
    });
    return written.then(function(error) {
      --bemaze.writesRunning;
      paths.forEach(function(path) {
        if (error) bemaze.unstored.add(path);
        else bemaze.unstored.delete(path);
      });
      return error;
    });
  },
  // fsync of a file or a folder in the storage (file_sync.js).
  flush: function(stream) {
    var mount = stream.node.mount;
    var paths = bemaze.pathsToWrite(stream);
    return bemaze.writePaths(mount, paths).then(function(error) {
      // A folder's names not written stay noted for its next flush.
      if (error && FS.isDir(stream.node.mode)) {
        var folder = FS.getPath(stream.node);
        if (!bemaze.changedNames.has(folder)) bemaze.changedNames.set(folder, new Set());
        paths.forEach(function(path) { bemaze.changedNames.get(folder).add(path); });
      }
      return error;
    });
  },

  // --- The folder's lock --------------------------------------------------------------------
  // The files of the mount as the storage holds them now, path -> IDBFS's entry; null when it
  // cannot be read.
  readStoredEntries: function(mount) {
    return bemaze.database(mount).then(function(db) {
      if (!db) return null;
      return new Promise(function(resolve) {
        var entries = new Map(), transaction;
        try {
          transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readonly');
        } catch (e) {
          resolve(null);
          return;
        }
        transaction.objectStore(IDBFS.DB_STORE_NAME).openCursor().onsuccess = function(e) {
          var cursor = e.target.result;
          if (!cursor) return;
          entries.set(String(cursor.primaryKey), cursor.value);
          cursor.continue();
        };
        transaction.oncomplete = function() { resolve(entries); };
        transaction.onabort = function() { resolve(null); };
      });
    });
  },
  // The regular files of the folder and its subfolders in this tab's copy.
  localFiles: function(folder) {
    var files = [], check = [folder];
    while (check.length) {
      var path = check.pop();
      FS.readdir(path).forEach(function(name) {
        if (name === '.' || name === '..') return;
        var child = PATH.join2(path, name), node = bemaze.nodeAt(child);
        if (node && FS.isDir(node.mode)) check.push(child);
        else if (node && FS.isFile(node.mode)) files.push(child);
      });
    }
    return files;
  },
  isOpen: function(node) {
    return FS.streams.some(function(stream) { return stream && stream.node === node; });
  },
  // This tab's copy of the folder made the storage's: every file stored there written, every
  // file no more stored removed (another tab removed it), except those open here (the lock file).
  readFolderAgain: function(mount) {
    return bemaze.readStoredEntries(mount).then(function(entries) {
      if (!entries) return false;
      bemaze.readingStorage = true;
      try {
        var folder = mount.mountpoint, inFolder = function(path) {
          return path.indexOf(folder + '/') === 0;
        };
        [...entries.keys()].filter(inFolder).sort().forEach(function(path) {
          var entry = entries.get(path);
          if (FS.isDir(entry.mode)) {
            if (!bemaze.nodeAt(path)) FS.mkdirTree(path, entry.mode);
          } else if (FS.isFile(entry.mode)) {
            IDBFS.storeLocalEntry(path, entry, function() {});
          }
        });
        bemaze.localFiles(folder).forEach(function(path) {
          var node = bemaze.nodeAt(path);
          if (!entries.has(path) && !bemaze.unstored.has(path) && !bemaze.isOpen(node))
            FS.unlink(path);
        });
      } finally {
        bemaze.readingStorage = false;
      }
      return true;
    });
  },
  // Takes the lock of the lock file open as fd without waiting, if no tab holds it (this one
  // included, on another handle): resolves with 0 once held and the folder read again, 1 while
  // another holds it, 2 where the browser has no locks, 3 when the storage could not be read.
  lockFolder: function(fd) {
    var stream = FS.getStream(fd);
    if (!stream) return Promise.resolve(2);
    if (bemaze.locksHeld.has(stream)) return Promise.resolve(0);
    if (!navigator.locks) return Promise.resolve(2);
    bemaze.askToKeepStorage();
    var name = 'bemaze:' + FS.getPath(stream.node);
    return new Promise(function(resolve) {
      navigator.locks.request(name, {ifAvailable: true}, function(lock) {
        if (!lock) {
          resolve(1);
          return undefined;
        }
        // Held until the lock file's handle is closed (FS.close above).
        var held = new Promise(function(release) { bemaze.locksHeld.set(stream, release); });
        var mount = stream.node.mount;
        var read = bemaze.inStorage(stream.node) && bemaze.storageReady
            ? bemaze.readFolderAgain(mount) : Promise.resolve(true);
        read.then(function(done) { resolve(done ? 0 : 3); });
        return held;
      }).catch(function() { resolve(2); });
    });
  },
  // A page's storage may be cleared by the browser when room runs short, unless it was asked
  // to keep it: asked at the first save, when there is something to keep.
  askToKeepStorage: function() {
    if (bemaze.persistAsked || !navigator.storage || !navigator.storage.persist) return;
    bemaze.persistAsked = true;
    navigator.storage.persist().catch(function() {});
  },
  // A save holds the folder, or something saved has not reached the storage.
  savePending: function() {
    return bemaze.locksHeld.size > 0 || bemaze.writesRunning > 0 || bemaze.unstored.size > 0;
  }
});

Module['preRun'] = (Module['preRun'] || []).concat([bemaze.mountStorage]);
