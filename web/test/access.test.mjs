// The page for a blind player: no serious fault an accessibility checker finds, the game's
// story read out through a live region (the dice as numbers), the screen as text.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { AxeBuilder } from '@axe-core/playwright';
import * as h from './harness.mjs';

const skip = h.haveBuild ? false : 'the web edition is not built (scripts/build-web)';

h.eachEngine((engine) => {
describe(`the page with a screen reader (${engine})`, { skip }, () => {
  const run = h.servedIn(engine);

  const serious = async (game, where) => {
    const result = await new AxeBuilder({ page: game.page }).analyze();
    const found = result.violations.filter((v) => v.impact === 'serious' || v.impact === 'critical');
    assert.deepEqual(found.map((v) => `${v.id}: ${v.help} (${v.nodes.map((n) => n.target).join(', ')})`), [], where);
  };

  // The checker runs through playwright, in Chromium.
  it('has no serious accessibility fault on the title, the game screen and the table',
    { skip: engine !== 'chromium' && 'axe-core runs through playwright, in Chromium' }, async () => {
    const game = await run.browser.open(`${run.server.url}?seed=3&pause-unit=0`);
    await game.waitForTextAt(24, 1, 'Press any key to continue...');
    await serious(game, 'the title');
    await h.setUpNewGame(game, ['ANN', 'BOB'], { deal: true });
    await serious(game, 'the game screen');
    await game.press('F8');
    await game.waitForTextAt(1, 1, 'THE TABLE');
    await serious(game, 'the table');
    assert.deepEqual(await game.errors(), []);
    await game.context.close();
  });

  it('reads out the questions, the dice and the rent, and keeps the screen as text', async () => {
    const game = await run.browser.open(`${run.server.url}?pause-unit=0`);
    await h.setUpNewGame(game, ['ANN', 'BOB'], { deal: true });
    const told = () => game.evaluate(() => valdoTest.narration());
    // The setup's questions, from screens without a message area, each once.
    const setup = await told();
    for (const q of [h.QUESTIONS.colour, h.QUESTIONS.count, 'Player  2 , please enter your name..', h.QUESTIONS.deal]) {
      assert.equal(setup.filter((line) => line === q).length, 1, `"${q}" in ${JSON.stringify(setup)}`);
    }
    // Every property is dealt: the seats throw until one lands on the other's and owes rent.
    let rent = null;
    for (let turn = 0; turn < 40 && !rent; ++turn) {
      const mover = h.listingHeader(await game.screen()).startsWith('ANN') ? 'ANN' : 'BOB';
      await game.evaluate(() => { document.getElementById('narration').replaceChildren(); });
      await game.press('F3');
      const move = await playMove(game);
      const owes = move.end.slice(16, 23).map((r) => r.substr(0, 39).trim()).find((r) => r.startsWith('YOU OWE'));
      if (owes && !move.rethrown) {
        rent = { owes, dice: `${mover} ${move.dice[0]}+${move.dice[1]}` };
        break;
      }
      await game.press('Space');
      await game.waitUntil((x) => x[24].startsWith(h.MENU_LINE.slice(0, 50)) && !x[21].startsWith(h.END_OF_TURN) &&
        /^(ANN|BOB)  , you now have/.test(h.listingHeader(x)), `the turn after ${mover}'s`);
    }
    assert.ok(rent, 'nobody owed rent in 40 turns');
    // The throw as numbers ("ANN 5+1 TO ORIENTAL AVENUE"), then the rent.
    await game.waitForFunction((owes) => valdoTest.narration().includes(owes), rent.owes);
    const story = await told();
    const thrown = story.findIndex((line) => line.startsWith(`${rent.dice} `));
    assert.ok(thrown >= 0 && thrown < story.indexOf(rent.owes), `${rent.dice} before ${rent.owes}: ${JSON.stringify(story)}`);
    assert.equal(await game.evaluate(() => document.getElementById('narration').getAttribute('aria-live')), 'polite');
    // The rows as text, as the screen shows them.
    await game.waitForFunction((owes) => document.getElementById('screen-text').textContent.includes(owes), rent.owes);
    const rows = (await game.textContent('#screen-text')).split('\n');
    assert.equal(rows.length, 25);
    assert.equal(rows[24], h.MENU_LINE.trimEnd());
    assert.deepEqual(await game.errors(), []);
    await game.context.close();
  });
});
});

// Plays the move after F3 to the end-of-turn prompt, answering what it asks (the jail's fine or
// card, the income tax, passing GO, the throw for a utility's rent). Gives back the dice of the
// move, whether they were thrown again, and the screen at the prompt.
async function playMove(game) {
  const answers = [
    ['DO YOU WISH TO PAY THE $50 FINE', 'y'], ['GET OUT OF JAIL FREE CARD..', 'y'],
    ['DO YOU WANT TO PAY $200..', 'y'], ['PASSING GO', 'Enter'], ['TIMES THE VALUE ON THE DICE', 'F3'],
  ];
  const jail = 2;
  const done = new Set();
  const area = (x) => x.slice(16, 23).join('\n');
  const asked = (x) => answers.find(([q]) => !done.has(q) && area(x).includes(q) && !(q.startsWith('TIMES') && area(x).includes('OWE')));
  let dice = null;
  let rethrown = false;
  for (;;) {
    const s = await game.waitUntil((x) => x[21].startsWith(h.END_OF_TURN) || asked(x), 'the move to end or to ask something');
    const question = s[21].startsWith(h.END_OF_TURN) ? null : asked(s);
    if (!dice && !(question && answers.indexOf(question) < jail)) dice = h.readDice(s);
    if (!question) return { dice, rethrown, end: s };
    done.add(question[0]);
    if (question[1] === 'F3') rethrown = true;
    await game.press(question[1]);
  }
}
