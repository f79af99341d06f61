// Draws the companion's chart model (io::Chart, as src/webfit/chart_json
// writes it) as SVG: title, grid and labelled axes on any of the model's
// scales, the confidence band, the fitted curves in their styles, the
// nonparametric estimate's line and band, the points, the points held at
// the axis's edge as open marks, and the legend, in the colours and strokes
// of the companion's cairo drawing. The legend stands right of the plot, as
// the companion draws it, on a page wide enough, and below it on a narrow
// one (a phone), where the picture grows by its height. The same text is
// the page's picture and its SVG download; PNG is this SVG drawn on a
// canvas. It runs in the page's worker, so a chart of a million points is
// drawn off the page's thread.
'use strict';

const ChartSvg = (function () {
  const INK = '#1a1a1a';
  const GRID_MAJOR = '#b8b8b8';
  const GRID_MINOR = '#e0e0e0';
  const POINT = '#cc1a1a';
  // As many as the distributions `all` fits, so no two curves share one.
  const CURVES = ['#0d4db3', '#1a8c33', '#d97300', '#8c40a6', '#59b3e6', '#737373', '#99661a',
    '#e699bf', '#008080', '#bf1a73'];
  const BAND = '#0d4db3';
  // Narrower than this, the legend goes below the plot.
  const LEGEND_BESIDE_WIDTH = 560;
  // DejaVu Sans's mean advance, in font sizes, to break the legend's lines.
  const CHARACTER_WIDTH = 0.6;

  // The standard normal quantile (Wichura's AS 241, good to about 1e-16).
  function normalQuantile(p) {
    const q = p - 0.5;
    if (Math.abs(q) <= 0.425) {
      const r = 0.180625 - q * q;
      return q * (((((((2509.0809287301226727 * r + 33430.575583588128105) * r +
        67265.770927008700853) * r + 45921.953931549871457) * r + 13731.693765509461125) * r +
        1971.5909503065514427) * r + 133.14166789178437745) * r + 3.387132872796366608) /
        (((((((5226.495278852545925 * r + 28729.085735721942674) * r + 39307.89580009271061) * r +
        21213.794301586595867) * r + 5394.1960214247511077) * r + 687.1870074920579083) * r +
        42.313330701600911252) * r + 1);
    }
    let r = Math.sqrt(-Math.log(q < 0 ? p : 1 - p));
    let z;
    if (r <= 5) {
      r -= 1.6;
      z = (((((((7.7454501427834140764e-4 * r + 0.0227238449892691845833) * r +
        0.24178072517745061177) * r + 1.27045825245236838258) * r + 3.64784832476320460504) * r +
        5.7694972214606914055) * r + 4.6303378461565452959) * r + 1.42343711074968357734) /
        (((((((1.05075007164441684324e-9 * r + 5.475938084995344946e-4) * r +
        0.0151986665636164571966) * r + 0.14810397642748007459) * r + 0.68976733498510000455) * r +
        1.6763848301838038494) * r + 2.05319162663775882187) * r + 1);
    } else {
      r -= 5;
      z = (((((((2.01033439929228813265e-7 * r + 2.71155556874348757815e-5) * r +
        0.0012426609473880784386) * r + 0.026532189526576123093) * r + 0.29656057182850489123) * r +
        1.7848265399172913358) * r + 5.4637849111641143699) * r + 6.6579046435011037772) /
        (((((((2.04426310338993978564e-15 * r + 1.4215117583164458887e-7) * r +
        1.8463183175100546818e-5) * r + 7.868691311456132591e-4) * r + 0.0148753612908506148525) * r +
        0.13692988092273580531) * r + 0.59983220655588793769) * r + 1);
    }
    return q < 0 ? -z : z;
  }

  // A fraction failed on a probability paper's axis (io/fraction_scale).
  function fractionCoordinate(scale, f) {
    if (Number.isNaN(f)) return f;
    if (f >= 1) return Infinity;
    if (f <= 0) return scale === 'exponential' ? 0 : -Infinity;
    if (scale === 'exponential') return -Math.log1p(-f);
    if (scale === 'normal') return normalQuantile(f);
    if (scale === 'logistic') return Math.log(f) - Math.log1p(-f);
    return Math.log(-Math.log1p(-f));  // weibull
  }

  // An axis value as a position along the axis, before scaling to the page.
  function coordinate(scale, value) {
    if (scale === 'linear') return value;
    if (scale === 'log') return Math.log10(value);
    return fractionCoordinate(scale, value);
  }

  // Where one axis's values go on the page; values beyond it (a band edge at
  // F = 0 or 1 included) are held a little outside the plot, where the clip
  // hides them.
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

  // The page positions of the marks to draw. As the companion's cairo
  // drawing does, a mark that would fall on one already drawn (within a
  // quarter of its radius) or wholly outside the plot is left out: a million
  // units are a few thousand marks, the same picture.
  function markPlaces(points, mapX, mapY, plot, radius) {
    const cell = radius / 4;
    const drawn = new Set();
    const places = [];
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
      places.push([pageX, pageY]);
    }
    return places;
  }

  // Filled marks: one path of round dots.
  function dots(places) { return places.map(([x, y]) => 'M' + fixed(x) + ' ' + fixed(y) + 'h0').join(''); }

  // Open marks: one path of rings.
  function rings(places, radius) {
    const r = fixed(radius);
    return places.map(([x, y]) => `M${fixed(x - radius)} ${fixed(y)}a${r} ${r} 0 1 0 ` +
      `${fixed(2 * radius)} 0a${r} ${r} 0 1 0 ${fixed(-2 * radius)} 0`).join('');
  }

  // The legend's lines as the companion's drawing lists them, each with its
  // mark: the points (or the estimate's line), those at the edge, the
  // estimate's band, each curve, the band, then the notes without a mark. A
  // chart whose points are all in its curves (pp, qq) has no points' line.
  function legendLines(chart) {
    const lines = [];
    if (chart.points_label) {
      lines.push({ text: chart.points_label, mark: chart.estimate_line.length ? 'estimate' : 'points' });
    }
    if (chart.edge_points.length) lines.push({ text: chart.edge_points_label, mark: 'edge' });
    if (chart.estimate_lower.length) {
      lines.push({ text: chart.estimate_band_label, mark: 'estimate-band' });
    }
    chart.fitted.forEach((curve, i) => lines.push({ text: curve.label, mark: curve.style, curve: i }));
    if (chart.band_lower.length) lines.push({ text: chart.band_label, mark: 'band' });
    chart.notes.forEach((note) => lines.push({ text: note, mark: null }));
    return lines;
  }

  // A line's words in rows of at most `room` page units.
  function wrap(text, room, font) {
    const most = Math.max(1, Math.floor(room / (CHARACTER_WIDTH * font)));
    const rows = [];
    let row = '';
    for (const word of text.split(' ')) {
      if (row !== '' && row.length + 1 + word.length > most) { rows.push(row); row = word; }
      else row = row === '' ? word : row + ' ' + word;
    }
    rows.push(row);
    return rows;
  }

  function legendMark(line, x, middle, font) {
    const dash = `stroke-dasharray="${fixed(font / 2.5)} ${fixed(font / 4)}"`;
    const stroke = (colour, width, dashed) => `<path d="M${fixed(x - 0.7 * font)} ${fixed(middle)}` +
      `h${fixed(1.4 * font)}" stroke="${colour}" stroke-width="${fixed(width)}" ` +
      `${dashed ? dash : ''}/>`;
    const radius = font * 0.28;
    switch (line.mark) {
      case 'points': return `<circle cx="${fixed(x)}" cy="${fixed(middle)}" r="${fixed(radius)}" fill="${POINT}"/>`;
      case 'marks': return `<circle cx="${fixed(x)}" cy="${fixed(middle)}" r="${fixed(radius)}" ` +
        `fill="${CURVES[line.curve % CURVES.length]}"/>`;
      case 'edge': return `<circle cx="${fixed(x)}" cy="${fixed(middle)}" r="${fixed(radius)}" ` +
        `fill="white" stroke="${POINT}" stroke-width="${fixed(font / 9)}"/>`;
      case 'estimate': return stroke(POINT, font / 8, false);
      case 'estimate-band': return stroke(POINT, font / 12, true);
      case 'line': return stroke(CURVES[line.curve % CURVES.length], font / 6, false);
      case 'reference': return stroke(INK, font / 10, true);
      case 'band': return `<rect x="${fixed(x - 0.7 * font)}" y="${fixed(middle - 0.4 * font)}" ` +
        `width="${fixed(1.4 * font)}" height="${fixed(0.8 * font)}" fill="${BAND}" fill-opacity="0.15"/>`;
      default: return '';
    }
  }

  // The legend's rows at `font`, each line broken to `room`.
  function legendRows(lines, room, font) {
    const rows = [];
    for (const line of lines) {
      const markRoom = line.mark ? 2.2 * font : 0;
      wrap(line.text, room - markRoom, font).forEach((text, i) =>
        rows.push({ line, text, first: i === 0, indented: line.mark !== null }));
    }
    return rows;
  }

  // The legend's SVG: one text a line, one tspan a row of it.
  function legendSvg(rows, left, top, font) {
    const parts = [];
    let line = null;
    rows.forEach((row, i) => {
      const baseline = top + i * 1.45 * font;
      if (row.first) {
        if (line) parts.push('</text>');
        line = row.line;
        parts.push(legendMark(row.line, left + 0.8 * font, baseline - 0.35 * font, font));
        parts.push(`<text class="legend" font-size="${fixed(font)}">`);
      }
      const x = row.indented ? left + 2.2 * font : left;
      parts.push(`<tspan x="${fixed(x)}" y="${fixed(baseline)}">${escape(row.text)}</tspan>`);
    });
    if (line) parts.push('</text>');
    return parts.join('');
  }

  function gridAndAxes(chart, plot, mapX, mapY, font) {
    const parts = [];
    const line = fixed(font / 14);
    for (const tick of chart.x.ticks) {
      const x = fixed(mapX(tick.value));
      parts.push(`<line class="grid-x" x1="${x}" x2="${x}" y1="${fixed(plot.top)}" y2="${fixed(plot.bottom)}" ` +
        `stroke="${tick.label ? GRID_MAJOR : GRID_MINOR}" stroke-width="${line}"/>`);
      if (tick.label) {
        parts.push(`<text class="tick-x" x="${x}" y="${fixed(plot.bottom + font * 1.3)}" ` +
          `text-anchor="middle">${escape(tick.label)}</text>`);
      }
    }
    for (const tick of chart.y.ticks) {
      const y = fixed(mapY(tick.value));
      parts.push(`<line class="grid-y" x1="${fixed(plot.left)}" x2="${fixed(plot.right)}" y1="${y}" y2="${y}" ` +
        `stroke="${tick.label ? GRID_MAJOR : GRID_MINOR}" stroke-width="${line}"/>`);
      if (tick.label) {
        parts.push(`<text class="tick-y" x="${fixed(plot.left - font * 0.4)}" ` +
          `y="${fixed(mapY(tick.value) + 0.35 * font)}" text-anchor="end">${escape(tick.label)}</text>`);
      }
    }
    parts.push(`<rect x="${fixed(plot.left)}" y="${fixed(plot.top)}" width="${fixed(plot.right - plot.left)}" ` +
      `height="${fixed(plot.bottom - plot.top)}" fill="none" stroke="${INK}" stroke-width="${fixed(font / 9)}"/>`);
    parts.push(`<text class="axis-title" x="${fixed((plot.left + plot.right) / 2)}" ` +
      `y="${fixed(plot.bottom + font * 2.8)}" text-anchor="middle">${escape(chart.x.title)}</text>`);
    parts.push(`<text class="axis-title" transform="translate(${fixed(font * 1.2)} ` +
      `${fixed((plot.top + plot.bottom) / 2)}) rotate(-90)" text-anchor="middle">` +
      `${escape(chart.y.title)}</text>`);
    return parts.join('');
  }

  // The band, the curves, the estimate and the points, clipped to the plot;
  // then the marks at the edge, which sit half outside it.
  function data(chart, plot, mapX, mapY, font) {
    const parts = ['<g clip-path="url(#plot-area)">'];
    const dash = `stroke-dasharray="${fixed(font / 2.5)} ${fixed(font / 4)}"`;
    const radius = font * 0.28;
    const markWidth = fixed(2 * radius);
    if (chart.band_lower.length) {
      const lower = polyline(chart.band_lower, mapX, mapY);
      const upper = polyline(chart.band_upper, mapX, mapY);
      const outline = lower + polyline([...chart.band_upper].reverse(), mapX, mapY).replace(/^M/, 'L') + 'Z';
      parts.push(`<path class="band" d="${outline}" fill="${BAND}" fill-opacity="0.15" stroke="none"/>`);
      parts.push(`<path d="${lower}${upper}" fill="none" stroke="${BAND}" stroke-opacity="0.6" ` +
        `stroke-width="${fixed(font / 12)}"/>`);
    }
    chart.fitted.forEach((curve, i) => {
      const colour = CURVES[i % CURVES.length];
      if (curve.style === 'marks') {
        const places = markPlaces(curve.points, mapX, mapY, plot, radius);
        parts.push(`<path class="curve marks" d="${dots(places)}" stroke="${colour}" ` +
          `stroke-width="${markWidth}" stroke-linecap="round" fill="none"/>`);
      } else if (curve.style === 'reference') {
        parts.push(`<path class="curve reference" d="${polyline(curve.points, mapX, mapY)}" fill="none" ` +
          `stroke="${INK}" stroke-width="${fixed(font / 10)}" ${dash}/>`);
      } else {
        parts.push(`<path class="curve line" d="${polyline(curve.points, mapX, mapY)}" fill="none" ` +
          `stroke="${colour}" stroke-width="${fixed(font / 6)}"/>`);
      }
    });
    if (chart.estimate_line.length) {
      parts.push(`<path class="estimate" d="${polyline(chart.estimate_line, mapX, mapY)}" fill="none" ` +
        `stroke="${POINT}" stroke-width="${fixed(font / 8)}"/>`);
    }
    if (chart.estimate_lower.length) {
      parts.push(`<path class="estimate-band" d="${polyline(chart.estimate_lower, mapX, mapY)}` +
        `${polyline(chart.estimate_upper, mapX, mapY)}" fill="none" stroke="${POINT}" ` +
        `stroke-width="${fixed(font / 12)}" ${dash}/>`);
    }
    const places = markPlaces(chart.points, mapX, mapY, plot, radius);
    parts.push(`<path class="points" d="${dots(places)}" stroke="${POINT}" ` +
      `stroke-width="${markWidth}" stroke-linecap="round" fill="none"/>`);
    parts.push('</g>');
    const edges = markPlaces(chart.edge_points, mapX, mapY, plot, radius);
    parts.push(`<path class="edge-points" d="${rings(edges, radius)}" fill="white" ` +
      `stroke="${POINT}" stroke-width="${fixed(font / 9)}"/>`);
    return parts.join('');
  }

  // The SVG text of `chart` drawn `width` wide: `height` high with the
  // legend beside the plot, or that and the legend's height below it on a
  // narrow page. Returns {svg, width, height}.
  function render(chart, width, height) {
    const font = Math.max(11, Math.min(20, Math.min(width, height) / 42));
    const legendFont = 0.9 * font;
    const lines = legendLines(chart);
    const beside = width >= LEGEND_BESIDE_WIDTH;
    const widest = Math.max(0, ...lines.map((l) => l.text.length * CHARACTER_WIDTH * legendFont +
      (l.mark ? 2.2 * legendFont : 0)));
    const legendWidth = beside ? Math.min(widest, width * 0.34) : width - 2 * font;
    const labelWidth = Math.max(0, ...chart.y.ticks.map((t) => t.label.length * CHARACTER_WIDTH * font));
    const plot = {
      left: labelWidth + 2.8 * font,
      right: beside ? width - legendWidth - 2.4 * font : width - 1.5 * font,
      top: 3 * font,
      bottom: height - 3.6 * font,
    };
    let rowsFont = legendFont;
    let rows = legendRows(lines, legendWidth, rowsFont);
    // Beside the plot, a long legend (every distribution fitted) is set
    // smaller until it fits the page's height.
    while (beside && plot.top + font + rows.length * 1.45 * rowsFont > height && rowsFont > 0.5 * font) {
      rowsFont *= 0.95;
      rows = legendRows(lines, legendWidth, rowsFont);
    }
    const legendLeft = beside ? plot.right + 1.2 * font : font;
    const legendTop = beside ? plot.top + font : height + 0.2 * font;
    const pageHeight = beside ? height : Math.ceil(height + (rows.length * 1.45 + 0.6) * rowsFont);
    const mapX = axisMap(chart.x, plot.left, plot.right);
    const mapY = axisMap(chart.y, plot.bottom, plot.top);
    const svg = [
      `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ${width} ${pageHeight}" ` +
      `width="${width}" height="${pageHeight}" font-family="DejaVu Sans, sans-serif" ` +
      `font-size="${fixed(font)}" fill="${INK}">`,
      `<rect width="${width}" height="${pageHeight}" fill="white"/>`,
      `<defs><clipPath id="plot-area"><rect x="${fixed(plot.left)}" y="${fixed(plot.top)}" ` +
      `width="${fixed(plot.right - plot.left)}" height="${fixed(plot.bottom - plot.top)}"/></clipPath></defs>`,
      `<text class="title" x="${fixed((plot.left + plot.right) / 2)}" y="${fixed(font * 1.8)}" ` +
      `text-anchor="middle" font-weight="bold" font-size="${fixed(font * 1.15)}">${escape(chart.title)}</text>`,
      gridAndAxes(chart, plot, mapX, mapY, font),
      data(chart, plot, mapX, mapY, font),
      legendSvg(rows, legendLeft, legendTop, rowsFont),
      '</svg>',
    ].join('');
    return { svg, width, height: pageHeight };
  }

  return { render, coordinate };
})();
