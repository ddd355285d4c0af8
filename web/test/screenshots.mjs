// The README's pictures of the page: the driven spring's example after three seconds at the
// timer's pace (about 3000 steps, every one drawn), on a wide and on a narrow screen, in Russian
// and in English.
//   node screenshots.mjs SITE_DIR OUT_DIR
import { join } from 'node:path';

import { launchChromium, serveSite, siteUrl } from './page_host.mjs';

const [site, out] = process.argv.slice(2);
const server = await serveSite(site);

for (const [language, tag] of [['ru-RU', 'ru'], ['en-US', 'en']]) {
  const browser = await launchChromium({ language, extraArgs: ['--font-render-hinting=none'] });
  for (const [width, height, size] of [[1600, 1000, 'wide'], [420, 1600, 'narrow']]) {
    const page = await browser.newPage();
    await page.setViewport({ width, height });
    await page.evaluateOnNewDocument((l) => {
      Object.defineProperty(navigator, 'language', { get: () => l });
    }, language);
    await page.goto(siteUrl(server));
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
