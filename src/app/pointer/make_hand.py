# Draws the hand pointer of the back office links: run here to write hand16.png and hand32.png.
import struct, zlib
# '#' outline, '.' white fill, ' ' transparent; hot spot at the index fingertip (5,0).
ART = [
"     ##         ",
"    #..#        ",
"    #..#        ",
"    #..#        ",
"    #..###      ",
"    #..#..##    ",
"    #..#..#.##  ",
" ## #..#..#.#.# ",
"#..##.........# ",
"#...#.........# ",
" #............# ",
"  #...........# ",
"  #..........#  ",
"   #.........#  ",
"    #........#  ",
"    ##########  ",
]
def png(path, scale):
    w = h = 16 * scale
    rows = []
    for y in range(h):
        row = b'\x00'
        for x in range(w):
            ay, ax = y * 16 // h, x * 16 // w
            c = ART[ay][ax]
            row += {'#': b'\x00\x00\x00\xff', '.': b'\xff\xff\xff\xff',
                    ' ': b'\x00\x00\x00\x00'}[c]
        rows.append(row)
    raw = b''.join(rows)
    def chunk(t, d):
        crc = zlib.crc32(t + d) & 0xffffffff
        return struct.pack('>I', len(d)) + t + d + struct.pack('>I', crc)
    data = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0))
    data += chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
    open(path, 'wb').write(data)
png('hand16.png', 1)
png('hand32.png', 2)
