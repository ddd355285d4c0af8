// How fast the page runs in headless chromium: the steps a second at the timer's pace with every
// step drawn (the driven spring, NC = 1, the timer at 1 ms), and "Start and take the steps
// without drawing" beside `Velmot --batch` for the same set-up and steps (the shipped hydrogen
// orbit, 10^6 steps); and what the page transfers when it loads. A measurement, not a test.
//   node speed.mjs SITE_DIR VELMOT EXAMPLES_DIR
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join } from 'node:path';
import puppeteer from 'puppeteer-core';

const [site, velmot, examples] = process.argv.slice(2);
const scratch = mkdtempSync(join(tmpdir(), 'velmot-speed-'));
let sent = 0;
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.css': 'text/css', '.json': 'application/json' };
const server = createServer((request, response) => {
  const path = new URL(request.url, 'http://x').pathname;
  try {
    const body = readFileSync(join(site, path === '/' ? 'index.html' : path.slice(1)));
    sent += body.length;
    response.writeHead(200, { 'Content-Type': types[extname(path)] ?? 'text/html' });
    response.end(body);
  } catch {
    response.writeHead(404);
    response.end();
  }
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
              '--disable-component-update', '--disable-sync', `--user-data-dir=${join(scratch, 'profile')}`];
if (process.getuid?.() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', args });
const page = await browser.newPage();
await page.goto(`http://127.0.0.1:${server.address().port}/`);
await page.waitForSelector('body[data-ready="1"]');
console.log(`page load: ${(sent / 1024).toFixed(0)} KiB transferred`);

const paced = await page.evaluate(async (text) => {
  loadSetup(text, 'driven-resonance.velmot');
  page.experiment.setText(15, '1');
  command(1);
  const from = page.ticked, began = performance.now();
  await new Promise((resolve) => setTimeout(resolve, 5000));
  command(2);
  return (page.ticked - from) / ((performance.now() - began) / 1000);
}, readFileSync(join(examples, 'driven-resonance.velmot'), 'utf8'));
console.log(`timer's pace, every step drawn: ${paced.toFixed(0)} steps a second (the desktop's limit: 1000)`);

const steps = 1000000;
const file = join(examples, 'hydrogen-n1.velmot');
const pageMs = await page.evaluate((text, steps) => {
  newExperiment();
  loadSetup(text, 'hydrogen-n1.velmot');
  document.getElementById('Steps').value = String(steps);
  document.getElementById('RunSteps').click();
  return +document.getElementById('RunStatus').dataset.ms;
}, readFileSync(file, 'utf8'), steps);
const began = process.hrtime.bigint();
spawnSync(velmot, ['--batch', file, '--steps', String(steps), '--log', join(scratch, 'batch.dat')]);
const batchMs = Number(process.hrtime.bigint() - began) / 1e6;
console.log(`${steps} steps of hydrogen-n1: ${pageMs.toFixed(0)} ms in the page, ${batchMs.toFixed(0)} ms by --batch (${(batchMs / pageMs).toFixed(2)} x its speed)`);
await browser.close();
server.close();
