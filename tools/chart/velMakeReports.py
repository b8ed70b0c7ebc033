#!/usr/bin/env python3
"""Writes the report templates ("gl.xml", "balance.xml", "balance_age.xml") and the
stylesheet ("style.xsl") of the SYSCOHADA_SN model, in each language of the model:

    tools/chart/velMakeReports.py

A template names the stylesheet and carries the program's placeholders (the enterprise, the
exercise, the working date and "export.xml", the address of the statements data file); the
stylesheet reads that data file and renders the report in the folder's language. One body
serves both languages: the texts between "~" are taken from LABELS.
"""
import os
import re

import velMakeTemplates as model

REPORTS = ["gl", "balance", "balance_age"]

LABELS = {
    "fr_FR": {
        "gl": "Grand livre",
        "balance": "Balance générale",
        "balance_age": "Balance âgée",
        "Identification": "N° d'identification",
        "Exercise": "Exercice",
        "Period": "Période du",
        "to": "au",
        "Date": "Date",
        "Label": "Libellé",
        "Debit": "Débit",
        "Credit": "Crédit",
        "Account": "Compte",
        "Name": "Intitulé",
        "Opening": "Solde à nouveau",
        "Movements": "Mouvements de la période",
        "Final": "Solde final",
        "Total": "Total",
        "Totals": "Totaux",
        "Month": "Mois",
        "SOLDE_DEBITEUR": "débiteur",
        "SOLDE_CREDITEUR": "créditeur",
        "SOLDE_NUL": "nul",
        "NoAccount": "Aucun compte pour cette période.",
        "PeriodTotals": "Totaux des mouvements par mois",
    },
    "en_US": {
        "gl": "General ledger",
        "balance": "Trial balance",
        "balance_age": "Aged balance",
        "Identification": "Identification number",
        "Exercise": "Financial year",
        "Period": "Period from",
        "to": "to",
        "Date": "Date",
        "Label": "Description",
        "Debit": "Debit",
        "Credit": "Credit",
        "Account": "Account",
        "Name": "Name",
        "Opening": "Opening balance",
        "Movements": "Movements of the period",
        "Final": "Closing balance",
        "Total": "Total",
        "Totals": "Totals",
        "Month": "Month",
        "SOLDE_DEBITEUR": "debit",
        "SOLDE_CREDITEUR": "credit",
        "SOLDE_NUL": "nil",
        "NoAccount": "No account for this period.",
        "PeriodTotals": "Movements by month",
    },
}

TEMPLATE = """<?xml version="1.0" encoding="UTF-8"?>
<?xml-stylesheet href="style.xsl" type="text/xsl"?>
<report type="%s" data="export.xml" enterprise="@enterprise" enterpriseAddress="@enterpriseAddress" enterpriseID="@enterpriseID" currentYear="@currentYear" date="@date"/>
"""

# Amounts are shown as the data file gives them (the user's locale): never recomputed.
STYLE = """<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8" indent="yes"/>

  <!-- The statements data file of the accounting module. -->
  <xsl:variable name="data" select="document(/report/@data)/xbrl"/>

  <xsl:template match="/report">
    <html>
      <head>
        <meta charset="UTF-8"/>
        <title><xsl:call-template name="title"/></title>
        <style>
          @page { size: A4; margin: 15mm 12mm; }
          body { font-family: "DejaVu Sans", Arial, sans-serif; font-size: 10pt; color: #1a1a1a; margin: 12px; }
          h1 { font-size: 15pt; margin: 0 0 4px 0; color: #14327f; }
          .header { border-bottom: 2px solid #14327f; padding-bottom: 6px; margin-bottom: 12px; }
          .header p { margin: 1px 0; }
          .enterprise { font-weight: bold; font-size: 11pt; }
          table { border-collapse: collapse; width: 100%; margin-bottom: 10px; page-break-inside: auto; }
          tr { page-break-inside: avoid; }
          th { background: #dde7f7; border: 1px solid #9fb3d6; padding: 3px 5px; font-weight: bold; text-align: center; }
          td { border: 1px solid #c8d3e6; padding: 2px 5px; vertical-align: top; }
          td.amount { text-align: right; white-space: nowrap; }
          td.date { white-space: nowrap; }
          tr.account td { background: #eef3fb; font-weight: bold; }
          tr.opening td, tr.final td { font-style: italic; }
          tr.total td, tr.totals td { font-weight: bold; background: #f4f6fa; }
          .empty { color: #666666; font-style: italic; }
        </style>
      </head>
      <body>
        <div class="header">
          <h1><xsl:call-template name="title"/></h1>
          <p class="enterprise"><xsl:value-of select="@enterprise"/></p>
          <p><xsl:value-of select="@enterpriseAddress"/></p>
          <p>~Identification~ : <xsl:value-of select="@enterpriseID"/></p>
          <p>~Exercise~ <xsl:value-of select="@currentYear"/> &#8212; ~Period~ <xsl:value-of select="$data/@velUserStartDate"/> ~to~ <xsl:value-of select="$data/@velUserLimitDate"/></p>
        </div>
        <xsl:choose>
          <xsl:when test="@type = 'gl'"><xsl:apply-templates select="$data/gl"/></xsl:when>
          <xsl:when test="@type = 'balance'"><xsl:apply-templates select="$data/balance"/></xsl:when>
          <xsl:when test="@type = 'balance_age'"><xsl:apply-templates select="$data/balance_age"/></xsl:when>
        </xsl:choose>
      </body>
    </html>
  </xsl:template>

  <xsl:template name="title">
    <xsl:choose>
      <xsl:when test="/report/@type = 'gl'">~gl~</xsl:when>
      <xsl:when test="/report/@type = 'balance'">~balance~</xsl:when>
      <xsl:otherwise>~balance_age~</xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- An amount in the debit and the credit columns by its side. -->
  <xsl:template name="sides">
    <xsl:param name="side"/>
    <xsl:param name="amount"/>
    <td class="amount"><xsl:if test="$side = 'SOLDE_DEBITEUR' or $side = 'DEBIT'"><xsl:value-of select="$amount"/></xsl:if></td>
    <td class="amount"><xsl:if test="$side = 'SOLDE_CREDITEUR' or $side = 'CREDIT'"><xsl:value-of select="$amount"/></xsl:if></td>
  </xsl:template>

  <xsl:template name="side-name">
    <xsl:param name="side"/>
    <xsl:choose>
      <xsl:when test="$side = 'SOLDE_DEBITEUR'">~SOLDE_DEBITEUR~</xsl:when>
      <xsl:when test="$side = 'SOLDE_CREDITEUR'">~SOLDE_CREDITEUR~</xsl:when>
      <xsl:otherwise>~SOLDE_NUL~</xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- A row of a label, a debit and a credit amount. -->
  <xsl:template name="row">
    <xsl:param name="class"/>
    <xsl:param name="label"/>
    <xsl:param name="debit"/>
    <xsl:param name="credit"/>
    <tr class="{$class}">
      <td><xsl:value-of select="$label"/></td>
      <td class="amount"><xsl:value-of select="$debit"/></td>
      <td class="amount"><xsl:value-of select="$credit"/></td>
    </tr>
  </xsl:template>

  <xsl:template name="no-account">
    <p class="empty">~NoAccount~</p>
  </xsl:template>

  <!-- The general ledger: per account its opening, its operations, its final balance. -->
  <xsl:template match="gl">
    <xsl:if test="not(compte)"><xsl:call-template name="no-account"/></xsl:if>
    <xsl:if test="compte">
      <table>
        <tr><th>~Date~</th><th>~Label~</th><th>~Debit~</th><th>~Credit~</th></tr>
        <xsl:for-each select="compte">
          <tr class="account"><td colspan="4"><xsl:value-of select="@number"/> &#8212; <xsl:value-of select="@name"/></td></tr>
          <tr class="opening">
            <td class="date"><xsl:value-of select="@dateSoldeANouveau"/></td>
            <td>~Opening~</td>
            <xsl:call-template name="sides">
              <xsl:with-param name="side" select="@typeSoldeANouveau"/>
              <xsl:with-param name="amount" select="@soldeANouveau"/>
            </xsl:call-template>
          </tr>
          <xsl:for-each select="operation">
            <tr>
              <td class="date"><xsl:value-of select="@date"/></td>
              <td><xsl:value-of select="@label"/></td>
              <xsl:call-template name="sides">
                <xsl:with-param name="side" select="@mouvementType"/>
                <xsl:with-param name="amount" select="@value"/>
              </xsl:call-template>
            </tr>
          </xsl:for-each>
          <tr class="final">
            <td></td>
            <td>~Final~ (<xsl:call-template name="side-name"><xsl:with-param name="side" select="@typeSoldeFinal"/></xsl:call-template>)</td>
            <xsl:call-template name="sides">
              <xsl:with-param name="side" select="@typeSoldeFinal"/>
              <xsl:with-param name="amount" select="@soldeFinal"/>
            </xsl:call-template>
          </tr>
          <tr class="total">
            <td></td>
            <td>~Total~</td>
            <td class="amount"><xsl:value-of select="@total"/></td>
            <td class="amount"><xsl:value-of select="@total"/></td>
          </tr>
        </xsl:for-each>
      </table>
    </xsl:if>
  </xsl:template>

  <!-- The trial balance: opening, movements and final balance of each account, and totals. -->
  <xsl:template match="balance">
    <table>
      <tr>
        <th rowspan="2">~Account~</th><th rowspan="2">~Name~</th>
        <th colspan="2">~Opening~</th><th colspan="2">~Movements~</th><th colspan="2">~Final~</th>
      </tr>
      <tr><th>~Debit~</th><th>~Credit~</th><th>~Debit~</th><th>~Credit~</th><th>~Debit~</th><th>~Credit~</th></tr>
      <xsl:for-each select="compte">
        <tr>
          <td><xsl:value-of select="@number"/></td>
          <td><xsl:value-of select="@name"/></td>
          <xsl:call-template name="sides">
            <xsl:with-param name="side" select="@typeSoldeANouveau"/>
            <xsl:with-param name="amount" select="@soldeANouveau"/>
          </xsl:call-template>
          <td class="amount"><xsl:value-of select="@totalDebit"/></td>
          <td class="amount"><xsl:value-of select="@totalCredit"/></td>
          <xsl:call-template name="sides">
            <xsl:with-param name="side" select="@typeSoldeFinal"/>
            <xsl:with-param name="amount" select="@soldeFinal"/>
          </xsl:call-template>
        </tr>
      </xsl:for-each>
      <tr class="totals">
        <td colspan="2">~Totals~</td>
        <td class="amount" id="totalSoldeInitialDebit"><xsl:value-of select="@totalSoldeInitialDebit"/></td>
        <td class="amount" id="totalSoldeInitialCredit"><xsl:value-of select="@totalSoldeInitialCredit"/></td>
        <td class="amount" id="totalMouvementDebit"><xsl:value-of select="@totalMouvementDebit"/></td>
        <td class="amount" id="totalMouvementCredit"><xsl:value-of select="@totalMouvementCredit"/></td>
        <td class="amount" id="totalSoldeFinalDebit"><xsl:value-of select="@totalSoldeFinalDebit"/></td>
        <td class="amount" id="totalSoldeFinalCredit"><xsl:value-of select="@totalSoldeFinalCredit"/></td>
      </tr>
    </table>
    <xsl:if test="not(compte)"><xsl:call-template name="no-account"/></xsl:if>
  </xsl:template>

  <!-- The aged balance: per account its movements month by month; the month totals, the
       opening and final totals. -->
  <xsl:template match="balance_age">
    <table>
      <tr><th>~Month~</th><th>~Debit~</th><th>~Credit~</th></tr>
      <xsl:for-each select="compte">
        <tr class="account"><td colspan="3"><xsl:value-of select="@number"/> &#8212; <xsl:value-of select="@name"/></td></tr>
        <tr class="opening">
          <td>~Opening~</td>
          <xsl:call-template name="sides">
            <xsl:with-param name="side" select="@typeSoldeANouveau"/>
            <xsl:with-param name="amount" select="@soldeANouveau"/>
          </xsl:call-template>
        </tr>
        <xsl:for-each select="periode">
          <xsl:call-template name="row">
            <xsl:with-param name="label" select="@name"/>
            <xsl:with-param name="debit" select="@totalDebit"/>
            <xsl:with-param name="credit" select="@totalCredit"/>
          </xsl:call-template>
        </xsl:for-each>
        <xsl:call-template name="row">
          <xsl:with-param name="class">total</xsl:with-param>
          <xsl:with-param name="label">~Total~</xsl:with-param>
          <xsl:with-param name="debit" select="@totalDebit"/>
          <xsl:with-param name="credit" select="@totalCredit"/>
        </xsl:call-template>
        <tr class="final">
          <td>~Final~ (<xsl:call-template name="side-name"><xsl:with-param name="side" select="@typeSoldeFinal"/></xsl:call-template>)</td>
          <xsl:call-template name="sides">
            <xsl:with-param name="side" select="@typeSoldeFinal"/>
            <xsl:with-param name="amount" select="@soldeFinal"/>
          </xsl:call-template>
        </tr>
      </xsl:for-each>
    </table>
    <xsl:if test="not(compte)"><xsl:call-template name="no-account"/></xsl:if>
    <h2>~PeriodTotals~</h2>
    <table>
      <tr><th>~Month~</th><th>~Debit~</th><th>~Credit~</th></tr>
      <xsl:call-template name="row">
        <xsl:with-param name="class">opening</xsl:with-param>
        <xsl:with-param name="label">~Opening~</xsl:with-param>
        <xsl:with-param name="debit" select="@totalSoldeInitialDebit"/>
        <xsl:with-param name="credit" select="@totalSoldeInitialCredit"/>
      </xsl:call-template>
      <xsl:for-each select="periode">
        <xsl:call-template name="row">
          <xsl:with-param name="label" select="@name"/>
          <xsl:with-param name="debit" select="@totalMouvementDebit"/>
          <xsl:with-param name="credit" select="@totalMouvementCredit"/>
        </xsl:call-template>
      </xsl:for-each>
      <xsl:call-template name="row">
        <xsl:with-param name="class">totals</xsl:with-param>
        <xsl:with-param name="label">~Final~</xsl:with-param>
        <xsl:with-param name="debit" select="@totalSoldeFinalDebit"/>
        <xsl:with-param name="credit" select="@totalSoldeFinalCredit"/>
      </xsl:call-template>
    </table>
  </xsl:template>
</xsl:stylesheet>
"""


def style(language):
    labels = LABELS[language]
    return re.sub(r"~(\w+)~", lambda m: labels[m.group(1)], STYLE)


def main():
    for language in LABELS:
        folder = os.path.join(model.MODEL_DIR, language)
        for report in REPORTS:
            model.write(os.path.join(folder, report + ".xml"), TEMPLATE % report)
        model.write(os.path.join(folder, "style.xsl"), style(language))


if __name__ == "__main__":
    main()
