"""The analysis page (analysis.html) against the companion: the same file
and options give the JSON and the table of `fiabilitate-cli analyze`, byte
for byte, and the chart model of `plot` computed natively; every control
recomputes; a bad file shows the companion's line; kept files survive a
reload and a second tab; the page works offline and on a phone."""

import base64
import json
import math
import os
import random
import re
import shutil
import statistics
import subprocess

import browser
from page_checks import LIMIT_S, SOURCE_DIR, CaseFailed

BUILD_DIR = None  # set by browser_test.py: the native build with the companion

FAILURE_CSV = ("time,state,count\n120,F,1\n190,F,2\n250,S,1\n310,F,1\n400,S,3\n"
               "455.5,F,1\n520,F,2\n700,S,2\n")
BAD_CSV = "time,state,count\n120,F,1\n190,X,2\n"


def open_analysis(page, url, keep_storage=False):
    if not keep_storage:
        page.call("Storage.clearDataForOrigin", origin=url.rstrip("/"), storageTypes="all")
    page.call("Page.navigate", url=url + "analysis.html")
    browser.wait_until(lambda: page.evaluate("!!(window.fiabAnalysis && fiabAnalysis.ready)"),
                       LIMIT_S, "the analysis page")


def done_count(page):
    return page.evaluate("fiabAnalysis.done")


def wait_for_reply(page, before):
    """The page's reply to its next analysis, its JSON and chart model (Blobs
    in the page) read as text, the chart model parsed."""
    browser.wait_until(lambda: done_count(page) > before, LIMIT_S, "the analysis")
    reply = page.evaluate("""(async () => {
        const reply = fiabAnalysis.reply;
        if (reply.message !== undefined) return {message: reply.message};
        return {json: await reply.json.text(), chart: await reply.chart.text()};
      })()""")
    if "chart" in reply:
        reply["chart"] = json.loads(reply["chart"])
    return reply


def pick_file(page, path):
    """Chooses `path` in the page's file picker and waits for the analysis."""
    before = done_count(page)
    document = page.call("DOM.getDocument")
    node = page.call("DOM.querySelector", nodeId=document["root"]["nodeId"], selector="#pick")
    page.call("DOM.setFileInputFiles", files=[path], nodeId=node["nodeId"])
    return wait_for_reply(page, before)


def write_fixture(scratch_dir, name, text=None, lot=None):
    folder = os.path.join(scratch_dir, "analysis")
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, name)
    if lot:
        shutil.copy(os.path.join(SOURCE_DIR, "workspace", lot), path)
    else:
        with open(path, "w") as out:
            out.write(text)
    return path


# The request's keys that are plot's options for the chart, not analyze's.
CHART_KEYS = ("kind", "paper", "bandwidth")


def cli_arguments(request):
    args = ["analyze", request["input"]]
    for key, value in request.items():
        if key == "input" or key in CHART_KEYS:
            continue
        for each in (value if isinstance(value, list) else [value]):
            args += ["--" + key, each]
    return args


# The page's C library (musl's, built into the module) rounds exp, log and
# pow as glibc's baseline code does; on a processor with FMA, glibc picks
# variants of them that round a rare result the other way in its last bit
# (a Fisher bound of weibull-ds's p, say). The companion is run on glibc's
# baseline code; what the two libraries round apart (log1p, expm1, erfc)
# the analysis takes from Boost.Math's own code (analysis/math_policy.h),
# so every number of the page is the companion's double.
BASELINE_LIBM = dict(os.environ, GLIBC_TUNABLES="glibc.cpu.hwcaps=-AVX2,-FMA")


def companion(path, args):
    return subprocess.run([os.path.join(BUILD_DIR, "fiabilitate-cli")] + args,
                          cwd=os.path.dirname(path), capture_output=True, text=True,
                          env=BASELINE_LIBM)


def first_difference(ours, theirs, where="$"):
    """The path of the first key or value where two JSON trees differ."""
    if type(ours) is not type(theirs):
        return where
    if isinstance(ours, dict):
        if list(ours) != list(theirs):
            return where + " (keys %s / %s)" % (list(ours), list(theirs))
        for key in ours:
            found = first_difference(ours[key], theirs[key], where + "." + key)
            if found:
                return found
    elif isinstance(ours, list):
        if len(ours) != len(theirs):
            return where + " (length)"
        for i, (a, b) in enumerate(zip(ours, theirs)):
            found = first_difference(a, b, "%s[%d]" % (where, i))
            if found:
                return found
    elif ours != theirs:
        return "%s: %r / %r" % (where, ours, theirs)
    return None


def check_as_companion(page, path, reply, what):
    """The page's JSON and table against the companion run on the same file
    with the request the page made, bit for bit."""
    request = page.evaluate("fiabAnalysis.request")
    json_run = companion(path, cli_arguments(request) + ["--json"])
    if json_run.returncode != 0:
        if reply.get("message", "") + "\n" != json_run.stderr:
            raise CaseFailed("%s: the page says %r, the companion %r"
                             % (what, reply.get("message"), json_run.stderr))
        return
    if "json" not in reply:
        raise CaseFailed("%s: the page refused (%s)" % (what, reply.get("message")))
    # Parsed, key by key (Python reads each number to the same double only
    # when the digits are the same), then the text itself, byte for byte.
    ours, theirs = json.loads(reply["json"]), json.loads(json_run.stdout)
    difference = first_difference(ours, theirs)
    if difference:
        raise CaseFailed("%s: the JSON differs at %s" % (what, difference))
    if reply["json"] != json_run.stdout:
        raise CaseFailed("%s: the JSON text differs from the companion's" % what)
    table_run = companion(path, cli_arguments(request))
    shown = page.evaluate("document.getElementById('table').textContent")
    if shown != table_run.stdout:
        raise CaseFailed("%s: the table shown differs from the companion's" % what)


def downloaded(page, folder, button, name):
    """The bytes the page downloads when `button` is clicked, as `name`."""
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    page.call("Browser.setDownloadBehavior", behavior="allow", downloadPath=folder)
    page.evaluate("document.getElementById('%s').click()" % button)
    path = os.path.join(folder, name)
    browser.wait_until(lambda: os.path.exists(path) and not os.path.exists(path + ".crdownload")
                       and os.listdir(folder) == [name], LIMIT_S, "the download of " + name)
    with open(path, "rb") as file:
        return file.read()


def files_match_companion(page, url, references, failures_dir, scratch_dir):
    """A CSV, a failure-time lot and a grouped lot, each picked in the page;
    its JSON and CSV downloads are the companion's `analyze --json` and
    `convert FILE -` (a CSV downloads as it is)."""
    open_analysis(page, url)
    folder = os.path.join(scratch_dir, "downloads")
    for name, text, lot in [("date.csv", FAILURE_CSV, None), ("LOTW1", None, "LOTW1"),
                            ("LOTI", None, "LOTI"), ("LOTP", None, "LOTP")]:
        path = write_fixture(scratch_dir, name, text, lot)
        check_as_companion(page, path, pick_file(page, path), name)
        stem = os.path.splitext(name)[0]
        expected_json = companion(path, ["analyze", name, "--json"]).stdout.encode()
        expected_csv = (FAILURE_CSV.encode() if text else
                        companion(path, ["convert", name, "-"]).stdout.encode())
        for button, file_name, expected in [("get-json", stem + ".json", expected_json),
                                            ("get-csv", stem + ".csv", expected_csv)]:
            if downloaded(page, folder, button, file_name) != expected:
                raise CaseFailed("%s: %s differs from the companion's" % (name, file_name))


def interval_lot_every_distribution(page, url, references, failures_dir, scratch_dir):
    """An interval lot with every distribution at once: each fit's search on
    the interval likelihood, and its likelihood-ratio bounds, give the
    companion's doubles."""
    open_analysis(page, url)
    path = write_fixture(scratch_dir, "LOTI", lot="LOTI")
    pick_file(page, path)
    check_as_companion(page, path, set_control(page, "distribution", "all"), "LOTI, all")


# One row per control change, applied in turn to the same file: the
# control's id and its new value. The page's JSON and table must be the
# companion's bit for bit after each, and its chart model plot's. Every
# distribution of the page's list is tried after these.
CONTROL_CHANGES = [
    ("method", "rry"), ("method", "rrx"), ("ranks", "median"), ("ranks", "km"),
    ("ranks", "turnbull"), ("method", "mle"), ("confidence", "0.95"), ("b", "1 50"),
    ("at", "100 333.3"), ("points", "none"), ("kind", "R"), ("points", "all"),
    ("kind", "paper"), ("paper", "normal"), ("paper", "loglogistic"), ("kind", "z"),
    ("bandwidth", "150"), ("kind", "survival"), ("format", "lot"), ("format", ""),
    ("test-end", "5000"),
]


def set_control(page, control, value):
    before = done_count(page)
    page.evaluate("""(() => {
        const control = document.getElementById(%s);
        control.value = %s;
        control.dispatchEvent(new Event(control.tagName === 'SELECT' ? 'change' : 'input'));
      })()""" % (json.dumps(control), json.dumps(value)))
    return wait_for_reply(page, before)


def native_chart(path, request):
    """The chart model of `request` built natively by the companion's plot
    code, or its refusal."""
    run = subprocess.run([os.path.join(BUILD_DIR, "fiabilitate-analysis-reference"),
                          json.dumps(request)], cwd=os.path.dirname(path),
                         capture_output=True, text=True, env=BASELINE_LIBM)
    if run.returncode != 0:
        return {"message": run.stderr.rstrip("\n")}
    return json.loads(run.stdout)


def check_chart_model(page, path, reply, what):
    """The page's chart model against the native one for the request the
    page made, bit for bit; the native model, or None for a refusal."""
    expected = native_chart(path, page.evaluate("fiabAnalysis.request"))
    if "message" in expected:
        if reply.get("message") != expected["message"]:
            raise CaseFailed("%s: the page says %r, the companion %r"
                             % (what, reply.get("message"), expected["message"]))
        return None
    ours, theirs = reply["chart"], expected
    difference = first_difference(ours, theirs)
    if difference:
        raise CaseFailed("%s: the chart differs from the companion's at %s" % (what, difference))
    return expected


def page_choices(page, control):
    return page.evaluate("[...document.getElementById(%s).options].map(o => o.value)"
                         % json.dumps(control))


def controls_recompute(page, url, references, failures_dir, scratch_dir):
    """Each control changed in turn analyses again, as the companion does
    with that option; then each distribution the page lists."""
    open_analysis(page, url)
    path = write_fixture(scratch_dir, "LOTW2", lot="LOTW2")
    pick_file(page, path)
    changes = CONTROL_CHANGES + [("kind", "weibull")] + [
        ("distribution", name) for name in page_choices(page, "distribution")]
    failures = []
    for control, value in changes:
        reply = set_control(page, control, value)
        request = page.evaluate("fiabAnalysis.request")
        expected = value.split() if control in ("b", "at") else value
        if value != "" and request.get(control) != expected:
            raise CaseFailed("%s=%r asked %s" % (control, value, request))
        try:
            check_as_companion(page, path, reply, "%s=%r" % (control, value))
            check_chart_model(page, path, reply, "%s=%r" % (control, value))
        except CaseFailed as failure:
            failures.append(str(failure))
    if failures:
        raise CaseFailed("; ".join(failures))


def choices_are_the_companions(page, url, references, failures_dir, scratch_dir):
    """Each list of the page holds the choices `plot --help` names for its
    option, in its order (the kinds of one sample's fits), and starts at the
    default the help names; a chart's own option is enabled only with its
    kind."""
    help_text = subprocess.run([os.path.join(BUILD_DIR, "fiabilitate-cli"), "plot", "--help"],
                               capture_output=True, text=True, check=True).stdout
    open_analysis(page, url)
    not_of_fits = {"mcf", "crow-amsaa", "life-stress"}
    for control in ("distribution", "method", "ranks", "points", "format", "kind", "paper"):
        row = re.search(r"^  --%s (\S+)  +(.*)$" % control, help_text, re.M)
        names = [n for n in row.group(1).split("|") if n not in not_of_fits]
        listed = [n for n in page_choices(page, control) if n != ""]
        if listed != names:
            raise CaseFailed("--%s: the page lists %s, the companion %s" % (control, listed, names))
        default = re.search(r"\(implicit (\w+)|(\w+) \(implicit\)", row.group(2))
        default = default and (default.group(1) or default.group(2))
        wanted = default if default in names else ""
        shown = page.evaluate("document.getElementById(%s).value" % json.dumps(control))
        if shown != wanted:
            raise CaseFailed("--%s starts at %r; the help says %r" % (control, shown, row.group(2)))
    set_kind = "(() => { const k = document.getElementById('kind'); k.value = %s; " \
               "k.dispatchEvent(new Event('change')); })()"
    for kind, control in [("paper", "paper"), ("z", "bandwidth")]:
        disabled = lambda: page.evaluate("document.getElementById(%s).disabled"
                                         % json.dumps(control))
        if not disabled():
            raise CaseFailed("%s is enabled with the kind weibull" % control)
        page.evaluate(set_kind % json.dumps(kind))
        if disabled():
            raise CaseFailed("%s is disabled with the kind %s" % (control, kind))
        page.evaluate(set_kind % json.dumps("weibull"))


def many_units_csv(count, seed):
    """`count` Weibull units, a fifth suspended, as CSV text."""
    draw = random.Random(seed)
    rows = ["%.6f,%s" % (draw.weibullvariate(1000, 1.5), "S" if draw.random() < 0.2 else "F")
            for _ in range(count)]
    return "time,state\n" + "\n".join(rows) + "\n"


# What the drawn SVG shows of a chart model: its texts, one path a curve
# (its style its second class), one dot a point (filled, or of a marked
# curve), one ring a point at the edge, and whether the estimate's line and
# band and the fit's band are drawn.
DRAWN = """(() => {
    const svg = document.querySelector('#chart svg');
    const texts = (cls) => [...svg.querySelectorAll('.' + cls)].map(t => t.textContent);
    const count = (selector, mark) => [...svg.querySelectorAll(selector)]
        .map(p => (p.getAttribute('d').match(mark) || []).length);
    return {x: texts('tick-x'), y: texts('tick-y'), title: texts('title'),
            legend: [...svg.querySelectorAll('.legend')].map(t =>
                [...t.querySelectorAll('tspan')].map(s => s.textContent).join(' ')),
            curves: [...svg.querySelectorAll('.curve')].map(c => c.classList[1]),
            dots: count('.points', /h0/g)[0], marks: count('.curve.marks', /h0/g),
            rings: count('.edge-points', /M/g)[0],
            estimate: svg.querySelectorAll('.estimate').length,
            estimate_band: svg.querySelectorAll('.estimate-band').length,
            band: svg.querySelectorAll('.band').length,
            grid_x: [...svg.querySelectorAll('.grid-x')].map(l => +l.getAttribute('x1')),
            grid_y: [...svg.querySelectorAll('.grid-y')].map(l => +l.getAttribute('y1'))};
  })()"""


def axis_coordinate(scale, value):
    """A value's place along an axis of `scale`, as the chart model means it."""
    if scale == "linear":
        return value
    if scale == "log":
        return math.log10(value)
    return {"weibull": lambda f: math.log(-math.log1p(-f)), "exponential": lambda f: -math.log1p(-f),
            "normal": statistics.NormalDist().inv_cdf,
            "logistic": lambda f: math.log(f) - math.log1p(-f)}[scale](value)


def off_scale(axis, places):
    """Whether the grid lines drawn at `places` stand where the axis's scale
    puts its ticks: one straight map from the scale's coordinates to the
    page (to the SVG's hundredths of a unit). The tick out of place, or None."""
    coordinates = [axis_coordinate(axis["scale"], tick["value"]) for tick in axis["ticks"]]
    ends = [axis_coordinate(axis["scale"], axis["low"]), axis_coordinate(axis["scale"], axis["high"])]
    first, last = min(range(len(coordinates)), key=coordinates.__getitem__), \
        max(range(len(coordinates)), key=coordinates.__getitem__)
    per_unit = (places[last] - places[first]) / (coordinates[last] - coordinates[first])
    for tick, c, place in zip(axis["ticks"], coordinates, places):
        if abs(places[first] + (c - coordinates[first]) * per_unit - place) > 0.03:
            return tick
    if not all(ends[0] <= c <= ends[1] for c in coordinates):
        return "a tick beyond the axis's ends"
    return None


def check_drawn(page, expected, what):
    """The SVG on the page shows every part of the chart model."""
    drawn = page.evaluate(DRAWN)
    labels = lambda axis: [t["label"] for t in expected[axis]["ticks"] if t["label"]]
    legend = [expected["points_label"]] if expected["points_label"] else []
    if expected["edge_points"]:
        legend.append(expected["edge_points_label"])
    if expected["estimate_lower"]:
        legend.append(expected["estimate_band_label"])
    legend += [c["label"] for c in expected["fitted"]]
    if expected["band_lower"]:
        legend.append(expected["band_label"])
    legend += expected["notes"]
    for axis, places in [("x", drawn["grid_x"]), ("y", drawn["grid_y"])]:
        wrong = len(places) != len(expected[axis]["ticks"]) or off_scale(expected[axis], places)
        if wrong:
            raise CaseFailed("%s: the %s axis (%s) drawn out of its scale at %s"
                             % (what, axis, expected[axis]["scale"], wrong))
    present = lambda part: int(bool(expected[part]))
    for part, got, want in [
            ("x ticks", drawn["x"], labels("x")), ("y ticks", drawn["y"], labels("y")),
            ("legend", drawn["legend"], legend), ("title", drawn["title"], [expected["title"]]),
            ("curves", drawn["curves"], [c["style"] for c in expected["fitted"]]),
            ("dots", drawn["dots"], len(expected["points"])),
            ("marked curves' dots", drawn["marks"],
             [len(c["points"]) for c in expected["fitted"] if c["style"] == "marks"]),
            ("edge rings", drawn["rings"], len(expected["edge_points"])),
            ("estimate line", drawn["estimate"], present("estimate_line")),
            ("estimate band", drawn["estimate_band"], present("estimate_lower")),
            ("band", drawn["band"], present("band_lower"))]:
        # Thousands of points are drawn once where marks fall on one another.
        thinned = part in ("dots", "edge rings") and want > 100 and 0 < got <= want
        if got != want and not thinned:
            raise CaseFailed("%s: %s drawn %r, the model has %r" % (what, part, got, want))


# One row per chart: the file (a fixture's name) and the controls set, in
# order, from their defaults. Each chart kind and each paper, on
# right-censored data, interval data (Turnbull's estimate), several fits at
# once, a fit drawn as a curve on another's paper, and points beyond the
# paper's F axis (held at its edge).
# A file is set once, for the rows that follow it (the picker tells no
# change when the same file is set again).
CHART_CASES = (
    [("date.csv", [("kind", kind)]) for kind in
     ["weibull", "pp", "qq", "F", "R", "f", "z", "survival", "H"]] +
    [("date.csv", [("kind", "paper"), ("paper", paper)]) for paper in
     ["", "weibull", "exponential", "lognormal", "normal", "loglogistic", "gumbel"]] +
    [("date.csv", [("kind", "z"), ("bandwidth", "120")]),
     ("date.csv", [("distribution", "all"), ("kind", "paper"), ("paper", "normal")]),
     ("date.csv", [("distribution", "gamma"), ("kind", "paper"), ("paper", "gumbel")]),
     ("date.csv", [("distribution", "weibull-mixture"), ("kind", "qq")]),
     ("LOTI", [("kind", "survival")]), ("LOTI", [("kind", "paper"), ("paper", "lognormal")]),
     ("multe.csv", [("kind", "paper"), ("paper", "weibull")]),
     ("multe.csv", [("kind", "paper"), ("paper", "exponential")])])


def chart_matches_companion(page, url, references, failures_dir, scratch_dir):
    """For each kind and each paper, the page's chart model equals the one
    built natively by the companion's plot code, and the drawn SVG shows its
    ticks' labels, legend, curves in their styles, one dot a point, one ring
    a point at the edge, the estimate and the bands."""
    open_analysis(page, url)
    paths = {"date.csv": write_fixture(scratch_dir, "date.csv", FAILURE_CSV),
             "LOTI": write_fixture(scratch_dir, "LOTI", lot="LOTI"),
             "multe.csv": write_fixture(scratch_dir, "multe.csv", many_units_csv(9000, 7))}
    kinds_seen, papers_seen, edges_seen = set(), set(), 0
    picked = None
    for name, settings in CHART_CASES:
        what = "%s %s" % (name, settings)
        if name != picked:
            pick_file(page, paths[name])
            picked = name
        for control in ("bandwidth", "paper", "kind", "distribution"):
            default = page.evaluate("document.getElementById(%s).dataset.default || ''"
                                    % json.dumps(control))
            if page.evaluate("document.getElementById(%s).value" % json.dumps(control)) != default:
                set_control(page, control, default)
        for control, value in settings:
            reply = set_control(page, control, value)
        if "chart" not in reply:
            raise CaseFailed("%s: the page refused (%s)" % (what, reply.get("message")))
        expected = check_chart_model(page, paths[name], reply, what)
        if expected is None or "refused" in expected:
            raise CaseFailed("%s: no chart (%s)" % (what, expected))
        check_drawn(page, expected, what)
        kinds_seen.add(dict(settings)["kind"])
        papers_seen.add(dict(settings).get("paper", ""))
        edges_seen += len(expected["edge_points"])
    if kinds_seen != set(page_choices(page, "kind")) or \
            papers_seen != set(page_choices(page, "paper")):
        raise CaseFailed("charts tried: %s, papers %s" % (sorted(kinds_seen), sorted(papers_seen)))
    if not edges_seen:
        raise CaseFailed("no chart had a point beyond its F axis")


def large_file_keeps_page_responsive(page, url, references, failures_dir, scratch_dir):
    """A file of 10^5 units (Weibull, a fifth suspended) gives the companion's
    JSON and table while the page's thread keeps drawing frames (no gap of a
    second, a bound far above any machine's speed), and its chart draws a
    mark once where marks fall on one another."""
    path = write_fixture(scratch_dir, "mare.csv", many_units_csv(100_000, 25))
    open_analysis(page, url)
    page.evaluate("""(() => {
        window.fiabGap = 0;
        let last = performance.now();
        const frame = (now) => { fiabGap = Math.max(fiabGap, now - last); last = now;
                                 requestAnimationFrame(frame); };
        requestAnimationFrame(frame);
      })()""")
    reply = pick_file(page, path)
    # Gaps of the frames up to the first one after the result.
    page.evaluate("new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))")
    gap = page.evaluate("fiabGap")
    if gap > 1000:
        raise CaseFailed("the page drew no frame for %.0f ms while analysing" % gap)
    check_as_companion(page, path, reply, "mare.csv")
    dots = page.evaluate("""(() => {
        const d = document.querySelector('#chart svg .points').getAttribute('d');
        const dots = d.match(/M[^M]*/g);
        return {count: dots.length, distinct: new Set(dots).size};
      })()""")
    points = len(reply["chart"]["points"])
    if not 0 < dots["count"] < points / 10 or dots["distinct"] != dots["count"]:
        raise CaseFailed("%d points drawn as %d marks, %d of them distinct"
                         % (points, dots["count"], dots["distinct"]))


def bad_file_message(page, url, references, failures_dir, scratch_dir):
    """A CSV with a wrong state shows the companion's own line, with its line
    and column, and no results."""
    open_analysis(page, url)
    path = write_fixture(scratch_dir, "rau.csv", BAD_CSV)
    reply = pick_file(page, path)
    check_as_companion(page, path, reply, "rau.csv")
    shown = page.evaluate("document.getElementById('message').textContent")
    if "linia 3, coloana 2" not in shown or not page.evaluate(
            "document.getElementById('results').hidden"):
        raise CaseFailed("the page shows %r" % shown)


def kept_files(page):
    return page.evaluate("[...document.getElementById('recent').options].map(o => o.value)")


def files_survive_reload_and_tabs(page, url, references, failures_dir, scratch_dir):
    """Files picked and pasted are listed newest first, survive a reload,
    and a paste in a second tab adds to them without losing any."""
    open_analysis(page, url)
    pick_file(page, write_fixture(scratch_dir, "date.csv", FAILURE_CSV))
    before = done_count(page)
    page.evaluate("document.getElementById('paste').value = %s;"
                  "document.getElementById('use-paste').click()" % json.dumps(FAILURE_CSV))
    wait_for_reply(page, before)
    browser.wait_until(lambda: kept_files(page) == ["lipit-1.csv", "date.csv"], LIMIT_S,
                       "the two files listed")
    with browser.another_tab(page) as tab:
        open_analysis(tab, url, keep_storage=True)
        browser.wait_until(lambda: kept_files(tab) == ["lipit-1.csv", "date.csv"], LIMIT_S,
                           "the files in the second tab")
        before = done_count(tab)
        tab.evaluate("document.getElementById('paste').value = '1,F,1\\n';"
                     "document.getElementById('use-paste').click()")
        wait_for_reply(tab, before)
    browser.wait_until(lambda: kept_files(page)[:1] == ["lipit-2.csv"], LIMIT_S,
                       "the second tab's paste in the first tab's list")
    open_analysis(page, url, keep_storage=True)
    if kept_files(page) != ["lipit-2.csv", "lipit-1.csv", "date.csv"]:
        raise CaseFailed("after a reload the list is %s" % kept_files(page))
    before = done_count(page)
    page.evaluate("const list = document.getElementById('recent'); list.value = 'date.csv';"
                  "list.dispatchEvent(new Event('change'))")
    reply = wait_for_reply(page, before)
    check_as_companion(page, write_fixture(scratch_dir, "date.csv", FAILURE_CSV), reply,
                       "date.csv from the list")


def every_control_is_named(page, url, references, failures_dir, scratch_dir):
    """Every control has an accessible name, Tab reaches every one of them,
    and the programs' pages link to each other."""
    open_analysis(page, url)
    unnamed = page.evaluate("""[...document.querySelectorAll(
          'button, select, input:not([hidden]), textarea, [tabindex]')]
        .filter(e => !(e.getAttribute('aria-label') || (e.labels && e.labels.length &&
                       e.labels[0].textContent.trim()) || e.textContent.trim()))
        .map(e => e.id)""")
    if unnamed:
        raise CaseFailed("controls without a name: %s" % unnamed)
    reached = set()
    for _ in range(40):
        page.call("Input.dispatchKeyEvent", type="keyDown", key="Tab", code="Tab",
                  windowsVirtualKeyCode=9)
        page.call("Input.dispatchKeyEvent", type="keyUp", key="Tab", code="Tab",
                  windowsVirtualKeyCode=9)
        reached.add(page.evaluate("document.activeElement.id"))
    wanted = {"drop", "paste", "use-paste", "recent", "distribution", "method", "ranks",
              "confidence", "test-end", "b", "at", "format", "points", "kind"}
    if not wanted <= reached:
        raise CaseFailed("Tab never reached %s" % sorted(wanted - reached))
    if page.evaluate("document.querySelector('nav a').getAttribute('href')") != "./":
        raise CaseFailed("no link to the program's page")
    page.call("Page.navigate", url=url + "index.html")
    browser.wait_until(lambda: page.evaluate(
        "!!document.querySelector('a[href=\"analysis.html\"]')"), LIMIT_S,
        "the program page's link to the analysis")


def screenshot(page, path):
    shot = page.call("Page.captureScreenshot", format="png", captureBeyondViewport=True)
    with open(path, "wb") as out:
        out.write(base64.b64decode(shot["data"]))


# The charts photographed at each width, to be looked at: a paper, a pp plot
# and a survival curve, each as the controls set it.
SHOT_CHARTS = [("paper", [("kind", "paper"), ("paper", "normal")]), ("pp", [("kind", "pp")]),
               ("survival", [("kind", "survival")])]


def chart_shots(page, failures_dir, width, prefix):
    """Each of SHOT_CHARTS in the page, no wider than `width`, its chart
    photographed into failures_dir as PREFIX_NAME.png."""
    for name, settings in SHOT_CHARTS:
        for control, value in settings:
            set_control(page, control, value)
        box = page.evaluate("""(() => { const r = document.querySelector('#chart svg')
            .getBoundingClientRect(); return {x: r.x + scrollX, y: r.y + scrollY,
            width: r.width, height: r.height, page: document.documentElement.scrollWidth}; })()""")
        if box["page"] > width or box["x"] + box["width"] > width:
            raise CaseFailed("%s: wider than %d: %s" % (name, width, box))
        shot = page.call("Page.captureScreenshot", format="png", captureBeyondViewport=True,
                         clip=dict({k: box[k] for k in ("x", "y", "width", "height")}, scale=1))
        with open(os.path.join(failures_dir, "%s_%s.png" % (prefix, name)), "wb") as out:
            out.write(base64.b64decode(shot["data"]))


def phone_viewport(page, url, references, failures_dir, scratch_dir):
    """At 390x844 with touch the page needs no sideways scrolling, the chart
    (a paper, pp and survival among them) fits the width, and a tap on the
    drop zone opens the file picker; the same charts on a desktop. Their
    pictures are left in the failures' folder to be looked at."""
    page.call("Emulation.setDeviceMetricsOverride", width=390, height=844,
              deviceScaleFactor=2, mobile=True)
    page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    try:
        open_analysis(page, url)
        pick_file(page, write_fixture(scratch_dir, "date.csv", FAILURE_CSV))
        widths = page.evaluate("""({page: document.documentElement.scrollWidth,
            chart: document.querySelector('#chart svg').getBoundingClientRect().right})""")
        if widths["page"] > 390 or widths["chart"] > 390:
            raise CaseFailed("wider than the phone: %s" % widths)
        os.makedirs(failures_dir, exist_ok=True)
        screenshot(page, os.path.join(failures_dir, "analysis_phone.png"))
        chart_shots(page, failures_dir, 390, "analysis_phone")
        set_control(page, "kind", "weibull")
        page.evaluate("window.fiabPicked = false; document.getElementById('pick')"
                      ".addEventListener('click', e => { fiabPicked = true; e.preventDefault(); })")
        box = page.evaluate("(() => { const r = document.getElementById('drop')"
                            ".getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; })()")
        for kind in ("touchStart", "touchEnd"):
            points = [{"x": box[0], "y": box[1]}] if kind == "touchStart" else []
            page.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)
        browser.wait_until(lambda: page.evaluate("fiabPicked"), LIMIT_S, "the picker from a tap")
    finally:
        page.call("Emulation.setTouchEmulationEnabled", enabled=False)
        page.call("Emulation.clearDeviceMetricsOverride")
    page.call("Emulation.setDeviceMetricsOverride", width=1280, height=900, deviceScaleFactor=1,
              mobile=False)
    try:
        open_analysis(page, url)
        pick_file(page, write_fixture(scratch_dir, "LOTW1", lot="LOTW1"))
        screenshot(page, os.path.join(failures_dir, "analysis_desktop.png"))
        chart_shots(page, failures_dir, 1280, "analysis_desktop")
    finally:
        page.call("Emulation.clearDeviceMetricsOverride")


def offline_case(server):
    def works_offline(page, url, references, failures_dir, scratch_dir):
        """After one visit the analysis page opens and analyses with its server
        stopped, the kept file listed and giving the companion's JSON."""
        open_analysis(page, url)
        if not page.evaluate("navigator.serviceWorker.ready.then(r => !!r.active)"):
            raise CaseFailed("no service worker became active")
        path = write_fixture(scratch_dir, "date.csv", FAILURE_CSV)
        pick_file(page, path)
        server.stop()
        try:
            open_analysis(page, url, keep_storage=True)
            if kept_files(page) != ["date.csv"]:
                raise CaseFailed("offline the list is %s" % kept_files(page))
            before = done_count(page)
            page.evaluate("const list = document.getElementById('recent'); list.value = 'date.csv';"
                          "list.dispatchEvent(new Event('change'))")
            check_as_companion(page, path, wait_for_reply(page, before), "offline")
        finally:
            server.start()
    return [("analysis page: works offline after one visit", works_offline)]


CASES = [
    ("analysis page: files give the companion's JSON and table", files_match_companion),
    ("analysis page: every control recomputes as the companion", controls_recompute),
    ("analysis page: an interval lot's fits of every distribution are the companion's",
     interval_lot_every_distribution),
    ("analysis page: its lists are the companion's choices", choices_are_the_companions),
    ("analysis page: charts hold the companion's points, ticks and labels",
     chart_matches_companion),
    ("analysis page: 10^5 units give their result with the page responsive",
     large_file_keeps_page_responsive),
    ("analysis page: a bad file shows the companion's line and column", bad_file_message),
    ("analysis page: kept files survive a reload and a second tab", files_survive_reload_and_tabs),
    ("analysis page: named controls, the keyboard and the links", every_control_is_named),
    ("analysis page: a phone viewport and a desktop", phone_viewport),
]
