// The page's side of the web backend, run before the program: the surfaces as positioned
// canvases, the input the page receives, the clock, the sound, and the page's end; storage.js
// adds the browser's storage under the configuration folder. The C++ side (backend/web/*.cpp)
// reaches it through the one object `bemaze`.
var bemaze = {
  // Where the data file puts the help pages; the page serves the same pages under help/.
  helpFolder: '/share/bemazement/help',

  desktop: null,        // the element every canvas is placed in
  surfaces: new Map(),  // id -> {canvas, context, x, y, width, height, owner, acceptsFocus, presented}
  lastId: 0,
  topZ: 0,
  scale: 0,             // whole pixels per logical pixel, 0: not chosen yet
  keyboard: 0,          // the surface the program activated last: it takes the keys
  events: [],
  wake: null,           // resolves the program's wait when an event comes
  clipboard: '',
  ended: false,
  firstFrameMs: 0,      // from the navigation to the first frame drawn, for whoever measures it

  // --- Surfaces ---------------------------------------------------------------------------
  pixelRatio: function() { return window.devicePixelRatio || 1; },
  // Whole device pixels per pixel, so the pictures stay sharp: the platform chooses it from the
  // page's density and room (SetDisplayScale) before the first window, and again as the main
  // window's size or the room changes.
  chooseScale: function() { return bemaze.scale || 1; },
  // The page's room in device pixels: what the screen shows of it, less the scrollbars. On a
  // phone the page's layout widens to hold content wider than the screen (a window laid out
  // for another width, a moment after the phone turned), and the visual viewport, zoomed out by
  // as much, still tells the screen's width. Measured at the start and at each resize only:
  // reading it lays the page out, and a layout halfway through placing the canvases would
  // widen a phone's page for good.
  roomSeen: null,
  room: function() {
    if (!bemaze.roomSeen) bemaze.roomSeen = bemaze.measureRoom();
    return bemaze.roomSeen;
  },
  measureRoom: function() {
    var ratio = bemaze.pixelRatio(), view = window.visualViewport, page = document.documentElement;
    var width = view ? view.width * view.scale : page.clientWidth || window.innerWidth;
    var height = view ? view.height * view.scale : page.clientHeight || window.innerHeight;
    return {width: Math.floor(width * ratio + 1e-6), height: Math.floor(height * ratio + 1e-6)};
  },
  mainId: 0,  // the first surface without an owner: the program's main window
  // Where even one device pixel per pixel makes the main window, or a box shown, reach past
  // the page's right edge, every surface is shown smaller by one proportion, so that the page
  // never scrolls sideways.
  shrink: function() {
    var right = 0;
    bemaze.surfaces.forEach(function(s) {
      if (s.id === bemaze.mainId || s.canvas.style.display !== 'none') right = Math.max(right, s.x + s.width);
    });
    var wide = right * bemaze.chooseScale(), room = bemaze.room().width;
    return wide > room && room > 0 ? room / wide : 1;
  },
  // CSS pixels of a length in logical pixels.
  css: function(logical) {
    return (logical * bemaze.chooseScale() * bemaze.shrink() / bemaze.pixelRatio()) + 'px';
  },
  // A canvas is as many CSS pixels wide as it has device pixels, shrunk to its size by a
  // transform, which the page's layout does not round (it keeps 64ths of a CSS pixel, no whole
  // number of device pixels at a ratio of 3 or 2.625): so each pixel lands on whole device pixels.
  place: function(s) {
    var scale = bemaze.chooseScale(), ratio = bemaze.pixelRatio(), shrink = bemaze.shrink();
    var width = Math.max(s.width, 1) * scale, height = Math.max(s.height, 1) * scale;
    var size = shrink / ratio;
    s.canvas.style.width = width + 'px';
    s.canvas.style.height = height + 'px';
    s.canvas.style.transform = 'matrix(' + [size, 0, 0, size, s.x * scale * size,
                                            s.y * scale * size].join(',') + ')';
    if (s.canvas.width !== width || s.canvas.height !== height) {
      // Resizing a canvas clears it: keep what was presented, as a window's pixels stay.
      var kept = s.presented && s.canvas.width > 0 && s.canvas.height > 0
          ? s.context.getImageData(0, 0, s.canvas.width, s.canvas.height) : null;
      s.canvas.width = width;
      s.canvas.height = height;
      if (kept) s.context.putImageData(kept, 0, 0);
    }
    bemaze.fitDesktop();
  },
  placeAll: function() { bemaze.surfaces.forEach(bemaze.place); },
  // A new factor: every canvas is drawn again at it from what it shows, each pixel a square of
  // the old factor there, so nothing needs presenting again. One never presented shows nothing
  // yet (the program's windows while it starts, when the factor changes as the main window
  // takes its size): copying its pixels square by square would only delay the first frame.
  setScale: function(factor) {
    var from = bemaze.chooseScale();
    bemaze.scale = factor;
    if (factor === from) return;
    bemaze.surfaces.forEach(function(s) {
      if (s.cursor) bemaze.showCursor(s);
      if (!s.presented) return;
      var width = Math.max(s.width, 1), height = Math.max(s.height, 1);
      var old = s.context.getImageData(0, 0, s.canvas.width, s.canvas.height);
      var oldPixels = new Uint32Array(old.data.buffer);
      s.canvas.width = width * factor;
      s.canvas.height = height * factor;
      var image = s.context.createImageData(width * factor, height * factor);
      var out = new Uint32Array(image.data.buffer);
      for (var row = 0; row < height * factor; ++row) {
        var fromRow = Math.floor(row / factor) * from;
        if (fromRow >= old.height) break;
        for (var col = 0; col < width * factor; ++col) {
          var fromCol = Math.floor(col / factor) * from;
          if (fromCol < old.width) out[row * width * factor + col] = oldPixels[fromRow * old.width + fromCol];
        }
      }
      s.context.putImageData(image, 0, 0);
    });
    bemaze.placeAll();
  },
  // The desktop reaches as far as the surfaces shown on it, so that in a window smaller than
  // the game the browser's scrollbars lead to every part of it.
  fitDesktop: function() {
    if (!bemaze.desktop) return;
    var right = 0, bottom = 0;
    bemaze.surfaces.forEach(function(s) {
      if (s.canvas.style.display === 'none') return;
      right = Math.max(right, s.x + s.width);
      bottom = Math.max(bottom, s.y + s.height);
    });
    bemaze.desktop.style.width = bemaze.css(right);
    bemaze.desktop.style.height = bemaze.css(bottom);
  },
  create: function(x, y, width, height, owner, acceptsFocus, title) {
    var canvas = document.createElement('canvas');
    canvas.className = 'surface';
    canvas.style.display = 'none';
    canvas.style.left = canvas.style.top = '0';
    canvas.style.transformOrigin = '0 0';
    var id = ++bemaze.lastId;
    var s = {id: id, canvas: canvas, context: canvas.getContext('2d'), x: x, y: y,
             width: width, height: height, owner: owner, acceptsFocus: acceptsFocus,
             title: title, presented: false};
    canvas.dataset.surface = String(id);
    bemaze.surfaces.set(id, s);
    if (!owner && !bemaze.mainId) bemaze.mainId = id;
    bemaze.place(s);
    bemaze.listenToPointer(s);
    bemaze.desktop.appendChild(canvas);
    return id;
  },
  destroy: function(id) {
    var s = bemaze.surfaces.get(id);
    if (!s) return;
    s.canvas.remove();
    bemaze.surfaces.delete(id);
    if (bemaze.keyboard === id) bemaze.keyboard = 0;
    bemaze.fitDesktop();
  },
  // On top, and the surfaces it owns above it, as an X server stacks a mapped window.
  raise: function(id) {
    var s = bemaze.surfaces.get(id);
    if (!s) return;
    s.canvas.style.zIndex = String(++bemaze.topZ);
    bemaze.surfaces.forEach(function(other) {
      if (other.owner === id && other.canvas.style.display !== 'none') bemaze.raise(other.id);
    });
  },
  show: function(id, show, activate) {
    var s = bemaze.surfaces.get(id);
    if (!s) return;
    var mapping = show && s.canvas.style.display === 'none', shrink = bemaze.shrink();
    s.canvas.style.display = show ? 'block' : 'none';
    if (bemaze.shrink() !== shrink) bemaze.placeAll(); else bemaze.fitDesktop();
    if (mapping || (show && activate)) bemaze.raise(id);
    if (show && activate && s.acceptsFocus) {
      bemaze.keyboard = id;
      if (s.title && !s.owner) document.title = s.title;
    }
    if (!show && bemaze.keyboard === id) bemaze.keyboard = 0;
  },
  move: function(id, x, y, width, height) {
    var s = bemaze.surfaces.get(id);
    if (!s) return;
    // Where the surfaces reach decides how small a narrow page shows them all.
    var shrink = bemaze.shrink();
    s.x = x; s.y = y; s.width = width; s.height = height;
    if (bemaze.shrink() !== shrink) bemaze.placeAll(); else bemaze.place(s);
  },
  setTitle: function(id, title) {
    var s = bemaze.surfaces.get(id);
    if (!s) return;
    s.title = title;
    if (!s.owner && bemaze.keyboard === id) document.title = title;
  },
  // 0xAARRGGBB pixels as a picture the page can use for an icon or a cursor.
  pictureUrl: function(argb, width, height, scale) {
    var canvas = document.createElement('canvas');
    canvas.width = width * scale;
    canvas.height = height * scale;
    var context = canvas.getContext('2d'), image = context.createImageData(width * scale, height * scale);
    for (var y = 0; y < height * scale; ++y)
      for (var x = 0; x < width * scale; ++x) {
        var p = argb[Math.floor(y / scale) * width + Math.floor(x / scale)], o = (y * width * scale + x) * 4;
        image.data[o] = (p >>> 16) & 255; image.data[o + 1] = (p >>> 8) & 255;
        image.data[o + 2] = p & 255; image.data[o + 3] = (p >>> 24) & 255;
      }
    context.putImageData(image, 0, 0);
    return canvas.toDataURL('image/png');
  },
  setIcon: function(argb, width, height) {
    var link = document.querySelector('link[rel="icon"]');
    if (!link) {
      link = document.createElement('link');
      link.rel = 'icon';
      document.head.appendChild(link);
    }
    link.href = bemaze.pictureUrl(argb, width, height, 1);
  },
  // The picture is kept (a copy: the program's memory moves on), so that a new factor draws
  // the cursor again at its size.
  setCursor: function(id, argb, width, height, hotX, hotY) {
    var s = bemaze.surfaces.get(id);
    if (!s) return;
    s.cursor = argb ? {argb: Uint32Array.from(argb), width: width, height: height, hotX: hotX, hotY: hotY}
                    : null;
    bemaze.showCursor(s);
  },
  // A cursor is given in CSS pixels: drawn at the scale, shown at the page's size of it.
  showCursor: function(s) {
    var c = s.cursor;
    if (!c) { s.canvas.style.cursor = 'default'; return; }
    var scale = Math.max(1, Math.round(bemaze.chooseScale() / bemaze.pixelRatio()));
    s.canvas.style.cursor = 'url(' + bemaze.pictureUrl(c.argb, c.width, c.height, scale) + ') ' +
        (c.hotX * scale) + ' ' + (c.hotY * scale) + ', default';
  },
  // Copies a rectangle of 0x00RRGGBB pixels (a view on the program's memory) into the canvas,
  // each device pixel written as one 32-bit RGBA word (the page's bytes are little-endian).
  present: function(id, pixels, stride, x, y, width, height) {
    var s = bemaze.surfaces.get(id);
    if (!s) return;
    var scale = bemaze.chooseScale();
    x = Math.max(x, 0); y = Math.max(y, 0);
    width = Math.min(width, s.width - x); height = Math.min(height, s.height - y);
    if (width <= 0 || height <= 0) return;
    var outWidth = width * scale, image = s.context.createImageData(outWidth, height * scale);
    var out = new Uint32Array(image.data.buffer);
    // Each pixel converted once, written scale times across, and the row copied scale - 1
    // times down.
    for (var row = 0; row < height; ++row) {
      var start = (y + row) * stride + x, o = row * scale * outWidth;
      for (var col = 0; col < width; ++col) {
        var p = pixels[start + col];
        var rgba = 0xFF000000 | ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >>> 16) & 0xFF);
        for (var k = 0, at = o + col * scale; k < scale; ++k) out[at + k] = rgba;
      }
      for (var down = 1; down < scale; ++down) out.copyWithin(o + down * outWidth, o, o + outWidth);
    }
    s.context.putImageData(image, x * scale, y * scale);
    s.presented = true;
    if (!bemaze.firstFrameMs) bemaze.firstFrameMs = performance.now();
  },

  // --- Events -----------------------------------------------------------------------------
  // The kinds the C++ side turns into backend::EventType (events.cpp keeps the same list).
  kinds: {mouseMove: 1, mouseDown: 2, mouseUp: 3, keyDown: 4, keyUp: 5, text: 6, display: 7,
          opened: 8, frame: 9, closed: 10},
  post: function(event) {
    if (bemaze.ended) return;
    bemaze.events.push(event);
    if (bemaze.wake) bemaze.wake();
  },
  // Resolves with true at the next event, false when the time (negative: none) ran out.
  wait: function(timeoutMs) {
    if (bemaze.events.length) return Promise.resolve(true);
    return new Promise(function(resolve) {
      var timer = 0;
      bemaze.wake = function() {
        bemaze.wake = null;
        if (timer) clearTimeout(timer);
        resolve(true);
      };
      if (timeoutMs >= 0) timer = setTimeout(function() {
        bemaze.wake = null;
        resolve(false);
      }, timeoutMs);
    });
  },
  modsOf: function(e) {
    return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0);
  },
  // Logical coordinates relative to the surface, however the page is zoomed.
  pointOf: function(s, e) {
    var box = s.canvas.getBoundingClientRect();
    return {x: Math.floor((e.clientX - box.left) * s.width / box.width),
            y: Math.floor((e.clientY - box.top) * s.height / box.height)};
  },
  // The game has one mouse: pointer events alone (a tap is one press and one release, never
  // also the mouse events a browser makes up after it), and of the primary pointer alone, so a
  // second finger put down while the first is down is nobody's click, nor is its lifting.
  listenToPointer: function(s) {
    var canvas = s.canvas;
    function report(type, e) {
      var p = bemaze.pointOf(s, e);
      bemaze.post({type: type, surface: s.id, x: p.x, y: p.y, button: e.button + 1,
                   mods: bemaze.modsOf(e)});
    }
    canvas.addEventListener('pointerdown', function(e) {
      e.preventDefault();
      if (!e.isPrimary) return;
      bemaze.startSound();
      // The surface keeps the pointer until the button is released, as a desktop's grab does.
      canvas.setPointerCapture(e.pointerId);
      report(bemaze.kinds.mouseDown, e);
    });
    canvas.addEventListener('pointerup', function(e) {
      e.preventDefault();
      if (e.isPrimary) report(bemaze.kinds.mouseUp, e);
    });
    canvas.addEventListener('pointermove', function(e) {
      if (!e.isPrimary) return;
      var p = bemaze.pointOf(s, e);
      bemaze.post({type: bemaze.kinds.mouseMove, surface: s.id, x: p.x, y: p.y, button: 0,
                   mods: bemaze.modsOf(e)});
    });
    canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });
  },
  // Virtual keys by the page's key names (the physical key where the name is a character).
  namedKeys: {
    Backspace: 0x08, Tab: 0x09, Enter: 0x0D, NumpadEnter: 0x0D, ShiftLeft: 0x10,
    ShiftRight: 0x10, ControlLeft: 0x11, ControlRight: 0x11, AltLeft: 0x12, AltRight: 0x12,
    Escape: 0x1B, Space: 0x20, PageUp: 0x21, PageDown: 0x22, End: 0x23, Home: 0x24,
    ArrowLeft: 0x25, ArrowUp: 0x26, ArrowRight: 0x27, ArrowDown: 0x28, Insert: 0x2D, Delete: 0x2E
  },
  virtualKeyOf: function(e) {
    if (e.key && e.key.length === 1 && /[a-z0-9]/i.test(e.key)) return e.key.toUpperCase().charCodeAt(0);
    var letter = /^Key([A-Z])$/.exec(e.code) || /^Digit([0-9])$/.exec(e.code);
    if (letter) return letter[1].charCodeAt(0);
    var f = /^F([0-9]+)$/.exec(e.code);
    if (f && +f[1] >= 1 && +f[1] <= 12) return 0x6F + +f[1];
    return bemaze.namedKeys[e.code] || 0;
  },
  // The browser keeps its own keys for leaving, reloading and its tools; the game gets the rest
  // (F1, F2, F10, Alt and the mnemonics included).
  browserKeeps: function(e) {
    if (e.code === 'F5' || e.code === 'F11' || e.code === 'F12') return true;
    return e.ctrlKey && !e.altKey && e.code !== 'ControlLeft' && e.code !== 'ControlRight';
  },
  onKey: function(e, down) {
    if (bemaze.browserKeeps(e)) return;
    // A key an input method takes composes in the page's text field (text_input.js), which
    // types what it makes.
    if (e.isComposing || e.keyCode === 229) return;
    var key = bemaze.virtualKeyOf(e);
    // The character the key typed, where the page names one (not a key's name such as 'Enter'):
    // a key without a virtual key of its own (a comma, a hyphen, an accented letter) types too.
    var typed = down && e.key && [...e.key].length === 1 ? e.key.codePointAt(0) : 0;
    if (!key && !typed) return;
    e.preventDefault();
    bemaze.startSound();
    // AltGr as Ctrl+Alt, as the desktop's backend tells it.
    var mods = bemaze.modsOf(e);
    if (e.getModifierState && e.getModifierState('AltGraph')) mods |= 2 | 4;
    if (key)
      bemaze.post({type: down ? bemaze.kinds.keyDown : bemaze.kinds.keyUp,
                   surface: bemaze.keyboard, key: key, mods: mods, repeat: e.repeat ? 1 : 0});
    // With the modifiers that typed it: whether it is typing is the platform's to say.
    if (typed)
      bemaze.post({type: bemaze.kinds.text, surface: bemaze.keyboard, text: typed, mods: mods});
  },
  // The next event into the program's record: type, surface, x, y, button, key, mods, repeat,
  // text as 32-bit integers. False when none is waiting.
  take: function(record) {
    var e = bemaze.events.shift();
    if (!e) return false;
    bemaze.taken = e;  // a connection's message brings its bytes (connections.cpp)
    var fields = [e.type, e.surface || 0, e.x || 0, e.y || 0, e.button || 0, e.key || 0,
                  e.mods || 0, e.repeat || 0, e.text || 0];
    for (var i = 0; i < fields.length; ++i) HEAP32[(record >> 2) + i] = fields[i];
    return true;
  },
  // Milliseconds of the wall clock at the page's start plus the page's monotonic clock: it never
  // goes back, and a deal seeded from it differs from one visit to the next.
  ticks: function() {
    return (performance.timeOrigin + performance.now()) % 4294967296;
  },

  // --- Sound ------------------------------------------------------------------------------
  audio: null,
  queuedUntil: 0,  // when the last queued sample ends, on the audio clock
  rate: 0,
  played: false,  // a press of a button or a key reached the game (a new version then waits)
  // Browsers let a page make sounds only from a player's input: the first press starts it.
  startSound: function() {
    bemaze.played = true;
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    if (!bemaze.audio) {
      try { bemaze.audio = new Context(); } catch (e) { return; }
    }
    if (bemaze.audio.state === 'suspended') bemaze.audio.resume();
  },
  soundRunning: function() { return bemaze.audio !== null && bemaze.audio.state === 'running'; },
  queueSound: function(samples, rate) {
    if (!bemaze.soundRunning() || samples.length === 0) return;
    var audio = bemaze.audio, buffer = audio.createBuffer(1, samples.length, rate);
    var channel = buffer.getChannelData(0);
    for (var i = 0; i < samples.length; ++i) channel[i] = samples[i] / 32768;
    var source = audio.createBufferSource();
    source.buffer = buffer;
    source.connect(audio.destination);
    var start = Math.max(audio.currentTime, bemaze.queuedUntil);
    source.start(start);
    bemaze.queuedUntil = start + samples.length / rate;
    bemaze.rate = rate;
  },
  queuedSamples: function() {
    if (!bemaze.soundRunning()) return 0;
    return Math.max(0, Math.ceil((bemaze.queuedUntil - bemaze.audio.currentTime) * bemaze.rate));
  },
  beep: function() {
    if (!bemaze.soundRunning()) return;
    var audio = bemaze.audio, tone = audio.createOscillator(), level = audio.createGain();
    tone.type = 'square';
    tone.frequency.value = 880;
    level.gain.value = 0.2;
    tone.connect(level);
    level.connect(audio.destination);
    tone.start();
    tone.stop(audio.currentTime + 0.1);
  },

  // --- Documents --------------------------------------------------------------------------
  // A help page of the data file is served beside the page: it opens in a new tab there.
  open: function(url) {
    var prefix = 'file://' + bemaze.helpFolder + '/';
    if (url.indexOf(prefix) === 0) url = 'help/' + url.substring(prefix.length);
    else if (!/^https?:/.test(url)) return false;
    var tab = window.open(url, '_blank');
    if (!tab) return false;
    tab.opener = null;
    return true;
  },

  // --- The page's end ---------------------------------------------------------------------
  running: false,
  start: function() {
    bemaze.desktop = document.getElementById('desktop') || document.body;
    bemaze.running = true;
    window.addEventListener('keydown', function(e) { bemaze.onKey(e, true); }, true);
    window.addEventListener('keyup', function(e) { bemaze.onKey(e, false); }, true);
    window.addEventListener('beforeunload', bemaze.askBeforeLeaving);
    // A window resized or a phone turned: shown anew at once, and the platform fits the scale.
    window.addEventListener('resize', bemaze.roomChanged);
  },
  roomChanged: function() {
    bemaze.roomSeen = bemaze.measureRoom();
    bemaze.placeAll();
    bemaze.post({type: bemaze.kinds.display});
  },
  // A page's end runs nothing more of the program, so what it keeps is written when it is made
  // (a result once named, a setting once chosen). Leaving loses something only while a result
  // waits for its name, something could not be written, or a save is under way: the program's
  // windows tell the first two (WM_QUERYENDSESSION, leaving.cpp), storage.js the others. Only
  // then does the browser ask.
  mayLeave: function() {
    return typeof _bemaze_may_leave !== 'function' || _bemaze_may_leave() !== 0;
  },
  askBeforeLeaving: function(e) {
    if (!bemaze.running || (bemaze.mayLeave() && !bemaze.savePending())) return undefined;
    e.preventDefault();
    e.returnValue = '';
    return '';
  },
  end: function() {
    bemaze.running = false;
    bemaze.ended = true;
    bemaze.events = [];
    window.removeEventListener('beforeunload', bemaze.askBeforeLeaving);
    bemaze.surfaces.forEach(function(s) { s.canvas.remove(); });
    bemaze.surfaces.clear();
    var notice = document.createElement('div');
    notice.id = 'ended';
    notice.textContent = 'Bemazement has ended. Reload to play again.';
    document.body.appendChild(notice);
  }
};
