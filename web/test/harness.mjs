// What the browser tests share: the built page served from 127.0.0.1, one small driver over
// three browser engines, and ways to wait for the game's screen through the page's test hook.
//
// The engines and what drives them (no driver downloads a browser; the Debian ones are used):
//   chromium  Debian's chromium through playwright-core (headless)
//   firefox   Debian's firefox-esr through puppeteer-core over WebDriver BiDi (headless)
//   webkit    WebKitGTK's MiniBrowser --automation through WebKitWebDriver (WebDriver classic,
//             selenium-webdriver as the client) in an Xvfb display of its own
// VALDO_ENGINES=chromium,webkit picks some; unset, every engine that is installed runs. An engine
// named there that is not installed is an error, so CI cannot pass by skipping one.
import { spawn } from 'node:child_process';
import { after, before } from 'node:test';
import { createServer } from 'node:http';
import { createServer as createNetServer } from 'node:net';
import { existsSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { extname, join, normalize, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

export const root = resolve(fileURLToPath(import.meta.url), '../../..');
export const build = process.env.VALDO_WEB_BUILD || join(root, 'build-web');
export const site = join(build, 'site');
export const haveBuild = existsSync(join(site, 'valdo.wasm'));

const CHROMIUM = process.env.VALDO_CHROMIUM || '/usr/bin/chromium';
const FIREFOX = process.env.VALDO_FIREFOX || '/usr/bin/firefox-esr';
// Debian puts WebKitGTK's MiniBrowser in the library folder of the architecture and API.
const MINIBROWSER = process.env.VALDO_MINIBROWSER || (() => {
  for (const arch of readdirSync('/usr/lib')) {
    let apis = [];
    try { apis = readdirSync(join('/usr/lib', arch)).filter((d) => /^webkit2gtk-4\./.test(d)); } catch { continue; }
    for (const api of apis.sort().reverse()) {
      const path = join('/usr/lib', arch, api, 'MiniBrowser');
      if (existsSync(path)) return path;
    }
  }
  return null;
})();
const onPath = (cmd) => (process.env.PATH || '').split(':').some((d) => existsSync(join(d, cmd)));

const INSTALLED = {
  chromium: () => existsSync(CHROMIUM),
  firefox: () => existsSync(FIREFOX),
  webkit: () => Boolean(MINIBROWSER) && onPath('WebKitWebDriver') && onPath('Xvfb'),
};
export const allEngines = Object.keys(INSTALLED);
export const engines = (() => {
  const asked = process.env.VALDO_ENGINES;
  if (!asked) return allEngines.filter((e) => INSTALLED[e]());
  const list = asked.split(',').map((e) => e.trim()).filter(Boolean);
  for (const e of list) {
    if (!INSTALLED[e]) throw new Error(`VALDO_ENGINES: no engine "${e}" (${allEngines.join(', ')})`);
    if (!INSTALLED[e]()) throw new Error(`VALDO_ENGINES names ${e}, which is not installed`);
  }
  return list;
})();

// Runs `body(engine)` once for every engine of the run (body declares the tests, with describe).
export function eachEngine(body) { for (const engine of engines) body(engine); }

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

const VIEWPORT = { width: 1000, height: 900 };

// ---- The driver: launch(engine) gives a Browser; a Browser makes Contexts (each with storage
// of its own, like a separate browser profile); a Context opens Games (tabs that share the
// context's storage). Everything a test does goes through Game, so one test runs in every engine.

export async function launch(engine) {
  if (engine === 'chromium') return ChromiumBrowser.launch();
  if (engine === 'firefox') return FirefoxBrowser.launch();
  if (engine === 'webkit') return WebKitBrowser.launch();
  throw new Error(`no engine ${engine}`);
}

class BrowserBase {
  // A new context and one game in it.
  async open(url, options) { return (await this.newContext(options)).open(url); }
}

class ChromiumBrowser extends BrowserBase {
  static async launch() {
    const { chromium } = await import('playwright-core');
    const b = new ChromiumBrowser();
    b.engine = 'chromium';
    b.browser = await chromium.launch({
      executablePath: CHROMIUM,
      args: ['--no-sandbox'],
    });
    return b;
  }
  // `options` are playwright's context options (viewport, hasTouch, isMobile, deviceScaleFactor...).
  async newContext(options = {}) {
    const ctx = await this.browser.newContext({ viewport: VIEWPORT, acceptDownloads: true, ...options });
    return new Context(this, {
      close: () => ctx.close(),
      newTab: async () => {
        const page = await ctx.newPage();
        const errors = [];
        page.on('pageerror', (e) => errors.push(String(e)));
        return new PlaywrightTab(page, errors);
      },
      native: ctx,
    });
  }
  close() { return this.browser.close(); }
}

class FirefoxBrowser extends BrowserBase {
  static async launch() {
    const { default: puppeteer } = await import('puppeteer-core');
    const b = new FirefoxBrowser();
    b.engine = 'firefox';
    b.browser = await puppeteer.launch({
      browser: 'firefox',
      executablePath: FIREFOX,
      headless: true,
      protocol: 'webDriverBiDi',
      // Each context's storage is a container of one profile; keep the profile small and quiet.
      extraPrefsFirefox: { 'browser.shell.checkDefaultBrowser': false },
    });
    return b;
  }
  async newContext() {
    const ctx = await this.browser.createBrowserContext();
    return new Context(this, {
      close: () => ctx.close(),
      newTab: async () => {
        const page = await ctx.newPage();
        await page.setViewport(VIEWPORT);
        const errors = [];
        page.on('pageerror', (e) => errors.push(String(e)));
        return new PuppeteerTab(page, errors);
      },
      native: ctx,
    });
  }
  close() { return this.browser.close(); }
}

async function freePort() {
  const server = createNetServer();
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  const { port } = server.address();
  await new Promise((ok) => server.close(ok));
  return port;
}

// Children that must not outlive the test process, whatever ends it.
const children = new Set();
process.on('exit', () => { for (const c of children) c.kill('SIGKILL'); });
for (const signal of ['SIGINT', 'SIGTERM']) {
  process.once(signal, () => {
    for (const c of children) c.kill('SIGKILL');
    process.kill(process.pid, signal);
  });
}
function child(cmd, args, env) {
  const c = spawn(cmd, args, { stdio: ['ignore', 'ignore', 'pipe'], env: { ...process.env, ...env } });
  children.add(c);
  c.on('exit', () => children.delete(c));
  c.stderr.on('data', () => {});
  return c;
}

class WebKitBrowser extends BrowserBase {
  static async launch() {
    const b = new WebKitBrowser();
    b.engine = 'webkit';
    b.webdriver = await import('selenium-webdriver');
    // An X display of its own: Xvfb tells the number it took on the descriptor given.
    b.xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
      { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
    children.add(b.xvfb);
    b.display = await new Promise((ok, fail) => {
      let text = '';
      b.xvfb.stdio[3].on('data', (d) => {
        text += d;
        if (text.includes('\n')) ok(`:${text.trim()}`);
      });
      b.xvfb.on('exit', () => fail(new Error('Xvfb did not start')));
    });
    return b;
  }
  // One WebKitWebDriver (it keeps one session) and one MiniBrowser per context: a new session
  // starts with empty storage. The first window stays blank, so that closing a game's tab
  // never ends the session and its storage.
  async newContext() {
    const port = await freePort();
    const driverProcess = child('WebKitWebDriver', [`--port=${port}`, '--host=127.0.0.1'], { DISPLAY: this.display });
    const { Builder } = this.webdriver;
    const server = `http://127.0.0.1:${port}`;
    let driver;
    for (let tries = 0; ; ++tries) {
      try {
        driver = await new Builder().usingServer(server).withCapabilities({
          browserName: 'MiniBrowser',
          'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation'] },
        }).build();
        break;
      } catch (e) {
        if (tries > 50) throw e;
        await new Promise((r) => setTimeout(r, 100));
      }
    }
    await driver.manage().window().setRect({ width: VIEWPORT.width, height: VIEWPORT.height + 80 });
    const session = { driver, current: await driver.getWindowHandle(), webdriver: this.webdriver };
    return new Context(this, {
      close: async () => {
        try { await driver.quit(); } finally { driverProcess.kill(); }
      },
      newTab: async () => {
        await driver.switchTo().newWindow('window');
        session.current = await driver.getWindowHandle();
        return new WebDriverTab(session, session.current);
      },
      native: driver,
    });
  }
  async close() { this.xvfb.kill(); }
}

class Context {
  constructor(browser, impl) {
    this.browser = browser;
    this.engine = browser.engine;
    this.impl = impl;
    // playwright's BrowserContext, puppeteer's BrowserContext, or selenium's WebDriver.
    this.native = impl.native;
  }
  async open(url) {
    const tab = await this.impl.newTab();
    await tab.goto(url);
    return new Game(tab, this);
  }
  close() { return this.impl.close(); }
}

// Key names are playwright's ("F10", "Alt+7", "Control+F1", "Space", "y"); each tab turns them
// into its driver's.
const splitCombo = (k) => (k.length > 1 && k.includes('+') ? k.split('+') : [k]);

class PlaywrightTab {
  constructor(page, errors) { this.page = page; this.errors = errors; }
  goto(url) { return this.page.goto(url); }
  press(k) { return this.page.keyboard.press(k); }
  type(text) { return this.page.keyboard.type(text); }
  // A character that has no key on the US keyboard playwright knows, as the browser's input
  // delivers it from a keyboard that has it.
  async pressCharacter(ch) {
    const cdp = await this.page.context().newCDPSession(this.page);
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', key: ch, text: ch });
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key: ch });
    await cdp.detach();
  }
  evaluate(fn, arg) { return this.page.evaluate(fn, arg); }
  click(x, y) { return this.page.mouse.click(x, y); }
  screenshot(path) { return this.page.screenshot({ path }); }
  close() { return this.page.close({ runBeforeUnload: true }); }
}

class PuppeteerTab {
  constructor(page, errors) { this.page = page; this.errors = errors; }
  goto(url) { return this.page.goto(url); }
  async press(k) {
    const parts = splitCombo(k).map((p) => (p === 'Space' ? ' ' : p));
    const key = parts.pop();
    for (const m of parts) await this.page.keyboard.down(m);
    await this.page.keyboard.press(key);
    for (const m of parts.reverse()) await this.page.keyboard.up(m);
  }
  type(text) { return this.page.keyboard.type(text); }
  pressCharacter(ch) { return this.page.keyboard.press(ch); }
  evaluate(fn, arg) { return this.page.evaluate(fn, arg); }
  click(x, y) { return this.page.mouse.click(x, y); }
  screenshot(path) { return this.page.screenshot({ path }); }
  close() { return this.page.close({ runBeforeUnload: true }); }
}

class WebDriverTab {
  constructor(session, handle) { this.session = session; this.handle = handle; this.errors = []; this.page = null; }
  get driver() { return this.session.driver; }
  async focus() {
    if (this.session.current !== this.handle) {
      await this.driver.switchTo().window(this.handle);
      this.session.current = this.handle;
    }
  }
  async goto(url) { await this.focus(); await this.driver.get(url); }
  keyOf(name) {
    const { Key } = this.session.webdriver;
    const named = {
      Enter: Key.RETURN, Escape: Key.ESCAPE, Backspace: Key.BACK_SPACE, Space: ' ', Tab: Key.TAB,
      ArrowUp: Key.ARROW_UP, ArrowDown: Key.ARROW_DOWN, ArrowLeft: Key.ARROW_LEFT, ArrowRight: Key.ARROW_RIGHT,
      Home: Key.HOME, End: Key.END, PageUp: Key.PAGE_UP, PageDown: Key.PAGE_DOWN, Insert: Key.INSERT,
      Delete: Key.DELETE, Alt: Key.ALT, Control: Key.CONTROL, Shift: Key.SHIFT,
    };
    if (name in named) return named[name];
    if (/^F([1-9]|1[0-2])$/.test(name)) return Key[name];
    if ([...name].length === 1) return name;
    throw new Error(`no WebDriver key for "${name}"`);
  }
  async press(k) {
    await this.focus();
    const parts = splitCombo(k).map((p) => this.keyOf(p));
    const key = parts.pop();
    let actions = this.driver.actions();
    for (const m of parts) actions = actions.keyDown(m);
    actions = actions.keyDown(key).keyUp(key);
    for (const m of parts.reverse()) actions = actions.keyUp(m);
    await actions.perform();
  }
  async type(text) { await this.focus(); await this.driver.actions().sendKeys(text).perform(); }
  pressCharacter(ch) { return this.type(ch); }
  async evaluate(fn, arg) {
    await this.focus();
    const result = await this.driver.executeAsyncScript(
      `const done = arguments[arguments.length - 1];
       Promise.resolve().then(() => (${fn})(arguments[0]))
         .then((value) => done({ value }), (e) => done({ error: String(e && e.stack || e) }));`, arg);
    if (result.error) throw new Error(result.error);
    return result.value;
  }
  async click(x, y) {
    await this.focus();
    const { Origin } = this.session.webdriver;
    await this.driver.actions().move({ x: Math.round(x), y: Math.round(y), origin: Origin.VIEWPORT }).click().perform();
  }
  async screenshot(path) { await this.focus(); writeFileSync(path, Buffer.from(await this.driver.takeScreenshot(), 'base64')); }
  async close() {
    await this.focus();
    await this.driver.close();
    const handles = await this.driver.getAllWindowHandles();
    this.session.current = handles[0];
    await this.driver.switchTo().window(handles[0]);
  }
}

export class Game {
  constructor(tab, context) {
    this.tab = tab;
    this.context = context;
    this.engine = context.engine;
    // The engine's own page object for what only one engine can do: playwright's Page in
    // Chromium, puppeteer's Page in Firefox, null in WebKit (use evaluate there).
    this.page = tab.page;
  }

  // Runs `fn(arg)` in the page (fn may be async; it must not use anything from the test's
  // scope) and gives back its JSON-able result.
  evaluate(fn, arg) { return this.tab.evaluate(fn, arg); }
  // Waits until `fn(arg)` in the page gives a true value; gives it back.
  async waitForFunction(fn, arg, { timeout = 15000, what = String(fn) } = {}) {
    const end = Date.now() + timeout;
    for (;;) {
      const value = await this.evaluate(fn, arg);
      if (value) return value;
      if (Date.now() > end) throw new Error(`waited in vain (${this.engine}) for ${what}`);
      await new Promise((r) => setTimeout(r, 25));
    }
  }
  textContent(selector) { return this.evaluate((s) => document.querySelector(s)?.textContent ?? null, selector); }
  status() { return this.textContent('#status'); }
  // The page's own record of errors, and the ones the driver saw.
  async errors() {
    const own = await this.evaluate(() => (window.valdoTest?.errors ? window.valdoTest.errors() : []));
    return [...this.tab.errors, ...own];
  }
  screenshot(path) { return this.tab.screenshot(path); }
  // Closes the tab as a player would (the page gets its pagehide).
  close() { return this.tab.close(); }

  screen() { return this.evaluate(() => (window.valdoTest ? window.valdoTest.screen() : [])); }
  async text(row, col, len) { return (await this.screen())[row - 1]?.substr(col - 1, len) ?? ''; }

  // Waits until `test(screen)` holds (screen: the 25 rows as text); gives the screen back.
  async waitUntil(test, what, timeout = 20000) {
    const end = Date.now() + timeout;
    let screen = [];
    for (;;) {
      screen = await this.screen();
      if (screen.length && test(screen)) return screen;
      if (Date.now() > end) {
        throw new Error(`waited in vain (${this.engine}) for ${what}; the screen:\n${screen.join('\n')}\n${(await this.errors()).join('\n')}`);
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
  // Real key events through the browser's input, by playwright's names ("F10", "Alt+7").
  async press(...keys) { for (const k of keys) await this.tab.press(k); }
  async type(text) { await this.tab.type(text); }
  // One typed character beyond the US keyboard ("É"), as a keyboard that has it sends it.
  pressCharacter(ch) { return this.tab.pressCharacter(ch); }
  // A click at a point of the viewport, in CSS pixels.
  click(x, y) { return this.tab.click(x, y); }
  // A click in the middle of a cell of the screen (row and column from 1), where the page
  // draws it on its canvas.
  async clickCell(row, col) {
    const p = await this.evaluate(([r0, c0]) => {
      const b = document.getElementById('screen').getBoundingClientRect();
      const cell = valdoTest.cell();
      const [w, h] = cell.canvas;
      return {
        x: b.left + (cell.x + (c0 - 0.5) * cell.width) * (b.width / w),
        y: b.top + (cell.y + (r0 - 0.5) * cell.height) * (b.height / h),
      };
    }, [row, col]);
    await this.click(p.x, p.y);
  }
  // Files given to the page's upload field as if picked there: [{ name, bytes }] (bytes: a
  // Buffer, Uint8Array or string). The same way in every engine: a DataTransfer's files.
  upload(files) {
    const list = files.map(({ name, bytes }) => ({ name, data: Buffer.from(bytes).toString('base64') }));
    return this.evaluate((given) => {
      const dt = new DataTransfer();
      for (const f of given) {
        const bin = atob(f.data);
        const bytes = new Uint8Array(bin.length);
        for (let i = 0; i < bin.length; ++i) bytes[i] = bin.charCodeAt(i);
        dt.items.add(new File([bytes], f.name));
      }
      const input = document.getElementById('upload');
      input.files = dt.files;
      input.dispatchEvent(new Event('change', { bubbles: true }));
    }, list);
  }
  // The files in the browser's storage as the page keeps them: { name: Buffer }.
  async stored() {
    const files = await this.evaluate(() => window.valdoTest.stored());
    return Object.fromEntries(Object.entries(files).map(([k, v]) => [k, Buffer.from(v)]));
  }
  // Waits until the page has nothing on its way to storage.
  settled() { return this.waitForFunction(() => window.valdoTest && window.valdoTest.pendingWrites() === 0, undefined, { what: 'the storage to settle' }); }
}

export const QUESTIONS = {
  colour: 'Are You Playing on a Color Computer (Y-N)?',
  continuation: 'Is this a continuation of a prior game (Y-N)?',
  interrupted: 'Continue the game that was interrupted (Y-N)?',
  count: 'How Many Players will be playing (1-4)?',
  computer: 'May I play too?',
  deal: 'Do you wish to have the properties distributed?',
};
export const MENU_LINE = '1-Nxt  2-Buy Houses  3-Roll  4-Mor  5-Trade  6-Un-Mor  7-Board  9-Snd  10-End';
export const END_OF_TURN = 'PRESS ANY KEY TO CONTINUE';
export const END_SCREENS = 'Press any key to end game or <ESC> to resume game';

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
// The game screen with anyone's listing; gives the screen back.
export function waitForGameScreen(game) {
  return game.waitUntil((s) => s[24].startsWith(MENU_LINE.slice(0, 50)) && / , you now have/.test(listingHeader(s)),
    'the game screen');
}

// The game screen once the game waits for a key there (a turn's end and the next seat's listing
// drawn); gives the screen back.
export async function waitForIdle(game) {
  for (;;) {
    await waitForGameScreen(game);
    await game.waitForFunction(() => valdoTest.waitingForKey(), undefined, { what: 'the game to wait for a key' });
    const screen = await game.screen();
    if (screen[24].startsWith(MENU_LINE.slice(0, 50)) && / , you now have/.test(listingHeader(screen))) return screen;
  }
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

// Answers what a move asks (the tax, a utility's throw, passing GO, the fine to leave jail)
// until the end-of-turn prompt; gives back the dice as they were first seen.
export async function finishMove(game) {
  const answered = new Set();
  const area = (s) => s.slice(16, 23).join('\n');
  const asks = (s) => {
    if (!answered.has('tax') && area(s).includes('DO YOU WANT TO PAY $200..')) return 'tax';
    if (!answered.has('utility') && area(s).includes('TIMES THE VALUE ON THE DICE') && !area(s).includes('OWE')) return 'utility';
    if (!answered.has('go') && area(s).includes('PASSING GO')) return 'go';
    if (!answered.has('jail') && area(s).includes('DO YOU WISH TO PAY THE $50 FINE')) return 'jail';
    return null;
  };
  const atPrompt = (s) => s[21].startsWith(END_OF_TURN);
  let s = await game.waitUntil((x) => atPrompt(x) || asks(x), 'the move to end or to ask something');
  const dice = readDice(s);
  while (!atPrompt(s)) {
    const question = asks(s);
    if (question) {
      answered.add(question);
      await game.press({ tax: 'y', utility: 'F3', go: 'Enter', jail: 'y' }[question]);
    }
    s = await game.waitUntil((x) => atPrompt(x) || asks(x), 'the move to end or to ask something');
  }
  return dice;
}

// The page's server and one browser of `engine` for the tests of a describe block (called in
// the block): `run.server` and `run.browser` are there while its tests run.
export function servedIn(engine) {
  const run = {};
  before(async () => {
    run.server = await serve();
    run.browser = await launch(engine);
  });
  after(async () => {
    await run.browser?.close();
    run.server?.close();
  });
  return run;
}
