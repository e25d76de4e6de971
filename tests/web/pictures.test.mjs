// The "?" faces and the help picture come as the drawing that suits the screen: the scale-1
// pictures at one device pixel to the CSS pixel, the scale-2 drawings at two.
import { test, expect } from '@playwright/test';
import { open } from './kintrel.mjs';

// Every picture of the page: the file the browser chose, that file's own pixel size (an
// image's natural size is divided by its density) and the CSS size it is shown at.
async function chosen(page) {
  return page.evaluate(async () => {
    const images = Array.from(document.querySelectorAll('#help-button img, #help-picture'));
    await Promise.all(images.map((img) => img.decode()));
    return Promise.all(images.map(async (img) => {
      const file = await createImageBitmap(await (await fetch(img.currentSrc)).blob());
      return {
        file: new URL(img.currentSrc).pathname.split('/').pop(),
        width: file.width,
        height: file.height,
        shown: [img.width, img.height],
      };
    }));
  });
}

for (const [ratio, suffix, factor] of [[1, '', 1], [2, '@2x', 2]]) {
  test.describe(`at device pixel ratio ${ratio}`, () => {
    test.use({ deviceScaleFactor: ratio });
    test(`the faces and the help picture are the ${suffix || 'scale-1'} files`, async ({ page }) => {
      await open(page, undefined);
      expect(await chosen(page)).toEqual([
        { file: `help-face-green${suffix}.png`, width: 50 * factor, height: 50 * factor,
          shown: [50, 50] },
        { file: `help-face-blue${suffix}.png`, width: 50 * factor, height: 50 * factor,
          shown: [50, 50] },
        { file: `help-picture${suffix}.png`, width: 530 * factor, height: 520 * factor,
          shown: [530, 520] },
      ]);
    });
  });
}
