// A game hosted over the network on 127.0.0.1: the host (valdo --host) in tmux, two players at
// valdo --join in tmux, one in headless Chromium on the join page the host serves, and the
// computer as the fourth seat. Whole turns go round, each played by its own seat's holder;
// every key out of turn is refused with nothing changed, and all four screens are the same.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { END_OF_TURN, listingHeader, root, setUpNewGame } from './harness.mjs';

const valdo = process.env.VALDO_BINARY || join(root, 'build', 'valdo');
const chromiumPath = process.env.VALDO_CHROMIUM || '/usr/bin/chromium';
const haveTmux = spawnSync('tmux', ['-V']).status === 0;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A screen of 25 rows of text to wait on, as the harness's setup steps expect of a game.
class Screenful {
  // Waits until `test(screen)` holds; gives the screen back.
  async waitUntil(test, what, timeout = 15000) {
    const end = Date.now() + timeout;
    for (;;) {
      const screen = await this.screen();
      if (screen.length && test(screen)) return screen;
      if (Date.now() > end) throw new Error(`waited in vain for ${what}; the screen:\n${screen.join('\n')}`);
      await sleep(20);
    }
  }
  waitForTextAt(row, col, text, timeout) {
    return this.waitUntil((s) => (s[row - 1] || '').substr(col - 1, text.length) === text,
      `"${text}" at row ${row}, column ${col}`, timeout);
  }
  waitForText(text, timeout) {
    return this.waitUntil((s) => s.some((r) => r.includes(text)), `"${text}"`, timeout);
  }
}

// A pane of a tmux server of the test's own, read and typed into as the browser page is.
class Pane extends Screenful {
  constructor(socket, name, command) {
    super();
    this.socket = socket;
    this.name = name;
    this.tmux('new-session', '-d', '-s', name, '-x', '80', '-y', '26', command);
  }
  tmux(...args) { return execFileSync('tmux', ['-L', this.socket, '-f', '/dev/null', ...args], { encoding: 'utf8' }); }
  async screen() { return this.tmux('capture-pane', '-p', '-t', this.name).split('\n').slice(0, 26).map((r) => r.padEnd(80)); }
  async press(...keys) { for (const k of keys) this.tmux('send-keys', '-t', this.name, k); }
  async type(text) { this.tmux('send-keys', '-t', this.name, '-l', text); }
}

// The join page in Chromium: its screen as text through the page's test hook, real key events.
class JoinPage extends Screenful {
  constructor(page) {
    super();
    this.page = page;
  }
  async screen() { return this.page.evaluate(() => (window.valdoJoin ? window.valdoJoin.rows() : [])); }
  async press(...keys) { for (const k of keys) await this.page.keyboard.press(k); }
  async type(text) { await this.page.keyboard.type(text); }
}

// The 80 x 25 picture as text. A terminal shows a full block as a blank in reverse video, so
// the block counts as a blank here; the terminal end-to-end test compares the colours too.
const picture = (screen) => screen.slice(0, 25).map((r) => r.replaceAll('\u2588', ' ').trimEnd()).join('\n');

const ready = haveTmux && existsSync(valdo) && existsSync(chromiumPath);
test('four seats on four screens: two terminals, a browser and the computer', { skip: !ready }, async () => {
  const { chromium } = await import('playwright-core');
  const dir = mkdtempSync(join(tmpdir(), 'valdo-together-'));
  const socket = `valdo-together-${process.pid}`;
  const browser = await chromium.launch({ executablePath: chromiumPath, args: ['--no-sandbox'] });
  try {
    const host = new Pane(socket, 'host',
      `${valdo} --host 127.0.0.1:0 --host-log ${dir}/host.log --dir ${dir} --pause-unit 0 --sound off --seed 3`);
    await host.waitForText('Press Enter to start the game...');
    const links = Object.fromEntries(readFileSync(join(dir, 'VALDO.NET'), 'utf8').split('\n')
      .filter((l) => /^(seat \d|watch) /.test(l)).map((l) => [l.slice(0, l.lastIndexOf(' ')), l.slice(l.lastIndexOf(' ') + 1)]));
    await host.press('Enter');
    const ann = new Pane(socket, 'ann', `${valdo} --sound off --join '${links['seat 1']}'`);
    const bob = new Pane(socket, 'bob', `${valdo} --sound off --join '${links['seat 2']}'`);
    const context = await browser.newContext({ viewport: { width: 1000, height: 900 } });
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    await page.goto(links['seat 3']);
    const cy = new JoinPage(page);
    await page.waitForFunction(() => window.valdoJoin && window.valdoJoin.welcomed());
    // The page's own style applies (the host's content policy lets it): the screen fills the page.
    assert.ok(await page.evaluate(() => document.getElementById('screen').getBoundingClientRect().width) > 600);

    // Setup is the host's: a key from a seat changes nothing there.
    await host.waitForTextAt(1, 34, 'VALDORIN IV');
    await cy.press('Enter');
    await sleep(300);
    assert.ok((await host.screen())[0].includes('VALDORIN IV'));
    await setUpNewGame(host, ['ANN', 'BOB', 'CY'], { computer: true });

    const seats = { ANN: ann, BOB: bob, CY: cy };
    const everyone = [ann, bob, cy];
    // The same picture on every screen, once the changes have travelled.
    const sameScreens = async () => {
      const want = picture(await host.waitUntil(() => true, 'the host'));
      for (const client of everyone) await client.waitUntil((s) => picture(s) === want, 'the host\'s picture', 5000);
    };
    // A key from `who` changes nothing on the host's screen.
    const refused = async (who, key) => {
      const before = picture(await host.screen());
      await who.press(key);
      await sleep(300);
      assert.equal(picture(await host.screen()), before, `${key} out of turn changed the screen`);
    };

    let humanTurns = 0;
    for (let step = 0; step < 40 && humanTurns < 5; ++step) {
      const s = await host.waitUntil((x) => x[24].startsWith('1-Nxt') && !x.slice(16, 23).join('').includes(END_OF_TURN), 'the idle loop');
      const name = listingHeader(s).split(/[ ,]/)[0];
      const mover = seats[name];
      if (!mover) {
        // The computer's turn plays itself.
        await sleep(200);
        continue;
      }
      const other = everyone.find((c) => c !== mover);
      await refused(other, 'F3');
      await refused(host, 'F3');
      await mover.press('F3');
      // The move's questions, each answered by the mover.
      const asked = new Set();
      await host.waitUntil((x) => {
        const area = x.slice(16, 23).map((r) => r.slice(0, 39)).join('\n');
        const reply = [['DO YOU WANT TO BUY IT...', 'y'], ['DO YOU WANT TO PAY $200..', 'y'],
          ['TIMES THE VALUE ON THE DICE', 'F3'], ['PASSING GO', 'Enter'], ['DO YOU WISH TO USE YOUR', 'n'],
          ['DO YOU WISH TO PAY THE $50 FINE', 'n']].find(([q]) => area.includes(q) && !asked.has(q));
        if (reply) {
          asked.add(reply[0]);
          mover.press(reply[1]);
          return false;
        }
        return area.includes(END_OF_TURN);
      }, 'the end of the move', 15000);
      await sameScreens();
      await refused(other, 'Enter');
      await mover.press('Enter');
      ++humanTurns;
    }
    assert.ok(humanTurns >= 5, `only ${humanTurns} human turns`);
    const log = readFileSync(join(dir, 'host.log'), 'utf8');
    for (const seat of [1, 2, 3]) assert.match(log, new RegExp(`joined: seat ${seat}`));
    assert.equal((await cy.page.evaluate(() => window.valdoJoin.refusals())) > 0, true);
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
    spawnSync('tmux', ['-L', socket, 'kill-server']);
    rmSync(dir, { recursive: true, force: true });
  }
});
