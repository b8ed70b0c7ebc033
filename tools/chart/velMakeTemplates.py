#!/usr/bin/env python3
"""Writes the new-document templates and the model configuration of the SYSCOHADA_SN model
from the chart list and the statements list beside this script:

    tools/chart/velMakeTemplates.py [--check]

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


# The statement tables of the list, the table type and flags of each in "references".
STATEMENT_TABLES = [
    ("actif", [("type", "debit")]),
    ("passif", [("type", "credit")]),
    ("resultat", [("type", "credit"), ("fromResultTable", "true")]),
]
SIDES = {"debit": "debiteur", "credit": "crediteur"}

# Added after the list: the self-financing capacity closes the income statement.
CAFG = {"table": "resultat", "ref": "CAFG",
        "fr": "Capacité d'autofinancement globale (CAFG)",
        "en": "Self-financing capacity (CAFG)", "kind": "total", "sign": ""}
CAFG_ITEMS = ([("sum", "ref", "XI")] +
              [("minus", "ref", r) for r in ["RL", "RN", "TJ", "TL", "TN", "RO"]] +
              [("minus", "num", n) for n in ["85", "86"]])

BORROWINGS = ["16", "17", "181", "182", "183", "184", "186", "187", "188"]
CAPITAL = ["101", "102", "103", "104", "105"]
# The movements of fixed assets that the fixed-asset annex counts as acquisitions and as
# disposals: neither a transfer between fixed-asset accounts nor, for acquisitions, a
# revaluation.
ACQUIRED = ["!virement", "!reevaluation"]
DISPOSED = ["!virement"]
# The TAFIRE: ref, French and English label, items. ("debit", prefixes) is a flow of debit
# movements among the uses, ("credit", prefixes) of credit movements among the resources; a
# third member lists the criteria the movements meet.
TAFIRE = [
    ("GA", "Acquisitions d'immobilisations incorporelles", "Intangible assets acquired",
     [("debit", ["21"], ACQUIRED)]),
    ("GB", "Acquisitions d'immobilisations corporelles", "Tangible assets acquired",
     [("debit", ["22", "23", "24"], ACQUIRED)]),
    ("GC", "Avances et acomptes versés sur immobilisations", "Advances paid on fixed assets",
     [("var", ["AP"])]),
    ("GD", "Acquisitions d'immobilisations financières", "Financial assets acquired",
     [("debit", ["26", "27"], ACQUIRED)]),
    ("GE", "Remboursements d'emprunts et dettes financières", "Repayments of borrowings",
     [("debit", BORROWINGS)]),
    ("GF", "Prélèvements, réductions de capital et capital non appelé",
     "Withdrawals, capital reductions, uncalled capital", [("debit", CAPITAL), ("var", ["CB"])]),
    ("GG", "Dividendes mis en paiement", "Dividends declared", [("retreive", "emplois", "dividende")]),
    ("GH", "Variation des stocks", "Change in inventories", [("var", ["BB"])]),
    ("GI", "Variation des créances et de l'actif circulant HAO", "Change in receivables",
     [("var", ["BG", "BA", "BU"])]),
    ("GJ", "Variation des dettes circulantes", "Change in current liabilities",
     [("var", ["DP", "DV"])]),
    ("GK", "Variation de la trésorerie nette", "Change in net cash", [("var", ["BT", "DT"])]),
    ("GL", "Capacité d'autofinancement globale", "Self-financing capacity",
     [("retreive", "ressources", "CAFG")]),
    ("GM", "Prix de cession des immobilisations", "Disposal proceeds", [("credit", ["82"])]),
    ("GN", "Remboursements de prêts et dépôts", "Loans and deposits repaid",
     [("credit", ["27"], DISPOSED)]),
    ("GO", "Augmentations de capital par apports nouveaux", "New capital contributions",
     [("credit", CAPITAL)]),
    ("GP", "Subventions d'investissement reçues", "Investment grants received",
     [("credit", ["14"])]),
    ("GQ", "Emprunts et dettes financières nouveaux", "New borrowings", [("credit", BORROWINGS)]),
]
TAFIRE_CONTROL = ("control", "Total emplois, total ressources", "Total uses, total resources")
TAFIRE_USES = ["GA", "GB", "GC", "GD", "GE", "GF", "GG", "GH", "GI", "GJ", "GK"]

# The annexes: gross asset lines, their depreciation, and disposals by group.
FIXED_ASSETS = ["AE", "AF", "AG", "AH", "AJ", "AK", "AL", "AM", "AN", "AP", "AR", "AS"]
DEPRECIATED = ["AE", "AF", "AG", "AH", "AJ", "AK", "AL", "AM", "AN"]
DISPOSALS = [("AD", "811", "821"), ("AI", "812", "822"), ("AQ", "816", "826")]


def expand(term):
    """A prefix and its side from "P", "P(debit)" or a range "31..38"."""
    side = None
    if term.endswith(")"):
        term, _, side = term[:-1].partition("(")
        side = SIDES[side]
    if ".." in term:
        first, last = term.split("..")
        return [(str(n).zfill(len(first)), side) for n in range(int(first), int(last) + 1)]
    return [(term, side)]


def prefixes(terms):
    return [p for term in terms for p in expand(term)]


def line_items(row):
    """The items of one statement line, in composition order: (item, attribute, value, side)."""
    items = []
    for key, values in row["items"].items():
        if key == "flux":
            key, values = "brut", [values[0].partition(":")[2]] + values[1:]
        if key in ("brut", "minus", "amort"):
            items += [(key, "num", p, side) for p, side in prefixes(values)]
        elif key == "sum":
            items += [("sum", "ref", r, None) for v in values for r in v.split("+")]
        elif key not in ("sign", "solde", "eq"):
            sys.exit("unknown composition item %r in %s" % (key, row["ref"]))
    return items


def item_element(item):
    name, attribute, value, side = item
    attrs = [(attribute, value)] + ([("type_solde", side)] if side else [])
    return Element(name, attrs)


def statement_rows():
    """Every row of the statements, CAFG included, with its table and its sign."""
    rows = []
    for table, _ in STATEMENT_TABLES:
        for r in read_statements(table):
            r["sign"] = r["items"].get("sign", [""])[0]
            rows.append(r)
    rows.append(dict(CAFG))
    return rows


def tafire_elements():
    elements = []
    for ref, _, _, items in TAFIRE:
        children = []
        for item in items:
            if item[0] in ("debit", "credit"):
                kind, role = ("actif", "emplois") if item[0] == "debit" else ("passif", "ressources")
                attrs = [("type", kind), (role, "")]
                if len(item) > 2:
                    attrs.append(("criteres", ",".join(item[2])))
                children.append(Element("flux", attrs,
                                        [Element("brut", [("num", p)]) for p in item[1]]))
            elif item[0] == "var":
                children += [Element("var", [("ref", r)]) for r in item[1]]
            else:
                children.append(Element("retreive", [], [Element(item[1], [("target", item[2])])]))
        elements.append(Element("element", [("ref", ref)], children))
    elements.append(Element("element", [("ref", TAFIRE_CONTROL[0])],
                            [Element("sum", [("ref", ref)]) for ref, _, _, _ in TAFIRE]))
    return elements


def references_element():
    tables = []
    for table, attrs in STATEMENT_TABLES:
        elements = [Element("element", [("ref", r["ref"])], [item_element(i) for i in line_items(r)])
                    for r in read_statements(table)]
        if table == "resultat":
            elements.append(Element("element", [("ref", "CAFG")],
                                    [Element(n, [(a, v)]) for n, a, v in CAFG_ITEMS]))
        tables.append(Element("table", attrs, elements))
    tables.append(Element("table", [("type", "tafire")], tafire_elements()))
    check_order(tables)
    return Element("references", [], tables)


def check_order(tables):
    """Every line a line reads is computed before it."""
    seen = set()
    for table in tables:
        for element in table.children:
            ref = dict(element.attrs)["ref"]
            for item in element.children:
                wanted = [dict(item.attrs).get("ref")] if item.name in ("sum", "minus", "var") else []
                wanted += [dict(c.attrs)["target"] for c in item.children
                           if item.name == "retreive" and c.name == "ressources"]
                for code in wanted:
                    if code and code not in seen:
                        sys.exit("line %s reads %s before it is computed" % (ref, code))
            seen.add(ref)


def leaves_under(prefix, removed, numbers):
    """The chart's accounts under the prefix that the removed prefixes leave, as few as
    possible: a child partly removed is split into its own children."""
    kept = []
    for child in sorted(n for n in numbers if len(n) == len(prefix) + 1 and n.startswith(prefix)):
        if any(child.startswith(r) for r in removed):
            continue
        if any(r.startswith(child) for r in removed):
            kept += leaves_under(child, removed, numbers)
        else:
            kept.append(child)
    return kept


def annex_elements(chart):
    numbers = {r["number"] for r in chart}
    lines = {r["ref"]: r for r in read_statements("actif")}
    fixed = []
    for ref in FIXED_ASSETS:
        items = lines[ref]["items"]
        removed = [p for p, _ in prefixes(items.get("minus", []))]
        nums = []
        for p, _ in prefixes(items.get("brut", [])):
            nums += leaves_under(p, removed, numbers) if removed else [p]
        fixed.append(Element("element", [("ref", ref)], [Element("compt", [("num", n)]) for n in nums]))
    depreciation = [
        Element("element", [("ref", ref)],
                [Element("compt", [("num", p)]) for p, _ in prefixes(lines[ref]["items"].get("amort", []))
                 if p.startswith("28")])
        for ref in DEPRECIATED]
    disposals = [Element("element", [("ref", ref)], [Element("compt", [("num", vnc), ("type", "vnc")]),
                                                      Element("compt", [("num", price), ("type", "prix")])])
                 for ref, vnc, price in DISPOSALS]
    return [Element("immobilisations", [], fixed), Element("amortissements", [], depreciation),
            Element("pmvalues", [], disposals)]


def annexes_element(language):
    return Element("annexes", [], [
        Element("annexe", [("code", code), ("name", fr if language == "fr_FR" else en)])
        for code, fr, en in ANNEXES])


# The statements page: its template names the stylesheet and the data file, and lists each
# statement's rows with the texts of the folder's language.
LIASSE_HEAD = """<?xml version="1.0" encoding="UTF-8"?>
<?xml-stylesheet href="style.xsl" type="text/xsl"?>
"""
LIASSE_TEXTS = {
    "fr_FR": [("title", "États financiers annuels"), ("enterprise", "Entreprise"),
              ("address", "Adresse"), ("identification", "N° d'identification"),
              ("exercise", "Exercice"), ("closing", "Date d'arrêté"), ("months", "Durée (en mois)"),
              ("ref", "REF"), ("actif", "ACTIF"), ("passif", "PASSIF"), ("libelles", "LIBELLÉS"),
              ("note", "Note"), ("exerciseN", "EXERCICE N"), ("exerciseN1", "EXERCICE N-1"),
              ("brut", "Brut"), ("amort", "Amort. et dépréc."), ("net", "Net"),
              ("sign", "+/-"), ("emplois", "Emplois"), ("ressources", "Ressources"),
              ("brut_ouverture", "Montant brut à l'ouverture"),
              ("augmentation1", "Acquisitions, apports, créations"),
              ("augmentation2", "Virements de poste à poste"),
              ("augmentation3", "Suite à une réévaluation"),
              ("diminution1", "Cessions, scissions, hors service"),
              ("diminution2", "Virements de poste à poste"),
              ("brut_cloture", "Montant brut à la clôture"),
              ("augmentations", "Augmentations"), ("diminutions", "Diminutions"),
              ("ouverture", "Amortissements cumulés à l'ouverture"),
              ("dotation", "Dotations de l'exercice"), ("reprise", "Diminutions de l'exercice"),
              ("cloture", "Amortissements cumulés à la clôture"),
              ("cession_brut", "Montant brut"), ("cession_amort", "Amortissements pratiqués"),
              ("vnc", "Valeur comptable nette"), ("prix", "Prix de cession"),
              ("pmvalue", "Plus-value ou moins-value"),
              ("takeover_during", "Le TAFIRE de l'exercice {year} n'est pas établi : les livres "
               "commencent le {date}, en cours d'exercice."),
              ("takeover_firstDay", "Le TAFIRE de l'exercice {year} n'est pas établi : la balance "
               "d'ouverture du {date} porte des comptes de gestion (classes 6 à 8) et vaut reprise "
               "des comptes en cours d'exercice."),
              ("brut_ouverture_takeover", "Montant brut au {date}"),
              ("ouverture_takeover", "Amortissements cumulés au {date}"),
              ("immobilisations_takeover", "Livres repris le {date} : les acquisitions et les "
               "sorties passées avant ce jour sont dans le « Montant brut au {date} », non dans "
               "les augmentations et diminutions de l'exercice."),
              ("amortissements_takeover", "Livres repris le {date} : les dotations passées avant "
               "ce jour sont dans les « Amortissements cumulés au {date} », non dans « Dotations "
               "de l'exercice ».")],
    "en_US": [("title", "Annual financial statements"), ("enterprise", "Enterprise"),
              ("address", "Address"), ("identification", "Identification number"),
              ("exercise", "Financial year"), ("closing", "Closing date"),
              ("months", "Length (months)"), ("ref", "REF"), ("actif", "ASSETS"),
              ("passif", "LIABILITIES AND EQUITY"), ("libelles", "DESCRIPTION"), ("note", "Note"),
              ("exerciseN", "YEAR N"), ("exerciseN1", "YEAR N-1"), ("brut", "Gross"),
              ("amort", "Depreciation and impairment"), ("net", "Net"), ("sign", "+/-"),
              ("emplois", "Uses"), ("ressources", "Resources"),
              ("brut_ouverture", "Gross amount at opening"),
              ("augmentation1", "Acquisitions, contributions, own work"),
              ("augmentation2", "Transfers between items"),
              ("augmentation3", "Following a revaluation"),
              ("diminution1", "Disposals, demergers, retirements"),
              ("diminution2", "Transfers between items"),
              ("brut_cloture", "Gross amount at closing"),
              ("augmentations", "Increases"), ("diminutions", "Decreases"),
              ("ouverture", "Accumulated depreciation at opening"),
              ("dotation", "Charge for the year"), ("reprise", "Decreases for the year"),
              ("cloture", "Accumulated depreciation at closing"),
              ("cession_brut", "Gross amount"), ("cession_amort", "Depreciation charged"),
              ("vnc", "Net book value"), ("prix", "Disposal price"),
              ("pmvalue", "Gain or loss"),
              ("takeover_during", "The TAFIRE of the financial year {year} is not drawn up: the "
               "books start on {date}, during the year."),
              ("takeover_firstDay", "The TAFIRE of the financial year {year} is not drawn up: the "
               "opening balance of {date} carries income and expense accounts (classes 6 to 8) "
               "and is taken as books taken over during the year."),
              ("brut_ouverture_takeover", "Gross amount at {date}"),
              ("ouverture_takeover", "Accumulated depreciation at {date}"),
              ("immobilisations_takeover", "Books taken over on {date}: acquisitions and "
               "disposals booked before that day are in the \u201cGross amount at {date}\u201d, "
               "not in the year's increases and decreases."),
              ("amortissements_takeover", "Books taken over on {date}: the charges booked before "
               "that day are in the \u201cAccumulated depreciation at {date}\u201d, not in "
               "\u201cCharge for the year\u201d.")],
}
# The statements, each under its annex code, and the rows they show.
LIASSE_STATEMENTS = [("BILAN", ["actif", "passif"]), ("RESULTAT", ["resultat"]),
                     ("TAFIRE", ["tafire"]), ("A1", ["immobilisations"]),
                     ("A2", ["amortissements"]), ("A3", ["cessions"])]
# Control lines of the balance sheet are not printed.
NOT_PRINTED = {"CO", "EE"}


def row(ref, label, kind="line", sign=""):
    return Element("row", [("ref", ref), ("label", label), ("kind", kind), ("sign", sign)])


def liasse_rows(part, column, statements):
    if part in ("actif", "passif", "resultat"):
        rows = [r for r in statements if r["table"] == part and r["ref"] not in NOT_PRINTED]
        if part == "actif":
            # A subtotal of the assets stands above the lines it adds.
            for r in [r for r in rows if r["kind"] == "subtotal"]:
                rows.remove(r)
                first = r["items"]["sum"][0].split("+")[0]
                rows.insert(next(i for i, x in enumerate(rows) if x["ref"] == first), r)
        return [row(r["ref"], r[column], r["kind"], r["sign"]) for r in rows]
    if part == "tafire":
        index = 1 if column == "fr" else 2
        return ([row(t[0], t[index]) for t in TAFIRE] +
                [row(TAFIRE_CONTROL[0], TAFIRE_CONTROL[index], "total")])
    labels = {r["ref"]: r[column] for r in statements if r["table"] == "actif"}
    refs = {"immobilisations": FIXED_ASSETS, "amortissements": DEPRECIATED,
            "cessions": [d[0] for d in DISPOSALS]}[part]
    return [row(ref, labels[ref]) for ref in refs]


def liasse(language):
    column = LABEL_COLUMN[language]
    statements = statement_rows()
    names = {code: fr if language == "fr_FR" else en for code, fr, en in ANNEXES}
    children = [Element("text", [("key", k), ("value", v)]) for k, v in LIASSE_TEXTS[language]]
    for code, parts in LIASSE_STATEMENTS:
        children.append(Element("statement", [("code", code), ("title", names[code][:1].upper() + names[code][1:])],
                                [Element("part", [("table", part)], liasse_rows(part, column, statements))
                                 for part in parts]))
    report = Element("report", [("type", "liasse"), ("data", "export.xml"), ("enterprise", "@enterprise"),
                                ("enterpriseAddress", "@enterpriseAddress"),
                                ("enterpriseID", "@enterpriseID"), ("currentYear", "@currentYear"),
                                ("date", "@date"), ("months", "@length")], children)
    lines = []
    report.write(lines, 0)
    return LIASSE_HEAD + "\n".join(lines) + "\n"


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


def configuration(language, chart):
    instance = Element("instance", [], [Element("exercice", [("ouverture", ""), ("cloture", ""),
                                                             ("cloture-precedant", ""),
                                                             ("arrete", "")])])
    protected = Element("suppression_interdite", [],
                        [Element("compt", [("num", n)]) for n in PROTECTED])
    return Element("conf", [], [Element("SYSCOHADA_SN", [], [instance, protected, references_element()] +
                                        annex_elements(chart) +
                                        [sig_element(language), annexes_element(language)])])


# With --check, nothing is written: the files that would change are listed, and the run fails.
CHECK = "--check" in sys.argv[1:]
CHANGED = []


def write(path, text):
    if CHECK:
        try:
            with open(path, encoding="utf-8", newline="") as f:
                same = f.read() == text
        except OSError:
            same = False
        if not same:
            CHANGED.append(path)
        return
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def main():
    rows = read_chart()
    for language in JOURNALS:
        folder = os.path.join(MODEL_DIR, language)
        write(os.path.join(folder, "template.xml"), document_text(template(rows, language)))
        write(os.path.join(folder, "conf.xml"), document_text(configuration(language, rows)))
        write(os.path.join(folder, "Liasse.xml"), liasse(language))


def finish():
    """Ends a --check run: fails when a file would change."""
    if CHANGED:
        sys.exit("out of date: " + ", ".join(CHANGED))


if __name__ == "__main__":
    main()
    finish()
