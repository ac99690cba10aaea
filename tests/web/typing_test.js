// Typing into the game's edit fields on the page: on a tablet (touch, no keys) through the
// page's text field that brings up its keyboard, letters, composed letters and the soft
// keyboard's Backspace and Enter; on a desktop by its keys, each letter once. What was typed is
// read back from the settings the game writes at its end.
'use strict';

const assert = require('node:assert/strict');
const {after, before, describe, it} = require('node:test');
const game = require('./game_page');

const served = game.servePage({before, after});

// Places in the windows, in their pixels: the Game menu on the menu bar, its items in its popup,
// and in Preferences the second "Number of players" button, the second name field's right end
// (past its text) and OK.
const gameMenu = {x: 15, y: 8};
const preferencesItem = {x: 40, y: 28};
const exitItem = {x: 40, y: 126};  // below six items and a line
const twoPlayers = {x: 100, y: 127};
const secondNameEnd = {x: 184, y: 232};
const okButton = {x: 229, y: 304};

async function tapAndWait(page, id, point) {
  await game.tap(page, id, point.x, point.y);
  await game.idle(page);
}

async function tapMenuItem(page, item) {
  await tapAndWait(page, await game.mainSurface(page), gameMenu);
  const menu = await game.waitForSurface(page, (s) => s.owner && !s.acceptsFocus);
  await game.tap(page, menu, item.x, item.y);
}

// Whether the page's text field holds the browser's focus, and where it lies on the screen.
function typingField(page) {
  return page.evaluate(() => {
    const field = document.getElementById('typing');
    if (!field || document.activeElement !== field) return null;
    const box = field.getBoundingClientRect();
    return {x: box.x, y: box.y, width: box.width, height: box.height, value: field.value};
  });
}

// What a soft keyboard sends for its keys that type no text.
function softKey(page, inputType) {
  return page.evaluate((inputType) => {
    document.getElementById('typing').dispatchEvent(
        new InputEvent('beforeinput', {inputType, bubbles: true, cancelable: true}));
  }, inputType);
}

// The settings the game wrote at its end, as text (Windows-1252).
async function settingsWritten(page) {
  await page.waitForSelector('#ended');
  const bytes = await game.storedFile(page, 'Bemaze.ini');
  assert.ok(bytes, 'Bemaze.ini was written');
  return bytes.toString('latin1');
}

describe('typing on the page', () => {
  it('brings up a tablet\'s keyboard for a name field and takes its letters, composed ones too, once', async () => {
    const {context, page, errors} = await game.openInContext(served, {
      viewport: {width: 1024, height: 768, deviceScaleFactor: 2, isMobile: true, hasTouch: true}
    });
    await tapMenuItem(page, preferencesItem);
    const dialog = await game.waitForSurface(page, (s) => s.title === 'Settings Board');
    // The box opens with the first name to type: the keyboard is up at once.
    assert.ok(await typingField(page), 'the text field has the focus as the box opens');
    await tapAndWait(page, dialog, twoPlayers);
    // From the first name to the second the keyboard stays up: the text field keeps the focus.
    await page.evaluate(() => {
      window.typingBlurs = 0;
      document.getElementById('typing').addEventListener('blur', () => ++window.typingBlurs);
    });
    await tapAndWait(page, dialog, secondNameEnd);
    assert.equal(await page.evaluate(() => window.typingBlurs), 0, 'the text field kept the focus');
    // A tap beside the game puts the keyboard away, as on any page, and the field keeps the
    // focus; a tap on it brings the keyboard back.
    await page.touchscreen.tap(1000, 740);
    await game.idle(page);
    assert.equal(await typingField(page), null, 'the keyboard went with a tap beside the game');
    await tapAndWait(page, dialog, secondNameEnd);
    // The text field lies over the field tapped, which holds the caret after "Player2".
    const field = await typingField(page);
    assert.ok(field, 'the text field has the focus after the tap');
    const tapped = await game.pagePoint(page, dialog, secondNameEnd.x, secondNameEnd.y);
    assert.ok(tapped.x >= field.x && tapped.x <= field.x + field.width &&
              tapped.y >= field.y && tapped.y <= field.y + field.height,
              `the text field ${JSON.stringify(field)} lies over the point tapped ${JSON.stringify(tapped)}`);
    const session = await page.createCDPSession();
    // A soft keyboard's Backspace comes as an edit of the text field, or as a key that names no
    // place on a keyboard, which the browser then makes such an edit of.
    for (let i = 1; i < 'Player2'.length; ++i) await softKey(page, 'deleteContentBackward');
    for (const type of ['rawKeyDown', 'keyUp'])
      await session.send('Input.dispatchKeyEvent', {type, key: 'Backspace', code: '', windowsVirtualKeyCode: 8});
    await session.send('Input.insertText', {text: 'Zo'});
    // An input method composes the accented letter in steps; it is typed once, when it is made.
    await session.send('Input.imeSetComposition', {text: 'e', selectionStart: 1, selectionEnd: 1});
    await session.send('Input.imeSetComposition', {text: 'é', selectionStart: 1, selectionEnd: 1});
    await game.idle(page);
    await session.send('Input.insertText', {text: 'é'});
    await game.idle(page);
    assert.equal((await typingField(page)).value, '', 'the text field keeps nothing of its own');
    // The keyboard's Enter takes the box's default button: OK, and the keyboard goes with it.
    await softKey(page, 'insertLineBreak');
    await game.idle(page);
    assert.ok(!(await game.surfaces(page)).some((s) => s.visible && s.title === 'Settings Board'),
              'the box closed');
    assert.equal(await typingField(page), null, 'the text field let the focus go');
    await tapMenuItem(page, exitItem);
    const settings = await settingsWritten(page);
    assert.match(settings, /\r\nPlayer2=Zo\xE9\r\n/, settings);
    assert.match(settings, /\r\nNumPlayer=2\r\n/, settings);
    assert.deepEqual(errors, []);
    await context.close();
  });

  it('takes a desktop\'s keys into a name field once each, the text field up or not', async () => {
    const {context, page, errors} = await game.openInContext(served);
    await game.menuCommand(page, 'g', 'p');
    await game.waitForSurface(page, (s) => s.title === 'Settings Board');
    assert.ok(await typingField(page), 'the text field has the focus');
    // The first name is selected: what is typed takes its place.
    await page.keyboard.type('Al-Bo, Jr');
    await page.keyboard.press('Backspace');
    await page.keyboard.press('Enter');
    await game.idle(page);
    assert.equal(await typingField(page), null, 'the text field let the focus go');
    await game.menuCommand(page, 'g', 'e');
    const settings = await settingsWritten(page);
    assert.match(settings, /\r\nPlayer1=Al-Bo, J\r\n/, settings);
    assert.deepEqual(errors, []);
    await context.close();
  });
});
