// The last step of the browser build (run by CMake after each link), in the build's folder:
//   node tools/web/pack.mjs BIN_FOLDER WEB_SOURCE_FOLDER
// - draws the app icons (icon-192.png, icon-512.png) and copies the web app manifest;
// - names the build after the contents of its files (a SHA-256 over them), writes the name into
//   index.html (its "roadblitz-build" meta tag: the page knows which build it is) and writes the
//   service worker (sw.js) with that name and each file's SHA-256, so the worker keeps this set;
// - writes each file's precompressed twins, FILE.br (brotli) and FILE.gz (gzip), which serve.mjs
//   sends to browsers that accept them.
// Standard library only: the build needs node (Emscripten runs on it), not npm.
import { createHash } from 'node:crypto';
import { copyFileSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

import { icon } from './icons.mjs';

const [bin, source] = process.argv.slice(2);
if (!bin || !source) {
  console.error('usage: node tools/web/pack.mjs BIN_FOLDER WEB_SOURCE_FOLDER');
  process.exit(2);
}

writeFileSync(join(bin, 'icon-192.png'), icon(192));
writeFileSync(join(bin, 'icon-512.png'), icon(512));
copyFileSync(join(source, 'manifest.webmanifest'), join(bin, 'manifest.webmanifest'));

// What the page needs to start, offline included. index.html comes first: the worker answers every
// page address in its scope with it.
const names = ['index.html', 'game.js', 'game.wasm', 'game.data', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];
const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');
// The page's build tag, empty while the build is named (so packing a packed folder again gives
// the same name).
const tag = /<meta name="roadblitz-build" content="[^"]*">/;
const page = readFileSync(join(bin, 'index.html'), 'utf8');
if (!tag.test(page)) throw new Error('index.html has no <meta name="roadblitz-build" content=""> tag');
writeFileSync(join(bin, 'index.html'), page.replace(tag, '<meta name="roadblitz-build" content="">'));
let files = Object.fromEntries(names.map((name) => [name, sha256(readFileSync(join(bin, name)))]));
const build = sha256(names.map((name) => `${name} ${files[name]}\n`).join('')).slice(0, 16);
writeFileSync(join(bin, 'index.html'), page.replace(tag, `<meta name="roadblitz-build" content="${build}">`));
files = { ...files, 'index.html': sha256(readFileSync(join(bin, 'index.html'))) };
const worker = `// Written by tools/web/pack.mjs: this build's name and files.\n` +
  `const BUILD = ${JSON.stringify(build)};\nconst FILES = ${JSON.stringify(files, null, 2)};\n\n` +
  readFileSync(join(source, 'sw.js'), 'utf8');
writeFileSync(join(bin, 'sw.js'), worker);

// PNG is compressed already.
for (const name of [...names.filter((n) => !n.endsWith('.png')), 'sw.js']) {
  const bytes = readFileSync(join(bin, name));
  const br = brotliCompressSync(bytes, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
  });
  const gz = gzipSync(bytes, { level: 9 });
  // A twin no smaller than the file itself is left out.
  for (const [suffix, packed] of [['.br', br], ['.gz', gz]]) {
    if (packed.length < bytes.length) writeFileSync(join(bin, name + suffix), packed);
    else rmSync(join(bin, name + suffix), { force: true });
  }
}
console.log(`web build ${build}`);
