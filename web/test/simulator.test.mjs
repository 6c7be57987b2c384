// The game code in WebAssembly plays exactly as the native build: the simulator's checksum and
// its whole JSON report come out the same.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { build, root } from './harness.mjs';

const native = process.env.VALDO_BINARY || join(root, 'build', 'valdo');
// The simulator's own module (the page carries no simulator).
const simulator = join(build, 'valdo-sim.js');
const skip = !existsSync(simulator) ? 'the web edition is not built (scripts/build-web)'
  : !existsSync(native) ? `no native build at ${native}` : false;

// Emscripten's loader of this version reads the .wasm with fetch when node offers it.
const wasm = (...args) => execFileSync(process.execPath,
  ['--no-experimental-fetch', simulator, ...args], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
const run = (...args) => execFileSync(native, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });

describe('the simulator in WebAssembly', { skip }, () => {
  it('gives the native checksum', () => {
    const checksum = (text) => /^checksum +([0-9a-f]+)$/m.exec(text)?.[1];
    const expected = checksum(run('--bench'));
    assert.ok(expected);
    assert.equal(checksum(wasm('--bench')), expected);
  });

  it('writes the native JSON report, options and the turn limit included', () => {
    for (const args of [
      ['--simulate', '20', '--seed', '5', '--json', '--check'],
      ['--simulate', '12', '--seats', '3', '--seed', '11', '--max-turns', '60', '--option', '2=3000', '--json'],
    ]) {
      assert.equal(wasm(...args), run(...args), args.join(' '));
    }
  });
});
