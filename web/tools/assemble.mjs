// Puts the browser edition together from the build's valdo.js and valdo.wasm:
//   <build>/site/      the page, its script and the game, for any static web host
//   <build>/valdo.html the same in one file (the game inlined), which works opened from disk,
//                      where a browser refuses to load a separate .wasm
// Beside each file of the site its .gz and .br, for hosts that send a file's compressed copy
// when the browser accepts it rather than compressing on every request (or not at all).
import { copyFileSync, mkdirSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const build = process.argv[2] || 'build-web';
const web = join(dirname(fileURLToPath(import.meta.url)), '..');
const site = join(build, 'site');
mkdirSync(site, { recursive: true });
copyFileSync(join(web, 'index.html'), join(site, 'index.html'));
copyFileSync(join(web, 'valdo-page.js'), join(site, 'valdo-page.js'));
copyFileSync(join(build, 'valdo.js'), join(site, 'valdo.js'));
copyFileSync(join(build, 'valdo.wasm'), join(site, 'valdo.wasm'));

// Script text inside the page must not end its own <script> element.
const inline = (text) => `<script>\n${text.replace(/<\/script/gi, '<\\/script')}\n</script>`;
const html = readFileSync(join(web, 'index.html'), 'utf8');
const page = readFileSync(join(web, 'valdo-page.js'), 'utf8');
const game = readFileSync(join(build, 'valdo.js'), 'utf8');
const wasm = readFileSync(join(build, 'valdo.wasm')).toString('base64');
const binary = `Module.wasmBinary = Uint8Array.from(atob('${wasm}'), (c) => c.charCodeAt(0));`;
const single = html
  .replace('<script src="valdo-page.js"></script>', () => inline(page))
  .replace('<script src="valdo.js"></script>', () => inline(`${binary}\n${game}`));
if (single === html || single.includes('src="valdo')) throw new Error('index.html: the script tags were not found');
writeFileSync(join(build, 'valdo.html'), single);

for (const name of readdirSync(site)) {
  if (name.endsWith('.gz') || name.endsWith('.br')) continue;
  const bytes = readFileSync(join(site, name));
  writeFileSync(join(site, `${name}.gz`), gzipSync(bytes, { level: 9 }));
  writeFileSync(join(site, `${name}.br`), brotliCompressSync(bytes, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
  }));
}
