// The README's pictures of the page: the driven spring's example after three seconds at the
// timer's pace (about 3000 steps, every one drawn), on a wide and on a narrow screen, in Russian
// and in English.
//   node screenshots.mjs SITE_DIR OUT_DIR
import { mkdtempSync, readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join } from 'node:path';
import puppeteer from 'puppeteer-core';

const [site, out] = process.argv.slice(2);
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.css': 'text/css', '.json': 'application/json' };
const server = createServer((request, response) => {
  const path = new URL(request.url, 'http://x').pathname;
  try {
    const body = readFileSync(join(site, path === '/' ? 'index.html' : path.slice(1)));
    response.writeHead(200, { 'Content-Type': types[extname(path)] ?? 'text/html' });
    response.end(body);
  } catch {
    response.writeHead(404);
    response.end();
  }
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));

for (const [language, tag] of [['ru-RU', 'ru'], ['en-US', 'en']]) {
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', `--lang=${language}`,
                '--font-render-hinting=none', `--user-data-dir=${mkdtempSync(join(tmpdir(), 'velmot-shot-'))}`];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', args });
  for (const [width, height, size] of [[1600, 1000, 'wide'], [420, 1600, 'narrow']]) {
    const page = await browser.newPage();
    await page.setViewport({ width, height });
    await page.evaluateOnNewDocument((l) => {
      Object.defineProperty(navigator, 'language', { get: () => l });
    }, language);
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await page.waitForSelector('body[data-ready="1"]');
    await page.select('#Examples', 'driven-resonance.velmot');
    await page.click('#Command1');
    await new Promise((resolve) => setTimeout(resolve, 3000));
    await page.click('#Command2');
    await page.evaluate(() => drawPlot(true));
    await page.screenshot({ path: join(out, `web-${size}-${tag}.png`), fullPage: true });
    await page.close();
  }
  await browser.close();
}
server.close();
