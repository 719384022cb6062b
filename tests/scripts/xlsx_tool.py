#!/usr/bin/env python3
"""An independent workbook reader and writer for the tests (openpyxl).

  dump PATH                 the first sheet's cells as JSON: value, type and style
  write PLAN.json PATH      a workbook from a plan (see below)
  append TEMPLATE OUT ROWS.json
                            the template with rows added after its last row
  rawzip SPEC.json PATH     a zip of the given entries (broken workbooks)

A write plan: {"sheets": [{"title": "...", "cells": [["A1", value], ...]}],
"shared_strings": bool, "swap_sheet_parts": bool,
"rich": {"text": "...", "runs": ["..", ".."]}}. This openpyxl writes texts
inline; "shared_strings" moves them into a shared-string table afterwards, as
spreadsheet programs keep them (needed for "rich").
Values keep their JSON type: strings are strings, numbers numbers, true/false
booleans; cells not listed are left out of the file.
"""
import json
import re
import sys
import zipfile

import openpyxl


def dump(path):
    wb = openpyxl.load_workbook(path)
    ws = wb.worksheets[0]
    cells = []
    for row in ws.iter_rows():
        for c in row:
            if c.value is None and not c.has_style:
                continue
            cells.append({
                "ref": c.coordinate,
                "value": c.value,
                "type": c.data_type,
                "bold": bool(c.font.b),
                "fill": c.fill.fgColor.rgb if c.fill and c.fill.fill_type == "solid" else None,
                "border": c.border.left.style,
                "format": c.number_format,
            })
    widths = {k: v.width for k, v in ws.column_dimensions.items()}
    print(json.dumps({"sheet": ws.title, "cells": cells, "widths": widths}))


def rewrite_zip(path, change):
    with zipfile.ZipFile(path) as z:
        parts = {n: z.read(n) for n in z.namelist()}
    parts = change(parts)
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for name, data in parts.items():
            z.writestr(name, data)


INLINE_CELL = re.compile(r'<c ([^>]*?)t="inlineStr"([^>]*)><is>(.*?)</is></c>', re.S)
SST_NS = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
SST_REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings"
SST_TYPE = "application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"


def to_shared_strings(parts):
    table, index, count = [], {}, [0]

    def shared(m):
        text = m.group(3)
        if text not in index:
            index[text] = len(table)
            table.append(text)
        count[0] += 1
        return '<c %st="s"%s><v>%d</v></c>' % (m.group(1), m.group(2), index[text])

    for name in list(parts):
        if name.startswith("xl/worksheets/") and name.endswith(".xml"):
            parts[name] = INLINE_CELL.sub(shared, parts[name].decode()).encode()
    items = "".join("<si>%s</si>" % t for t in table)
    parts["xl/sharedStrings.xml"] = ('<sst xmlns="%s" count="%d" uniqueCount="%d">%s</sst>'
                                     % (SST_NS, count[0], len(table), items)).encode()
    rels = parts["xl/_rels/workbook.xml.rels"].decode()
    rel = '<Relationship Type="%s" Target="sharedStrings.xml" Id="rIdShared"/>' % SST_REL
    parts["xl/_rels/workbook.xml.rels"] = rels.replace("</Relationships>", rel + "</Relationships>").encode()
    types = parts["[Content_Types].xml"].decode()
    override = '<Override PartName="/xl/sharedStrings.xml" ContentType="%s"/>' % SST_TYPE
    parts["[Content_Types].xml"] = types.replace("</Types>", override + "</Types>").encode()
    return parts


def swap_sheet_parts(parts):
    # The first sheet's part is no longer called sheet1.xml: a reader that
    # guesses the name gets the second sheet.
    a, b = "xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml"
    parts[a], parts[b] = parts[b], parts[a]
    rels = parts["xl/_rels/workbook.xml.rels"].decode()
    rels = rels.replace("sheet1.xml", "@@").replace("sheet2.xml", "sheet1.xml").replace("@@", "sheet2.xml")
    parts["xl/_rels/workbook.xml.rels"] = rels.encode()
    return parts


def rich_runs(rich):
    def change(parts):
        name = "xl/sharedStrings.xml"
        text = parts[name].decode()
        runs = "".join('<r><rPr><b/></rPr><t xml:space="preserve">%s</t></r>' % r for r in rich["runs"])
        runs += '<rPh sb="0" eb="1"><t>phonetic</t></rPh>'
        new, n = re.subn(r"<si><t>%s</t></si>" % re.escape(rich["text"]), "<si>%s</si>" % runs, text)
        if n != 1:
            raise SystemExit("rich text not found")
        parts[name] = new.encode()
        return parts
    return change


def write(plan_path, path):
    plan = json.load(open(plan_path, encoding="utf-8"))
    wb = openpyxl.Workbook()
    wb.remove(wb.active)
    for sheet in plan["sheets"]:
        ws = wb.create_sheet(sheet["title"])
        for ref, value in sheet["cells"]:
            ws[ref] = value
    wb.save(path)
    if plan.get("shared_strings"):
        rewrite_zip(path, to_shared_strings)
    if plan.get("swap_sheet_parts"):
        rewrite_zip(path, swap_sheet_parts)
    if plan.get("rich"):
        rewrite_zip(path, rich_runs(plan["rich"]))


def append(template, out, rows_path):
    wb = openpyxl.load_workbook(template)
    ws = wb.worksheets[0]
    for row in json.load(open(rows_path, encoding="utf-8")):
        ws.append(row)
    wb.save(out)


def rawzip(plan_path, path):
    plan = json.load(open(plan_path, encoding="utf-8"))
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for name, data in plan.items():
            z.writestr(name, data)


def main(argv):
    commands = {"dump": (dump, 1), "write": (write, 2), "append": (append, 3), "rawzip": (rawzip, 2)}
    if len(argv) < 2 or argv[1] not in commands or len(argv) - 2 != commands[argv[1]][1]:
        raise SystemExit(__doc__)
    command, _ = commands[argv[1]]
    command(*argv[2:])


if __name__ == "__main__":
    main(sys.argv)
