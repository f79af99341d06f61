// Draws the companion's chart model (io::Chart, as src/webfit/chart_json
// writes it) as SVG: title, grid and labelled axes, the confidence band,
// the fitted curves, the points and the legend below the plot, in the
// colours of the companion's cairo drawing. The same text is the page's
// picture and its SVG download; PNG is this SVG drawn on a canvas. It runs
// in the page's worker, so a chart of a million points is drawn off the
// page's thread.
'use strict';

const ChartSvg = (function () {
  const INK = '#1a1a1a';
  const GRID_MAJOR = '#b8b8b8';
  const POINT = '#cc1a1a';
  const CURVES = ['#0d4db3', '#1a8c33', '#d97300'];
  const BAND = '#0d4db3';

  // An axis value as a position along the axis, before scaling to the page.
  function coordinate(scale, value) {
    if (scale === 'log') return Math.log10(value);
    if (scale === 'weibull') return Math.log(-Math.log1p(-value));
    return value;
  }

  // Where one axis's values go on the page; values beyond it are held a
  // little outside the plot, where the clip hides them.
  function axisMap(axis, pageLow, pageHigh) {
    const low = coordinate(axis.scale, axis.low);
    const high = coordinate(axis.scale, axis.high);
    const span = high - low;
    return (value) => {
      let c = value === null ? NaN : coordinate(axis.scale, value);
      if (Number.isNaN(c)) c = low - span;
      c = Math.min(Math.max(c, low - span), high + span);
      return pageLow + (c - low) / span * (pageHigh - pageLow);
    };
  }

  function escape(text) {
    return String(text).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
  }

  function fixed(v) { return Number.isFinite(v) ? v.toFixed(2) : '0'; }

  function polyline(points, mapX, mapY) {
    return points.map(([x, y], i) => (i ? 'L' : 'M') + fixed(mapX(x)) + ' ' + fixed(mapY(y))).join('');
  }

  // The points' marks as one path of dots. As the companion's cairo drawing
  // does, a mark that would fall on one already drawn (within a quarter of
  // its radius) or wholly outside the plot is left out: a million units are
  // a few thousand marks, the same picture.
  function pointMarks(points, mapX, mapY, plot, radius) {
    const cell = radius / 4;
    const drawn = new Set();
    const dots = [];
    for (const [x, y] of points) {
      const pageX = mapX(x);
      const pageY = mapY(y);
      const seen = pageX > plot.left - radius && pageX < plot.right + radius &&
        pageY > plot.top - radius && pageY < plot.bottom + radius;
      if (!seen) continue;  // also a coordinate that is not finite
      const key = Math.floor((pageX - plot.left + radius) / cell) * 65536 +
        Math.floor((pageY - plot.top + radius) / cell);
      if (drawn.has(key)) continue;
      drawn.add(key);
      dots.push('M' + fixed(pageX) + ' ' + fixed(pageY) + 'h0');
    }
    return dots.join('');
  }

  // The SVG text of `chart` on a page `width` x `height` (legend included).
  function render(chart, width, height) {
    const font = Math.max(11, Math.min(14, width / 55));
    const legendLines = chart.fitted.length + 1 + (chart.band_lower.length ? 1 : 0) +
      chart.notes.length;
    const legendHeight = legendLines * font * 1.35 + font;
    const left = font * 5.5;
    const right = width - font * 1.5;
    const top = font * 2.6;
    const bottom = height - legendHeight - font * 3.2;
    const mapX = axisMap(chart.x, left, right);
    const mapY = axisMap(chart.y, bottom, top);
    const parts = [];
    parts.push(`<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ${width} ${height}" ` +
      `width="${width}" height="${height}" font-family="DejaVu Sans, sans-serif" ` +
      `font-size="${fixed(font)}">`);
    parts.push(`<rect width="${width}" height="${height}" fill="white"/>`);
    parts.push(`<defs><clipPath id="plot-area"><rect x="${fixed(left)}" y="${fixed(top)}" ` +
      `width="${fixed(right - left)}" height="${fixed(bottom - top)}"/></clipPath></defs>`);
    parts.push(`<text class="title" x="${width / 2}" y="${fixed(font * 1.5)}" ` +
      `text-anchor="middle" font-size="${fixed(font * 1.2)}">${escape(chart.title)}</text>`);
    for (const tick of chart.x.ticks) {
      const x = fixed(mapX(tick.value));
      parts.push(`<line x1="${x}" x2="${x}" y1="${fixed(top)}" y2="${fixed(bottom)}" ` +
        `stroke="${GRID_MAJOR}" stroke-width="${tick.label ? 0.8 : 0.4}"/>`);
      if (tick.label) {
        parts.push(`<text class="tick-x" x="${x}" y="${fixed(bottom + font * 1.3)}" ` +
          `text-anchor="middle">${escape(tick.label)}</text>`);
      }
    }
    for (const tick of chart.y.ticks) {
      const y = fixed(mapY(tick.value));
      parts.push(`<line x1="${fixed(left)}" x2="${fixed(right)}" y1="${y}" y2="${y}" ` +
        `stroke="${GRID_MAJOR}" stroke-width="${tick.label ? 0.8 : 0.4}"/>`);
      if (tick.label) {
        parts.push(`<text class="tick-y" x="${fixed(left - font * 0.4)}" y="${y}" ` +
          `text-anchor="end" dominant-baseline="middle">${escape(tick.label)}</text>`);
      }
    }
    parts.push(`<rect x="${fixed(left)}" y="${fixed(top)}" width="${fixed(right - left)}" ` +
      `height="${fixed(bottom - top)}" fill="none" stroke="${INK}"/>`);
    parts.push(`<text class="axis-title" x="${fixed((left + right) / 2)}" ` +
      `y="${fixed(bottom + font * 2.7)}" text-anchor="middle">${escape(chart.x.title)}</text>`);
    parts.push(`<text class="axis-title" transform="translate(${fixed(font * 1.1)} ` +
      `${fixed((top + bottom) / 2)}) rotate(-90)" text-anchor="middle">` +
      `${escape(chart.y.title)}</text>`);
    parts.push('<g clip-path="url(#plot-area)">');
    if (chart.band_lower.length) {
      const outline = polyline(chart.band_lower, mapX, mapY) +
        polyline([...chart.band_upper].reverse(), mapX, mapY).replace(/^M/, 'L') + 'Z';
      parts.push(`<path class="band" d="${outline}" fill="${BAND}" fill-opacity="0.15" ` +
        `stroke="${BAND}" stroke-opacity="0.6" stroke-width="0.8"/>`);
    }
    chart.fitted.forEach((curve, i) => {
      parts.push(`<path class="curve" d="${polyline(curve.points, mapX, mapY)}" fill="none" ` +
        `stroke="${CURVES[i % CURVES.length]}" stroke-width="2"/>`);
    });
    const markWidth = font * 0.45;
    const dots = pointMarks(chart.points, mapX, mapY, { left, right, top, bottom }, markWidth / 2);
    parts.push(`<path class="points" d="${dots}" stroke="${POINT}" ` +
      `stroke-width="${fixed(markWidth)}" stroke-linecap="round" fill="none"/>`);
    parts.push('</g>');
    const legend = [[chart.points_label, POINT]];
    chart.fitted.forEach((curve, i) => legend.push([curve.label, CURVES[i % CURVES.length]]));
    if (chart.band_lower.length) legend.push([chart.band_label, BAND]);
    chart.notes.forEach((note) => legend.push([note, null]));
    legend.forEach(([text, colour], i) => {
      const y = bottom + font * 4.4 + i * font * 1.35;
      if (colour) {
        parts.push(`<rect x="${fixed(left)}" y="${fixed(y - font * 0.45)}" width="${fixed(font)}" ` +
          `height="${fixed(font * 0.3)}" fill="${colour}"/>`);
      }
      parts.push(`<text class="legend" x="${fixed(left + font * 1.5)}" y="${fixed(y)}" ` +
        `dominant-baseline="middle">${escape(text)}</text>`);
    });
    parts.push('</svg>');
    return parts.join('');
  }

  return { render, coordinate };
})();
