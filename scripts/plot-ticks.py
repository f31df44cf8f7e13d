#!/usr/bin/env python3
"""plot-ticks.py <passes.json> <out.svg>: tick cost against list length, log-log, as a small
SVG drawn by hand (no plotting package needed) from Google Benchmark's JSON medians."""
import json
import math
import sys

SERIES = [  # (pass, label, colour)
    ("reference", "before: decode + split all", "#c0392b"),
    ("tick", "roll tick", "#2471a3"),
    ("floor", "floor", "#7f8c8d"),
]
ENCODINGS = [("utf8", "UTF-8", "none"), ("gb18030", "GB18030", "6 4"), ("utf16le", "UTF-16", "2 3")]
W, H = 660, 400
LEFT, RIGHT, TOP, BOTTOM = 70, 220, 30, 50


def medians(path):
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    out = {}
    for b in data["benchmarks"]:
        if b.get("aggregate_name", "median") != "median" or b.get("error_occurred"):
            continue
        name = b["run_name"].removesuffix("/real_time")
        scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3}[b["time_unit"]]
        out[name] = b["real_time"] * scale
    return out


def main():
    values = medians(sys.argv[1])
    sizes = sorted({int(k.split("/")[2]) for k in values})
    if len(sizes) < 2:
        # A run filtered down to one list length has no line to draw; keep the plot as it is.
        print(f"plot not redrawn: the run measured {len(sizes)} list length(s)")
        return
    ys = [v for v in values.values() if v > 0]
    x0, x1 = math.log10(min(sizes)), math.log10(max(sizes))
    y0, y1 = math.floor(math.log10(min(ys))), math.ceil(math.log10(max(ys)))
    px = lambda n: LEFT + (math.log10(n) - x0) / (x1 - x0) * (W - LEFT - RIGHT)
    py = lambda v: H - BOTTOM - (math.log10(v) - y0) / (y1 - y0) * (H - TOP - BOTTOM)
    svg = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" '
           f'font-family="sans-serif" font-size="12">',
           f'<rect width="{W}" height="{H}" fill="white"/>',
           f'<text x="{LEFT}" y="18" font-size="14">Cost of one pass against list length '
           f'(median, log-log)</text>']
    for e in range(y0, y1 + 1):
        y = py(10 ** e)
        label = f"{10 ** e:g} µs" if e < 3 else f"{10 ** (e - 3):g} ms"
        svg.append(f'<line x1="{LEFT}" y1="{y:.1f}" x2="{W - RIGHT}" y2="{y:.1f}" stroke="#ddd"/>')
        svg.append(f'<text x="{LEFT - 6}" y="{y + 4:.1f}" text-anchor="end">{label}</text>')
    for n in sizes:
        x = px(n)
        svg.append(f'<line x1="{x:.1f}" y1="{TOP}" x2="{x:.1f}" y2="{H - BOTTOM}" stroke="#ddd"/>')
        svg.append(f'<text x="{x:.1f}" y="{H - BOTTOM + 16}" text-anchor="middle">{n:,}</text>')
    svg.append(f'<text x="{(LEFT + W - RIGHT) / 2}" y="{H - 12}" text-anchor="middle">'
               f'names in the list</text>')
    legend_y = TOP + 10
    for key, label, colour in SERIES:
        for enc, enc_label, dash in ENCODINGS:
            points = [(px(n), py(values[f"{key}/{enc}/{n}"])) for n in sizes
                      if values.get(f"{key}/{enc}/{n}", 0) > 0]
            if not points:
                continue
            path = " ".join(f"{x:.1f},{y:.1f}" for x, y in points)
            svg.append(f'<polyline points="{path}" fill="none" stroke="{colour}" '
                       f'stroke-width="2" stroke-dasharray="{dash}"/>')
            for x, y in points:
                svg.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="3" fill="{colour}"/>')
            lx = W - RIGHT + 12
            svg.append(f'<line x1="{lx}" y1="{legend_y}" x2="{lx + 24}" y2="{legend_y}" '
                       f'stroke="{colour}" stroke-width="2" stroke-dasharray="{dash}"/>')
            svg.append(f'<text x="{lx + 30}" y="{legend_y + 4}" font-size="10">'
                       f'{label}, {enc_label}</text>')
            legend_y += 18
    svg.append("</svg>")
    with open(sys.argv[2], "w", encoding="utf-8") as f:
        f.write("\n".join(svg) + "\n")


if __name__ == "__main__":
    main()
