// The page's front: lays out the window's controls from the module's table, with each control's
// id its name in the window, passes every click and text to the module's experiment, and copies
// its boxes and pictures back after each handler and timer tick. Nothing is computed here.
'use strict';

const page = {
  module: null,
  experiment: null,
  language: 'ru',
  translations: {},  // context -> source -> translation, from the interface's translation
  boxes: [],         // the numbers of the boxes
  messages: [],      // shown one after the other; the timer waits while one is open
  lastTick: 0,
  owed: 0,
  ticked: 0,  // timer ticks taken since the page opened, for the pace's measurement
  running: false,  // whether the timer ran at the last frame
  batch: false,    // whether «Начать и сделать шаги без показа» is taking its steps
  stepsRun: null,  // the promise of its last run
  loads: 0,        // set-ups loaded (and experiments made) since the page opened
};

function tr(context, source) {
  if (page.language === 'ru') return source;
  return page.translations[context]?.[source] ?? source;
}

// The module's message templates, each with the pattern of the messages made from it: the
// template with a lazy group for each %N, matched against a message's whole text.
let messageTemplates = null;
function templates() {
  if (messageTemplates) return messageTemplates;
  const list = page.module.messageTemplates();
  messageTemplates = [];
  for (let i = 0; i < list.size(); ++i) {
    const source = list.get(i);
    const pattern = source.split(/%[1-9]/).map((s) => s.replace(/[.*+?^${}()|[\]\\]/g, '\\$&'));
    messageTemplates.push({ source, pattern: new RegExp(`^${pattern.join('([\\s\\S]*?)')}$`) });
  }
  list.delete();
  return messageTemplates;
}

// A message of the module in the interface's language, as the window translates it: the message
// itself where it has a translation, else the template it was made from with its parts
// translated in turn (a part quoted «…», the file's own text, only takes the interface's
// quotation marks), else the message unchanged.
function translateMessage(text) {
  if (page.language === 'ru') return text;
  const own = page.translations.Messages?.[text];
  if (own !== undefined) return own;
  for (const { source, pattern } of templates()) {
    const match = pattern.exec(text);
    if (!match) continue;
    const translated = page.translations.Messages?.[source];
    if (translated === undefined) return text;
    const parts = match.slice(1).map(translatePart);
    // The parts in one pass, so that a part holding "%2" stays as it is.
    return translated.replace(/%([1-9])/g, (all, n) => (n <= parts.length ? parts[n - 1] : all));
  }
  return text;
}

function translatePart(part) {
  const inner = part.slice(1, -1);
  if (part.length >= 2 && part.startsWith('«') && part.endsWith('»') && !inner.includes('»'))
    return tr('Messages', '«%1»').split('%1').join(inner);
  return translateMessage(part);
}

function numberSeparators(language) {
  const parts = new Intl.NumberFormat(language).formatToParts(12345.5);
  const decimal = parts.find((p) => p.type === 'decimal')?.value ?? '.';
  let group = parts.find((p) => p.type === 'group')?.value ?? ',';
  if (group === decimal) group = decimal === ',' ? '' : ',';
  return [decimal, group];
}

function element(tag, attributes = {}, text) {
  const e = document.createElement(tag);
  for (const [k, v] of Object.entries(attributes)) e.setAttribute(k, v);
  if (text !== undefined) e.textContent = text;
  return e;
}

// The controls from the module's table: Frame, Option, Check, Command and Text lines.
function layOut() {
  const rows = page.module.controlTable().trim().split('\n').map((l) => l.split('\t'));
  const controls = document.getElementById('Controls');
  const readouts = document.getElementById('Readouts');
  const frames = {};
  const checks = element('div', { class: 'checks' });
  const buttons = element('div', { class: 'buttons' });
  const boxes = element('div', { class: 'boxes' });
  for (const [kind, number, caption, ...rest] of rows) {
    if (kind === 'Frame') {
      const f = element('fieldset', { id: `Frame${number}` });
      f.append(element('legend', {}, tr('Form1', caption)));
      frames[number] = f;
      controls.append(f);
    } else if (kind === 'Option') {
      const id = `Option${number}`;
      const input = element('input', { type: 'radio', id, name: `Frame${rest[0]}` });
      input.addEventListener('change', () => handle(() => page.experiment.select(+number)));
      const label = element('label', { for: id });
      label.append(input, ' ', caption);
      frames[rest[0]].append(label);
    } else if (kind === 'Check') {
      const id = `Check${number}`;
      const input = element('input', { type: 'checkbox', id });
      input.addEventListener('change', () => handle(() => page.experiment.setTicked(+number, input.checked)));
      const label = element('label', { for: id });
      label.append(input, ' ', tr('Form1', caption));
      checks.append(label);
    } else if (kind === 'Command') {
      if (number === '4') continue;  // «Выход»: a page is closed by its browser
      const button = element('button', { id: `Command${number}`, type: 'button' }, tr('Form1', caption));
      button.addEventListener('click', () => command(+number));
      buttons.append(button);
    } else if (kind === 'Text') {
      const [, input] = rest;  // whether the window labels it, and whether it is typed in
      const id = `Text${number}`;
      const box = element('input', { id, type: 'text', spellcheck: 'false', autocomplete: 'off' });
      if (input === '1') {
        box.addEventListener('input', () => page.experiment.setText(+number, box.value));
      } else {
        box.readOnly = true;
      }
      const wrap = element('div', { class: 'box' });
      // A box the window labels by the button or check box beside it (L0's, the step's) is
      // labelled here by the same caption, since the page lays that control out elsewhere.
      const label = element('label', { for: id }, tr('Form1', caption));
      wrap.append(label, box);
      (+number >= 31 ? readouts : boxes).append(...(+number >= 31 ? [label, box] : [wrap]));
      page.boxes.push(+number);
    }
  }
  controls.append(checks, buttons, boxes);
}

// A new experiment, as a new window starts: every box and choice as the window's load leaves
// them, the run log kept.
function newExperiment() {
  ++page.loads;
  page.experiment?.delete();
  const [decimal, group] = numberSeparators(navigator.language);
  page.experiment = new page.module.Experiment(decimal, group);
}

function command(n) {
  if (n === 6) {
    // The paragraphs of the About window's text, each translated as a whole.
    const list = page.module.helpParagraphs();
    const paragraphs = [];
    for (let i = 0; i < list.size(); ++i) paragraphs.push(tr('HelpText', list.get(i)).replaceAll('\r\n', '\n'));
    list.delete();
    document.getElementById('HelpText').textContent = paragraphs.join('\n\n');
    document.getElementById('Form2').showModal();
    return;
  }
  handle(() => page.experiment.command(n));
}

// A handler, then what it changed: the boxes, the choices, the pictures, its messages.
function handle(action) {
  action();
  refresh();
}

function refresh() {
  const x = page.experiment;
  for (const n of page.boxes) {
    const box = document.getElementById(`Text${n}`);
    const text = x.text(n);
    if (box.value !== text) box.value = text;
  }
  for (let n = 1; n <= 11; ++n) {
    const option = document.getElementById(`Option${n}`);
    if (!option) continue;
    option.checked = x.selected(n);
    option.disabled = !x.enabled(n);
  }
  for (let n = 1; n <= 6; ++n) document.getElementById(`Check${n}`).checked = x.ticked(n);
  drawPictures();
  drawPlot();
  const shown = x.takeMessages();
  for (let i = 0; i < shown.size(); ++i) page.messages.push(shown.get(i));
  shown.delete();
  nextMessage();
}

function drawPictures() {
  for (const [n, width, height] of [[1, 293, 293], [2, 777, 241]]) {
    if (!page.experiment.takeChanged(n)) continue;
    const address = page.experiment.pixels(n);
    const bytes = new Uint8ClampedArray(page.module.HEAPU8.buffer, address, width * height * 4);
    const canvas = document.getElementById(`Picture${n}`);
    canvas.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(bytes), width, height), 0, 0);
  }
}

function nextMessage() {
  const dialog = document.getElementById('Message');
  if (dialog.open || page.messages.length === 0) return;
  const message = page.messages.shift();
  document.getElementById('MessageText').textContent = translateMessage(message).replaceAll('\r\n', '\n');
  dialog.showModal();
}

// Timer1: the steps that the time since the last frame calls for at the set pace, one a tick,
// at most 1000 a second; none while a message is open.
function frame(now) {
  const x = page.experiment;
  const running = x.timerEnabled() && !document.getElementById('Message').open && !page.batch;
  // The time owed starts when the timer does, not at the frame before.
  if (running && !page.running) page.lastTick = now;
  page.running = running;
  if (running) {
    const interval = Math.max(1, x.timerInterval());
    page.owed = Math.min(page.owed + (now - page.lastTick) / interval, 250);
    const due = Math.floor(page.owed);
    if (due > 0) {
      const taken = x.ticks(due);
      page.owed -= taken;
      page.ticked += taken;
      if (!x.timerEnabled()) page.owed = 0;
      refresh();
    }
  } else {
    page.owed = 0;
  }
  page.lastTick = now;
  requestAnimationFrame(frame);
}

// Start, then the steps at the speed of the machine, drawn once at the end: what
// `Velmot --batch FILE --steps N` does. The steps go in slices of about 50 ms, between which the
// page answers: the status counts the steps taken, «Остановить» ends the run there, the button
// waits. A slice asks the module for at most 2^30 ticks, which its int holds. page.stepsRun
// is the run's promise, kept until the next one.
function runSteps() {
  page.stepsRun = takeSteps();
  return page.stepsRun;
}

async function takeSteps() {
  const n = Math.max(0, Math.floor(+document.getElementById('Steps').value));
  const x = page.experiment;
  const button = document.getElementById('RunSteps');
  const status = document.getElementById('RunStatus');
  const counted = (taken) => {
    status.textContent = tr('Page', 'Сделано шагов: ') + taken;
    status.dataset.steps = String(taken);
  };
  button.disabled = true;
  page.batch = true;  // the timer's frames take no ticks meanwhile
  let ms = 0, began = performance.now();
  x.command(1);
  const messages = [];
  const take = () => {
    const shown = x.takeMessages();
    for (let i = 0; i < shown.size(); ++i) messages.push(shown.get(i));
    shown.delete();
  };
  take();
  // Every step but the last only checks its marks; the last one is drawn.
  let taken = 0, slice = 1024;
  x.setDrawing(false);
  const loads = page.loads;
  while (page.loads === loads && taken < n && x.timerEnabled()) {
    if (taken === n - 1) x.setDrawing(true);
    const before = performance.now();
    taken += x.ticks(Math.max(1, Math.min(n - 1 - taken, slice)));
    take();
    const now = performance.now();
    if (now - before < 10 && slice < 2 ** 30) slice *= 2;
    if (now - began > 50) {
      ms += now - began;
      counted(taken);
      await new Promise((resolve) => setTimeout(resolve));
      began = performance.now();
    }
  }
  ms += performance.now() - began;
  page.batch = false;
  button.disabled = false;
  counted(taken);
  status.dataset.ms = String(ms);
  page.messages.push(...messages);
  if (x.isDeleted()) return nextMessage();  // a new experiment took the old one's place
  x.setDrawing(true);
  if (page.loads !== loads) return nextMessage();  // a set-up opened meanwhile stopped the run
  x.command(2);  // the run ends, as --batch's does; «Продолжить» goes on from there
  refresh();
  drawPlot(true);
}

// The plots window's chart: the quantity chosen for Y against the one for X over the run's
// display steps, thinned by the module to the chart's pixels, redrawn twice a second.
const plot = { chart: null, shown: '', last: 0 };

function listQuantities() {
  const rows = page.module.quantityTable().trim().split('\n').map((l) => l.split('\t'));
  for (const [id, chosen] of [['PlotX', 't'], ['PlotY', 'x']]) {
    const select = document.getElementById(id);
    for (const [key, unit] of rows) {
      const caption = unit ? `${key}, ${tr('Unit', unit)}` : key;
      select.append(element('option', { value: key }, caption));
    }
    select.value = chosen;
    select.addEventListener('change', () => drawPlot(true));
  }
}

function drawPlot(now = false) {
  const at = performance.now();
  if (!now && at - plot.last < 500) return;
  plot.last = at;
  const box = document.getElementById('Plot');
  const width = Math.max(200, Math.min(box.parentElement.clientWidth - 10, 900)), height = 300;
  const x = document.getElementById('PlotX').value, y = document.getElementById('PlotY').value;
  const flat = page.experiment.plot(x, y, width, height);
  const xs = new Float64Array(flat.size() / 2), ys = new Float64Array(flat.size() / 2);
  for (let i = 0; i < xs.length; ++i) {
    xs[i] = flat.get(2 * i);
    ys[i] = flat.get(2 * i + 1);
  }
  flat.delete();
  const shown = `${x} ${y} ${width}`;
  if (!plot.chart || plot.shown !== shown) {
    plot.chart?.destroy();
    const label = (id) => document.getElementById(id).selectedOptions[0].textContent;
    plot.chart = new uPlot({
      mode: 2, width, height,
      scales: { x: { time: false } },
      axes: [{ label: label('PlotX') }, { label: label('PlotY') }],
      legend: { show: false },
      cursor: { drag: { x: true, y: true } },
      series: [{}, { stroke: '#0000ff', paths: uPlot.paths.linear(), points: { show: false } }],
    }, [null, [xs, ys]], box);
    plot.shown = shown;
  } else {
    plot.chart.setData([null, [xs, ys]]);
  }
}

function logBytes() {
  const fs = page.module.FS;
  try {
    return fs.readFile('/Velmot.dat');
  } catch (e) {
    return new Uint8Array();
  }
}

function download(bytes, name, type) {
  const link = element('a', { href: URL.createObjectURL(new Blob([bytes], { type })), download: name });
  document.body.append(link);
  link.click();
  link.remove();
}

// A set-up file's bytes (a Uint8Array, or a string for its UTF-8).
function loadSetup(bytes, name) {
  if (typeof bytes === 'string') bytes = new TextEncoder().encode(bytes);
  handle(() => {
    if (page.experiment.load(bytes, name)) {
      ++page.loads;  // a run of steps under way stops with the old set-up, as Open stops it
      // The note in the interface's language, line by line as the window translates it.
      const note = page.experiment.note();
      const lines = note.split('\n').map((l) => tr('Example', l));
      if (page.module.noteNamesAView(note)) lines.push(tr('Page', 'Сцена, окно «Графики…» и сравнение методов есть в программе для рабочего стола; здесь — график под осциллограммой.'));
      document.getElementById('Note').textContent = lines.join('\n');
    }
  });
}

function listExamples() {
  const select = document.getElementById('Examples');
  const fs = page.module.FS;
  for (const name of fs.readdir('/examples').filter((n) => n.endsWith('.velmot')).sort()) {
    const text = fs.readFile(`/examples/${name}`, { encoding: 'utf8' });
    const first = text.split('\n')[0].trim();
    const title = first.startsWith('; ') && first.length > 2 ? first.slice(2) : name.replace(/\.velmot$/, '');
    select.append(element('option', { value: name }, tr('Example', title)));
  }
  select.addEventListener('change', () => {
    if (!select.value) return;
    loadSetup(fs.readFile(`/examples/${select.value}`), select.value);
  });
}

// The set-up in the page's address: '#' and the set-up file's text, deflated, in base64url.
async function setupLink() {
  const setup = page.experiment.capture('link');
  refresh();
  if (!setup) return null;
  const text = new TextEncoder().encode(setup);
  const deflated = await new Response(new Blob([text]).stream().pipeThrough(new CompressionStream('deflate-raw'))).arrayBuffer();
  let binary = '';
  for (const b of new Uint8Array(deflated)) binary += String.fromCharCode(b);
  return '#' + btoa(binary).replaceAll('+', '-').replaceAll('/', '_').replace(/=+$/, '');
}

async function setupFromLink(hash) {
  const base64 = hash.slice(1).replaceAll('-', '+').replaceAll('_', '/');
  const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
  const inflated = new Response(new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate-raw')));
  return new Uint8Array(await inflated.arrayBuffer());
}

function wireHeader() {
  document.getElementById('SaveLog').addEventListener('click', () => download(logBytes(), 'Velmot.dat', 'text/plain'));
  document.getElementById('SaveSetup').addEventListener('click', () => {
    const setup = page.experiment.capture('setup.velmot');
    refresh();
    if (setup) download(new TextEncoder().encode(setup), 'setup.velmot', 'text/plain');
  });
  document.getElementById('OpenSetup').addEventListener('change', async (event) => {
    const file = event.target.files[0];
    if (file) loadSetup(new Uint8Array(await file.arrayBuffer()), file.name);
  });
  document.getElementById('ShareLink').addEventListener('click', async () => {
    const link = await setupLink();
    if (link) history.replaceState(null, '', link);
  });
  document.getElementById('RunSteps').addEventListener('click', runSteps);
  document.getElementById('ExportCsv').addEventListener('click', () => {
    const offset = -new Date().getTimezoneOffset();
    const local = new Date(Date.now() + offset * 60000).toISOString().slice(0, 19);
    const sign = offset < 0 ? '-' : '+', hours = String(Math.floor(Math.abs(offset) / 60)).padStart(2, '0');
    const zone = offset === 0 ? 'Z' : `${sign}${hours}:${String(Math.abs(offset) % 60).padStart(2, '0')}`;
    const csv = page.experiment.csv(local + zone);
    if (csv) download(new TextEncoder().encode(csv), 'velmot.csv', 'text/csv');
  });
  document.getElementById('MessageOk').addEventListener('click', () => setTimeout(nextMessage));
  document.getElementById('Message').addEventListener('close', () => setTimeout(nextMessage));
  const language = document.getElementById('Language');
  language.value = page.language;
  language.addEventListener('change', () => {
    localStorage.setItem('language', language.value);
    location.reload();
  });
  for (const e of document.querySelectorAll('[data-text]')) e.textContent = tr('Page', e.dataset.text);
  for (const e of document.querySelectorAll('[aria-label]')) e.setAttribute('aria-label', tr('Page', e.getAttribute('aria-label')));
  document.getElementById('Picture1').setAttribute('aria-label', tr('Page', 'Плоскость'));
  document.getElementById('Picture2').setAttribute('aria-label', tr('Page', 'Осциллограмма'));
  document.documentElement.lang = page.language;
}

async function main() {
  // A saved language the page does not have (a name another version saved, or garbage) is
  // passed over for the browser's, as the desktop program passes over one it does not know.
  const offered = [...document.getElementById('Language').options].map((o) => o.value);
  const chosen = localStorage.getItem('language');
  page.language = offered.includes(chosen) ? chosen
                                           : navigator.language.toLowerCase().startsWith('ru') ? 'ru' : 'en';
  if (page.language !== 'ru') {
    try {
      page.translations = await (await fetch(`${page.language}.json`)).json();
    } catch (e) {
      page.translations = {};
    }
  }
  page.module = await VelmotModule();
  newExperiment();
  layOut();
  wireHeader();
  listExamples();
  listQuantities();
  if (location.hash.length > 1) {
    // A link cut short or mistyped reads as an empty file, whose message says the set-up was
    // not loaded; the page opens all the same.
    const bytes = await setupFromLink(location.hash).catch(() => new Uint8Array());
    loadSetup(bytes, 'link');
  }
  refresh();
  document.getElementById('Command1').focus();
  page.lastTick = performance.now();
  requestAnimationFrame(frame);
  document.body.dataset.ready = '1';
  // Offline once loaded (a page served over http from another machine has no service worker).
  if ('serviceWorker' in navigator) navigator.serviceWorker.register('service-worker.js').catch(() => {});
}

main();
