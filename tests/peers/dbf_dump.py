#!/usr/bin/env python3
"""Prints a dBase file as JSON, read by an independent reader (dbfread), for the tests to compare.

    python3 tests/peers/dbf_dump.py FILE

Output: {"header": {...}, "fields": [{"name", "type", "length", "decimal_count"}...],
"records": [[value, ...]...], "deleted": n}. Texts are decoded from code page 850; dates are
"yyyy-mm-dd" (null when blank); numbers are numbers (null when blank). Exit status 1 and a
message on standard error when the file cannot be read.
"""
import datetime
import json
import sys

from dbfread import DBF


def valeur(v):
    if isinstance(v, (datetime.date, datetime.datetime)):
        return v.isoformat()
    return v


def main():
    if len(sys.argv) != 2:
        print("usage: dbf_dump.py FILE", file=sys.stderr)
        return 2
    table = DBF(sys.argv[1], encoding="cp850", char_decode_errors="strict", load=True)
    h = table.header
    sortie = {
        "header": {
            "dbversion": h.dbversion,
            "year": h.year,
            "month": h.month,
            "day": h.day,
            "numrecords": h.numrecords,
            "headerlen": h.headerlen,
            "recordlen": h.recordlen,
        },
        "fields": [
            {"name": f.name, "type": f.type, "length": f.length, "decimal_count": f.decimal_count}
            for f in table.fields
        ],
        "records": [[valeur(v) for v in r.values()] for r in table.records],
        "deleted": len(table.deleted),
    }
    json.dump(sortie, sys.stdout, ensure_ascii=False)
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Exception as e:  # any failure of the reader is the test's failure
        print("dbf_dump: %s" % e, file=sys.stderr)
        sys.exit(1)
