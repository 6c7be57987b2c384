// What the browser tests share: the built page served from 127.0.0.1, headless Chromium driven
// through playwright-core, and ways to wait for the game's screen through the page's test hook.
import { createServer } from 'node:http';
import { existsSync, readFileSync } from 'node:fs';
import { extname, join, normalize, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

export const root = resolve(fileURLToPath(import.meta.url), '../../..');
export const build = process.env.VALDO_WEB_BUILD || join(root, 'build-web');
export const site = join(build, 'site');
export const browserPath = process.env.VALDO_CHROMIUM || '/usr/bin/chromium';
export const haveBuild = existsSync(join(site, 'valdo.wasm'));

const TYPES = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json',
};

// Serves the site folder on a free port of 127.0.0.1.
export async function serve() {
  const server = createServer((req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname));
    const file = join(site, path === '/' ? 'index.html' : path);
    if (!file.startsWith(site) || !existsSync(file)) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'content-type': TYPES[extname(file)] || 'application/octet-stream' });
    res.end(readFileSync(file));
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() };
}

export async function launch() {
  return chromium.launch({
    executablePath: browserPath,
    args: ['--no-sandbox', '--autoplay-policy=no-user-gesture-required'],
  });
}

// One page of the game in a context of its own (its own storage), unless one is given.
export async function open(browser, url, context) {
  const ctx = context || (await browser.newContext({ viewport: { width: 1000, height: 900 } }));
  const page = await ctx.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(url);
  return new Game(page, ctx, errors);
}

export class Game {
  constructor(page, context, errors) {
    this.page = page;
    this.context = context;
    this.errors = errors;
  }

  screen() { return this.page.evaluate(() => window.valdoTest ? window.valdoTest.screen() : []); }
  async text(row, col, len) { return (await this.screen())[row - 1]?.substr(col - 1, len) ?? ''; }

  // Waits until `test(screen)` holds (screen: the 25 rows as text); gives the screen back.
  async waitUntil(test, what, timeout = 15000) {
    const end = Date.now() + timeout;
    let screen = [];
    for (;;) {
      screen = await this.screen();
      if (screen.length && test(screen)) return screen;
      if (Date.now() > end) {
        throw new Error(`waited in vain for ${what}; the screen:\n${screen.join('\n')}\n${this.errors.join('\n')}`);
      }
      await new Promise((r) => setTimeout(r, 20));
    }
  }
  waitForTextAt(row, col, text, timeout) {
    return this.waitUntil((s) => s[row - 1].substr(col - 1, text.length) === text,
      `"${text}" at row ${row}, column ${col}`, timeout);
  }
  waitForText(text, timeout) {
    return this.waitUntil((s) => s.some((r) => r.includes(text)), `"${text}"`, timeout);
  }
  // A real key event through the browser's input (the names of playwright's keyboard).
  async press(...keys) { for (const k of keys) await this.page.keyboard.press(k); }
  async type(text) { await this.page.keyboard.type(text); }
  // A character that has no key on the US keyboard playwright knows, as the browser's input
  // would deliver it from a keyboard that has it.
  async pressCharacter(ch) {
    const cdp = await this.context.newCDPSession(this.page);
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', key: ch, text: ch });
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key: ch });
    await cdp.detach();
  }
}

export const QUESTIONS = {
  colour: 'Are You Playing on a Color Computer (Y-N)?',
  continuation: 'Is this a continuation of a prior game (Y-N)?',
  count: 'How Many Players will be playing (1-4)?',
  computer: 'May I play too?',
  deal: 'Do you wish to have the properties distributed?',
};
export const MENU_LINE = '1-Nxt  2-Buy Houses  3-Roll  4-Mor  5-Trade  6-Un-Mor  7-Board  9-Snd  10-End';
export const END_OF_TURN = 'PRESS ANY KEY TO CONTINUE';

export async function answer(game, question, key) {
  await game.waitForTextAt(23, 1, question);
  await game.press(key);
}

export async function passHelpScreens(game) {
  await game.waitForTextAt(24, 1, 'Press any key to continue...');
  await game.press('Enter');
  await game.waitForTextAt(3, 1, 'Up to 4 people can play.');
  await game.press('Enter');
  await game.waitForTextAt(23, 1, QUESTIONS.colour);
}

// From the title to the game screen of a new game.
export async function setUpNewGame(game, names, { computer = false, deal = false, colour = true } = {}) {
  await passHelpScreens(game);
  await answer(game, QUESTIONS.colour, colour ? 'y' : 'n');
  await answer(game, QUESTIONS.continuation, 'n');
  await answer(game, QUESTIONS.count, String(names.length));
  for (let i = 0; i < names.length; ++i) {
    await game.waitForTextAt(23, 1, `Player  ${i + 1} , please enter your name..`);
    await game.type(names[i]);
    await game.press('Enter');
  }
  await answer(game, QUESTIONS.computer, computer ? 'y' : 'n');
  await answer(game, QUESTIONS.deal, deal ? 'y' : 'n');
  return waitForListingOf(game, names[0]);
}

export function listingHeader(screen) { return screen[0].substr(40, 38).trim(); }

export function waitForListingOf(game, name) {
  return game.waitUntil((s) => s[24].startsWith(MENU_LINE.slice(0, 50)) && listingHeader(s).startsWith(name),
    `the game screen with the listing of ${name}`);
}

// The pips of the two dice on the screen, as a player counts them.
export function readDice(screen) {
  const pips = (first) => {
    let n = 0;
    for (let row = first; row < first + 3; ++row) {
      for (let col = 30; col <= 36; ++col) n += screen[row - 1][col - 1] !== ' ' ? 1 : 0;
    }
    return n;
  };
  return [pips(4), pips(9)];
}
