// The browser's storage of the game's files, in every engine of the run: what a player saves is
// what the next visit finds, after several turns, with two tabs open, with the storage full, and
// whatever file is loaded.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import * as h from './harness.mjs';

const skip = h.haveBuild ? false : 'the web edition is not built (scripts/build-web)';

// Plays `turns` throws or more (a throw of doubles keeps the seat), until it is `seat`'s turn
// when one is named; gives back the screen at that turn's start. A saved game goes on with
// seat 1, so a position to compare after a reload is taken at seat 1's turn.
async function playTurns(game, turns, seat) {
  for (let i = 0; i < turns || (seat && !h.listingHeader(await h.waitForIdle(game)).startsWith(seat)); ++i) {
    await h.waitForIdle(game);
    await game.press('F3');
    await h.finishMove(game);
    await game.press('Space');
    await game.waitForTextAt(17, 1, 'OK');
  }
  return h.waitForIdle(game);
}
// The right half of the game screen: whose turn it is, the cash and the deeds.
const listing = (screen) => screen.slice(0, 24).map((r) => r.substr(40));

async function endScreens(game, save) {
  await game.press('F10');
  await game.waitForTextAt(3, 1, 'DO YOU WISH TO SAVE THE BOARD');
  await game.press(save ? 'y' : 'n');
  return game.waitForText(h.END_SCREENS);
}
async function leave(game) {
  await game.press('Enter');
  await game.waitForFunction(() => valdoTest.ended());
  await game.settled();
}
// From the title to the question after the colour one; gives that question.
async function questionAfterColour(game) {
  await h.passHelpScreens(game);
  await h.answer(game, h.QUESTIONS.colour, 'y');
  const s = await game.waitUntil((x) => [h.QUESTIONS.continuation, h.QUESTIONS.interrupted]
    .some((q) => x[22].startsWith(q)), 'the question about a prior game');
  return s[22].trim();
}
const winners = (screen) => {
  const header = screen.findIndex((r) => r.startsWith('       Winner       Opponents'));
  return screen.slice(header + 1, header + 11).map((r) => r.substr(3, 6).trim()).filter(Boolean);
};

h.eachEngine((engine) => describe(`the game's files in the browser's storage (${engine})`, { skip }, () => {
  let server;
  let browser;
  before(async () => {
    server = await h.serve();
    browser = await h.launch(engine);
  });
  after(async () => {
    await browser?.close();
    server?.close();
  });
  const fast = () => `${server.url}?pause-unit=0&seed=7`;

  it('continues the F10 save after several turns, and a game ended leaves nothing to resume', async () => {
    const context = await browser.newContext();
    let game = await context.open(fast());
    await h.setUpNewGame(game, ['ANN', 'BOB'], { deal: true });
    // The automatic save has been replaced several times before the game removes it.
    const position = listing(await playTurns(game, 4, 'ANN'));
    await endScreens(game, true);
    await leave(game);
    let files = await game.stored();
    assert.deepEqual(Object.keys(files).sort(), ['VALDO.DAT']);
    await game.close();

    game = await context.open(fast());
    assert.equal(await questionAfterColour(game), h.QUESTIONS.continuation);
    await game.press('y');
    assert.deepEqual(listing(await h.waitForIdle(game)), position);
    // Played on and ended through the end screens: the next visit offers no interrupted game,
    // and the winner is in the table once.
    await playTurns(game, 3);
    const ended = await endScreens(game, false);
    await leave(game);
    files = await game.stored();
    assert.ok(!('VALDO.AUT' in files), 'the automatic save is gone');
    await game.close();

    game = await context.open(fast());
    assert.equal(await questionAfterColour(game), h.QUESTIONS.continuation);
    await game.press('n');
    await h.answer(game, h.QUESTIONS.count, '1');
    await game.waitForTextAt(23, 1, 'Player  1 , please enter your name..');
    assert.deepEqual(await game.errors(), []);
    assert.equal(winners(ended).length, 1, ended.join('\n'));
    await context.close();
  });

  it('keeps what a newer tab stored when an older tab is closed', async () => {
    const context = await browser.newContext();
    const older = await context.open(fast());
    await older.waitForTextAt(24, 1, 'Press any key to continue...');
    const newer = await context.open(fast());
    await h.setUpNewGame(newer, ['ANN', 'BOB'], { deal: true });
    const position = listing(await playTurns(newer, 2, 'ANN'));
    await endScreens(newer, true);
    await leave(newer);
    const saved = (await newer.stored())['VALDO.DAT'];
    assert.ok(saved);
    await older.close();
    await newer.close();

    const next = await context.open(fast());
    assert.deepEqual((await next.stored())['VALDO.DAT'], saved);
    assert.equal(await questionAfterColour(next), h.QUESTIONS.continuation);
    await next.press('y');
    assert.deepEqual(listing(await h.waitForIdle(next)), position);
    await context.close();
  });

  it('lets a second tab play without touching the first one\'s automatic save', async () => {
    const context = await browser.newContext();
    const first = await context.open(fast());
    await h.setUpNewGame(first, ['ANN', 'BOB'], { deal: true });
    await playTurns(first, 1);
    await first.settled();
    const interrupted = (await first.stored())['VALDO.AUT'];
    assert.ok(interrupted);
    // The second tab neither offers the first one's game as interrupted nor saves over it.
    const second = await context.open(fast());
    assert.equal(await questionAfterColour(second), h.QUESTIONS.continuation);
    await second.press('n');
    await h.answer(second, h.QUESTIONS.count, '2');
    for (const [seat, name] of [[1, 'CY'], [2, 'DI']]) {
      await second.waitForTextAt(23, 1, `Player  ${seat} , please enter your name..`);
      await second.type(name);
      await second.press('Enter');
    }
    await h.answer(second, h.QUESTIONS.computer, 'n');
    await h.answer(second, h.QUESTIONS.deal, 'y');
    await playTurns(second, 2);
    await second.settled();
    assert.deepEqual((await second.stored())['VALDO.AUT'], interrupted);
    // Closed, the first tab's game is offered on the next visit.
    await first.close();
    await second.close();
    const next = await context.open(fast());
    assert.equal(await questionAfterColour(next), h.QUESTIONS.interrupted);
    await context.close();
  });

  it('adds to the high scores another tab wrote while this one was open', async () => {
    const context = await browser.newContext();
    const first = await context.open(fast());
    const second = await context.open(fast());
    await h.setUpNewGame(first, ['ANN'], {});
    await h.setUpNewGame(second, ['CY'], {});
    await endScreens(first, false);
    await leave(first);
    const table = winners(await endScreens(second, false));
    await leave(second);
    assert.deepEqual(table.sort(), ['ANN', 'CY']);
    await context.close();
  });

  it('refuses a file to load that the game would not read, keeping the one stored', async () => {
    const context = await browser.newContext();
    let game = await context.open(fast());
    await h.setUpNewGame(game, ['ANN'], {});
    await endScreens(game, false);
    await leave(game);
    const table = (await game.stored())['VALDO.SCR'];
    assert.ok(table);
    await game.close();

    game = await context.open(fast());
    await game.waitForTextAt(24, 1, 'Press any key to continue...');
    const refused = [
      { name: 'VALDO.SCR', bytes: 'garbage\r\nnot a score\r\n', says: /VALDO\.SCR not loaded: the high scores are damaged/ },
      { name: 'VALDO.DAT', bytes: 'ANN\r\n12\r\n', says: /VALDO\.DAT not loaded: the saved game is incomplete/ },
      { name: 'VALDO.DAT', bytes: Buffer.alloc(3 << 20, 0x41), says: /VALDO\.DAT not loaded: at 3\.0 MB it is no file of the game/ },
    ];
    for (const file of refused) {
      await game.evaluate(() => { document.getElementById('status').textContent = ''; });
      await game.upload([file]);
      await game.waitForFunction(() => document.getElementById('status').textContent);
      assert.match(await game.status(), file.says);
    }
    const files = await game.stored();
    assert.deepEqual(files['VALDO.SCR'], table);
    assert.ok(!('VALDO.DAT' in files));
    // And the table the game reads is the one stored.
    await h.passHelpScreens(game);
    await h.answer(game, h.QUESTIONS.colour, 'y');
    await h.answer(game, h.QUESTIONS.continuation, 'n');
    await h.answer(game, h.QUESTIONS.count, '1');
    await game.waitForTextAt(23, 1, 'Player  1 , please enter your name..');
    await game.type('BEA');
    await game.press('Enter');
    await h.answer(game, h.QUESTIONS.computer, 'n');
    await h.answer(game, h.QUESTIONS.deal, 'n');
    await h.waitForGameScreen(game);
    assert.deepEqual(winners(await endScreens(game, false)).sort(), ['ANN', 'BEA']);
    await context.close();
  });

  it('says that the automatic save and F10 could not save when the storage is full', { skip: engine === 'chromium' ? false : 'only Chromium can limit the storage' }, async () => {
    const context = await browser.newContext();
    const game = await context.open(fast());
    await h.setUpNewGame(game, ['ANN', 'BOB'], { deal: true });
    const cdp = await context.native.newCDPSession(game.page);
    await cdp.send('Storage.overrideQuotaForOrigin', { origin: new URL(server.url).origin, quotaSize: 1 });
    // The turn's end: its automatic save is refused, and the players are told at once.
    await game.press('F3');
    await h.finishMove(game);
    await game.press('Space');
    await game.waitForText('AUTOMATIC SAVE FAILED...');
    await game.waitForText('THE DISK IS FULL');
    assert.ok(!('VALDO.AUT' in (await game.stored())));
    await h.waitForIdle(game);
    await game.press('F10');
    await game.waitForTextAt(3, 1, 'DO YOU WISH TO SAVE THE BOARD');
    await game.press('y');
    await game.waitForText("CAN'T SAVE THE GAME... THE DISK IS FULL");
    assert.ok(!('VALDO.DAT' in (await game.stored())));
    // With room again the save goes through.
    await cdp.send('Storage.overrideQuotaForOrigin', { origin: new URL(server.url).origin });
    await game.press('Space');
    await game.waitForTextAt(3, 1, 'DO YOU WISH TO SAVE THE BOARD');
    await game.press('y');
    await game.waitForText(h.END_SCREENS);
    assert.ok('VALDO.DAT' in (await game.stored()));
    await context.close();
  });
}));
