// The picture on the page as the window shows it: #screen holds the program's
// own pixels; #view shows them enlarged to its 4:3 box, first by whole
// factors with sharp pixels (every pixel of the picture the same size), then
// smoothed over the small rest, so one-pixel strokes keep one width. #view is
// painted at the screen's own device pixels, so the browser scales nothing.
'use strict';

const FiabView = (function () {
  const screen = document.getElementById('screen');
  const screenContext = screen.getContext('2d', { alpha: false });
  const view = document.getElementById('view');
  const viewContext = view.getContext('2d', { alpha: false });
  const whole = document.createElement('canvas');
  const wholeContext = whole.getContext('2d', { alpha: false });

  // The whole factors and the device size for the box #view has now.
  function scaling() {
    const box = view.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    const width = Math.max(1, Math.round(box.width * ratio));
    const height = Math.max(1, Math.round(box.height * ratio));
    return {
      width, height,
      xFactor: Math.max(1, Math.floor(width / screen.width)),
      yFactor: Math.max(1, Math.floor(height / screen.height)),
    };
  }

  function paint() {
    const scale = scaling();
    if (whole.width !== screen.width * scale.xFactor) whole.width = screen.width * scale.xFactor;
    if (whole.height !== screen.height * scale.yFactor) {
      whole.height = screen.height * scale.yFactor;
    }
    wholeContext.imageSmoothingEnabled = false;
    wholeContext.drawImage(screen, 0, 0, whole.width, whole.height);
    if (view.width !== scale.width) view.width = scale.width;
    if (view.height !== scale.height) view.height = scale.height;
    viewContext.imageSmoothingEnabled = true;
    viewContext.imageSmoothingQuality = 'low';  // bilinear: the rest is less than one pixel
    viewContext.drawImage(whole, 0, 0, view.width, view.height);
  }

  // The program's picture at its own size.
  function show(rgba, width, height) {
    if (screen.width !== width || screen.height !== height) {
      screen.width = width;
      screen.height = height;
    }
    screenContext.putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
    paint();
  }

  new ResizeObserver(paint).observe(view);
  window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)')
    .addEventListener('change', paint);

  return { show, scaling };
})();
