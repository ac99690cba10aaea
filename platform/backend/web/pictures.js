// The player's own pictures in the page: picked with the browser's file picker (several at
// once), decoded by the browser (createImageBitmap turns a phone's photo upright by its EXIF
// orientation), their middle square scaled down with the browser's high-quality filter and kept
// as squares in the configuration folder, so the browser's storage holds them across reloads:
// 105 x 105 pixels (the part of a tile that turns at the largest scale), 33 kB each. The program
// reads them back (backend/web/pictures.cpp) as the desktop reads a folder.
Object.assign(bemaze, {
  pictureSide: 105,
  maxPictureBytes: 20 * 1024 * 1024,
  maxPicturePixels: 50000000,

  // Resolves with the count kept, -1 when nothing was chosen, -ENOSPC or -EIO when the storage
  // could not keep them. The picker needs the player's press, which the Browse button's was.
  pickPictures: function(folder) {
    return new Promise(function(resolve) {
      var input = document.createElement('input');
      input.type = 'file';
      input.multiple = true;
      input.accept = '.png,.jpg,.jpeg,.webp,image/png,image/jpeg,image/webp';
      var answered = false;
      input.addEventListener('change', function() {
        answered = true;
        bemaze.keepPictures(folder, Array.from(input.files)).then(resolve);
      });
      input.addEventListener('cancel', function() {
        if (!answered) resolve(-1);
      });
      input.click();
    });
  },

  // "BMZQ", the side, RGB; or "BMZX" and 'L' (too large) or 'D' (damaged).
  squareOf: async function(file) {
    var refused = function(why) { return new Uint8Array([66, 77, 90, 88, why.charCodeAt(0)]); };
    if (file.size > bemaze.maxPictureBytes) return refused('L');
    var bitmap;
    try {
      bitmap = await createImageBitmap(file);
    } catch (e) {
      return refused('D');
    }
    if (bitmap.width * bitmap.height > bemaze.maxPicturePixels) {
      bitmap.close();
      return refused('L');
    }
    var side = bemaze.pictureSide, length = Math.min(bitmap.width, bitmap.height);
    var canvas = new OffscreenCanvas(side, side), context = canvas.getContext('2d');
    context.fillStyle = '#c0c0c0';  // what a transparent part lies on: the tile's grey
    context.fillRect(0, 0, side, side);
    context.imageSmoothingEnabled = true;
    context.imageSmoothingQuality = 'high';
    context.drawImage(bitmap, (bitmap.width - length) / 2, (bitmap.height - length) / 2, length,
                      length, 0, 0, side, side);
    bitmap.close();
    var rgba = context.getImageData(0, 0, side, side).data;
    var bytes = new Uint8Array(6 + side * side * 3);
    bytes.set([66, 77, 90, 81, side & 255, side >> 8]);
    for (var i = 0, o = 6; i < rgba.length; i += 4, o += 3) bytes.set(rgba.subarray(i, i + 3), o);
    return bytes;
  },

  // The folder holds the new squares and nothing else, in this tab and in the storage.
  keepPictures: async function(folder, files) {
    var squares = [];
    for (var i = 0; i < files.length; ++i)
      squares.push({name: files[i].name.replace(/[\/\0]/g, '_'), bytes: await bemaze.squareOf(files[i])});
    FS.mkdirTree(folder);
    var paths = [folder];
    FS.readdir(folder).forEach(function(name) {
      if (name === '.' || name === '..') return;
      FS.unlink(folder + '/' + name);
      paths.push(folder + '/' + name);
    });
    squares.forEach(function(square) {
      FS.writeFile(folder + '/' + square.name, square.bytes);
      if (paths.indexOf(folder + '/' + square.name) < 0) paths.push(folder + '/' + square.name);
    });
    var error = await bemaze.writePaths(FS.lookupPath(folder).node.mount, paths);
    return error ? -error : squares.length;
  },
});
