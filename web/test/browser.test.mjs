// The browser edition end to end in every engine of the run (see harness.mjs): the built page,
// real key events through the browser's input, the screen read back through the page's test hook.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import * as h from './harness.mjs';

const skip = h.haveBuild ? false : 'the web edition is not built (scripts/build-web)';

h.eachEngine((engine) => describe(`the game in a browser page (${engine})`, { skip }, () => {
  let server;
  let browser;
  const only = (...names) => (names.includes(engine) ? false : `not driven in ${engine}`);
  before(async () => {
    server = await h.serve();
    browser = await h.launch(engine);
  });
  after(async () => {
    await browser?.close();
    server?.close();
  });

  const fast = (extra = '') => `${server.url}?pause-unit=0${extra}`;
  const newDealtGame = async (url = fast()) => {
    const game = await browser.open(url);
    await h.setUpNewGame(game, ['ANN', 'BOB'], { computer: true, deal: true });
    return game;
  };

  it('shows the title and the help screens and sets up a game, Esc going back', async (t) => {
    const started = Date.now();
    const game = await browser.open(`${server.url}?seed=3`);
    await game.waitForTextAt(9, 30, 'V A L D O R I N  IV');
    t.diagnostic(`title shown ${Date.now() - started} ms after the page was asked for`);
    await h.passHelpScreens(game);
    await h.answer(game, h.QUESTIONS.colour, 'y');
    await h.answer(game, h.QUESTIONS.continuation, 'n');
    await h.answer(game, h.QUESTIONS.count, 'Escape');
    await h.answer(game, h.QUESTIONS.continuation, 'n');
    await h.answer(game, h.QUESTIONS.count, '2');
    // A typed name with Backspace editing and a letter of the code page beyond ASCII.
    await game.waitForTextAt(23, 1, 'Player  1 , please enter your name..');
    await game.type('JOSX');
    await game.press('Backspace');
    await game.pressCharacter('É');
    await game.waitUntil((s) => s[22].includes('JOSÉ'), 'the typed name');
    await game.press('Enter');
    await game.waitForTextAt(23, 1, 'Player  2 , please enter your name..');
    await game.type('BOB');
    await game.press('Enter');
    await h.answer(game, h.QUESTIONS.computer, 'n');
    await h.answer(game, h.QUESTIONS.deal, 'n');
    const screen = await h.waitForListingOf(game, 'JOSÉ');
    assert.equal(h.listingHeader(screen), 'JOSÉ , you now have    $1500 and');
    assert.equal(screen[0][0], '╔');
    // The menu line in bright green on black, the deed card's frame in the code page's box
    // characters.
    assert.equal(await game.evaluate(() => valdoTest.attr(25, 1)), 0x0a);
    assert.equal(await game.evaluate(() => valdoTest.code(1, 1)), 0xc9);
    await game.screenshot(join(h.build, `game-screen-${engine}.png`));
    assert.deepEqual(await game.errors(), []);
    await game.context.close();
  });

  it('answers every command key, its Alt alias and a click on the menu line', async (t) => {
    const game = await newDealtGame();
    const back = async () => h.waitForListingOf(game, 'ANN');
    const shown = (row, col, text) => (s) => s[row - 1].substr(col - 1, text.length) === text;
    // Each key, what it brings up, and the keys that go back to the idle loop.
    const table = [
      { keys: ['F7'], shows: shown(24, 21, 'Press any key to return to game mode...'), leave: ['Space'] },
      { keys: ['Alt+7'], shows: shown(24, 21, 'Press any key to return to game mode...'), leave: ['Space'] },
      { keys: ['F8'], shows: shown(1, 1, 'THE TABLE'), leave: ['Space'] },
      { keys: ['Alt+8'], shows: shown(1, 1, 'THE TABLE'), leave: ['Space'] },
      { keys: ['Control+F1'], shows: shown(1, 37, 'OPTIONS'), leave: ['Escape'] },
      { keys: ['Alt+o'], shows: shown(1, 37, 'OPTIONS'), leave: ['Escape'] },
      { keys: ['F5'], shows: shown(17, 1, 'TRADE WITH WHO...'), leave: ['Enter'] },
      { keys: ['Alt+5'], shows: shown(17, 1, 'TRADE WITH WHO...'), leave: ['Enter'] },
      { keys: ['F6'], shows: shown(18, 1, 'TO BUY BACK THE MORTGAGE...'), leave: ['Enter'] },
      { keys: ['Alt+6'], shows: shown(18, 1, 'TO BUY BACK THE MORTGAGE...'), leave: ['Enter'] },
      { keys: ['F10'], shows: shown(3, 1, 'DO YOU WISH TO SAVE THE BOARD'), leave: ['n', 'Escape'] },
      { keys: ['Alt+0'], shows: shown(3, 1, 'DO YOU WISH TO SAVE THE BOARD'), leave: ['n', 'Escape'] },
      { keys: ['F4'], shows: shown(20, 1, 'MORTGAGE... WHICH PROPERTY...'), leave: ['Enter', 'n'] },
      { keys: ['Alt+4'], shows: shown(20, 1, 'MORTGAGE... WHICH PROPERTY...'), leave: ['Enter', 'n'] },
    ];
    // F1 and Alt+1 pass the turn without a throw; F2 does nothing in the idle loop.
    await game.press('F2', 'F1');
    await h.waitForListingOf(game, 'BOB');
    const keyToPicture = await game.evaluate(() => valdoTest.keyToPicture());
    t.diagnostic(`F1 to the next seat's listing on the canvas: ${keyToPicture.toFixed(1)} ms`);
    await game.press('Alt+1');
    await h.waitForListingOf(game, 'I');
    await game.press('F1');
    await back();
    for (const step of table) {
      await game.press(...step.keys);
      await game.waitUntil(step.shows, `the reaction to ${step.keys}`);
      await game.press(...step.leave);
      await back();
    }
    // A key the browser would otherwise act on stays with the game.
    const defaultPrevented = await game.evaluate(() => {
      const e = new KeyboardEvent('keydown', { key: 'F5', code: 'F5', cancelable: true, bubbles: true });
      document.dispatchEvent(e);
      return e.defaultPrevented;
    });
    assert.ok(defaultPrevented);
    await game.waitForTextAt(17, 1, 'TRADE WITH WHO...');
    await game.press('Enter');
    await back();

    // "3-Roll" on the menu line throws the dice, like F3; key-to-picture time on the way.
    const before = await game.evaluate(() => valdoTest.presents());
    await game.clickCell(25, h.MENU_LINE.indexOf('3-Roll') + 3);
    await game.waitUntil((s) => h.readDice(s)[0] > 0 || s.some((r) => r.includes(h.END_OF_TURN)), 'the dice');
    assert.ok((await game.evaluate(() => valdoTest.presents())) > before);
    assert.deepEqual(await game.errors(), []);
    await game.context.close();
  });

  it('rolls the dice, moves the token by them and passes the turn', async () => {
    const game = await newDealtGame();
    const dealt = await game.screen();
    await game.press('F3');
    const dice = await h.finishMove(game);
    assert.ok(dice.every((d) => d >= 1 && d <= 6), `dice ${dice}`);
    let s = await game.screen();
    assert.ok(h.listingHeader(s).startsWith('ANN  , you now have'));
    // ANN's listing is the ten deeds she was dealt.
    assert.deepEqual(s.slice(1, 11).map((r) => r.substr(40, 27)), dealt.slice(1, 11).map((r) => r.substr(40, 27)));
    // The board view shows ANN as seat 1.
    await game.press('F7');
    s = await game.waitForTextAt(24, 21, 'Press any key to return to game mode...');
    assert.equal(s[6].substr(16, 7), ' 1  ANN');
    await game.press('Space');
    await game.waitForTextAt(22, 1, h.END_OF_TURN);
    // Alt+2 at the end-of-turn prompt asks where to build; Enter alone builds nothing.
    await game.press('Alt+2');
    await game.waitForTextAt(17, 1, 'BUY HOUSES, FOR WHICH PROPERTY..');
    await game.press('Enter');
    await game.waitForTextAt(22, 1, h.END_OF_TURN);
    await game.press('Space');
    await game.waitForTextAt(17, 1, 'OK');
    // Doubles throw again; otherwise the turn is BOB's.
    await h.waitForListingOf(game, dice[0] === dice[1] ? 'ANN' : 'BOB');
    assert.deepEqual(await game.errors(), []);
    await game.context.close();
  });

  it('saves with F10, continues after a new page load and keeps the high scores', async () => {
    const context = await browser.newContext();
    let game = await context.open(fast());
    await h.setUpNewGame(game, ['ANN', 'BOB'], { computer: true, deal: true });
    const before = (await game.screen()).slice(0, 24).map((r) => r.substr(40));
    await game.press('F10');
    await game.waitForTextAt(3, 1, 'DO YOU WISH TO SAVE THE BOARD AS IT IS NOW FOR PLAY AT A LATER TIME');
    await game.press('y');
    await game.waitForText(h.END_SCREENS);
    // In the browser's storage as soon as the game has written it, before the game ends.
    const saved = (await game.stored())['VALDO.DAT'];
    assert.ok(saved);
    await game.press('Enter');
    await game.waitForFunction(() => valdoTest.ended());
    assert.equal(saved.toString('latin1').split('\n').length - 1, 320);
    if (engine === 'chromium') {
      // The download is the very file, for the terminal edition.
      const download = game.page.waitForEvent('download');
      await game.page.click('#get-VALDO\\.DAT');
      const file = join(mkdtempSync(join(tmpdir(), 'valdo-web-')), 'VALDO.DAT');
      await (await download).saveAs(file);
      assert.deepEqual(readFileSync(file), saved);
    }
    await game.close();

    // The next visit continues the game: the same seats and holdings.
    game = await context.open(fast());
    await h.passHelpScreens(game);
    await h.answer(game, h.QUESTIONS.colour, 'y');
    await h.answer(game, h.QUESTIONS.continuation, 'y');
    let s = await h.waitForListingOf(game, 'ANN');
    assert.deepEqual(s.slice(0, 24).map((r) => r.substr(40)), before);
    // The end without a save: the winner is place 1 of a new high-score table.
    await game.press('F10');
    await game.waitForTextAt(3, 1, 'DO YOU WISH TO SAVE THE BOARD');
    await game.press('n');
    s = await game.waitForText(h.END_SCREENS);
    const winner = highScoreWinners(s)[0];
    assert.match(winner, /^(ANN|BOB|PC) *$/);
    await game.press('Enter');
    await game.waitForFunction(() => valdoTest.ended());
    await game.close();

    // A third visit: the table is still there after another finished game.
    game = await context.open(fast());
    await h.setUpNewGame(game, ['CY', 'DI'], {});
    await game.press('F10');
    await game.waitForTextAt(3, 1, 'DO YOU WISH TO SAVE THE BOARD');
    await game.press('n');
    s = await game.waitForText(h.END_SCREENS);
    const places = highScoreWinners(s);
    assert.ok(places.includes(winner), `${winner} kept in\n${s.join('\n')}`);
    assert.ok(places.some((p) => p.startsWith('CY') || p.startsWith('DI')));
    await context.close();

    // The saved file loaded into a browser that never saw the game continues it.
    game = await browser.open(fast());
    await game.upload([{ name: 'VALDO.DAT', bytes: saved }]);
    await game.waitForFunction(() => /loaded/.test(document.getElementById('status').textContent));
    await h.passHelpScreens(game);
    await h.answer(game, h.QUESTIONS.colour, 'y');
    await h.answer(game, h.QUESTIONS.continuation, 'y');
    s = await h.waitForListingOf(game, 'ANN');
    assert.deepEqual(s.slice(0, 24).map((r) => r.substr(40)), before);
    assert.deepEqual(await game.errors(), []);
    await game.context.close();
  });

  it('offers the game interrupted at a turn\'s end on the next visit', async () => {
    const context = await browser.newContext();
    let game = await context.open(fast());
    await h.setUpNewGame(game, ['ANN', 'BOB'], { computer: false, deal: true });
    await game.press('F3');
    await h.finishMove(game);
    await game.press('Space');
    await game.waitForTextAt(17, 1, 'OK');
    await game.waitForFunction(async () => 'VALDO.AUT' in (await valdoTest.stored()));
    // The tab is closed in the middle of the game.
    await game.close();
    game = await context.open(fast());
    await h.passHelpScreens(game);
    await h.answer(game, h.QUESTIONS.colour, 'y');
    await h.answer(game, 'Continue the game that was interrupted (Y-N)?', 'y');
    // The seat to move with its half of the 28 properties dealt.
    const s = await game.waitUntil((x) => x[24].startsWith(h.MENU_LINE.slice(0, 50)) &&
      /^(ANN|BOB)  , you now have/.test(h.listingHeader(x)), 'the game screen');
    const numbered = s.slice(1, 23).filter((r, i) => r.substr(40, 2).trim() === String(i + 1));
    assert.equal(numbered.length, 14, s.join('\n'));
    assert.deepEqual(await game.errors(), []);
    await context.close();
  });

  it('plays tones through WebAudio after the first key, none with F9 or sound=off', async (t) => {
    const toneEnd = (game) => game.evaluate(() => valdoTest.soundEnd());
    // Before the first key the browser plays nothing, and the title's tones take no time.
    const first = await browser.open(`${server.url}?pause-unit=0.05`);
    await first.waitForTextAt(24, 1, 'Press any key to continue...');
    assert.equal(await first.evaluate(() => valdoTest.audioState()), 'none');
    assert.equal(await toneEnd(first), 0);
    await first.context.close();
    const game = await newDealtGame(`${server.url}?pause-unit=0.05`);
    assert.ok(await game.evaluate(() => valdoTest.audioStarts()) > 0, 'the sound is started on a key');
    const running = await game.waitForFunction(() => valdoTest.audioState() === 'running', undefined, { timeout: 2000 })
      .then(() => true, () => false);
    if (!running) {
      // Some engines have no sound output on a machine without one (headless Firefox here keeps
      // every context suspended, whatever a page does): then only make sure that no engine that
      // can play is kept silent by the page, and that a tone takes no time.
      const canPlay = await game.evaluate(async () => {
        const probe = new AudioContext();
        await Promise.race([probe.resume(), new Promise((r) => setTimeout(r, 1000))]);
        const running = probe.state === 'running';
        probe.close();
        return running;
      });
      assert.ok(!canPlay, `the page's sound stayed ${await game.evaluate(() => valdoTest.audioState())} though the engine plays`);
      await game.press('F3');
      await h.finishMove(game);
      assert.equal(await toneEnd(game), 0);
      t.diagnostic(`${engine} has no sound output here: its audio context stays suspended`);
      await game.context.close();
      return;
    }
    // F9 switches sound off: the throw is silent.
    let before = await toneEnd(game);
    await game.press('F9', 'F3');
    await h.finishMove(game);
    assert.equal(await toneEnd(game), before);
    await game.context.close();

    const loud = await newDealtGame(`${server.url}?pause-unit=0.05`);
    before = await toneEnd(loud);
    await loud.press('F3');
    await h.finishMove(loud);
    assert.ok((await toneEnd(loud)) > before, 'the dice sounded');
    await loud.context.close();

    const off = await newDealtGame(`${server.url}?pause-unit=0.05&sound=off`);
    await off.press('F3');
    await h.finishMove(off);
    assert.equal(await toneEnd(off), 0);
    await off.context.close();
  });

  it('tells a setting in the address that it does not know or a value it cannot take', async () => {
    let game = await browser.open(`${server.url}?seats=3&pause-unit=0`);
    await game.waitForTextAt(24, 1, 'Press any key to continue...');
    assert.match(await game.status(), /Not a setting of the page: seats/);
    await game.context.close();
    game = await browser.open(`${server.url}?pause-unit=fast`);
    await game.waitForFunction(() => valdoTest.ended());
    assert.match(await game.textContent('#messages'), /pause-unit/);
    await game.context.close();
  });

  it('runs from a single file opened from disk, storage included', { skip: only('chromium') }, async () => {
    const url = pathToFileURL(join(h.build, 'valdo.html')).href;
    const context = await browser.newContext();
    let game = await context.open(`${url}?pause-unit=0`);
    await h.setUpNewGame(game, ['ANN', 'BOB'], { computer: false, deal: true });
    await game.press('F10');
    await game.waitForTextAt(3, 1, 'DO YOU WISH TO SAVE THE BOARD');
    await game.press('y');
    await game.waitForText(h.END_SCREENS);
    await game.press('Enter');
    await game.waitForFunction(() => valdoTest.ended());
    await game.close();
    game = await context.open(`${url}?pause-unit=0`);
    await h.passHelpScreens(game);
    await h.answer(game, h.QUESTIONS.colour, 'y');
    await h.answer(game, h.QUESTIONS.continuation, 'y');
    await h.waitForListingOf(game, 'ANN');
    assert.deepEqual(await game.errors(), []);
    await context.close();

    // The folder for a web host, opened from disk, says which file to open instead.
    game = await browser.open(pathToFileURL(join(h.site, 'index.html')).href);
    await game.waitForFunction(() => /single file valdo.html/.test(document.getElementById('status').textContent));
    await game.context.close();
  });

  it('survives a monkey at the keyboard', { skip: only('chromium') }, async (t) => {
    const game = await newDealtGame();
    const keys = ['F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9', 'F10', 'Control+F1', 'Alt+o',
      'Enter', 'Escape', 'Backspace', 'y', 'n', 'Y', 'N', '1', '2', '0', 'a', ' ', 'ArrowUp',
      'Alt+3', ','];
    let seed = 12345;
    const random = () => {
      seed = (seed * 1103515245 + 12345) % 2147483648;
      return seed / 2147483648;
    };
    for (let i = 0; i < 600 && !(await game.evaluate(() => valdoTest.ended())); ++i) {
      await game.press(keys[Math.floor(random() * keys.length)]);
    }
    // Still drawing: the game either goes on or ended as the players asked.
    const presents = await game.evaluate(() => valdoTest.presents());
    assert.ok(presents > 0);
    assert.deepEqual(await game.errors(), []);
    assert.doesNotMatch(await game.textContent('#messages'), /error|abort/i);
    t.diagnostic(`${presents} pictures drawn`);
    await game.context.close();
  });
}));

// The winners' names in the high-score table on the screen, place 1 first.
function highScoreWinners(screen) {
  const header = screen.findIndex((r) => r.startsWith('       Winner       Opponents'));
  assert.ok(header > 0 && screen[header - 1].includes('High Scores'), screen.join('\n'));
  return screen.slice(header + 1, header + 11).map((r) => r.substr(3, 6)).filter((n) => n.trim());
}
