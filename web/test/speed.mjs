// How fast the page runs in headless chromium: the steps a second at the timer's pace with every
// step drawn (the driven spring, NC = 1, the timer at 1 ms), and "Start and take the steps
// without drawing" beside `Velmot --batch` for the same set-up and steps (the shipped hydrogen
// orbit, 10^6 steps); and what the page transfers when it loads. A measurement, not a test.
//   node speed.mjs SITE_DIR VELMOT EXAMPLES_DIR
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { launchChromium, serveSite, siteUrl } from './page_host.mjs';

const [site, velmot, examples] = process.argv.slice(2);
const scratch = mkdtempSync(join(tmpdir(), 'velmot-speed-'));
let sent = 0;
const server = await serveSite(site, { sent: (bytes) => { sent += bytes; } });
const browser = await launchChromium({ profileIn: scratch });
const page = await browser.newPage();
await page.goto(siteUrl(server));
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
const pageMs = await page.evaluate(async (text, steps) => {
  newExperiment();
  loadSetup(text, 'hydrogen-n1.velmot');
  document.getElementById('Steps').value = String(steps);
  document.getElementById('RunSteps').click();
  await page.stepsRun;
  return +document.getElementById('RunStatus').dataset.ms;
}, readFileSync(file, 'utf8'), steps);
const began = process.hrtime.bigint();
spawnSync(velmot, ['--batch', file, '--steps', String(steps), '--log', join(scratch, 'batch.dat')]);
const batchMs = Number(process.hrtime.bigint() - began) / 1e6;
console.log(`${steps} steps of hydrogen-n1: ${pageMs.toFixed(0)} ms in the page, ${batchMs.toFixed(0)} ms by --batch (${(batchMs / pageMs).toFixed(2)} x its speed)`);
await browser.close();
server.close();
