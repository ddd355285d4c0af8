// The page in headless chromium beside `Velmot --batch`: every shipped example and random
// set-ups give the same box texts, run log bytes and CSV after the same steps, in an English and a
// Russian browser; a shared link opens the same set-up; an English browser gets the English
// interface; every control of the window is found by its name; once loaded, the page opens
// without the network.
//
// With the window's pictures (tests/web/window_pictures.cpp) every example's plane view and
// chart after its steps, each drawn, are the window's pixel for pixel.
//
//   node browser_test.mjs SITE_DIR VELMOT EXAMPLES_DIR [RANDOM_SETUPS [WINDOW_PICTURES]]
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launchChromium, serveSite } from './page_host.mjs';

const [site, velmot, examples, randomCount = '1000', windowPictures] = process.argv.slice(2);
const kSteps = 3000;
const scratch = mkdtempSync(join(tmpdir(), 'velmot-web-'));
let failures = 0;
let serving = true;  // false: the server drops every request, as a network that is gone

function fail(what) {
  ++failures;
  console.error(`FAILED: ${what}`);
}

// The window's controls by their names; a page without one of them fails.
export const kControlIds = [
  'Form1', 'Frame1', 'Frame2', 'Frame3', 'Picture1', 'Picture2',
  ...[1, 2, 4, 5, 6, 8, 9, 10, 11].map((n) => `Option${n}`),
  ...[1, 2, 3, 4, 5, 6].map((n) => `Check${n}`),
  ...[1, 2, 3, 5, 6, 7, 8, 9, 10].map((n) => `Command${n}`),
  ...[...Array(22).keys()].map((i) => `Text${i + 1}`),
  ...[31, 32, 33, 34, 35, 36, 37, 38, 39, 40].map((n) => `Text${n}`),
];
const kWindowBoxes = kControlIds.filter((id) => id.startsWith('Text'));

function serve(folder) {
  return serveSite(folder, { serving: () => serving });
}

function launch(language) {
  return launchChromium({ language, profileIn: scratch });
}

async function openPage(browser, url, language) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument((l) => {
    Object.defineProperty(navigator, 'language', { get: () => l });
  }, language);
  page.on('pageerror', (e) => fail(`page error: ${e.message}`));
  await page.goto(url);
  await page.waitForSelector('body[data-ready="1"]');
  return page;
}

// In the page: the set-up loaded, Start and the steps without drawing; the boxes as --batch
// prints them and the log's bytes.
async function runInPage(page, text, name, steps) {
  return page.evaluate(async (text, name, steps) => {
    page.module.FS.writeFile('/Velmot.dat', new Uint8Array());
    newExperiment();
    loadSetup(text, name);
    document.getElementById('Steps').value = String(steps);
    document.getElementById('RunSteps').click();
    await page.stepsRun;
    const boxes = [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                   31, 32, 33, 34, 35, 36, 37, 38, 39, 40]
      .map((n) => `Text${n}=${page.experiment.text(n)}\n`).join('');
    const shown = document.getElementById(`Text33`).value === page.experiment.text(33);
    page.messages.length = 0;
    document.getElementById('Message').close();
    return { boxes, log: Array.from(logBytes()), shown, csv: page.experiment.csv('') };
  }, text, name, steps);
}

// The page's maths are glibc's as it runs on a processor without FMA (docs/browser-maths.md),
// where the desktop gives these same numbers; on one with FMA glibc takes other code paths.
function batchEnv(locale) {
  return { ...process.env, LC_ALL: locale, LANG: locale, GLIBC_TUNABLES: 'glibc.cpu.hwcaps=-AVX2,-FMA' };
}

function runBatch(file, steps, locale) {
  const log = join(scratch, 'batch.dat'), csv = join(scratch, 'batch.csv');
  rmSync(log, { force: true });
  rmSync(csv, { force: true });
  const env = batchEnv(locale);
  const run = spawnSync(velmot, ['--batch', file, '--steps', String(steps), '--log', log, '--csv', csv],
                        { env, encoding: 'utf8' });
  let bytes = [];
  try {
    bytes = Array.from(readFileSync(log));
  } catch {}
  let table = '';
  try {
    table = readFileSync(csv, 'utf8');
  } catch {}
  return { boxes: run.stdout, log: bytes, csv: table };
}

function compare(what, page, batch) {
  if (page.boxes !== batch.boxes) {
    const p = page.boxes.split('\n'), b = batch.boxes.split('\n');
    const i = p.findIndex((line, k) => line !== b[k]);
    fail(`${what}: box ${p[i]} in the page, ${b[i]} by --batch`);
  } else if (page.log.length !== batch.log.length || page.log.some((byte, i) => byte !== batch.log[i])) {
    fail(`${what}: the log differs (${page.log.length} bytes in the page, ${batch.log.length} by --batch)`);
  } else if (undated(page.csv) !== undated(batch.csv)) {
    fail(`${what}: the CSV differs`);
  } else if (!page.shown) {
    fail(`${what}: the boxes on the page do not show the experiment's texts`);
  }
}

// The page's two canvases after Start and the steps, every one drawn, beside the window's
// pictures of the same run.
async function samePixels(page, file, name, steps) {
  const prefix = join(scratch, 'window-');
  const run = spawnSync(windowPictures, [file, String(steps), prefix], { env: batchEnv('C.UTF-8') });
  if (run.status !== 0) return fail(`${name}: the window's pictures were not made`);
  const pngs = [1, 2].map((n) => Array.from(readFileSync(`${prefix}${n}.png`)));
  const differ = await page.evaluate(async (text, name, steps, pngs) => {
    newExperiment();
    loadSetup(text, name);
    const x = page.experiment;
    x.command(1);
    for (let taken = 0; taken < steps && x.timerEnabled();) {
      taken += x.ticks(steps - taken);
      x.takeMessages().delete();
    }
    x.command(2);  // no tick of the page's timer may draw on while the pictures are read
    drawPictures();
    const counts = [];
    for (const n of [1, 2]) {
      const canvas = document.getElementById(`Picture${n}`);
      const mine = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      const image = await createImageBitmap(new Blob([new Uint8Array(pngs[n - 1])], { type: 'image/png' }));
      const other = new OffscreenCanvas(image.width, image.height).getContext('2d');
      other.drawImage(image, 0, 0);
      const theirs = other.getImageData(0, 0, image.width, image.height).data;
      let count = image.width === canvas.width && image.height === canvas.height ? 0 : -1;
      for (let i = 0; count >= 0 && i < mine.length; ++i) count += mine[i] !== theirs[i];
      counts.push(count);
    }
    return counts;
  }, readFileSync(file, 'utf8'), name, steps, pngs);
  for (const [i, count] of differ.entries())
    if (count !== 0) fail(`${name}: Picture${i + 1} differs from the window's (${count < 0 ? 'its size' : `${count} bytes`})`);
}

// A CSV without its line of the date it was written.
function undated(csv) {
  return csv.split('\r\n').filter((line) => !line.startsWith('# дата: ')).join('\r\n');
}

// A random set-up of the kinds a user makes: every frame's choice, the checks, the inputs
// around their examples' values.
function randomSetup(random) {
  const pick = (list) => list[Math.floor(random() * list.length)];
  const number = (low, high) => String(Number((low + random() * (high - low)).toPrecision(1 + Math.floor(random() * 6))));
  const two = random() < 0.4;
  const lines = ['[Velmot]', 'DecimalSeparator=.', `Coordinates=${two ? 'Option2' : 'Option1'}`,
                 `ExternalForce=${pick(['Option4', 'Option5', 'Option6'])}`,
                 `RestoringForce=${two && random() < 0.7 ? 'Option10' : pick(['Option8', 'Option9', 'Option11'])}`];
  for (let c = 1; c <= 6; ++c) lines.push(`Check${c}=${random() < (c === 2 ? 0.7 : 0.3) ? 1 : 0}`);
  const texts = {
    Text1: String(1 + Math.floor(random() * 3)), Text2: String(Math.floor(random() * 3)),
    Text3: number(0.1, 5), Text4: two ? number(1e5, 3e6) : number(-2, 2), Text5: number(0, 1),
    Text6: String(Math.floor(random() * 3) - 1), Text8: two ? `${number(1, 9)}E-11` : number(-3, 3),
    Text11: number(0.5, 8), Text12: number(0.1, 3), Text13: number(0.2, 2), Text15: String(1 + Math.floor(random() * 5)),
    Text16: two ? '9.1E-31' : number(0.2, 3), Text17: String(1 + Math.floor(random() * 50)),
    Text18: two ? `${number(1, 9)}E-19` : number(0.001, 0.1), Text19: number(-1, 1),
    Text20: two ? '1.6E-19' : number(0, 1), Text22: number(0.1, 10),
  };
  for (const [k, v] of Object.entries(texts)) lines.push(`${k}=${v}`);
  return lines.join('\n') + '\n';
}

function seeded(seed) {
  return () => {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    return seed / 2147483648;
  };
}

async function main() {
  const server = await serve(site);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const files = readdirSync(examples).filter((n) => n.endsWith('.velmot')).sort();
  for (const [language, locale] of [['en-US', 'C.UTF-8'], ['ru-RU', 'ru_RU.UTF-8']]) {
    const browser = await launch(language);
    const page = await openPage(browser, url, language);
    const missing = await page.evaluate((ids) => ids.filter((id) => !document.getElementById(id)), kControlIds);
    if (missing.length) fail(`${language}: no control named ${missing.join(', ')}`);
    // Every box is named where it stands, in the page's language (L0's and the step box's too,
    // whose names the window gives them from the controls beside them).
    const unnamed = await page.evaluate((english) => [...document.querySelectorAll('input[id^="Text"]')]
      .filter((box) => {
        const name = document.querySelector(`label[for="${box.id}"]`)?.textContent.trim() ?? '';
        return name === '' || (english && /[а-яё]/i.test(name));
      }).map((box) => box.id), language === 'en-US');
    if (unnamed.length) fail(`${language}: boxes without a name in the page's language: ${unnamed.join(', ')}`);
    if (language === 'en-US') {
      const start = await page.$eval('#Command1', (e) => e.textContent);
      if (start !== 'Start') fail(`en-US: Command1 reads «${start}», not «Start»`);
      const untranslated = await page.evaluate(() => [...document.querySelectorAll('[data-text]')]
        .filter((e) => e.textContent === e.dataset.text).map((e) => e.dataset.text));
      if (untranslated.length) fail(`en-US: no English for ${untranslated.join(', ')}`);
      // A Start that cannot read its boxes says so in English.
      const said = await page.evaluate(() => {
        newExperiment();
        page.experiment.setText(16, 'kg');
        command(1);
        const text = document.getElementById('MessageText').textContent;
        document.getElementById('Message').close();
        return text;
      });
      if (said !== 'Enter the data correctly') fail(`en-US: Start's message reads «${said}»`);
    } else {
      const start = await page.$eval('#Command1', (e) => e.textContent);
      if (start !== 'Начать') fail(`ru-RU: Command1 reads «${start}», not «Начать»`);
    }
    for (const name of files) {
      const file = join(examples, name);
      compare(`${language} ${name}`, await runInPage(page, readFileSync(file, 'utf8'), name, kSteps),
              runBatch(file, kSteps, locale));
      if (windowPictures && language === 'en-US') await samePixels(page, file, name, kSteps);
      await saysWhenTheNoteNamesAWindowItHasNot(page, language, name, readFileSync(file, 'utf8'));
    }
    await anUnknownSavedLanguageGivesTheBrowsers(page, language);
    await badSetupsSayWhatBatchSays(page, locale, language);
    if (language === 'en-US') await aLongRunLeavesThePageAnswering(page);
    await aHugeFileIsRefusedAsBatchRefusesIt(page, locale, language);
    if (language === 'en-US') {
      const random = seeded(34);
      for (let i = 0; i < +randomCount; ++i) {
        const text = randomSetup(random);
        const file = join(scratch, `random-${i}.velmot`);
        writeFileSync(file, text);
        const steps = 200 + Math.floor(random() * 800);
        compare(`random set-up ${i}:\n${text}`, await runInPage(page, text, `random-${i}.velmot`, steps),
                runBatch(file, steps, locale));
        if (failures > 10) break;
      }
      await linkOpensTheSameSetup(browser, page, url, language, join(examples, files[0]));
      await opensOffline(browser, url, language);
    }
    await browser.close();
  }
  server.close();
  rmSync(scratch, { recursive: true, force: true });
  console.log(failures ? `${failures} failures` : 'all passed');
  process.exit(failures ? 1 : 0);
}

// An example's note that names the scene, the plots window or the comparison, none of which the
// page has, is followed by a line that says where they are; another note is not.
async function saysWhenTheNoteNamesAWindowItHasNot(page, language, name, text) {
  const note = await page.$eval('#Note', (e) => e.textContent);
  const names = /«Сцен|«Сравнение методов|«Графики…»/.test(text);
  const said = note.includes(language.startsWith('ru') ? 'в программе для рабочего стола' : 'in the desktop program');
  if (said !== names) fail(`${language} ${name}: the note ${names ? 'names a window the page has not, unsaid' : 'says a window is missing that it does not name'}`);
}

// A saved language the page does not have left the menu blank and the texts Russian: the page
// takes the browser's language instead, and its menu shows it.
async function anUnknownSavedLanguageGivesTheBrowsers(page, language) {
  const expected = language.startsWith('ru') ? ['ru', 'Начать'] : ['en', 'Start'];
  for (const saved of ['de', 'garbage', '']) {
    await page.evaluate((saved) => localStorage.setItem('language', saved), saved);
    await page.reload();
    await page.waitForSelector('body[data-ready="1"]');
    const shown = await page.evaluate(() => [document.getElementById('Language').value,
                                             document.getElementById('Command1').textContent]);
    if (shown.join() !== expected.join()) fail(`${language} saved language «${saved}»: the page shows ${shown.join(', ')}`);
  }
  await page.evaluate(() => localStorage.removeItem('language'));
  await page.reload();
  await page.waitForSelector('body[data-ready="1"]');
}

async function linkOpensTheSameSetup(browser, page, url, language, file) {
  await page.evaluate((text) => {
    newExperiment();
    document.getElementById('Message').close();
    loadSetup(text, 'example');
  }, readFileSync(file, 'utf8'));
  await page.$eval('#Text3', (e) => { e.value = '2.5'; e.dispatchEvent(new Event('input')); });
  await page.click('#ShareLink');
  await page.waitForFunction(() => location.hash.length > 1);
  const link = await page.evaluate(() => location.href);
  const setup = await page.evaluate(() => page.experiment.capture('link'));
  const opened = await openPage(browser, link, language);
  const there = await opened.evaluate(() => page.experiment.capture('link'));
  const box = await opened.$eval('#Text3', (e) => e.value);
  if (there !== setup || box !== '2.5') fail(`the link ${link} opens another set-up`);
  if (!link.startsWith(url)) fail(`the link ${link} is not the page's`);
  // A link cut short or mistyped had left the page unready, its timer never started, with no
  // word: it opens, saying what --batch says of an empty set-up named so.
  const empty = join(scratch, 'link');
  writeFileSync(empty, '');
  const said = spawnSync(velmot, ['--lang', language.slice(0, 2), '--batch', empty, '--steps', '1'],
                         { encoding: 'utf8' }).stderr.trim().replace(empty, 'link');
  for (const broken of [link.slice(0, -3), `${url}#abc!`]) {
    const cut = await openPage(browser, broken, language);
    const shown = await cut.evaluate(() => document.getElementById('MessageText').textContent);
    if (shown.replace(/[“”]/g, "'") !== said) fail(`the broken link ${broken} says «${shown}», --batch «${said}»`);
    await cut.close();
  }
}

// A set-up file with a fault: the page shows the message --batch gives for the file, in the
// page's language (the window's quotation marks, “…” in English, where the command line has
// its own, '…').
// Steps past what a machine integer holds (3e9) had frozen the page for good, 1e7 for
// seconds: the run goes in slices, between which the page counts the steps taken and
// «Остановить» ends it.
async function aLongRunLeavesThePageAnswering(page) {
  const spring = readFileSync(join(examples, 'spring-rk4-euler.velmot'), 'utf8');
  const stopped = await page.evaluate(async (text) => {
    newExperiment();
    loadSetup(text, 'spring-rk4-euler.velmot');
    const status = document.getElementById('RunStatus');
    delete status.dataset.steps;
    document.getElementById('Steps').value = '3000000000';
    document.getElementById('RunSteps').click();
    while (!(+status.dataset.steps > 0)) await new Promise((resolve) => setTimeout(resolve, 10));
    const waiting = document.getElementById('RunSteps').disabled;
    document.getElementById('Command2').click();
    await page.stepsRun;
    return { steps: +status.dataset.steps, waiting, again: !document.getElementById('RunSteps').disabled };
  }, spring);
  if (!(stopped.steps > 0 && stopped.steps < 3e9) || !stopped.waiting || !stopped.again)
    fail(`a run of 3e9 steps stopped by «Остановить»: ${JSON.stringify(stopped)}`);
}

// A wrong file of a gigabyte (a film picked for a set-up) had been copied into the module a
// byte at a time and run it out of memory; it is refused as --batch refuses one over 1 MiB.
async function aHugeFileIsRefusedAsBatchRefusesIt(page, locale, language) {
  const file = join(scratch, 'huge.velmot');
  writeFileSync(file, Buffer.alloc((1 << 20) + 1, ';'));
  const run = spawnSync(velmot, [...(language.startsWith('en') ? ['--lang', 'en'] : []), '--batch', file,
                                 '--steps', '1'], { env: { ...process.env, LC_ALL: locale, LANG: locale }, encoding: 'utf8' });
  const shown = await page.evaluate((name) => {
    newExperiment();
    page.messages.length = 0;
    loadSetup(new Uint8Array(2 ** 30).fill(59), name);
    const text = document.getElementById('MessageText').textContent;
    document.getElementById('Message').close();
    page.messages.length = 0;
    return text;
  }, file);
  const said = language.startsWith('en') ? shown.replace(/[“”]/g, "'") : shown;
  if (said !== run.stderr.trim()) fail(`${language} a set-up of 1 GiB: the page says «${shown}», --batch «${run.stderr.trim()}»`);
}

async function badSetupsSayWhatBatchSays(page, locale, language) {
  const english = language.startsWith('en');
  const bad = [
    '[Velmot]\nText9=1\n', '[Velmot]\nText3=\x01\n', '[Velmot]\nText\xff=1\n',
    '[Velmot]\nText3=1\nText3=2\n', 'Text3=1\n', '[Velmot]\r', '[Velmot]\nCheck1=2\n',
    '[Velmot]\nCoordinates=Option3\n', '[Velmot]\n[Other]\n',
    `[Velmot]\n${'Ключ\t'.repeat(12)}=1\n`, '[Velmot]\nDecimalSeparator=;\n',
  ];
  for (const [i, text] of bad.entries()) {
    const file = join(scratch, `bad-${i}.velmot`);
    // Each character below U+0100 one byte, others in UTF-8: \xff stays a byte that is no UTF-8.
    const bytes = Buffer.concat([...text].map((c) => c.codePointAt(0) < 0x100
      ? Buffer.from([c.codePointAt(0)]) : Buffer.from(c, 'utf8')));
    writeFileSync(file, bytes);
    const run = spawnSync(velmot, [...(english ? ['--lang', 'en'] : []), '--batch', file, '--steps', '1',
                                   '--log', join(scratch, 'bad.dat')],
                          { env: { ...process.env, LC_ALL: locale, LANG: locale }, encoding: 'utf8' });
    const shown = await page.evaluate((bytes, name) => {
      newExperiment();
      document.getElementById('Message').close();
      page.messages.length = 0;
      loadSetup(new Uint8Array(bytes), name);
      const text = document.getElementById('MessageText').textContent;
      document.getElementById('Message').close();
      page.messages.length = 0;
      return text;
    }, Array.from(bytes), file);
    const said = english ? shown.replace(/[“”]/g, "'") : shown;
    if (said !== run.stderr.trim()) fail(`${language} bad set-up ${JSON.stringify(text)}: the page says «${shown}», --batch «${run.stderr.trim()}»`);
  }
}

// Once loaded, the page opens and runs without the network.
async function opensOffline(browser, url, language) {
  const page = await openPage(browser, url, language);
  await page.setCacheEnabled(false);  // only the page's own copy may answer
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.reload();
  await page.waitForSelector('body[data-ready="1"]');
  serving = false;
  await page.reload();
  try {
    await page.waitForSelector('body[data-ready="1"]', { timeout: 10000 });
    const text = await page.evaluate(() => {
      command(10);
      return page.experiment.text(10);
    });
    if (!text) fail('offline: the page opened but takes no step');
  } catch {
    fail('offline: the page does not open');
  }
  serving = true;
  await page.close();
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
