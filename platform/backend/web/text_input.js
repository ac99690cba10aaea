// The page's text field. The game draws its edit fields itself, on canvases, where a phone finds
// nothing to type into: while one of them has the focus (the platform says so), a real <input>,
// unseen, lies over it and holds the browser's focus, so that a phone or a tablet brings up its
// keyboard and an input method composes its accents and words there. What it types reaches the
// program as the desktop's typing does: text events, and Backspace and Enter as their keys. The
// field holds nothing between two entries, so the keyboard has nothing of its own to correct.
// A desktop's keys keep their own path (bemaze.onKey), which takes them before the field could.
bemaze.textInput = {
  element: null,
  area: null,       // {surface, x, y, width, height} of the game's field with the focus
  composing: false,
  settling: false,

  start: function(surface, x, y, width, height) {
    bemaze.textInput.area = {surface: surface, x: x, y: y, width: width, height: height};
    bemaze.textInput.settleSoon();
  },
  stop: function() {
    bemaze.textInput.area = null;
    bemaze.textInput.settleSoon();
  },
  // The focus going from one field to the next stops and starts at once: the page acts on what
  // holds once the program waits again, so the keyboard stays up in between.
  settleSoon: function() {
    if (bemaze.textInput.settling) return;
    bemaze.textInput.settling = true;
    queueMicrotask(bemaze.textInput.settle);
  },
  settle: function() {
    var t = bemaze.textInput, area = t.area;
    t.settling = false;
    if (!area) {
      if (t.element && document.activeElement === t.element) t.element.blur();
      return;
    }
    var s = bemaze.surfaces.get(area.surface), element = t.elementNow();
    if (!s) return;
    // Over the field, so that the browser keeps it in sight above the keyboard and an input
    // method shows its choices beside it.
    element.style.left = bemaze.css(s.x + area.x);
    element.style.top = bemaze.css(s.y + area.y);
    element.style.width = bemaze.css(area.width);
    element.style.height = bemaze.css(area.height);
    if (document.activeElement !== element) element.focus({preventScroll: true});
  },
  elementNow: function() {
    var t = bemaze.textInput;
    if (t.element) return t.element;
    var element = t.element = document.createElement('input');
    element.type = 'text';
    element.id = 'typing';
    element.setAttribute('aria-label', 'Typing');
    element.setAttribute('enterkeyhint', 'done');
    // Empty between entries, the keyboard would take each letter for a word's first.
    element.setAttribute('autocapitalize', 'off');
    element.setAttribute('autocomplete', 'off');
    element.setAttribute('autocorrect', 'off');
    element.spellcheck = false;
    // Unseen, and the taps go through it to the game; 16 pixels, below which a phone's browser
    // zooms into a field that takes the focus.
    element.style.cssText = 'position: absolute; margin: 0; padding: 0; border: 0; opacity: 0; ' +
        'font-size: 16px; color: transparent; background: transparent; caret-color: transparent; ' +
        'pointer-events: none; z-index: 2147483646;';
    element.addEventListener('beforeinput', t.onBeforeInput);
    element.addEventListener('compositionstart', function() { t.composing = true; });
    element.addEventListener('compositionend', t.onCompositionEnd);
    element.addEventListener('input', function() { if (!t.composing) element.value = ''; });
    // A tap beside the game takes the browser's focus from the field and the keyboard goes, but
    // the game's field keeps the focus: a tap on the game brings the keyboard back.
    window.addEventListener('pointerup', function(e) {
      if (t.area && e.target && e.target.dataset && e.target.dataset.surface) t.settle();
    }, true);
    bemaze.desktop.appendChild(element);
    return element;
  },

  // What the field would do, the program does: the text typed, or the key the edit meant.
  onBeforeInput: function(e) {
    var type = e.inputType || '';
    // A composition's steps are its own: what it makes is typed once, at its end.
    if (e.isComposing || /Composition/.test(type)) return;
    e.preventDefault();
    if (/^delete.*Backward$/.test(type)) bemaze.textInput.press(0x08);
    else if (/^delete.*Forward$/.test(type)) bemaze.textInput.press(0x2E);
    else if (type === 'insertLineBreak' || type === 'insertParagraph') bemaze.textInput.press(0x0D);
    else if (/^insert/.test(type))
      bemaze.textInput.type(e.data || (e.dataTransfer ? e.dataTransfer.getData('text/plain') : ''));
  },
  onCompositionEnd: function(e) {
    var t = bemaze.textInput;
    t.composing = false;
    t.type(e.data || '');
    t.element.value = '';
  },
  type: function(text) {
    if (!text) return;
    bemaze.startSound();
    for (var c of text)
      bemaze.post({type: bemaze.kinds.text, surface: bemaze.keyboard, text: c.codePointAt(0), mods: 0});
  },
  press: function(key) {
    bemaze.startSound();
    bemaze.post({type: bemaze.kinds.keyDown, surface: bemaze.keyboard, key: key, mods: 0});
    bemaze.post({type: bemaze.kinds.keyUp, surface: bemaze.keyboard, key: key, mods: 0});
  }
};
