// What the page's scripts share: the built site served on a free port of 127.0.0.1, and a
// headless chromium found where the user keeps it (CHROMIUM, else `chromium` on PATH).
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join } from 'node:path';
import puppeteer from 'puppeteer-core';

const kTypes = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                 '.css': 'text/css', '.json': 'application/json' };

// Serves `folder`; `hooks.serving()` false drops every request (a network that is gone),
// `hooks.sent(bytes)` counts what goes out. Resolves to the listening server.
export function serveSite(folder, hooks = {}) {
  const server = createServer((request, response) => {
    if (hooks.serving && !hooks.serving()) {
      request.socket.destroy();
      return;
    }
    const path = new URL(request.url, 'http://x').pathname;
    try {
      const body = readFileSync(join(folder, path === '/' ? 'index.html' : path.slice(1)));
      hooks.sent?.(body.length);
      response.writeHead(200, { 'Content-Type': kTypes[extname(path)] ?? 'text/html' });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

export function siteUrl(server) {
  return `http://127.0.0.1:${server.address().port}/`;
}

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  const found = spawnSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' });
  if (found.status !== 0 || !found.stdout.trim())
    throw new Error('chromium was not found: install it or name it in CHROMIUM');
  return found.stdout.trim();
}

// A headless chromium with a fresh profile (in `profileIn`, a folder its caller takes away), its background traffic off (this machine's
// network is closed to it), in `language` when given; the sandbox only goes when running as
// root, where chromium will not start with it.
export function launchChromium({ language, extraArgs = [], profileIn = tmpdir() } = {}) {
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync',
                `--user-data-dir=${mkdtempSync(join(profileIn, 'velmot-chromium-'))}`, ...extraArgs];
  if (language) args.push(`--lang=${language}`);
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const env = language ? { ...process.env, LANG: language.replace('-', '_') + '.UTF-8' }
                       : process.env;
  return puppeteer.launch({ executablePath: chromiumPath(), args, env });
}
