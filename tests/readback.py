#!/usr/bin/python3
"""Reads an exported file back with readers that share no code with Quarvel and prints what they
found as JSON: {"columns": [...], "rows": [[...], ...], "meta": {...}}; an empty cell reads as null.

Usage: readback.py dbase|excel|html|database FILE
A file the reader refuses ends the script with an error (exit status 1).
"""

import json
import sqlite3
import sys
from html.parser import HTMLParser


def read_dbase(path):
    import dbfread

    with open(path, "rb") as f:
        raw = f.read()
    table = dbfread.DBF(path, encoding="cp936", char_decode_errors="strict", load=True)
    rows = [[value if value != "" else None for value in record.values()] for record in table.records]
    meta = {
        "version": raw[0],
        "language_driver": raw[29],
        "last_byte": raw[-1],
        "field_types": [field.type for field in table.fields],
        "field_lengths": [field.length for field in table.fields],
    }
    return table.field_names, rows, meta


def read_excel(path):
    import olefile
    import xlrd

    with olefile.OleFileIO(path) as ole:
        streams = ["/".join(entry) for entry in ole.listdir()]
    book = xlrd.open_workbook(path, logfile=sys.stderr)
    sheet = book.sheet_by_index(0)
    cells = [sheet.row(r) for r in range(sheet.nrows)]
    columns = [cell.value for cell in cells[0]] if cells else []
    rows = [[cell.value if cell.ctype != xlrd.XL_CELL_EMPTY else None for cell in row] for row in cells[1:]]
    for row in rows:
        row.extend([None] * (len(columns) - len(row)))
    cell_types = sorted({cell.ctype for row in cells for cell in row if cell.ctype != xlrd.XL_CELL_EMPTY})
    meta = {
        "streams": streams,
        "sheets": book.sheet_names(),
        "biff_version": book.biff_version,
        "cell_types": [xlrd.sheet.ctype_text[t] for t in cell_types],
    }
    return columns, rows, meta


class TableParser(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.tables = 0
        self.charset = None
        self.header = []
        self.rows = []
        self.cell = None
        self.row = None
        self.row_tags = set()

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "meta" and "charset" in attrs:
            self.charset = attrs["charset"]
        elif tag == "table":
            self.tables += 1
        elif tag == "tr":
            self.row = []
            self.row_tags = set()
        elif tag in ("td", "th"):
            self.cell = ""
            self.row_tags.add(tag)

    def handle_endtag(self, tag):
        if tag in ("td", "th") and self.cell is not None:
            self.row.append(self.cell if self.cell != "" else None)
            self.cell = None
        elif tag == "tr" and self.row is not None:
            if self.row_tags == {"th"} and not self.header and not self.rows:
                self.header = self.row
            else:
                self.rows.append(self.row)
            self.row = None

    def handle_data(self, data):
        if self.cell is not None:
            self.cell += data


def read_html(path):
    with open(path, "rb") as f:
        text = f.read().decode("utf-8", errors="strict")
    parser = TableParser()
    parser.feed(text)
    parser.close()
    meta = {"charset": parser.charset, "tables": parser.tables}
    return parser.header, parser.rows, meta


def read_database(path):
    db = sqlite3.connect("file:" + path + "?mode=ro", uri=True)
    try:
        tables = [r[0] for r in db.execute("select name from sqlite_master where type = 'table' order by name")]
        columns = [r[1] for r in db.execute("pragma table_info(transistor)")]
        types = [r[2] for r in db.execute("pragma table_info(transistor)")]
        rows = [list(r) for r in db.execute("select * from transistor order by rowid")]
    finally:
        db.close()
    return columns, rows, {"tables": tables, "types": types}


READERS = {"dbase": read_dbase, "excel": read_excel, "html": read_html, "database": read_database}


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in READERS:
        sys.exit(__doc__)
    columns, rows, meta = READERS[sys.argv[1]](sys.argv[2])
    json.dump({"columns": columns, "rows": rows, "meta": meta}, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
