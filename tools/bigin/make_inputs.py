#!/usr/bin/env python3
"""Writes the inputs of the large-input table into OUT (nothing is committed).

    tools/bigin/make_inputs.py OUT [--catgen PATH] [--gigabyte]

Every case is a folder or a file under OUT; tools/bigin/run.sh runs each
through build-rel/bench/bigin_reader under /usr/bin/time -v. Folders for the
main window are copies of demo/ with one file replaced. --gigabyte also
writes the 1 GB catalogue and catalogues of 256 MB, 512 MB and 1 GB of
empty elements (about 2.8 GB of disk; needs --catgen, the catalogue generator of
a build).
"""
import os
import shutil
import struct
import subprocess
import sys
import zlib

MB = 1024 * 1024
REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DEMO = os.path.join(REPO, 'demo')
DECL = b'<?xml version="1.0" encoding="windows-1251"?>\r\n'


def cp(text):
    return text.encode('cp1251')


def demo_copy(out, name):
    folder = os.path.join(out, name)
    if os.path.exists(folder):
        shutil.rmtree(folder)
    shutil.copytree(DEMO, folder)
    return folder


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(data)


def line_of(piece, size=10 * MB):
    return (piece * (size // len(piece) + 1))[:size]


def catalogue_cases(out):
    demo_copy(out, 'start_demo')  # the reference
    # 500,000 nested elements inside the catalogue root.
    folder = demo_copy(out, 'start_nest500k')
    write(os.path.join(folder, 'data', 'result.xml'),
          DECL + b'<root>' + b'<a>' * 500000 + b'</a>' * 500000 + b'</root>\r\n')
    # The demo catalogue with every line break taken out and one group's
    # name grown to 10 MB: one line of 10 MB.
    folder = demo_copy(out, 'start_xml_line')
    path = os.path.join(folder, 'data', 'result.xml')
    with open(path, 'rb') as f:
        data = f.read()
    data = data.replace(cp('name="Блок цилиндров"'), b'name="' + line_of(cp('Блок цилиндров ')) + b'"', 1)
    write(path, data.replace(b'\r\n', b' ').replace(b'\n', b' '))
    # One part's hot area of 10 MB (about 600,000 rectangles), its group shown.
    folder = demo_copy(out, 'start_area_line')
    path = os.path.join(folder, 'data', 'result.xml')
    with open(path, 'rb') as f:
        data = f.read()
    write(path, data.replace(b'area="99;101;137;139"', b'area="' + line_of(b'99;101;137;139*') + b'"', 1))
    # The caption file of the parts list as one 10 MB line, its group shown.
    folder = demo_copy(out, 'start_caption_line')
    write(os.path.join(folder, 'data', 'caption_det.txt'), line_of(cp('Наименование[200]&&')))


def description_cases(out):
    main = os.path.join(DEMO, 'struct_main.txt')
    with open(main, 'rb') as f:
        base = f.read()
    # 100,000 sections without a type, and 100,000 ordinary labels.
    folder = demo_copy(out, 'start_desc100k_untyped')
    write(os.path.join(folder, 'struct_main.txt'),
          base + b''.join(b'\r\n[odd%d]\r\ncaption=x\r\n' % i for i in range(100000)))
    folder = demo_copy(out, 'start_desc100k_labels')
    write(os.path.join(folder, 'struct_main.txt'),
          base + b''.join(b'\r\n[lab%d]\r\ntype=label\r\nleft=%d\r\ntop=%d\r\ncaption=' % (i, i % 700, i % 500) +
                          cp('Метка') + b'\r\n' for i in range(100000)))
    # A label whose caption is a 10 MB line, and a 10 MB line that is no key.
    folder = demo_copy(out, 'start_desc_line')
    write(os.path.join(folder, 'struct_main.txt'),
          base + b'\r\n[big]\r\ntype=label\r\ncaption=' + line_of(cp('Длинная подпись ')) + b'\r\n' +
          line_of(b'garbage without an equals sign ') + b'\r\n')


def single_file_cases(out):
    files = os.path.join(out, 'files')
    os.makedirs(files, exist_ok=True)
    # INI: a 10 MB value, and 10 MB without a line break or an "=".
    write(os.path.join(files, 'ini_value.txt'), b'[s]\r\nkey=' + line_of(b'value ') + b'\r\n')
    write(os.path.join(files, 'ini_noise.txt'), line_of(b'[[[noise '))
    # Tree, items (combo box), caption and HTML files of one 10 MB line.
    write(os.path.join(files, 'tree_line.txt'), line_of(cp('Узел дерева ')))
    write(os.path.join(files, 'tree_deep.txt'), b''.join(b'\t' * (i % 5000) + b'n\r\n' for i in range(5000)))
    write(os.path.join(files, 'items_line.txt'), line_of(cp('Пункт ')))
    write(os.path.join(files, 'caption_line.txt'), line_of(cp('Колонка[40]&&')))
    write(os.path.join(files, 'page_line.htm'),
          b'<html><body><p>' + line_of(cp('Текст страницы <b>жирный</b> ')) + b'</p></body></html>')
    write(os.path.join(files, 'page_nested.htm'), b'<html><body>' + b'<div>' * 100000 + b'x' + b'</div>' * 100000)
    archive_cases(files)
    picture_cases(files)


def archive(entries, data=b'hello', dir_offset=None):
    """A "BMA" archive: 15-byte header, data, directory of records."""
    directory = b''.join(struct.pack('<B', len(n)) + n + struct.pack('<iiB', size, offset, 0)
                         for n, size, offset in entries)
    offset = 15 + len(data)
    header = b'BMA' + b'\0' * 4 + struct.pack('<i', offset if dir_offset is None else dir_offset) + b'\0' * 4
    return header + data + directory


def archive_cases(files):
    write(os.path.join(files, 'arc_size_2g.dat'), archive([(b'big.txt', 0x7FFFFFFF, 15)]))
    write(os.path.join(files, 'arc_size_neg.dat'), archive([(b'neg.txt', -0x80000000, 15)]))
    write(os.path.join(files, 'arc_offset_2g.dat'), archive([(b'far.txt', 5, 0x7FFFFFFF)]))
    write(os.path.join(files, 'arc_dir_2g.dat'), archive([(b'a.txt', 5, 15)], dir_offset=0x7FFFFFFF))
    # The directory's size is the entry count: a million records of 2 GB each.
    write(os.path.join(files, 'arc_million.dat'),
          archive([(b'e%07d.txt' % i, 0x7FFFFFFF, 15) for i in range(1000000)]))


def picture_cases(files):
    width = height = 100000
    bmp = (b'BM' + struct.pack('<IHHI', 54 + 16, 0, 0, 54) +
           struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, 0, 2835, 2835, 0, 0) + b'\0' * 16)
    write(os.path.join(files, 'pic_huge.bmp'), bmp)

    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xFFFFFFFF)
    png = (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)) +
           chunk(b'IDAT', zlib.compress(b'\0' * 1000)) + chunk(b'IEND', b''))
    write(os.path.join(files, 'pic_huge.png'), png)
    # JPEG sizes stop at 65,535: the largest it can claim.
    jpeg = (b'\xff\xd8' + b'\xff\xc0' + struct.pack('>HBHHB', 11, 8, 65535, 65535, 1) + b'\x01\x11\x00' +
            b'\xff\xd9')
    write(os.path.join(files, 'pic_huge.jpg'), jpeg)


def empty_elements(out, name, size):
    """A catalogue of one group holding size bytes of empty elements: each
    takes 16 times its 4 bytes as a node, so it is refused within its
    budget."""
    folder = demo_copy(out, name)
    path = os.path.join(folder, 'data', 'result.xml')
    chunk = b'<d/>' * (MB // 4)
    with open(path, 'wb') as f:
        f.write(DECL + b'<root><g1 name="x"><details>')
        for _ in range(size // MB):
            f.write(chunk)
        f.write(b'</details></g1></root>\r\n')


def gigabyte_case(out, catgen):
    folder = demo_copy(out, 'start_cat1g')
    # About 27,600 bytes a group in windows-1251 with the default 21 parts.
    subprocess.run([catgen, 'large', folder, '--groups', '385000', '--cp1251'], check=True)
    empty_elements(out, 'start_empty256m', 256 * MB)
    empty_elements(out, 'start_empty512m', 512 * MB)
    empty_elements(out, 'start_empty1g', 1024 * MB)


def main():
    args = sys.argv[1:]
    if not args:
        print(__doc__)
        return 2
    out = os.path.abspath(args[0])
    os.makedirs(out, exist_ok=True)
    catgen = args[args.index('--catgen') + 1] if '--catgen' in args else None
    if '--gigabyte' in args:
        if not catgen:
            print('--gigabyte needs --catgen')
            return 2
        gigabyte_case(out, catgen)
        return 0
    catalogue_cases(out)
    description_cases(out)
    single_file_cases(out)
    return 0


if __name__ == '__main__':
    sys.exit(main())
