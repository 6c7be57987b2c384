// The screen stays sharp at every zoom and every screen: the canvas's backing store is the
// device pixels it covers, and follows them when they change after the page has loaded.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import * as h from './harness.mjs';

// Zoom is emulated through Chromium's own protocol.
const skip = !h.haveBuild ? 'the web edition is not built (scripts/build-web)'
  : !h.engines.includes('chromium') ? 'Chromium is not among the engines of this run' : false;

describe('the screen at any zoom', { skip }, () => {
  const run = h.servedIn('chromium');

  // A page at the game screen of a fresh game, blinking held still.
  const gameAt = async (viewport, deviceScaleFactor) => {
    const context = await run.browser.newContext({ viewport, deviceScaleFactor });
    const game = await context.open(`${run.server.url}?seed=3&pause-unit=0`);
    await h.setUpNewGame(game, ['ANN', 'BOB']);
    await game.page.evaluate(() => valdoTest.holdStill());
    return game;
  };
  const geometry = (game) => game.page.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return { ...valdoTest.cell(), css: [r.width, r.height], dpr: devicePixelRatio };
  });
  const pixels = (game) => game.page.evaluate(() => document.getElementById('screen').toDataURL('image/png'));
  // Waits until the canvas has followed a change to the geometry `want`.
  const geometryBecomes = async (game, want) => {
    for (let i = 0; i < 200; ++i) {
      if (JSON.stringify(await geometry(game)) === JSON.stringify(want)) return;
      await new Promise((r) => setTimeout(r, 10));
    }
    assert.deepEqual(await geometry(game), want, 'the zoomed canvas never took the fresh one\'s geometry');
  };

  it('draws a page zoomed to 200 % after loading exactly as one loaded at a device scale of 2', async () => {
    const fresh = await gameAt({ width: 500, height: 450 }, 2);
    const zoomed = await gameAt({ width: 1000, height: 900 }, 1);
    assert.notDeepEqual(await geometry(zoomed), await geometry(fresh));
    // What a zoom to 200 % does: half the CSS pixels across the same window, two device
    // pixels to each.
    const cdp = await zoomed.context.native.newCDPSession(zoomed.page);
    await cdp.send('Emulation.setDeviceMetricsOverride', { width: 500, height: 450, deviceScaleFactor: 2, mobile: false });
    await geometryBecomes(zoomed, await geometry(fresh));
    const [a, b] = [await pixels(zoomed), await pixels(fresh)];
    if (a !== b) {
      await zoomed.page.screenshot({ path: join(h.build, 'zoomed-200.png') });
      await fresh.page.screenshot({ path: join(h.build, 'fresh-dsf2.png') });
    }
    assert.ok(a === b, 'the zoomed canvas differs from the fresh one (screenshots in build-web/)');
    assert.deepEqual(await zoomed.errors(), []);
    await zoomed.context.close();
    await fresh.context.close();
  });

  it('has a backing store of the canvas\'s own device pixels and whole-pixel cells', async () => {
    for (const dpr of [1, 1.25, 1.5, 2, 3]) {
      const game = await gameAt({ width: 1000, height: 900 }, dpr);
      const g = await geometry(game);
      const what = `at a device scale of ${dpr}: ${JSON.stringify(g)}`;
      // The browser's own count of device pixels, which may round the CSS size either way.
      assert.ok(Math.abs(g.canvas[0] - g.css[0] * dpr) <= 1 && Math.abs(g.canvas[1] - g.css[1] * dpr) <= 1, what);
      assert.ok(Number.isInteger(g.width) && g.height === 2 * g.width, what);
      assert.ok(g.x + 80 * g.width <= g.canvas[0] && 25 * g.height <= g.canvas[1], what);
      // Nothing is lost to rounding beyond what less than one cell more would need.
      assert.ok(80 * (g.width + 1) > g.canvas[0] || 25 * (g.height + 2) > g.canvas[1], what);
      await game.context.close();
    }
  });
});
