// The static server of the browser build: serves one folder on 127.0.0.1 through sirv (pinned in
// package-lock.json beside this file), which sends a file's precompressed twin (FILE.br, else
// FILE.gz, written by pack.mjs) with its Content-Encoding to a browser that accepts it.
//   node tools/web/serve.mjs FOLDER [PORT]     (PORT 0 or none: a free port)
// Prints "serving FOLDER at http://127.0.0.1:PORT/" once it listens. Also imported by the browser
// tests and the benchmark (serve(folder, port) resolves to { server, url }).
import { createServer } from 'node:http';
import { resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import sirv from 'sirv';

export function serve(folder, port = 0) {
  // dev: every request looks at the folder as it is now (a new build is served without a
  // restart); etag: each answer is "no-cache" with a validator, so a browser asks again and gets a
  // 304 when nothing changed (the service worker's own downloads on a first visit cost nothing).
  const files = sirv(resolve(folder), {
    dev: true,
    etag: true,
    brotli: true,
    gzip: true,
    setHeaders(response, path) {
      if (path.endsWith('.data')) response.setHeader('Content-Type', 'application/octet-stream');
    },
  });
  const server = createServer((request, response) => {
    files(request, response, () => {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found\n');
    });
  });
  return new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => ok({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const folder = process.argv[2];
  if (!folder) {
    console.error('usage: node tools/web/serve.mjs FOLDER [PORT]');
    process.exit(2);
  }
  const { url } = await serve(folder, Number(process.argv[3] || 0));
  console.log(`serving ${folder} at ${url}`);
}
