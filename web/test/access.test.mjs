// The page for a blind player: no serious fault an accessibility checker finds, the game's
// story read out through a live region (the dice as numbers), the screen as text.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { AxeBuilder } from '@axe-core/playwright';
import * as h from './harness.mjs';

const skip = h.haveBuild ? false : 'the web edition is not built (scripts/build-web)';

describe('the page with a screen reader', { skip }, () => {
  let server;
  let browser;
  before(async () => {
    server = await h.serve();
    browser = await h.launch();
  });
  after(async () => {
    await browser?.close();
    server?.close();
  });

  const serious = async (game, where) => {
    const result = await new AxeBuilder({ page: game.page }).analyze();
    const found = result.violations.filter((v) => v.impact === 'serious' || v.impact === 'critical');
    assert.deepEqual(found.map((v) => `${v.id}: ${v.help} (${v.nodes.map((n) => n.target).join(', ')})`), [], where);
  };

  it('has no serious accessibility fault on the title, the game screen and the table', async () => {
    const game = await h.open(browser, `${server.url}?seed=3&pause-unit=0`);
    await game.waitForTextAt(24, 1, 'Press any key to continue...');
    await serious(game, 'the title');
    await h.setUpNewGame(game, ['ANN', 'BOB'], { deal: true });
    await serious(game, 'the game screen');
    await game.press('F8');
    await game.waitForTextAt(1, 1, 'THE TABLE');
    await serious(game, 'the table');
    assert.deepEqual(game.errors, []);
    await game.context.close();
  });

  it('reads out the questions, the dice and the rent, and keeps the screen as text', async () => {
    const game = await h.open(browser, `${server.url}?pause-unit=0`);
    await h.setUpNewGame(game, ['ANN', 'BOB'], { deal: true });
    const told = () => game.page.evaluate(() => valdoTest.narration());
    // The setup's questions, from screens without a message area, each once.
    const setup = await told();
    for (const q of [h.QUESTIONS.colour, h.QUESTIONS.count, 'Player  2 , please enter your name..', h.QUESTIONS.deal]) {
      assert.equal(setup.filter((line) => line === q).length, 1, `"${q}" in ${JSON.stringify(setup)}`);
    }
    // Every property is dealt: the seats throw until one lands on the other's and owes rent.
    let rent = null;
    for (let turn = 0; turn < 40 && !rent; ++turn) {
      const mover = h.listingHeader(await game.screen()).startsWith('ANN') ? 'ANN' : 'BOB';
      await game.page.evaluate(() => { document.getElementById('narration').replaceChildren(); });
      await game.press('F3');
      const s = await game.waitUntil((x) => x[21].startsWith(h.END_OF_TURN) || x.slice(16, 23).some((r) => /DO YOU WANT|PASSING GO|TIMES THE VALUE/.test(r)), 'the move');
      const owes = s.slice(16, 23).map((r) => r.substr(0, 39).trim()).find((r) => r.startsWith('YOU OWE'));
      if (owes && s[21].startsWith(h.END_OF_TURN)) {
        const [d1, d2] = h.readDice(s);
        rent = { owes, dice: `${mover} ${d1}+${d2}` };
        break;
      }
      await finishTurn(game, mover);
    }
    assert.ok(rent, 'nobody owed rent in 40 turns');
    // The throw as numbers ("ANN 5+1 TO ORIENTAL AVENUE"), then the rent.
    await game.page.waitForFunction((owes) => valdoTest.narration().includes(owes), rent.owes);
    const story = await told();
    const thrown = story.findIndex((line) => line.startsWith(`${rent.dice} `));
    assert.ok(thrown >= 0 && thrown < story.indexOf(rent.owes), `${rent.dice} before ${rent.owes}: ${JSON.stringify(story)}`);
    assert.equal(await game.page.getAttribute('#narration', 'aria-live'), 'polite');
    // The rows as text, as the screen shows them.
    await game.page.waitForFunction((owes) => document.getElementById('screen-text').textContent.includes(owes), rent.owes);
    const rows = (await game.page.textContent('#screen-text')).split('\n');
    assert.equal(rows.length, 25);
    assert.equal(rows[24], h.MENU_LINE.trimEnd());
    assert.deepEqual(game.errors, []);
    await game.context.close();
  });
});

// Answers what a move asks, then ends the turn at its prompt.
async function finishTurn(game, mover) {
  const answers = [['DO YOU WANT TO PAY $200..', 'y'], ['PASSING GO', 'Enter'], ['TIMES THE VALUE ON THE DICE', 'F3']];
  const done = new Set();
  for (;;) {
    const s = await game.waitUntil((x) => x[21].startsWith(h.END_OF_TURN) ||
      answers.some(([q]) => !done.has(q) && x.slice(16, 23).join('\n').includes(q)), 'the end of the move');
    if (s[21].startsWith(h.END_OF_TURN)) break;
    const [q, key] = answers.find(([x]) => !done.has(x) && s.slice(16, 23).join('\n').includes(x));
    done.add(q);
    await game.press(key);
  }
  await game.press('Space');
  await game.waitUntil((s) => s[24].startsWith(h.MENU_LINE.slice(0, 50)) && !s[21].startsWith(h.END_OF_TURN) &&
    /^(ANN|BOB)  , you now have/.test(h.listingHeader(s)), `the turn after ${mover}'s`);
}
