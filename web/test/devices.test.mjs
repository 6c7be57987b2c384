// The page on a phone and on a laptop: every answer given by touch alone, typed ones through
// the phone's own keyboard; the screen and its keys fitted to the window.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import * as h from './harness.mjs';

// Phones are emulated through Chromium's own protocol.
const skip = !h.haveBuild ? 'the web edition is not built (scripts/build-web)'
  : !h.engines.includes('chromium') ? 'Chromium is not among the engines of this run' : false;

// A phone's soft keyboard: no key events worth reading (keydown "Unidentified", code 229),
// the text through the input events of the focused field.
async function softType(game, text) {
  const cdp = await game.context.native.newCDPSession(game.page);
  for (const ch of text) {
    await cdp.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', key: 'Unidentified', windowsVirtualKeyCode: 229 });
    await cdp.send('Input.insertText', { text: ch });
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key: 'Unidentified', windowsVirtualKeyCode: 229 });
  }
  await cdp.detach();
}
const tap = (game, key) => game.page.locator(`#controls [data-key="${key}"]`).tap();
const KEY = { Y: 89, N: 78, Enter: 13, Backspace: 8, F3: '0,61' };
const digit = (n) => 48 + n;

const boxes = (game) => game.page.evaluate(() => [...document.querySelectorAll('#controls button, #typing')]
  .map((b) => ({ text: b.textContent.trim() || b.id, ...JSON.parse(JSON.stringify(b.getBoundingClientRect())),
    shown: b.getClientRects().length > 0 }))
  .filter((b) => b.shown));
const screenBox = (game) => game.page.locator('#screen').boundingBox();

describe('the page on a phone and on a laptop', { skip }, () => {
  const run = h.servedIn('chromium');

  it('sets up a game and plays a turn by taps and the soft keyboard alone', async () => {
    const context = await run.browser.newContext({
      viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true,
    });
    const game = await context.open(`${run.server.url}?seed=3&pause-unit=0`);
    await game.waitForTextAt(24, 1, 'Press any key to continue...');

    // Held upright: the screen takes the width, the keys are under it, each big enough for a
    // finger, all in view.
    const phone = await screenBox(game);
    assert.ok(phone.width >= 370, `the screen is ${phone.width} px wide`);
    for (const b of await boxes(game)) {
      assert.ok(b.height >= 44 && b.width >= 44, `${b.text}: ${b.width} x ${b.height}`);
      assert.ok(b.top >= phone.y + phone.height && b.bottom <= 844, `${b.text} at ${b.top}..${b.bottom}`);
    }

    await tap(game, KEY.Enter);
    await game.waitForTextAt(3, 1, 'Up to 4 people can play.');
    await tap(game, KEY.Enter);
    await game.waitForTextAt(23, 1, h.QUESTIONS.colour);
    await tap(game, KEY.Y);
    await game.waitForTextAt(23, 1, h.QUESTIONS.continuation);
    await tap(game, KEY.N);
    await game.waitForTextAt(23, 1, h.QUESTIONS.count);
    await tap(game, digit(2));
    await game.waitForTextAt(23, 1, 'Player  1 , please enter your name..');
    // The field has the focus (the phone shows its keyboard) while a name is read.
    await game.page.waitForFunction(() => document.activeElement?.id === 'typing');
    await softType(game, 'ANN');
    await game.waitUntil((s) => s[22].includes('ANN'), 'the typed name');
    await tap(game, KEY.Enter);
    await game.waitForTextAt(23, 1, 'Player  2 , please enter your name..');
    // A word the keyboard corrects after it was typed, and a letter taken back by the key
    // under the screen.
    await softType(game, 'BOX');
    await game.page.evaluate(() => document.getElementById('typing').setSelectionRange(2, 3));
    await softType(game, 'BZ');
    await tap(game, KEY.Backspace);
    await game.waitUntil((s) => s[22].includes('BOB') && !s[22].includes('BOBZ'), 'the corrected name');
    assert.equal(await game.page.inputValue('#typing'), 'BOB');
    await tap(game, KEY.Enter);
    await game.waitForTextAt(23, 1, h.QUESTIONS.computer);
    // Once the name is read, the field gives the focus back.
    assert.notEqual(await game.page.evaluate(() => document.activeElement?.id), 'typing');
    await tap(game, KEY.N);
    await game.waitForTextAt(23, 1, h.QUESTIONS.deal);
    await tap(game, KEY.Y);
    await h.waitForListingOf(game, 'ANN');

    await tap(game, KEY.F3);
    const answers = { 'DO YOU WANT TO PAY $200..': KEY.Y, 'PASSING GO': KEY.Enter, 'TIMES THE VALUE ON THE DICE': KEY.F3 };
    const done = new Set();
    for (;;) {
      const s = await game.waitUntil((x) => x[21].startsWith(h.END_OF_TURN) ||
        Object.keys(answers).some((q) => !done.has(q) && x.slice(16, 23).join('\n').includes(q)), 'the end of the move');
      if (s[21].startsWith(h.END_OF_TURN)) break;
      const q = Object.keys(answers).find((x) => !done.has(x) && s.slice(16, 23).join('\n').includes(x));
      done.add(q);
      await tap(game, answers[q]);
    }

    // Turned sideways: the screen takes the height and can be read without zooming in.
    await game.page.setViewportSize({ width: 844, height: 390 });
    await game.page.waitForFunction(() => document.getElementById('screen').getBoundingClientRect().height > 340);
    const sideways = await screenBox(game);
    assert.ok(sideways.height / 25 >= 14, `a row is ${sideways.height / 25} px high`);
    for (const b of await boxes(game)) {
      assert.ok(b.left >= sideways.x + sideways.width && b.bottom <= 390 && b.right <= 844, `${b.text} at ${JSON.stringify(b)}`);
    }
    assert.deepEqual(await game.errors(), []);
    await context.close();
  });

  it('shows the screen and all its buttons on a laptop without scrolling, and its own icon', async () => {
    const context = await run.browser.newContext({ viewport: { width: 1366, height: 768 } });
    const game = await context.open('about:blank');
    const { page } = game;
    const failed = [];
    page.on('response', (r) => { if (r.status() >= 400) failed.push(`${r.status()} ${r.url()}`); });
    await page.goto(`${run.server.url}?pause-unit=0`);
    await game.waitForTextAt(24, 1, 'Press any key to continue...');
    const screen = await screenBox(game);
    assert.ok(screen.height >= 550, `the screen is ${screen.height} px high`);
    const buttons = await boxes(game);
    assert.equal(buttons.length, 12, 'the function keys and Esc; the answer keys are for touch');
    for (const b of buttons) assert.ok(b.bottom <= 768, `${b.text} ends at ${b.bottom}`);
    assert.equal(await page.evaluate(() => document.documentElement.scrollHeight > innerHeight ? scrollY : 0), 0);
    const icon = await page.evaluate(() => document.querySelector('link[rel=icon]')?.href);
    assert.match(icon, /^data:image\/svg\+xml,/);
    assert.deepEqual(failed, []);
    await context.close();
  });

  it('installs from its manifest and plays offline once it has been visited', async () => {
    const context = await run.browser.newContext();
    const game = await context.open(`${run.server.url}?pause-unit=0`);
    const manifest = await game.page.evaluate(async () => {
      const link = document.querySelector('link[rel=manifest]');
      const m = await (await fetch(link.href)).json();
      const icon = await fetch(new URL(m.icons[0].src, link.href));
      return { ...m, iconType: icon.headers.get('content-type'), iconOk: icon.ok };
    });
    assert.equal(manifest.name, 'Valdorin IV');
    assert.ok(manifest.iconOk && manifest.iconType === 'image/svg+xml', JSON.stringify(manifest));
    await game.page.evaluate(async () => { await navigator.serviceWorker.ready; });
    await context.native.setOffline(true);
    await game.page.reload();
    await game.waitForTextAt(24, 1, 'Press any key to continue...');
    await game.press('Enter');
    await game.waitForTextAt(3, 1, 'Up to 4 people can play.');
    assert.deepEqual(await game.errors(), []);
    await context.close();
  });
});
