#!/usr/bin/env python3
"""Writes the new-document templates and the model configuration of the SYSCOHADA_SN model
from the chart list and the statements list beside this script:

    tools/chart/velMakeTemplates.py

A correction of the list (syscohada-revised-chart.tsv: number, French label, English label,
flag) or of the statements (syscohada-revised-statements.tsv: table, ref, fr, en, kind,
composition, flag) is one run of this script away. The files are written as the program's own XML writer
lays them out (indent 2, attributes in order), so that opening and saving one changes nothing.
"""
import csv
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
MODEL_DIR = os.path.join(ROOT, "data", "instances", "SYSCOHADA_SN", "default")
CHART = os.path.join(HERE, "syscohada-revised-chart.tsv")
STATEMENTS = os.path.join(HERE, "syscohada-revised-statements.tsv")

SIG_NAME = "Journal des Soldes Significatifs de Gestion"
JOURNALS = {
    "fr_FR": ["Journal des achats", "Journal des ventes", "Journal de banque",
              "Journal de caisse", "Journal des opérations diverses",
              "Journal des à-nouveaux"],
    "en_US": ["Purchases journal", "Sales journal", "Bank journal", "Cash journal",
              "Miscellaneous operations journal", "Opening entries journal"],
}
LABEL_COLUMN = {"fr_FR": "fr", "en_US": "en"}

# The annexes listed under the financial statements: code (an anchor of the statements page)
# and name in each language.
ANNEXES = [
    ("BILAN", "bilan", "balance sheet"),
    ("RESULTAT", "compte de résultat", "income statement"),
    ("TAFIRE", "tableau financier des ressources et des emplois",
     "financial table of resources and uses"),
    ("A1", "tableau des immobilisations", "fixed assets"),
    ("A2", "tableau des amortissements", "depreciation"),
    ("A3", "tableau des plus-values et moins-values de cession", "gains and losses on disposals"),
]

# Accounts that the program itself names: the classes, the result and its SIG cascade,
# and dividends payable.
PROTECTED = ["1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "13", "130", "131", "132",
             "133", "134", "135", "136", "137", "138", "139", "465"]


def escape_attr(text):
    return (text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
            .replace('"', "&quot;").replace("\t", "&#x9;").replace("\n", "&#xA;")
            .replace("\r", "&#xD;"))


class Element:
    def __init__(self, name, attrs=(), children=None):
        self.name = name
        self.attrs = list(attrs)
        self.children = children if children is not None else []

    def write(self, out, depth):
        pad = "  " * depth
        attrs = "".join(' %s="%s"' % (k, escape_attr(v)) for k, v in self.attrs)
        if not self.children:
            out.append('%s<%s%s/>' % (pad, self.name, attrs))
            return
        out.append('%s<%s%s>' % (pad, self.name, attrs))
        for child in self.children:
            child.write(out, depth + 1)
        out.append('%s</%s>' % (pad, self.name))


def document_text(root):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>']
    root.write(lines, 0)
    return "\n".join(lines) + "\n"


def read_chart():
    with open(CHART, encoding="utf-8", newline="") as f:
        rows = list(csv.DictReader(f, delimiter="\t"))
    numbers = {r["number"] for r in rows}
    for r in rows:
        n = r["number"]
        if not n.isdigit():
            sys.exit("not an account number: %r" % n)
        if len(n) > 1 and n[:-1] not in numbers:
            sys.exit("account %s has no parent %s" % (n, n[:-1]))
    return rows


def chart_element(rows, column):
    nodes = {}
    top = Element("plan_comptable")
    # Parents come before their children once sorted by length, then by number.
    for r in sorted(rows, key=lambda r: (len(r["number"]), r["number"])):
        n = r["number"]
        node = Element("compt", [("num", n), ("nom", r[column].strip())])
        nodes[n] = node
        (nodes[n[:-1]] if len(n) > 1 else top).children.append(node)

    def order(element):
        element.children.sort(key=lambda c: dict(c.attrs)["num"])
        for c in element.children:
            order(c)
    order(top)
    return top


def read_statements(table):
    """The rows of one table of the statements list, in file order; each row's composition
    split into its items: {"solde": [...], "eq": [...], ...}."""
    with open(STATEMENTS, encoding="utf-8", newline="") as f:
        rows = [r for r in csv.DictReader(f, delimiter="\t") if r["table"] == table]
    for r in rows:
        items = {}
        for item in r["composition"].split():
            key, _, value = item.partition(":")
            items[key] = [v for v in value.split(",") if v]
        r["items"] = items
    return rows


def sig_element(language):
    column = LABEL_COLUMN[language]
    return Element("sig", [], [
        Element("article", [("num", r["ref"]), ("ref", r[column])],
                [Element("solde", [("num", p)]) for p in r["items"].get("solde", [])])
        for r in read_statements("sig")])


def annexes_element(language):
    return Element("annexes", [], [
        Element("annexe", [("code", code), ("name", fr if language == "fr_FR" else en)])
        for code, fr, en in ANNEXES])


def template(rows, language):
    journals = [Element("journal_auxiliaire", [("budget", "false"), ("id", ""),
                                               ("deleted", "false"), ("nom", name),
                                               ("special_type", "")])
                for name in JOURNALS[language]]
    for budget in ("false", "true"):
        journals.append(Element("journal_auxiliaire", [("nom", SIG_NAME), ("budget", budget),
                                                       ("deleted", "false"),
                                                       ("special_type", "sig")]))
    exercice = Element("exercice", [("plan", "SYSCOHADA_CG"), ("model", "SYSCOHADA_SN"),
                                    ("designation_entreprise", ""), ("addresse", ""),
                                    ("numero_identification", "")],
                       [chart_element(rows, LABEL_COLUMN[language]),
                        Element("livre_journal", [], journals),
                        Element("balances")])
    return Element("velmora", [], [exercice])


def configuration(language):
    instance = Element("instance", [], [Element("exercice", [("ouverture", ""), ("cloture", ""),
                                                             ("cloture-precedant", ""),
                                                             ("arrete", "")])])
    protected = Element("suppression_interdite", [],
                        [Element("compt", [("num", n)]) for n in PROTECTED])
    return Element("conf", [], [Element("SYSCOHADA_SN", [], [instance, protected,
                                                                sig_element(language),
                                                                annexes_element(language)])])


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def main():
    rows = read_chart()
    for language in JOURNALS:
        folder = os.path.join(MODEL_DIR, language)
        write(os.path.join(folder, "template.xml"), document_text(template(rows, language)))
        write(os.path.join(folder, "conf.xml"), document_text(configuration(language)))


if __name__ == "__main__":
    main()
