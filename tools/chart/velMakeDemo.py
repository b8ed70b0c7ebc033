#!/usr/bin/env python3
"""Writes the demonstration document: one financial year (2025) of a small trading company,
in both file formats, from the French new-document template:

    tools/chart/velMakeDemo.py

Output: data/examples/Sahel-Negoce-2025.kadu and .vel (laid out as examples/ beside the
program). Amounts are in CFA francs, VAT at 18 %; every entry is balanced.
"""
import base64
import io
import os
import zipfile

import velMakeTemplates as model

EXAMPLES = os.path.join(model.ROOT, "data", "examples")
NAME = "Sahel-Negoce-2025"
YEAR = 2025
VAT = 0.18

PURCHASES, SALES, BANK, CASH, MISC = (model.JOURNALS["fr_FR"][i] for i in range(5))


def stamp(month, day, hour=0):
    return "%04d-%02d-%02d %02d:00:00:000" % (YEAR, month, day, hour)


def entry(month, day, label, reference, lines):
    debit = sum(v for side, _, v in lines if side == "debit")
    credit = sum(v for side, _, v in lines if side == "credit")
    assert debit == credit, (reference, debit, credit)
    attrs = [("label", label), ("reference", reference), ("lettrage", ""), ("deleted", "false"),
             ("recordDate", stamp(month, day, 9)), ("valueDate", stamp(month, day)),
             ("validated", "true"), ("expanded", "false"), ("autoCosting", "false"),
             ("costDriver", ""), ("costDriverUserType", "debit")]
    return model.Element("article", attrs, [
        model.Element("mouvement", [("label", ""), ("reference", ""), ("lettrage", ""),
                                    ("echeance", ""), ("type", side), ("number", number),
                                    ("deleted", "false"), ("value", "%d" % value)])
        for side, number, value in lines])


def vat(amount):
    return int(round(amount * VAT))


def year_of_entries():
    """(journal name, entry) pairs of the year, in date order within each journal."""
    out = []
    add = lambda journal, *args: out.append((journal, entry(*args)))

    add(MISC, 1, 2, "OD-001", "Apport en capital des associés",
        [("debit", "5211", 10_000_000), ("credit", "1013", 10_000_000)])
    add(PURCHASES, 1, 10, "FA-2025-001", "Achat mobilier et matériel de bureau",
        [("debit", "2441", 2_400_000), ("debit", "4452", vat(2_400_000)),
         ("credit", "4812", 2_400_000 + vat(2_400_000))])
    add(BANK, 1, 25, "BQ-001", "Règlement du fournisseur d'immobilisations",
        [("debit", "4812", 2_400_000 + vat(2_400_000)),
         ("credit", "5211", 2_400_000 + vat(2_400_000))])

    n = 0
    for month in range(1, 13):
        n += 1
        bought = 1_500_000 + 50_000 * month
        sold = 2_300_000 + 80_000 * month
        add(PURCHASES, month, 5, "FA-2025-%03d" % (n + 1), "Achat de marchandises",
            [("debit", "6011", bought), ("debit", "4452", vat(bought)),
             ("credit", "4011", bought + vat(bought))])
        add(SALES, month, 15, "FV-2025-%03d" % n, "Ventes de marchandises",
            [("debit", "4111", sold + vat(sold)), ("credit", "7011", sold),
             ("credit", "4431", vat(sold))])
        add(BANK, month, 20, "BQ-R%02d" % month, "Encaissement clients",
            [("debit", "5211", sold + vat(sold)), ("credit", "4111", sold + vat(sold))])
        add(BANK, month, 22, "BQ-P%02d" % month, "Règlement fournisseurs",
            [("debit", "4011", bought + vat(bought)), ("credit", "5211", bought + vat(bought))])
        add(BANK, month, 3, "BQ-L%02d" % month, "Loyer du magasin",
            [("debit", "6222", 350_000), ("credit", "5211", 350_000)])
        add(BANK, month, 6, "BQ-C%02d" % month, "Retrait pour la caisse",
            [("debit", "5711", 150_000), ("credit", "5211", 150_000)])
        add(CASH, month, 12, "CA-%02d" % month, "Facture d'électricité",
            [("debit", "6052", 95_000), ("credit", "5711", 95_000)])
        gross, social = 900_000, 150_000
        add(MISC, month, 28, "OD-S%02d" % month, "Salaires du mois",
            [("debit", "6611", gross), ("debit", "6641", social),
             ("credit", "422", gross), ("credit", "4311", social)])
        add(BANK, month, 30 if month != 2 else 28, "BQ-S%02d" % month, "Paiement des salaires",
            [("debit", "422", gross), ("credit", "5211", gross)])
        # VAT of the month: collected minus deductible, declared and paid the month after.
        deductible = vat(bought) + (vat(2_400_000) if month == 1 else 0)
        due = vat(sold) - deductible
        lines = [("debit", "4431", vat(sold)), ("credit", "4452", deductible)]
        lines.append(("credit", "4441", due) if due > 0 else ("debit", "4441", -due))
        add(MISC, month, 28, "OD-T%02d" % month, "Déclaration de TVA", lines)
        if due > 0:
            add(BANK, month, 28, "BQ-T%02d" % month, "Paiement de la TVA",
                [("debit", "4441", due), ("credit", "5211", due)])
        add(BANK, month, 28, "BQ-CS%02d" % month, "Paiement des cotisations sociales",
            [("debit", "4311", social), ("credit", "5211", social)])

    add(MISC, 12, 31, "OD-AM", "Dotation aux amortissements du matériel de bureau",
        [("debit", "6813", 480_000), ("credit", "2844", 480_000)])
    return out


def document():
    root = model.template(model.read_chart(), "fr_FR")
    exercice = root.children[0]
    exercice.attrs = [("plan", "SYSCOHADA_CG"), ("model", "SYSCOHADA_SN"),
                      ("designation_entreprise", "Sahel Négoce SARL"),
                      ("addresse", "12, avenue Blaise Diagne, Dakar"),
                      ("numero_identification", "SN-DKR-2024-B-01234"),
                      ("date_cloture", "%04d-12-31 00:00:00:000" % YEAR)]
    book = next(c for c in exercice.children if c.name == "livre_journal")
    journals = {dict(j.attrs)["nom"]: j for j in book.children}
    # Opening balances of both kinds on 1 January: the company starts the year without
    # balances, and its first entry (2 January) comes after the opening day's 23:00.
    balances = next(c for c in exercice.children if c.name == "balances")
    balances.children = [model.Element("balance", [("date", stamp(1, 1)), ("realisation", kind)])
                         for kind in ("true", "false")]
    entries = year_of_entries()
    entries.sort(key=lambda pair: dict(pair[1].attrs)["valueDate"])
    for journal, article in entries:
        journals[journal].children.append(article)
    return model.document_text(root)


def main():
    text = document()
    os.makedirs(EXAMPLES, exist_ok=True)
    kadu = io.BytesIO()
    with zipfile.ZipFile(kadu, "w", zipfile.ZIP_DEFLATED) as archive:
        info = zipfile.ZipInfo("zivur.xml", date_time=(YEAR + 1, 1, 15, 10, 0, 0))
        info.compress_type = zipfile.ZIP_DEFLATED
        archive.writestr(info, text.replace("\n", "\r\n").encode("utf-8"))
    with open(os.path.join(EXAMPLES, NAME + ".kadu"), "wb") as f:
        f.write(kadu.getvalue())
    with open(os.path.join(EXAMPLES, NAME + ".vel"), "wb") as f:
        f.write(base64.b64encode(text.encode("utf-8")))


if __name__ == "__main__":
    main()
