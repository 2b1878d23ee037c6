#!/usr/bin/env python3
"""Shows a screenshot as a colour-blind player sees it.

    scripts/colour_blind_view.py IN.png OUT.png [--kind deutan|protan|tritan|gray] [--side-by-side]

deutan, protan and tritan apply the full-severity simulation matrices of
Machado, Oliveira and Fernandes (2009) in linear RGB; gray keeps the
brightness alone (Rec. 709 luminance), to check that what matters still
differs when hue is gone. --side-by-side writes the original on the left and
the simulation on the right. Reads and writes 8-bit RGB or RGBA PNGs (what
`pellora --screenshot` writes); pure Python (zlib only), like the other scripts.
"""
import argparse
import struct
import sys
import zlib

MATRICES = {
    'deutan': ((0.367322, 0.860646, -0.227968), (0.280085, 0.672501, 0.047413), (-0.011820, 0.042940, 0.968881)),
    'protan': ((0.152286, 1.052583, -0.204868), (0.114503, 0.786281, 0.099216), (-0.003882, -0.048116, 1.051998)),
    'tritan': ((1.255528, -0.076749, -0.178779), (-0.078411, 0.930809, 0.147602), (0.004733, 0.691367, 0.303900)),
    'gray': ((0.2126, 0.7152, 0.0722),) * 3,
}


def read_png(path):
    with open(path, 'rb') as f:
        data = f.read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        sys.exit(f'{path}: not a PNG file')
    pos, idat, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            header = struct.unpack('>IIBBBBB', body)
        elif kind == b'IDAT':
            idat.append(body)
        pos += 12 + length
    if not header:
        sys.exit(f'{path}: no IHDR chunk')
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        sys.exit(f'{path}: only 8-bit RGB or RGBA PNGs without interlacing are read here')
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(b''.join(idat))
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        at = y * (stride + 1)
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = prev[i]
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + ((left + up) >> 1)) & 255
            elif kind == 4:
                corner = prev[i - channels] if i >= channels else 0
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(line)
        prev = line
    return width, height, channels, rows


def write_png(path, width, height, rows):
    raw = b''.join(b'\x00' + bytes(r) for r in rows)

    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)) +
                chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def tables():
    to_linear = [((c / 255) / 12.92 if c / 255 <= 0.04045 else ((c / 255 + 0.055) / 1.055) ** 2.4) for c in range(256)]
    # 4096 steps of linear light back to 8-bit sRGB: fine enough for dark shades.
    to_srgb = []
    for i in range(4097):
        v = i / 4096
        s = v * 12.92 if v <= 0.0031308 else 1.055 * v ** (1 / 2.4) - 0.055
        to_srgb.append(max(0, min(255, round(s * 255))))
    return to_linear, to_srgb


def simulate(rows, width, channels, kind):
    (a, b, c), (d, e, f), (g, h, k) = MATRICES[kind]
    to_linear, to_srgb = tables()
    out, cache = [], {}
    for line in rows:
        row = bytearray(width * 3)
        for x in range(width):
            px = line[x * channels:x * channels + 3]
            key = bytes(px)
            mapped = cache.get(key)
            if mapped is None:
                r, gr, bl = to_linear[px[0]], to_linear[px[1]], to_linear[px[2]]

                def enc(v):
                    return to_srgb[int(max(0.0, min(1.0, v)) * 4096 + 0.5)]

                mapped = (enc(a * r + b * gr + c * bl), enc(d * r + e * gr + f * bl), enc(g * r + h * gr + k * bl))
                cache[key] = mapped
            row[x * 3:x * 3 + 3] = bytes(mapped)
        out.append(row)
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('input')
    parser.add_argument('output')
    parser.add_argument('--kind', choices=sorted(MATRICES), default='deutan')
    parser.add_argument('--side-by-side', action='store_true')
    args = parser.parse_args()
    width, height, channels, rows = read_png(args.input)
    seen = simulate(rows, width, channels, args.kind)
    if args.side_by_side:
        rgb = [bytearray(b''.join(bytes(r[x * channels:x * channels + 3]) for x in range(width))) for r in rows]
        write_png(args.output, width * 2, height, [o + s for o, s in zip(rgb, seen)])
    else:
        write_png(args.output, width, height, seen)


if __name__ == '__main__':
    main()
