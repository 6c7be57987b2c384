// Puts the browser edition together from the build's valdo.js and valdo.wasm:
//   <build>/site/      the page, its script and the game, for any static web host
//   <build>/valdo.html the same in one file (the game inlined), which works opened from disk,
//                      where a browser refuses to load a separate .wasm
// Beside each file of the site its .gz and .br, for hosts that send a file's compressed copy
// when the browser accepts it rather than compressing on every request (or not at all).
import { copyFileSync, mkdirSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { createHash } from 'node:crypto';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const build = process.argv[2] || 'build-web';
const web = join(dirname(fileURLToPath(import.meta.url)), '..');
const site = join(build, 'site');
mkdirSync(site, { recursive: true });
copyFileSync(join(web, 'index.html'), join(site, 'index.html'));
copyFileSync(join(web, 'valdo-screen.js'), join(site, 'valdo-screen.js'));
copyFileSync(join(web, 'valdo-page.js'), join(site, 'valdo-page.js'));
copyFileSync(join(build, 'valdo.js'), join(site, 'valdo.js'));
copyFileSync(join(build, 'valdo.wasm'), join(site, 'valdo.wasm'));
copyFileSync(join(web, 'manifest.webmanifest'), join(site, 'manifest.webmanifest'));
copyFileSync(join(web, 'icon.svg'), join(site, 'icon.svg'));
// The offline copy is named after what it holds, so that a new build replaces it.
const version = createHash('sha256');
for (const name of ['index.html', 'valdo-page.js', 'valdo.js', 'valdo.wasm', 'manifest.webmanifest', 'icon.svg']) {
  version.update(readFileSync(join(site, name)));
}
const worker = readFileSync(join(web, 'sw.js'), 'utf8');
const stamped = worker.replace("const VERSION = 'development';", `const VERSION = '${version.digest('hex').slice(0, 16)}';`);
if (stamped === worker) throw new Error('sw.js: the VERSION line was not found');
writeFileSync(join(site, 'sw.js'), stamped);

// Script text inside the page must not end its own <script> element.
const inline = (text) => `<script>\n${text.replace(/<\/script/gi, '<\\/script')}\n</script>`;
const html = readFileSync(join(web, 'index.html'), 'utf8');
const screen = readFileSync(join(web, 'valdo-screen.js'), 'utf8');
const page = readFileSync(join(web, 'valdo-page.js'), 'utf8');
const game = readFileSync(join(build, 'valdo.js'), 'utf8');
const wasm = readFileSync(join(build, 'valdo.wasm')).toString('base64');
const binary = `Module.wasmBinary = Uint8Array.from(atob('${wasm}'), (c) => c.charCodeAt(0));`;
// The single file has no folder beside it: no manifest and no offline worker (it is offline
// already).
const manifestLink = '<link rel="manifest" href="manifest.webmanifest">\n';
if (!html.includes(manifestLink)) throw new Error('index.html: the manifest link was not found');
const single = html
  .replace(manifestLink, '')
  .replace('<script src="valdo-screen.js"></script>', () => inline(screen))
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
